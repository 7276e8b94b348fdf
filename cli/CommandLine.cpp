/*
 * Turns the arguments of quarry-find into FindOptions and gives its usage text. parseCommandLine()
 * walks the arguments once, splits a long option from its "=value", looks the name up in a fixed
 * table and hands the value to that entry's handler, which checks it and sets one part of the
 * options. Once every argument is read, rules that take in the whole command line are checked, and
 * the start paths are made absolute against the given current directory. The first error ends the
 * parse: the returned result holds its message and whatever options were set until then.
 */
#include "cli/CommandLine.h"

#include "cli/Messages.h"
#include "cli/StartPathOrder.h"
#include "engine/ReadAheadWalk.h"
#include "engine/RegexFinder.h"

#include <array>
#include <charconv>
#include <limits>
#include <optional>

namespace quarry::cli {

namespace {

/// Sets one option from its value; returns the error message, or "" when the
/// value is good. `option` is the option's name as the table spells it.
using OptionHandler = std::string (*)(FindOptions&, std::string_view option,
                                      std::string_view value);

// takesValue decides whether the value comes from "=value" or from the next argument; handler is
// called with the table's own spelling of the name.
struct OptionSpec {
    std::string_view name;
    bool takesValue;
    OptionHandler handler;
};

// The message names the option, the value exactly as it was given, and what would have been taken.
std::string badValue(std::string_view option, std::string_view value, std::string_view expected) {
    return formatted(tr("bad %s value '%s': expected %s"), {option, value, expected});
}

/// A leading "=", "<" or ">" and the text after it; without one the operator is "=".
struct OperatorAndRest {
    char op;
    std::string_view rest;
};

// Only the first character is looked at: ">100" gives OpGreater and "100", "100" gives OpEqual and
// all of "100", and "<<5" leaves "<5" for the caller to refuse.
OperatorAndRest splitOperator(std::string_view value) {
    if (!value.empty() && (value[0] == OpEqual || value[0] == OpLess || value[0] == OpGreater)) {
        return {value[0], value.substr(1)};
    }
    return {OpEqual, value};
}

/// Exactly `width` decimal digits, read as a number.
std::optional<int> fixedDigits(std::string_view text, std::size_t width) {
    // The width is checked first, so "7" fails for width 2 and no sign or space is taken; four
    // digits reach at most 9999, far from overflowing an int.
    if (text.size() != width) {
        return std::nullopt;
    }
    int number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

// Only the lowercase words are taken; "Yes" or "1" is refused.
std::optional<TriState> yesNo(std::string_view value) {
    if (value == "yes") {
        return TriState::Present;
    }
    if (value == "no") {
        return TriState::Absent;
    }
    return std::nullopt;
}

std::string setDate(FindOptions& options, std::string_view option, std::string_view value) {
    // Example: "<2024-02-31" gives op '<', year 2024, month 2 and day 31, which is taken. The year
    // is read from any text of four or more characters, but the month only when the whole text is
    // ten characters with dashes at 4 and 7, and the day only once a month was read.
    const auto [op, rest] = splitOperator(value);
    // Days 29 to 31 are taken for every month, as the date fields of the Search
    // page take them: a day past the month's end rolls over into the next one.
    const auto year = fixedDigits(rest.substr(0, 4), 4);
    const auto month = rest.size() == 10 && rest[4] == '-' && rest[7] == '-'
                           ? fixedDigits(rest.substr(5, 2), 2)
                           : std::nullopt;
    const auto day = month ? fixedDigits(rest.substr(8, 2), 2) : std::nullopt;
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31) {
        return badValue(option, value, "[=<>]YYYY-MM-DD");
    }
    // Each handler assigns the whole criterion, so a later --date replaces an earlier one rather
    // than adding a second condition.
    options.criteria.date = {true, *year, *month, *day, op};
    return {};
}

// Exactly HH:MM: "9:05" is refused for its length, "24:00" for its hour, and "23:59" is the
// largest value taken.
std::string setTime(FindOptions& options, std::string_view option, std::string_view value) {
    const auto [op, rest] = splitOperator(value);
    const auto hour =
        rest.size() == 5 && rest[2] == ':' ? fixedDigits(rest.substr(0, 2), 2) : std::nullopt;
    const auto minute = hour ? fixedDigits(rest.substr(3, 2), 2) : std::nullopt;
    if (!hour || !minute || *hour > 23 || *minute > 59) {
        return badValue(option, value, "[=<>]HH:MM");
    }
    options.criteria.time = {true, *hour, *minute, op};
    return {};
}

std::string setSize(FindOptions& options, std::string_view option, std::string_view value) {
    const auto [op, rest] = splitOperator(value);
    std::int64_t bytes = 0;
    const auto* const end = rest.data() + rest.size();
    // from_chars refuses a value out of range, so "9223372036854775808" (2^63) is refused, while
    // stop != end refuses a trailing unit such as "10k".
    const auto [stop, error] = std::from_chars(rest.data(), end, bytes);
    // from_chars would read "-5" as a negative size; asking for a digit first refuses any sign,
    // and refuses an empty text too.
    const bool digitsOnly = !rest.empty() && rest[0] >= '0' && rest[0] <= '9';
    if (!digitsOnly || error != std::errc{} || stop != end) {
        return badValue(option, value, tr("[=<>]BYTES, a whole number up to 2^63-1"));
    }
    options.criteria.size = {true, bytes, op};
    return {};
}

// One instantiation for each attribute field; any of them switches the attribute criterion on, and
// the fields not named keep whatever they held, so "--hidden yes --archive no" tests both.
template <TriState AttributeCriterion::*Field>
std::string setAttribute(FindOptions& options, std::string_view option, std::string_view value) {
    const auto state = yesNo(value);
    if (!state) {
        return badValue(option, value, tr("yes or no"));
    }
    options.criteria.attributes.enabled = true;
    options.criteria.attributes.*Field = *state;
    return {};
}

// The exact words only; an unknown word leaves the priority as it was.
std::string setPriority(FindOptions& options, std::string_view option, std::string_view value) {
    if (value == "idle") {
        options.priority = PriorityClass::IdleTime;
    } else if (value == "regular") {
        options.priority = PriorityClass::Regular;
    } else if (value == "critical") {
        options.priority = PriorityClass::TimeCritical;
    } else {
        return badValue(option, value, tr("idle, regular or critical"));
    }
    return {};
}

std::string setThreads(FindOptions& options, std::string_view option, std::string_view value) {
    unsigned threads = 0;
    const auto* const end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, threads);
    // For an unsigned type from_chars takes no '-', so "-1" fails the parse, and "0" or anything
    // above MaxReadThreads fails the range; leading zeros are read, so "08" gives 8.
    if (error != std::errc{} || stop != end || threads < 1 || threads > MaxReadThreads) {
        return badValue(
            option, value,
            formatted(tr("a whole number from 1 to %s"), {std::to_string(MaxReadThreads)}));
    }
    options.readThreads = threads;
    return {};
}

std::string setFormat(FindOptions& options, std::string_view option, std::string_view value) {
    if (value == "paths") {
        options.format = OutputFormat::Paths;
    } else if (value == "tsv") {
        options.format = OutputFormat::Tsv;
    } else if (value == "json") {
        options.format = OutputFormat::Json;
    } else {
        return badValue(option, value, tr("paths, tsv or json"));
    }
    return {};
}

// A separate start path list entry for --only needs the current directory, which
// the handlers do not see; parseCommandLine() resolves these paths afterwards.
std::string addOnlyPath(FindOptions& options, std::string_view option, std::string_view value) {
    // The path is kept as written and marked false, unlike the true of a plain PATH;
    // parseCommandLine() makes it absolute with the others.
    if (value.empty()) {
        return badValue(option, value, tr("a directory"));
    }
    options.startPaths.push_back({false, std::string(value)});
    return {};
}

/// Options without a value that switch one thing on.
template <bool FindOptions::*Flag>
std::string setFlag(FindOptions& options, std::string_view /*option*/, std::string_view /*value*/) {
    // The value is ignored; the table marks each of these options as taking none, so
    // parseCommandLine() has already refused "=value".
    options.*Flag = true;
    return {};
}

// The size, 23, must be kept equal to the number of entries. Several options share one handler,
// and "--help" and "-h" point at the same flag.
constexpr std::array<OptionSpec, 23> optionTable{{
    {"--only", true, addOnlyPath},
    {"--name", true,
     [](FindOptions& o, std::string_view, std::string_view v) {
         // The patterns are stored as given, with no check, so an empty pattern is taken.
         o.criteria.name = {true, std::string(v)};
         return std::string();
     }},
    {"--date", true, setDate},
    {"--time", true, setTime},
    {"--size", true, setSize},
    {"--readonly", true, setAttribute<&AttributeCriterion::readOnly>},
    {"--system", true, setAttribute<&AttributeCriterion::system>},
    {"--hidden", true, setAttribute<&AttributeCriterion::hidden>},
    {"--archive", true, setAttribute<&AttributeCriterion::archive>},
    {"--has-eas", true, setAttribute<&AttributeCriterion::hasEas>},
    {"--ea", true,
     [](FindOptions& o, std::string_view, std::string_view v) {
         o.criteria.ea = {true, std::string(v)};
         return std::string();
     }},
    {"--text", true,
     [](FindOptions& o, std::string_view, std::string_view v) {
         o.criteria.text.enabled = true;
         o.criteria.text.text = std::string(v);
         return std::string();
     }},
    {"--ignore-case", false,
     [](FindOptions& o, std::string_view, std::string_view) {
         // This option, --documents and --regex set fields of the text criterion but do not switch
         // it on; only --text does, so given alone they leave the text test off.
         o.criteria.text.caseSensitive = false;
         return std::string();
     }},
    {"--documents", false,
     [](FindOptions& o, std::string_view, std::string_view) {
         o.criteria.text.source = TextSource::Documents;
         return std::string();
     }},
    {"--regex", false,
     [](FindOptions& o, std::string_view, std::string_view) {
         o.criteria.text.syntax = TextSyntax::Regex;
         return std::string();
     }},
    {"--priority", true, setPriority},
    {"--threads", true, setThreads},
    {"--format", true, setFormat},
    {"-0", false, setFlag<&FindOptions::nulTerminated>},
    {"--progress", false, setFlag<&FindOptions::progress>},
    {"--help", false, setFlag<&FindOptions::help>},
    {"-h", false, setFlag<&FindOptions::help>},
    {"--version", false, setFlag<&FindOptions::version>},
}};

// A linear scan for an exact match: no abbreviation is taken, so "--nam" is an unknown option.
const OptionSpec* findOption(std::string_view name) {
    for (const OptionSpec& spec : optionTable) {
        if (spec.name == name) {
            return &spec;
        }
    }
    return nullptr;
}

/// Why the regular expression of `text` cannot be searched for, or "" when it can (or
/// when the text is no regular expression).
std::string regexRefusal(const TextCriterion& text) {
    if (!text.enabled || text.syntax != TextSyntax::Regex) {
        return {};
    }
    // Run after every argument is read, so --regex may come before or after --text and
    // --ignore-case still counts.
    const auto error = checkRegex(text.text, text.caseSensitive);
    // The checker's position counts from 0; one is added so that the message counts bytes from 1.
    return error ? formatted(tr("invalid regular expression '%s' at character %s: %s"),
                             {text.text, std::to_string(error->position + 1), error->message})
                 : std::string();
}

bool isOption(std::string_view arg) {
    // A lone "-" is not an option and is taken as a start path; any longer argument that starts
    // with '-' is looked up as one.
    return arg.size() > 1 && arg[0] == '-';
}

} // namespace

