#include "platform/gui/MessageFile.h"

#include "platform/gui/TextFileLines.h"

#include <optional>

namespace quarry::gui {

namespace {

/// The number of a "[N]" header line, or nothing for any other line.
std::optional<int> headerNumber(std::string_view line) {
    const auto close = line.find(']');
    const auto number = parseBracketNumber(line);
    if (!number || line.find_first_not_of(" \t", close + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    return number;
}

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

/// Drops trailing blank lines and line ends, then cuts to the byte limit without
/// splitting a UTF-8 sequence.
std::string finishMessage(std::vector<std::string_view> lines) {
    while (!lines.empty() && isBlank(lines.back())) {
        lines.pop_back();
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += lines[i];
    }
    return cutUtf8(std::move(text), MessageFile::MaxMessageBytes);
}

} // namespace

MessageFile MessageFile::load(const std::filesystem::path& file) {
    const auto content = readTextFile(file);
    return content ? parse(*content) : MessageFile();
}

MessageFile MessageFile::parse(std::string_view content) {
    MessageFile result;
    std::optional<int> current;
    std::vector<std::string_view> body;
    const auto flush = [&] {
        if (current) {
            result.messages_.try_emplace(*current, finishMessage(body));
        }
        body.clear();
    };
    for (const std::string_view line : splitLines(content)) {
        if (const auto number = headerNumber(line)) {
            flush();
            current = number;
        } else if (current) {
            body.push_back(line);
        }
        // Lines before the first header are comments or stray text; both are skipped.
    }
    flush();
    return result;
}

std::string MessageFile::message(int number) const {
    const auto found = messages_.find(number);
    return found == messages_.end() ? std::string() : found->second;
}

} // namespace quarry::gui
