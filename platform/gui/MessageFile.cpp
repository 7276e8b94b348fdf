#include "platform/gui/MessageFile.h"

#include "platform/gui/KitText.h"
#include "platform/gui/TextFileLines.h"

#include <cerrno>
#include <optional>
#include <system_error>

#include <QFile>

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

/// Messages a file lacks: their numbers as "4" or "4, 14", and how many.
struct Lacking {
    std::string numbers;
    int count = 0;
};

/// The messages of `expected` that `messages` lacks or holds empty.
Lacking lackingNumbers(const std::map<int, std::string>& messages,
                       const std::map<int, std::string>& expected) {
    Lacking lacking;
    for (const auto& [number, text] : expected) {
        const auto found = messages.find(number);
        if (found == messages.end() || found->second.empty()) {
            lacking.numbers += (lacking.count++ == 0 ? "" : ", ") + std::to_string(number);
        }
    }
    return lacking;
}

/// The message file of that name built into the program; empty when there is none.
MessageFile builtInCopy(const std::string& name) {
    QFile copy(QStringLiteral(":/texts/") + QString::fromStdString(name));
    if (!copy.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray content = copy.readAll();
    return MessageFile::parse(std::string_view(content.constData(), content.size()));
}

} // namespace

MessageFile MessageFile::load(const std::filesystem::path& file) {
    const ErrnoOr<std::string> content = readTextFile(file);
    MessageFile result = content.ok() ? parse(content.value()) : MessageFile();
    result.fallback_ = builtInCopy(file.filename().string()).messages_;
    const std::string named = file.string();
    if (content.error() == ENOENT) {
        result.problem_ =
            filledIn(kitText(QUARRY_TR("Kit", "the message file %1 is missing")), {named});
    } else if (!content.ok()) {
        result.problem_ =
            filledIn(kitText(QUARRY_TR("Kit", "the message file %1 could not be read (%2)")),
                     {named, std::generic_category().message(content.error())});
    } else if (const Lacking lacking = lackingNumbers(result.messages_, result.fallback_);
               lacking.count > 0) {
        const std::string_view damaged =
            lacking.count == 1
                ? kitText(QUARRY_TR("Kit", "the message file %1 is damaged (it lacks message %2)"))
                : kitText(
                      QUARRY_TR("Kit", "the message file %1 is damaged (it lacks messages %2)"));
        result.problem_ = filledIn(damaged, {named, lacking.numbers});
    }
    return result;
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
    if (const auto found = messages_.find(number);
        found != messages_.end() && !found->second.empty()) {
        return found->second;
    }
    const auto builtIn = fallback_.find(number);
    return builtIn == fallback_.end() ? std::string() : builtIn->second;
}

} // namespace quarry::gui
