#pragma once

#include "platform/base/ErrnoOr.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarry {

/// The editor preferences an Edit reads, as plain values.
struct EditorSetup {
    std::string_view program{}; ///< bare name (searched in PATH) or path, as entered
    std::string_view prefix{};  ///< words before the path(s); double quotes group
    std::string_view suffix{};  ///< words after the path(s); double quotes group
    bool multiFile = false;     ///< one editor for all files instead of one per file
    bool prefixPerFile = false; ///< with multiFile: the prefix before every path
    bool suffixPerFile = false; ///< with multiFile: the suffix after every path
};

/// One start of the editor: the program and its arguments, made of the prefix and
/// suffix texts and the file paths in their order.
class EditorCommand {
public:
    /// The starts an Edit of `paths` makes: one per path, or one for all with
    /// multiFile; none for no paths.
    static std::vector<EditorCommand> compose(const EditorSetup& setup,
                                              std::span<const std::string_view> paths);

    /// The words of `text`: split at blanks and tabs, a double-quoted stretch kept
    /// whole (quotes removed, "" gives an empty word). EINVAL for an unmatched quote.
    static ErrnoOr<std::vector<std::string>> splitWords(std::string_view text);

    const std::string& program() const noexcept { return program_; }

    /// The arguments as one text, pieces joined by single blanks as the user sees
    /// them (paths unquoted): e.g. "-n /a/x.txt /a/y.txt ".
    std::string argumentString() const;

    /// The argument vector to start: the program, the words of every prefix and
    /// suffix, and each path as exactly one word whatever bytes it holds (blanks,
    /// quotes, a leading '-'). EINVAL when a prefix or suffix has an unmatched quote.
    ErrnoOr<std::vector<std::string>> argumentVector() const;

private:
    enum class PieceKind { Words, Path };
    /// Whether the argument string puts one blank after a piece.
    enum class TrailingBlank { Added, Omitted };
    struct Piece {
        PieceKind kind;
        std::string text;
        TrailingBlank blank;
    };

    explicit EditorCommand(std::string_view program) : program_(program) {}
    void addWords(std::string_view text, TrailingBlank blank = TrailingBlank::Added);
    void addPath(std::string_view path);

    std::string program_;
    std::vector<Piece> pieces_;
};

} // namespace quarry