ParsedCommandLine parseCommandLine(std::span<const std::string_view> args, std::string_view cwd) {
    ParsedCommandLine parsed;
    FindOptions& options = parsed.options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // After "--" every argument is a start path, even one that begins with a dash.
        if (optionsEnded || !isOption(arg)) {
            // An empty argument is refused here rather than resolved, which would turn it into the
            // current directory or a bad path.
            if (arg.empty()) {
                parsed.error = tr("empty start path");
                return parsed;
            }
            // Plain start paths are marked true, the --only ones false.
            options.startPaths.push_back({true, std::string(arg)});
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Only long options are split at their first '=': "--text=a=b" gives the name "--text" and
        // the value "a=b", while "-0=x" is looked up whole and is unknown.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
        const std::string_view name = arg.substr(0, equals);
        const OptionSpec* spec = findOption(name);
        if (spec == nullptr) {
            parsed.error = formatted(tr("unknown option '%s'"), {name});
            return parsed;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            if (!spec->takesValue) {
                parsed.error = formatted(tr("option %s takes no value"), {name});
                return parsed;
            }
            value = arg.substr(equals + 1);
        } else if (spec->takesValue) {
            // The next argument is taken whatever it looks like, so "--text -x" searches for "-x";
            // a value-taking option as the last argument is refused.
            if (i + 1 == args.size()) {
                parsed.error = formatted(tr("option %s needs a value"), {name});
                return parsed;
            }
            value = args[++i];
        }
        parsed.error = spec->handler(options, spec->name, value);
        if (!parsed.ok()) {
            return parsed;
        }
    }

    // Help and version skip the checks below, so "quarry-find --help" needs no start path; an
    // error met earlier in the loop has already been returned.
    if (options.help || options.version) {
        return parsed;
    }
    if (options.startPaths.empty()) {
        parsed.error = tr("no start path given (try --help)");
        return parsed;
    }
    // Checked after the loop, so the order of -0 and --format does not matter: "-0 --format tsv"
    // is refused either way.
    if (options.nulTerminated && options.format != OutputFormat::Paths) {
        parsed.error = tr("-0 applies to --format paths only");
        return parsed;
    }
    if (const std::string refused = regexRefusal(options.criteria.text); !refused.empty()) {
        parsed.error = refused;
        return parsed;
    }
    for (StartPath& startPath : options.startPaths) {
        // A relative path cannot be resolved without a current directory; absolute paths are still
        // taken when cwd is empty.
        if (cwd.empty() && !startPath.path.starts_with('/')) {
            parsed.error =
                formatted(tr("cannot resolve '%s': no current directory"), {startPath.path});
            return parsed;
        }
        startPath.path = absoluteStartPath(startPath.path, cwd);
    }
    return parsed;
}

