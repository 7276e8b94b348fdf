#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quarry::gui {

/// One block of a help panel's body.
struct HelpBlock {
    enum class Kind { Paragraph, Heading, Bullet };
    Kind kind = Kind::Paragraph;
    std::string text; ///< lines of one paragraph are joined with a blank
    bool operator==(const HelpBlock&) const = default;
};

/// One help panel.
struct HelpPanel {
    int id = 0;
    std::string title;
    std::vector<HelpBlock> blocks;
};

/// The panels of a help library: "[N] Title" header lines, each followed by its body,
/// where blank lines separate paragraphs, "= Heading" is a subheading and "- item" a
/// bullet; "#" lines before the first header are comments.
class HelpLibrary {
public:
    HelpLibrary() = default;

    /// Reads `file`. Returns an empty library, with its problem(), when it cannot be
    /// read or holds no panels.
    static HelpLibrary load(const std::filesystem::path& file);
    /// Parses the text of a help library.
    static HelpLibrary parse(std::string_view content);

    /// Panel `id`, or nullptr when the library has none.
    const HelpPanel* panel(int id) const;
    bool empty() const { return panels_.empty(); }

    /// What is wrong with the file load() read, in words ("the help library
    /// /usr/share/quarry/QRY14.hlp is missing"); empty when nothing is.
    const std::string& problem() const { return problem_; }

private:
    std::map<int, HelpPanel> panels_;
    std::string problem_;
};

} // namespace quarry::gui
