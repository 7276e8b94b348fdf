#include "engine/FileTester.h"

#include "engine/FileChecks.h"
#include "engine/documents/DocumentKind.h"
#include "platform/posix/DosAttrib.h"
#include "platform/posix/FileAttributes.h"

#include <cerrno>

namespace quarry {

namespace {

// Whether the EA or the attribute test can come out differently for the
// xattrs a file has: the EA test, a has-EAs requirement, or any attribute
// requirement (user.DOSATTRIB may hold each of the four bits).
bool xattrsDecideFor(const SearchCriteria& criteria) {
    const AttributeCriterion& wanted = criteria.attributes;
    const auto any = [](TriState t) { return t != TriState::DontCare; };
    return criteria.ea.enabled ||
           (wanted.enabled && (any(wanted.readOnly) || any(wanted.system) || any(wanted.hidden) ||
                               any(wanted.archive) || any(wanted.hasEas)));
}

} // namespace

bool isOutOfReach(int error) noexcept {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case EACCES:
    case EPERM:
    case ENAMETOOLONG:
    case ESTALE:
        return true;
    default:
        return false;
    }
}

FileTester::FileTester(const SearchCriteria& criteria, RecordContent content, const RunState& state)
    : criteria_(criteria), content_(content), state_(state),
      xattrsDecide_(xattrsDecideFor(criteria)) {
    const TextCriterion& text = criteria_.text;
    if (text.enabled && !text.text.empty()) {
        if (text.syntax == TextSyntax::Regex)
            regexFinder_.emplace(text.text, text.caseSensitive);
        else
            textFinder_.emplace(text.text, text.caseSensitive);
        if (text.source == TextSource::Documents)
            documents_.emplace(state_);
    }
    statNeeded_ = content_ == RecordContent::AllColumns || criteria_.date.enabled ||
                  criteria_.time.enabled || criteria_.size.enabled || xattrsDecide_;
}

// The xattrs (one listing per file, more calls for each EA) are read before
// the tests only when the EA or attribute test looks at them. Otherwise they
// change nothing but what a shown file carries: its EA columns and its
// hidden and system bits, which put it after the others. So they are read
// only for a file that is shown (a match, or a text error); a text search
// passes the whole rest of a tree without them.
FileVerdict FileTester::test(const ListedDirectory& where, std::size_t index) {
    const posix::DirectoryEntry& entry = where.listing.entries()[index];
    FileVerdict verdict;
    int openError = 0;
    verdict.gathered = readFacts(where, entry, openError, verdict.error);
    if (verdict.gathered != Gathered::Candidate)
        return verdict;
    bool match = true;
    if (xattrsDecide_) {
        match = xattrFacts(where, entry);
    }
    match = dateMatches(criteria_.date, facts_) && match;
    match = timeMatches(criteria_.time, facts_) && match;
    match = attributesMatch(criteria_.attributes, facts_) && match;
    match = sizeMatches(criteria_.size, facts_) && match;
    if (textFinder_ || regexFinder_)
        match = textMatches(where, entry, openError, verdict.textError) && match;
    verdict.match = match;
    if (!verdict.shown())
        return verdict;
    if (!xattrsDecide_) {
        if (content_ == RecordContent::AllColumns) {
            // Without an EA or attribute test the EA step always passes.
            static_cast<void>(xattrFacts(where, entry));
        } else {
            readStoredHiddenOrSystem(where, where.listing.name(entry));
        }
    }
    verdict.hiddenOrSystem = facts_.hidden || facts_.system;
    return verdict;
}

// Reads the date, time and size. With a text test, a file the directory
// calls regular is opened at once and its facts come from the open file
// (whose check refuses anything else): that saves one look-up per file. Links
// and entries of unknown type are looked at first, so that only what the
// directory or the look-up calls a regular file is ever opened. A failed open
// is kept in openError for the text test.
FileTester::Gathered FileTester::readFacts(const ListedDirectory& where,
                                           const posix::DirectoryEntry& entry, int& openError,
                                           int& error) {
    const char* cName = where.listing.cName(entry);
    bool opened = false;
    if ((textFinder_ || regexFinder_) && entry.type == posix::EntryType::RegularFile) {
        openError = file_.openAt(where.dir.fd(), cName);
        opened = openError == 0;
    }
    if (opened) {
        posix::readOpenFileFacts(file_, clock_, entryFacts_);
    } else if (statNeeded_ || entry.type != posix::EntryType::RegularFile) {
        const int statError = posix::readEntryFacts(where.dir.fd(), cName, clock_, entryFacts_);
        if (statError != 0) {
            error = statError;
            return isOutOfReach(statError) ? Gathered::Skip : Gathered::Failed;
        }
        // Directories met through an unknown entry type, links to them,
        // dangling and looping links, FIFOs, sockets and devices are no
        // candidates.
        if (!entryFacts_.isCandidate())
            return Gathered::Skip;
    }
    // Otherwise the listing has said it is a regular file, and nothing needs
    // more: the facts stay unread, which is most of the cost of a walk.

    facts_.name.assign(where.listing.name(entry));
    facts_.directory.assign(where.path);
    const posix::DateTime& written = entryFacts_.lastWrite;
    facts_.year = written.year;
    facts_.month = written.month;
    facts_.day = written.day;
    facts_.hour = written.hour;
    facts_.minute = written.minute;
    facts_.second = written.second;
    facts_.size = entryFacts_.size;
    // Until the xattrs are read (if ever), nothing is known to be hidden or system.
    facts_.readOnly = facts_.hidden = facts_.system = facts_.archive = false;
    facts_.textExcerpt.clear();
    facts_.textError = 0;
    return Gathered::Candidate;
}