// Joins the translated paragraphs into one text; only the paragraphs are translated, and the
// option names inside them stay as written.
std::string usageText() {
    // One text for each paragraph, so that a translator sees one thing at a time;
    // the option names and values stay as they are.
    const char* const paragraphs[] = {
        tr("Usage: quarry-find [OPTIONS] PATH...\n"
           "Searches each PATH and every directory below it for files that meet all the\n"
           "criteria given, and writes each match on stdout as soon as it is found.\n"),
        tr("Where to search:\n"
           "  PATH                 a directory searched with its subdirectories\n"
           "  --only PATH          a directory searched alone (may be repeated)\n"
           "Start paths are searched in the order of the sorted start path list: first the\n"
           "ones with subdirectories, then the --only ones, each group sorted by path.\n"
           "Hidden and system directories (dot-names, or so marked in user.DOSATTRIB) are\n"
           "not entered; the walk stays on the file system of each start path and does not\n"
           "follow links to directories. Candidates are regular files and links to them.\n"),
        tr("What to find (every criterion given must hold):\n"
           "  --name PATTERNS      wildcard patterns separated by '|': '*' matches any\n"
           "                       characters, '?' one character; '*.*' (the default)\n"
           "                       matches every name\n"
           "  --date [=<>]YYYY-MM-DD   last write on, before or after the day\n"
           "  --time [=<>]HH:MM        last write at, before or after the minute of the day\n"
           "  --size [=<>]BYTES        size equal, at most or at least BYTES\n"
           "  --readonly yes|no    --system yes|no    --hidden yes|no    --archive yes|no\n"
           "  --has-eas yes|no     whether the file has extended attributes (user.* xattrs)\n"
           "  --ea NAME            the file has the extended attribute NAME (user.NAME)\n"
           "  --text TEXT          the file holds TEXT (all of it, however long); '?' in\n"
           "                       TEXT matches any one byte\n"
           "  --ignore-case        the text test ignores the case of the letters A to Z\n"
           "                       (with --regex, of the letters of every script)\n"
           "  --regex              TEXT is a regular expression in RE2 syntax, matched\n"
           "                       line by line: '^' and '$' match at every line end\n"
           "  --documents          the text test reads the text inside documents, known by\n"
           "                       their content: OpenDocument, Office Open XML, EPUB, PDF,\n"
           "                       RTF, and single gzip, xz, bzip2 or zstd files. It reads\n"
           "                       at most 64 MiB of text a file, unpacked from at most\n"
           "                       1 GiB, and at most 1 Mi drawing operations and 1000\n"
           "                       content streams a PDF page. Other files, and documents\n"
           "                       that cannot be read, are searched as bytes\n"),
        tr("How to run and report:\n"
           "  --priority idle|regular|critical   search thread priority (default: as started)\n"
           "  --threads N          threads that read the tree, 1 to 64 (default: from the\n"
           "                       processors it may use); the answer is the same for any\n"
           "                       number, and 1 reads on the search thread alone\n"
           "  --format paths|tsv|json            output form (default paths)\n"
           "  -0                   end each path with NUL instead of a newline\n"
           "  --progress           progress texts on stderr\n"
           "  --help, -h           this text\n"
           "  --version            the program version\n"),
        tr("Letter case: names are read as UTF-8 and compared without regard to letter\n"
           "case, in every script (Unicode simple case folding, the same in every locale);\n"
           "a byte that is not part of valid UTF-8 counts as one character and equals only\n"
           "itself. The text test compares bytes: --ignore-case folds the ASCII letters A\n"
           "to Z alone, as grep -i does in the C locale, so other letters must be given in\n"
           "the case the file has them.\n"),
        tr("Regular expressions (--regex) use the syntax of RE2 (as grep -E, plus the\n"
           "Perl classes such as \\d, \\w, \\b and \\pL, and flags such as (?i); no\n"
           "backreferences), read the file as UTF-8 ('.' is one character) and match one\n"
           "line at a time, so no match takes in a line end. RE2 matches in time linear in\n"
           "the size of the file: no pattern can make a search run away. A line is held\n"
           "whole up to 1 MiB; in a longer one a match is found unless it is itself longer\n"
           "than 64 KiB and lies where the line was cut. A pattern that is not valid is\n"
           "refused before the search starts: the message names the place, counted in\n"
           "bytes from 1, and the exit status is 2.\n"),
        tr("Output: 'paths' writes one full path per line, as raw bytes; it reads no more\n"
           "of each file than the criteria need, but the files of a directory come in the\n"
           "same order in every form: the files that are neither hidden nor system (by a\n"
           "dot-name or user.DOSATTRIB), then the hidden and system ones, each group in\n"
           "the directory's own order, then the subdirectories'. 'tsv' writes a\n"
           "header line and the nine columns Name, Date (YYYY-MM-DD), Time (HH:MM:SS),\n"
           "Attributes, Size, EA Size, EAs (joined with ';'), Full Path and Text; a tab,\n"
           "newline, carriage return or backslash inside a value is written as \\t, \\n, \\r\n"
           "or \\\\. 'json' writes one object per line with the keys name, date, time,\n"
           "attributes, size, eaSize (null when unknown), eas (an array, null when the\n"
           "names could not be read), fullPath and text. JSON strings are UTF-8; a byte\n"
           "that is not part of valid UTF-8 is written as \\udcXX, XX being the byte\n"
           "(decoders such as Python's os.fsencode turn it back into the byte).\n"),
        tr("Messages go to stderr, one line each, starting with 'quarry-find: ': a start\n"
           "path that is missing, no directory or cannot be read (it is left out, the\n"
           "others are searched); a file the text test cannot read (it is never written\n"
           "as a match); a file whose facts cannot be read for another reason than its\n"
           "being gone (the search ends). Ctrl+C or SIGTERM stops the\n"
           "search within a tenth of a second, even in the middle of a large file or while\n"
           "a read waits on a mount that does not answer: what was found so far is written\n"
           "and stderr says how many files that was (and where a read still waits); a\n"
           "second signal changes nothing of it.\n"),
        tr("Exit status: 0 matches found, 1 every start path searched and no match, 2 bad\n"
           "usage, a start path left out, a file the text test could not read, a failed\n"
           "search or a failed write (even when matches were found), 130 stopped by Ctrl+C,\n"
           "143 stopped by SIGTERM.\n"),
    };
    std::string text;
    for (const char* paragraph : paragraphs) {
        // Each paragraph ends with a newline, so the one added here leaves one blank line between
        // paragraphs and none before the first.
        if (!text.empty()) {
            text.push_back('\n');
        }
        text.append(paragraph);
    }
    return text;
}

} // namespace quarry::cli
