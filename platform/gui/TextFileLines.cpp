/*
 * Helpers for reading bracket-numbered text files. One reads a whole file through POSIX calls, one
 * splits the content into line views, one reads a leading "[N]" and one cuts UTF-8 text to a byte
 * budget. splitLines returns views into the string it was given, so that string must outlive them.
 */
#include "platform/gui/TextFileLines.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quarry::gui {

ErrnoOr<std::string> readTextFile(const std::filesystem::path& file) {
    // With O_CLOEXEC the descriptor is not inherited by programs started through exec.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return ErrnoOr<std::string>::failure(errno);
    }
    std::string content;
    char buffer[16384];
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read broken by a signal is retried and is not counted as a failure.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A result of 0 is end of file; a negative result keeps errno from before the close call.
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            break;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // On a read error the part already read is dropped and only the errno is returned.
    if (error != 0) {
        return ErrnoOr<std::string>::failure(error);
    }
    return content;
}

std::vector<std::string_view> splitLines(std::string_view content) {
    std::vector<std::string_view> lines;
    // Empty content gives no lines, and a final "\n" adds no empty last line, so "a\nb\n" gives
    // "a" and "b".
    while (!content.empty()) {
        const auto end = content.find('\n');
        std::string_view line = content.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        content.remove_prefix(end + 1);
    }
    return lines;
}

std::optional<int> parseBracketNumber(std::string_view line) {
    constexpr std::size_t maxDigits = 9;
    // "[1]" is the shortest line that can match.
    if (line.size() < 3 || line.front() != '[') {
        return std::nullopt;
    }
    const auto close = line.find(']');
    // "[]" has no digits. The 9-digit limit keeps the number within int, since 999999999 is below
    // INT_MAX.
    if (close == std::string_view::npos || close == 1 || close - 1 > maxDigits) {
        return std::nullopt;
    }
    int number = 0;
    for (const char c : line.substr(1, close - 1)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

std::string cutUtf8(std::string text, std::size_t maxBytes) {
    // Text within the budget comes back unchanged; otherwise text[cut] is a valid index.
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t cut = maxBytes;
    // Back off over continuation bytes so the cut lands before a sequence's lead byte.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U) {
        // If the cut falls on the second byte of a two-byte character, cut moves back one and the
        // whole character is dropped.
        --cut;
    }
    text.resize(cut);
    return text;
}

} // namespace quarry::gui