// Reads the attributes and the EA facts and makes the EA step of the tests,
// whose outcome it returns. One xattr listing serves both.
bool FileTester::xattrFacts(const ListedDirectory& where, const posix::DirectoryEntry& entry) {
    const posix::FileRef file = fileRef(where, where.listing.name(entry));
    const int xattrError = xattrs_.load(file);
    takeAttributes(
        posix::FileAttributes::read(file, entryFacts_.mode, xattrs_, where.dir.isFatFileSystem()));

    EaQuery query;
    if (xattrError == 0) {
        const ErrnoOr<std::int64_t> listSize = xattrs_.listSize(file);
        query.known = listSize.ok();
        if (listSize.ok()) {
            query.listSize = listSize.value();
        }
    }
    query.names = xattrs_.eaNames();
    return eaMatches(criteria_, query, facts_);
}

// Where only paths are reported, a shown file's hidden and system bits still
// decide where it goes in its directory's order: one look at user.DOSATTRIB
// (or the FAT driver) tells, and a file system that keeps no user xattrs is
// asked once.
void FileTester::readStoredHiddenOrSystem(const ListedDirectory& where, std::string_view name) {
    const bool fat = where.dir.isFatFileSystem();
    if (!fat && deviceWithoutXattrs_ == where.dir.device())
        return;
    const posix::StoredBits stored =
        posix::FileAttributes::readStoredBits(fileRef(where, name), fat);
    if (stored.fileSystemKeepsNone)
        deviceWithoutXattrs_ = where.dir.device();
    facts_.hidden = (stored.bits & posix::AttrHidden) != 0;
    facts_.system = (stored.bits & posix::AttrSystem) != 0;
}

void FileTester::takeAttributes(std::uint8_t attributes) noexcept {
    facts_.readOnly = (attributes & posix::AttrReadOnly) != 0;
    facts_.hidden = (attributes & posix::AttrHidden) != 0;
    facts_.system = (attributes & posix::AttrSystem) != 0;
    facts_.archive = (attributes & posix::AttrArchive) != 0;
}

// A file that cannot be opened or read stays in play, with the error as its
// text.
bool FileTester::textMatches(const ListedDirectory& where, const posix::DirectoryEntry& entry,
                             int openError, bool& readError) {
    if (!file_.isOpen() && openError == 0)
        openError = file_.openAt(where.dir.fd(), where.listing.cName(entry));
    TextFinder::Result result;
    if (openError != 0) {
        result = {TextFinder::Status::ReadError, {}, openError};
    } else {
        result = documents_ ? searchDocument() : searchBytes();
        file_.close();
    }
    switch (result.status) {
    case TextFinder::Status::Found:
        facts_.textExcerpt = std::move(result.excerpt);
        return true;
    case TextFinder::Status::NotFound:
    case TextFinder::Status::Stopped: // the run ends; the file is not reported
        return false;
    case TextFinder::Status::ReadError:
        facts_.textError = result.error;
        readError = true;
        return true;
    }
    return true;
}

// The text of a document it knows by its first bytes is searched; anything
// else, and a document that cannot be read as one, is searched as bytes.
TextFinder::Result FileTester::searchDocument() {
    char head[DocumentSignatureLength];
    const ErrnoOr<std::size_t> read = file_.read(head, sizeof head);
    if (!read.ok())
        return {TextFinder::Status::ReadError, {}, read.error()};
    switch (documents_->read(file_.fd(), {head, read.value()})) {
    case DocumentOutcome::Extracted: {
        std::optional<std::string> excerpt = findInText(documents_->text());
        if (!excerpt)
            return {};
        return {TextFinder::Status::Found, std::move(*excerpt), 0};
    }
    case DocumentOutcome::Stopped:
        return {TextFinder::Status::Stopped, {}, 0};
    case DocumentOutcome::NotADocument:
    case DocumentOutcome::Damaged:
        break;
    }
    if (const int error = file_.rewind(); error != 0)
        return {TextFinder::Status::ReadError, {}, error};
    return searchBytes();
}

// The file's bytes, from where it is read now, by the finder of the text's syntax.
TextFinder::Result FileTester::searchBytes() {
    return regexFinder_ ? regexFinder_->search(file_, state_) : textFinder_->search(file_, state_);
}

// The text a document holds, by the finder of the text's syntax: the excerpt, or nullopt.
std::optional<std::string> FileTester::findInText(const std::string& text) {
    if (!regexFinder_)
        return textFinder_->find(text);
    regexFinder_->start();
    if (auto found = regexFinder_->feed(text))
        return found;
    return regexFinder_->finish();
}

// The entry by its directory's descriptor, and by its full path for kernels
// without the *xattrat calls.
posix::FileRef FileTester::fileRef(const ListedDirectory& where, std::string_view name) {
    fullPath_.assign(where.path).append(name);
    return {where.dir.fd(), fullPath_.c_str() + where.path.size(), fullPath_.c_str()};
}

} // namespace quarry
