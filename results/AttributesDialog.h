#pragma once

#include "platform/gui/WindowProcedure.h"
#include "results/ResultsContext.h"

#include <cstdint>
#include <vector>

namespace quarry {

/// The Change Attributes dialog: four three-state boxes for read-only,
/// system, hidden and archive over the selected files.
class AttributesDialog : public gui::WindowProcedure {
public:
    /// Runs the dialog modally over the Results page until Apply or Cancel.
    static void run(const ResultsContext& context);

    explicit AttributesDialog(const ResultsContext& context);

    /// Texts from the string table; each box checked or not for the attributes of a
    /// lone selected file, indeterminate for several files or unreadable attributes.
    void initialised(gui::WindowObject& window) override;
    /// Apply writes the boxes' choice into each selected file and closes (result 0);
    /// Cancel closes (result 1) and changes nothing.
    void command(gui::WindowObject& window, int id) override;

private:
    struct Masks {
        std::uint8_t set = 0;   ///< attributes whose box is checked
        std::uint8_t clear = 0; ///< attributes whose box is unchecked
    };

    Masks readBoxes(gui::WindowObject& window) const;
    void apply(gui::WindowObject& window) const;
    /// Writes one file's new attributes and shows in its record what the file has
    /// afterwards. Returns false when the change failed.
    bool applyTo(int row, Masks masks) const;

    ResultsContext context_;
    std::vector<int> rows_;
};

} // namespace quarry
