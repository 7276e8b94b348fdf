#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace quarry::gui {

/// The numbered texts of a message file: "[N]" header lines, each followed by its text;
/// "#" lines outside a message are comments. A message file read from disk falls back
/// on the copy of the same name built into the program (":/texts/<name>"), if there is
/// one, for every message it lacks: a question is never shown without its text.
class MessageFile {
public:
    /// Longest message kept, in bytes of UTF-8.
    static constexpr std::size_t MaxMessageBytes = 1023;

    MessageFile() = default;

    /// Reads `file`, with the built-in copy of its name behind it. When the file cannot
    /// be read, or lacks a message of the built-in copy (or holds it empty), problem()
    /// says so.
    static MessageFile load(const std::filesystem::path& file);
    /// Parses the text of a message file.
    static MessageFile parse(std::string_view content);

    /// Message `number` without trailing line ends and blank lines, cut to at most
    /// MaxMessageBytes on a character boundary: the file's text, else the built-in
    /// one; "" when neither has it.
    std::string message(int number) const;
    /// Whether the file (not its built-in copy) holds no message.
    bool empty() const { return messages_.empty(); }

    /// What is wrong with the file load() read, in words ("the message file
    /// /usr/share/quarry/QRY14.msg is missing"); empty when nothing is.
    const std::string& problem() const { return problem_; }

private:
    std::map<int, std::string> messages_;
    std::map<int, std::string> fallback_; ///< the built-in copy's messages
    std::string problem_;
};

} // namespace quarry::gui
