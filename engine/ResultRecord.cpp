/*
 * Builds and maintains ResultRecord, the compact form of one found file, and turns its fields into
 * column text. Every constructor and path setter goes through assignPath, which fills an
 * exact-size path buffer and derives nameStart_ from the last '/'. The rarely used EA-name and
 * text columns live in a Details block that details() allocates on first write, so each getter
 * falls back to its empty state while details_ is null. makeResultRecord fills a record from
 * FileFacts, with every column or with just the path and any text read error.
 */
#include "engine/ResultRecord.h"

#include "engine/FileFacts.h"
#include "engine/RunTexts.h"
#include "engine/SearchTexts.h"
#include "engine/TextTranslator.h"
#include "platform/posix/DosAttrib.h"

#include <algorithm>
#include <utility>

namespace quarry {

// Created by details() on the first setter that needs it (setEaNames with no names does not), so
// most records hold only a null pointer here.
struct ResultRecord::Details {
    std::vector<std::string> eaNames;
    EaNames eaState = EaNames::NotListed;
    TextColumn textState = TextColumn::Empty;
    int textError = 0;
    std::string textExcerpt;
};

namespace {

// For "/home/ann/notes.txt" the last slash is at 9, so the name starts at 10 and the directory is
// "/home/ann/"; for "notes.txt" it is 0 and the directory is empty.
std::uint32_t nameStartOf(std::string_view fullPath) {
    const std::size_t slash = fullPath.rfind('/');
    return slash == std::string_view::npos ? 0 : static_cast<std::uint32_t>(slash + 1);
}

} // namespace

ResultRecord::ResultRecord(std::string fullPath) {
    assignPath(fullPath, {});
}

ResultRecord::ResultRecord(std::string_view directory, std::string_view name) {
    assignPath(directory, name);
}

// Deep copy: Details is duplicated and the path gets a fresh buffer through assignPath, so the two
// records share no memory; nameStart_ is recomputed from the same bytes and comes out equal.
ResultRecord::ResultRecord(const ResultRecord& other)
    : date(other.date), time(other.time), attributes(other.attributes), size(other.size),
      eaSize(other.eaSize),
      details_(other.details_ ? std::make_unique<Details>(*other.details_) : nullptr) {
    assignPath(other.fullPath(), {});
}

// The copy is made first, so if it throws while allocating, *this is left as it was.
ResultRecord& ResultRecord::operator=(const ResultRecord& other) {
    if (this != &other) {
        ResultRecord copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// A moved-from record is empty, never a size without its bytes.
ResultRecord::ResultRecord(ResultRecord&& other) noexcept
    : date(other.date), time(other.time), attributes(other.attributes), size(other.size),
      eaSize(other.eaSize), path_(std::move(other.path_)),
      pathSize_(std::exchange(other.pathSize_, 0)), nameStart_(std::exchange(other.nameStart_, 0)),
      details_(std::move(other.details_)) {}

// Like the move constructor, this leaves the source with a null path and zero sizes, so its
// fullPath() is an empty view.
ResultRecord& ResultRecord::operator=(ResultRecord&& other) noexcept {
    if (this != &other) {
        date = other.date;
        time = other.time;
        attributes = other.attributes;
        size = other.size;
        eaSize = other.eaSize;
        path_ = std::move(other.path_);
        pathSize_ = std::exchange(other.pathSize_, 0);
        nameStart_ = std::exchange(other.nameStart_, 0);
        details_ = std::move(other.details_);
    }
    return *this;
}

ResultRecord::~ResultRecord() = default;

// The buffer has exactly the joined length and no terminating NUL, so the path is only ever read
// through pathSize_. The new buffer is filled before path_ is replaced, which lets callers pass
// views into the old path. The name boundary comes from the last '/' of the joined bytes, not from
// the directory's length.
void ResultRecord::assignPath(std::string_view directory, std::string_view name) {
    const std::size_t length = directory.size() + name.size();
    auto bytes = std::make_unique_for_overwrite<char[]>(length);
    std::copy(name.begin(), name.end(), std::copy(directory.begin(), directory.end(), bytes.get()));
    path_ = std::move(bytes);
    pathSize_ = static_cast<std::uint32_t>(length);
    nameStart_ = nameStartOf(fullPath());
}

std::string_view ResultRecord::name() const noexcept {
    return fullPath().substr(nameStart_);
}

std::string_view ResultRecord::directory() const noexcept {
    return fullPath().substr(0, nameStart_);
}

void ResultRecord::setFullPath(std::string fullPath) {
    assignPath(fullPath, {});
}

void ResultRecord::setName(std::string_view name) {
    // directory() points into the old buffer, which goes only once the new one is filled.
    assignPath(directory(), name);
}

// Only setters call this; the const getters test details_ instead, so reading a column never
// allocates.
ResultRecord::Details& ResultRecord::details() {
    if (!details_) {
        details_ = std::make_unique<Details>();
    }
    return *details_;
}

EaNames ResultRecord::eaNamesState() const noexcept {
    return details_ ? details_->eaState : EaNames::NotListed;
}

std::span<const std::string> ResultRecord::eaNames() const noexcept {
    return details_ ? std::span<const std::string>(details_->eaNames)
                    : std::span<const std::string>();
}

// An empty list on a record without Details changes nothing and saves the allocation; with Details
// present it drops earlier names and resets the state to NotListed.
void ResultRecord::setEaNames(std::vector<std::string> names) {
    if (names.empty() && !details_) {
        return;
    }
    Details& d = details();
    d.eaState = names.empty() ? EaNames::NotListed : EaNames::Listed;
    d.eaNames = std::move(names);
}

void ResultRecord::setEaNamesUnavailable() {
    Details& d = details();
    d.eaState = EaNames::Unavailable;
    d.eaNames.clear();
}

TextColumn ResultRecord::textState() const noexcept {
    return details_ ? details_->textState : TextColumn::Empty;
}

std::string_view ResultRecord::textExcerpt() const noexcept {
    return details_ ? std::string_view(details_->textExcerpt) : std::string_view();
}

int ResultRecord::textError() const noexcept {
    return details_ ? details_->textError : 0;
}

// The text column holds one state at a time: an excerpt clears the error and an error clears the
// excerpt, so no getter shows what the other state left behind.
void ResultRecord::setTextExcerpt(std::string excerpt) {
    Details& d = details();
    d.textState = TextColumn::Excerpt;
    d.textExcerpt = std::move(excerpt);
    d.textError = 0;
}

void ResultRecord::setTextError(int error) {
    Details& d = details();
    d.textState = TextColumn::ReadError;
    d.textExcerpt.clear();
    d.textError = error;
}

std::string attributeText(std::uint8_t attributes) {
    const auto letter = [attributes](std::uint8_t bit, char set) {
        return (attributes & bit) != 0 ? set : '_';
    };
    return {letter(posix::AttrReadOnly, 'R'), letter(posix::AttrSystem, 'S'),
            letter(posix::AttrHidden, 'H'), letter(posix::AttrArchive, 'A')};
}

std::string eaSizeText(const ResultRecord& record) {
    return record.eaSize ? std::to_string(*record.eaSize)
                         : std::string(localized(texts::NotAvailable));
}

std::string textColumnText(const ResultRecord& record) {
    switch (record.textState()) {
    case TextColumn::Empty:
        return {};
    case TextColumn::Excerpt:
        return std::string(record.textExcerpt());
    case TextColumn::ReadError:
        return textErrorText(record.name(), record.textError());
    }
    return {};
}

ResultRecord makeResultRecord(const FileFacts& facts) {
    ResultRecord record(facts.directory, facts.name);
    record.date = {static_cast<std::int16_t>(facts.year), static_cast<std::uint8_t>(facts.month),
                   static_cast<std::uint8_t>(facts.day)};
    record.time = {static_cast<std::uint8_t>(facts.hour), static_cast<std::uint8_t>(facts.minute),
                   static_cast<std::uint8_t>(facts.second)};
    std::uint8_t attributes = 0;
    attributes |= facts.readOnly ? posix::AttrReadOnly : 0;
    attributes |= facts.system ? posix::AttrSystem : 0;
    attributes |= facts.hidden ? posix::AttrHidden : 0;
    attributes |= facts.archive ? posix::AttrArchive : 0;
    record.attributes = attributes;
    record.size = static_cast<std::uint64_t>(facts.size);
    // eaSize defaults to 0, so a negative size must empty it explicitly for the column to read
    // N/A.
    if (facts.eaSize < 0) {
        record.eaSize.reset();
    } else {
        record.eaSize = static_cast<std::uint64_t>(facts.eaSize);
    }
    switch (facts.eaListing) {
    case EaNames::NotListed:
        break;
    case EaNames::Listed:
        // setEaNames takes its list by value, so the facts' names are copied; Listed with an empty
        // list still ends as NotListed.
        record.setEaNames(facts.eaNames);
        break;
    case EaNames::Unavailable:
        record.setEaNamesUnavailable();
        break;
    }
    // A read error wins over an excerpt; with neither, the text column stays Empty.
    if (facts.textError != 0) {
        record.setTextError(facts.textError);
    } else if (!facts.textExcerpt.empty()) {
        record.setTextExcerpt(facts.textExcerpt);
    }
    return record;
}

// Any content but AllColumns keeps only the path and a text read error; date, time, attributes and
// sizes keep their defaults, eaSize being 0 rather than N/A.
ResultRecord makeResultRecord(const FileFacts& facts, RecordContent content) {
    if (content == RecordContent::AllColumns)
        return makeResultRecord(facts);
    ResultRecord record(facts.directory, facts.name);
    if (facts.textError != 0)
        record.setTextError(facts.textError);
    return record;
}

} // namespace quarry
