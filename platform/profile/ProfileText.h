#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quarry {

/// One entry to store: its key and its exact bytes.
struct ProfileEntry {
    std::string_view key;
    std::string_view bytes;
};

/// The text of a profile file, split into lines once: finding an entry costs the
/// lines of its own section (indexed on first use), and a changed text keeps every
/// other byte of the file. Neither copied nor moved: it hands out views into itself.
class ProfileText {
public:
    /// An empty file.
    ProfileText() = default;
    /// The file holding `text`; lines end in "\n" (a "\r" before it stays part of the line).
    explicit ProfileText(std::string text);
    ProfileText(const ProfileText&) = delete;
    ProfileText& operator=(const ProfileText&) = delete;

    /// Returns the whole text.
    const std::string& text() const { return text_; }

    /// Returns the exact bytes of the entry `key` of section `application`: the first of
    /// its lines (in any [header] of that name) whose value can be decoded; nothing
    /// when there is none.
    std::optional<std::string> value(std::string_view application, std::string_view key) const;

    /// Returns the text with `entries` set in section `application`, each as
    /// `Key=hex:...`: the first line holding a key takes its value and later ones are
    /// dropped; a new key goes after the last non-blank line of the section's first
    /// [header], a new section to the end of the file after a blank line. Every other
    /// line keeps its bytes; the text ends in "\n". A key given twice takes its last
    /// bytes.
    std::string withEntries(std::string_view application,
                            std::span<const ProfileEntry> entries) const;

private:
    struct Line {
        std::size_t offset = 0;
        std::size_t size = 0;
    };
    /// The lines of one [header] of a section: from the header to the next one.
    struct Section {
        std::size_t header = 0;
        std::size_t end = 0;
    };
    /// What the sections of one name hold.
    struct KeyIndex {
        std::unordered_map<std::string_view, std::vector<std::size_t>> lines; ///< key → lines
        std::optional<std::size_t> insertAt; ///< after the first section's last non-blank line
    };

    std::string_view line(std::size_t index) const;
    const KeyIndex& indexOf(std::string_view application) const;

    std::string text_;
    std::vector<Line> lines_;
    std::vector<Section> sections_;
    /// Built on first use for each section name asked about.
    mutable std::map<std::string, KeyIndex, std::less<>> indexes_;
};

/// Whether `name` can be a section name (forbidden "[]\n\r") or a key (forbidden "=\n\r")
/// of a profile line that reads back as itself.
bool isStorableProfileName(std::string_view name, std::string_view forbidden);

} // namespace quarry
