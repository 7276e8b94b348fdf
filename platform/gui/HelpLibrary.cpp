/*
 * Parses help library text into panels keyed by id: parse splits the lines, starts a panel at each
 * bracketed number header and feeds the following lines to a PanelBuilder, which appends headings,
 * bullets and paragraphs to that panel's blocks. load reads the file, then records a readable
 * problem text for a missing, unreadable or panel-less file.
 */
#include "platform/gui/HelpLibrary.h"

#include "platform/base/Trimmed.h"
#include "platform/gui/KitText.h"
#include "platform/gui/TextFileLines.h"

#include <cerrno>
#include <system_error>

namespace quarry::gui {

namespace {

/// Builds a panel's blocks line by line: a plain line continues the paragraph or
/// bullet before it, a blank line ends it.
class PanelBuilder {
public:
    explicit PanelBuilder(HelpPanel& panel) : panel_(panel) {}

    void addLine(std::string_view line) {
        const std::string_view text = trimmed(line);
        // A blank line closes the open block, so the next plain line starts a new paragraph.
        if (text.empty()) {
            open_ = false;
        } else if (text.starts_with("= ")) {
            startBlock(HelpBlock::Kind::Heading, text.substr(2));
            // Headings take no continuation: the line after "= Usage" starts a fresh paragraph.
            open_ = false;
        } else if (text.starts_with("- ")) {
            startBlock(HelpBlock::Kind::Bullet, text.substr(2));
        } else if (open_) {
            // Continuation joins with one space: "Press F1" followed by "for help" gives "Press F1
            // for help".
            panel_.blocks.back().text += ' ';
            panel_.blocks.back().text += text;
        } else {
            startBlock(HelpBlock::Kind::Paragraph, text);
        }
    }

private:
    void startBlock(HelpBlock::Kind kind, std::string_view text) {
        panel_.blocks.push_back({kind, std::string(trimmed(text))});
        open_ = true;
    }

    HelpPanel& panel_;
    bool open_ = false;
};

} // namespace

HelpLibrary HelpLibrary::load(const std::filesystem::path& file) {
    const ErrnoOr<std::string> content = readTextFile(file);
    HelpLibrary library = content.ok() ? parse(content.value()) : HelpLibrary();
    const std::string named = file.string();
    // ENOENT is checked first and singled out; other read errors carry the system's message for
    // their errno.
    if (content.error() == ENOENT) {
        library.problem_ =
            filledIn(kitText(QUARRY_TR("Kit", "the help library %1 is missing")), {named});
    } else if (!content.ok()) {
        library.problem_ =
            filledIn(kitText(QUARRY_TR("Kit", "the help library %1 could not be read (%2)")),
                     {named, std::generic_category().message(content.error())});
    } else if (library.empty()) {
        library.problem_ = filledIn(
            kitText(QUARRY_TR("Kit", "the help library %1 is damaged (it holds no help panels)")),
            {named});
    }
    return library;
}

HelpLibrary HelpLibrary::parse(std::string_view content) {
    HelpLibrary library;
    HelpPanel* current = nullptr;
    std::optional<PanelBuilder> builder;
    for (const std::string_view line : splitLines(content)) {
        if (const auto id = parseBracketNumber(line)) {
            const auto [entry, inserted] = library.panels_.try_emplace(*id);
            // A repeated id keeps the first panel; the repeat's lines are dropped.
            current = inserted ? &entry->second : nullptr;
            if (current != nullptr) {
                current->id = *id;
                // The title is the rest of the header after the first ']', trimmed: "[12] Saving
                // files" gives "Saving files".
                current->title = trimmed(line.substr(line.find(']') + 1));
                builder.emplace(*current);
            } else {
                builder.reset();
            }
        } else if (builder) {
            builder->addLine(line);
        }
    }
    return library;
}

const HelpPanel* HelpLibrary::panel(int id) const {
    const auto found = panels_.find(id);
    return found == panels_.end() ? nullptr : &found->second;
}

} // namespace quarry::gui
