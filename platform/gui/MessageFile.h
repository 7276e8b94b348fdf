#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace quarry::gui {

/// The numbered texts of a message file: "[N]" header lines, each followed by its text;
/// "#" lines outside a message are comments.
class MessageFile {
public:
    /// Longest message kept, in bytes of UTF-8.
    static constexpr std::size_t MaxMessageBytes = 1023;

    MessageFile() = default;

    /// Reads `file`. Returns an empty message file when it cannot be read.
    static MessageFile load(const std::filesystem::path& file);
    /// Parses the text of a message file.
    static MessageFile parse(std::string_view content);

    /// Message `number` without trailing line ends and blank lines, cut to at most
    /// MaxMessageBytes on a character boundary; "" when there is no such message.
    std::string message(int number) const;
    bool empty() const { return messages_.empty(); }

private:
    std::map<int, std::string> messages_;
};

} // namespace quarry::gui
