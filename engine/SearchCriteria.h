#pragma once

#include <cstdint>
#include <string>

namespace quarry {

/// Requirement of the attribute test on one attribute: the states of a
/// three-state check box.
enum class TriState : std::int16_t { Absent = 0, Present = 1, DontCare = 2 };

/// Operator of the date, time and size tests. Any other character (a blank for
/// "not set", NUL for "nothing selected") lets every file pass that test.
inline constexpr char OpEqual = '=';
inline constexpr char OpLess = '<';
inline constexpr char OpGreater = '>';
inline constexpr char OpUnset = ' ';

struct NameCriterion {
    bool enabled = true;
    /// One or more wildcard patterns separated by PatternSeparator.
    std::string patterns = "*.*";
};

struct DateCriterion {
    bool enabled = false;
    int year = 0;  ///< 0..9999
    int month = 0; ///< 1..12; out-of-range values roll over
    int day = 0;   ///< 1..31; out-of-range values roll over
    char op = OpEqual;
};

struct TimeCriterion {
    bool enabled = false;
    int hour = 0;
    int minute = 0;
    char op = OpEqual;
};

struct AttributeCriterion {
    bool enabled = false;
    TriState readOnly = TriState::DontCare;
    TriState system = TriState::DontCare;
    TriState hidden = TriState::DontCare;
    TriState archive = TriState::DontCare;
    TriState hasEas = TriState::DontCare;
};

struct EaCriterion {
    bool enabled = false;
    /// The EA name exactly as typed (not trimmed); compared case-sensitively.
    std::string name;
};

struct SizeCriterion {
    bool enabled = false;
    std::int64_t bytes = 4096; ///< 64-bit: files over 2 GiB compare right
    char op = OpEqual;
};

/// Where the text test looks: at the file's bytes, or at the text a document holds.
enum class TextSource : std::uint8_t { Bytes, Documents };
/// How the text test reads its text: as written (`?` matches any byte), or as a regular
/// expression.
enum class TextSyntax : std::uint8_t { Plain, Regex };

struct TextCriterion {
    bool enabled = false;
    std::string text;
    bool caseSensitive = true;
    TextSource source = TextSource::Bytes;
    TextSyntax syntax = TextSyntax::Plain;
};

/// Every search option of one run. Written before a run starts, only read while
/// it runs.
struct SearchCriteria {
    NameCriterion name;
    DateCriterion date;
    TimeCriterion time;
    AttributeCriterion attributes;
    EaCriterion ea;
    SizeCriterion size;
    TextCriterion text;
};

/// Separates the pieces of NameCriterion::patterns.
inline constexpr char PatternSeparator = '|';

} // namespace quarry
