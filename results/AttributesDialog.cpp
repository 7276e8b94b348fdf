/*
 * Shows and changes the read-only, system, hidden and archive attributes of the files selected on
 * the Results page. run builds the procedure, which takes the selected rows once at construction,
 * then loads the dialog over the page and processes it modally. initialised labels the controls
 * and sets each three-state box from a lone file's attributes, or to indeterminate. On Apply,
 * readBoxes turns the boxes into set and clear masks, and applyTo rewrites each file and then
 * refreshes its record from what the file reports afterwards.
 */
#include "results/AttributesDialog.h"

#include "platform/gui/ControlRef.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WindowObject.h"
#include "platform/posix/DosAttrib.h"
#include "platform/posix/FileAttributes.h"
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"
#include "results/BusyPointer.h"
#include "results/ResultsModel.h"

#include <optional>
#include <string>

namespace quarry {

namespace {

namespace attr = ids::attributes;

constexpr int AppliedResult = 0;
constexpr int CancelledResult = 1;

// Ties a checkbox control to the attribute bit it governs and to the string id of its label.
struct AttributeBox {
    int id;
    std::uint8_t bit;
    int label;
};

constexpr AttributeBox Boxes[] = {
    {attr::ReadOnlyBox, posix::AttrReadOnly, string_id::ReadOnlyAttribute},
    {attr::SystemBox, posix::AttrSystem, string_id::SystemAttribute},
    {attr::HiddenBox, posix::AttrHidden, string_id::HiddenAttribute},
    {attr::ArchiveBox, posix::AttrArchive, string_id::ArchiveAttribute},
};

constexpr std::pair<int, int> ButtonLabels[] = {{attr::ApplyButton, string_id::Apply},
                                                {attr::CancelButton, string_id::Cancel},
                                                {attr::HelpButton, string_id::Help}};

gui::ControlRef box(gui::WindowObject& window, int id) {
    return {window, id, gui::ButtonClass};
}

// Reads the attributes from the file itself rather than from the record. Any nonzero return from
// the read gives nullopt.
std::optional<std::uint8_t> attributesOf(const ResultRecord& record) {
    const std::string path(record.fullPath());
    std::uint8_t attributes = 0;
    if (posix::FileAttributes::read(path.c_str(), attributes) != 0) {
        return std::nullopt;
    }
    return attributes;
}

/// Asks whether to go on after a file whose attributes could not be changed.
bool goOnAfterFailure(gui::WindowObject& dialog, std::string_view path) {
    // The message reads the failure text, a line break, then the path; only OK returns true, so
    // Cancel stops the remaining files.
    std::string text(resources::stringText(string_id::FailedToChangeAttributes));
    text += '\n';
    text += path;
    return gui::showMessage(&dialog, text, resources::stringText(string_id::ProgramTitle),
                            gui::MessageOkCancel | gui::MessageError | gui::MessageMovable) ==
           gui::MessageResult::Ok;
}

} // namespace

void AttributesDialog::run(const ResultsContext& context) {
    AttributesDialog procedure(context);
    gui::WindowObject dialog(attr::Dialog, gui::WindowKind::Dialog, procedure);
    // When loading fails, neither process nor unload is called.
    if (!dialog.load(&context.page)) {
        return;
    }
    dialog.process();
    dialog.unload();
}

AttributesDialog::AttributesDialog(const ResultsContext& context)
    : context_(context), rows_(SelectedRows(context.container)) {}

void AttributesDialog::initialised(gui::WindowObject& window) {
    window.setTitle(resources::stringText(string_id::ChangeAttributesTitle));
    for (const auto& [id, label] : ButtonLabels) {
        gui::ControlRef(window, id, gui::ButtonClass).setText(resources::stringText(label));
    }
    // Boxes show real states only for exactly one selected row. None or several rows, or one
    // unreadable file, leave every box indeterminate.
    const std::optional<std::uint8_t> attributes =
        rows_.size() == 1 ? attributesOf(context_.model.record(rows_.front())) : std::nullopt;
    for (const AttributeBox& each : Boxes) {
        gui::ControlRef control = box(window, each.id);
        control.setText(resources::stringText(each.label));
        control.setButtonState(!attributes ? gui::CheckState::Indeterminate
                                           : gui::checkedIf((*attributes & each.bit) != 0));
    }
}

void AttributesDialog::command(gui::WindowObject& window, int id) {
    if (id == attr::ApplyButton) {
        apply(window);
        window.dismiss(AppliedResult);
    } else if (id == attr::CancelButton) {
        window.dismiss(CancelledResult);
    }
}

// An indeterminate box adds its bit to neither mask, so each file keeps its own value of that
// attribute.
AttributesDialog::Masks AttributesDialog::readBoxes(gui::WindowObject& window) const {
    Masks masks;
    for (const AttributeBox& each : Boxes) {
        const gui::CheckState state = box(window, each.id).buttonState();
        if (state == gui::CheckState::Checked) {
            masks.set |= each.bit;
        } else if (state == gui::CheckState::Unchecked) {
            masks.clear |= each.bit;
        }
    }
    return masks;
}

void AttributesDialog::apply(gui::WindowObject& window) const {
    const Masks masks = readBoxes(window);
    const BusyPointer busy(context_.page);
    // Files before a Cancel stay changed and those after it are not touched; the wait pointer
    // lasts for the whole loop.
    for (const int row : rows_) {
        if (!applyTo(row, masks) &&
            !goOnAfterFailure(window, context_.model.record(row).fullPath())) {
            break;
        }
    }
}

bool AttributesDialog::applyTo(int row, Masks masks) const {
    ResultRecord record = context_.model.record(row);
    const std::optional<std::uint8_t> before = attributesOf(record);
    if (!before) {
        return false;
    }
    // Example: the file has read-only and archive; hidden is checked, archive unchecked, the rest
    // indeterminate. Then set holds hidden and clear holds archive, so the file gets hidden and
    // read-only.
    const auto wanted = static_cast<std::uint8_t>(masks.set | (*before & ~masks.clear));
    const std::string path(record.fullPath());
    const bool written = posix::FileAttributes::write(path.c_str(), wanted) == 0;
    // A write can fail half-way (mode changed, xattr refused): show what the file
    // has now, not what was asked for.
    if (const std::optional<std::uint8_t> after = attributesOf(record); after) {
        record.attributes = *after;
        context_.model.replaceRecord(row, std::move(record));
    }
    return written;
}

} // namespace quarry
