/*
 * Turns the editor preferences and the selected paths into editor starts. compose builds each
 * command as an ordered list of pieces: word texts from the prefix and suffix, and paths. All of
 * them are copied into the command, so the setup's views need not outlive it. argumentString joins
 * the pieces for display. argumentVector splits only the word pieces with splitWords and keeps
 * each path one argument, so an unmatched quote shows up only there, as EINVAL.
 */
#include "results/EditorCommand.h"

#include <cerrno>

namespace quarry {

// Example: paths /a/x and /a/y, prefix "-n", empty suffix. Without multiFile this gives two
// commands, with argument strings "-n /a/x " and "-n /a/y ". With multiFile and no per-file flags
// it gives one command, "-n /a/x /a/y ".
std::vector<EditorCommand> EditorCommand::compose(const EditorSetup& setup,
                                                  std::span<const std::string_view> paths) {
    std::vector<EditorCommand> commands;
    if (paths.empty()) {
        return commands;
    }
    if (!setup.multiFile) {
        commands.reserve(paths.size());
        for (const std::string_view path : paths) {
            EditorCommand& command = commands.emplace_back(EditorCommand(setup.program));
            command.addWords(setup.prefix);
            command.addPath(path);
            // The suffix ends a command, so it gets no blank after it; an empty suffix is still a
            // piece and adds nothing.
            command.addWords(setup.suffix, TrailingBlank::Omitted);
        }
        return commands;
    }
    EditorCommand& command = commands.emplace_back(EditorCommand(setup.program));
    if (!setup.prefixPerFile) {
        command.addWords(setup.prefix);
    }
    for (const std::string_view path : paths) {
        if (setup.prefixPerFile) {
            command.addWords(setup.prefix);
        }
        command.addPath(path);
        // A per-file suffix keeps its trailing blank to part it from the next path.
        if (setup.suffixPerFile) {
            command.addWords(setup.suffix);
        }
    }
    if (!setup.suffixPerFile) {
        command.addWords(setup.suffix, TrailingBlank::Omitted);
    }
    return commands;
}

void EditorCommand::addWords(std::string_view text, TrailingBlank blank) {
    pieces_.push_back({PieceKind::Words, std::string(text), blank});
}

void EditorCommand::addPath(std::string_view path) {
    pieces_.push_back({PieceKind::Path, std::string(path), TrailingBlank::Added});
}

std::string EditorCommand::argumentString() const {
    std::string text;
    for (const Piece& piece : pieces_) {
        text += piece.text;
        if (piece.blank == TrailingBlank::Added) {
            text += ' ';
        }
    }
    return text;
}

ErrnoOr<std::vector<std::string>> EditorCommand::splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : text) {
        // Quotes toggle even inside a word: x"y z" gives the one word "xy z".
        if (c == '"') {
            quoted = !quoted;
            inWord = true; // "" stands for an empty word
        } else if (!quoted && (c == ' ' || c == '\t')) {
            // Runs of blanks give no empty words, since only a word already begun is pushed.
            if (inWord) {
                words.push_back(std::move(word));
                word.clear();
                inWord = false;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    // An unmatched quote fails the whole text; the words found so far are dropped.
    if (quoted) {
        return ErrnoOr<std::vector<std::string>>::failure(EINVAL);
    }
    if (inWord) {
        words.push_back(std::move(word));
    }
    return words;
}

ErrnoOr<std::vector<std::string>> EditorCommand::argumentVector() const {
    std::vector<std::string> argv{program_};
    for (const Piece& piece : pieces_) {
        if (piece.kind == PieceKind::Path) {
            // Never split nor unquoted: a path with blanks split into words would
            // open other files than the one found.
            argv.push_back(piece.text);
            continue;
        }
        ErrnoOr<std::vector<std::string>> words = splitWords(piece.text);
        if (!words.ok()) {
            return ErrnoOr<std::vector<std::string>>::failure(words.error());
        }
        for (std::string& word : std::move(words).value()) {
            argv.push_back(std::move(word));
        }
    }
    return argv;
}

} // namespace quarry
