/*
 * Renames a result record's file in its own directory, then puts the changed record back through
 * the model so the views repaint it. The row, the file's existence and the new name are checked in
 * that order; a missing file is reported in a box over the page.
 */
#include "results/RecordRename.h"

#include "engine/ResultRecord.h"
#include "platform/posix/FileEntry.h"
#include "platform/posix/FileHandle.h"
#include "resources/StringIds.h"
#include "results/PathMessage.h"
#include "results/ResultsContext.h"
#include "results/ResultsModel.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>

namespace quarry {

namespace {

/// The EA ".LONGNAME", as the xattr that holds it.
constexpr const char* LongNameXattr = "user..LONGNAME";

bool isControl(char c) noexcept {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes 0x00 to 0x1F and DEL count as control; bytes from 0x80 up pass, so UTF-8 names stay
    // allowed.
    return byte < 0x20 || byte == 0x7F;
}

void reportMissing(const ResultsContext& context, std::string_view path) {
    ShowPathError(&context.page, string_id::FileNotFound, path);
}

} // namespace

bool RecordRename::isAcceptable(std::string_view name) noexcept {
    return posix::FileEntry::isEntryName(name) && name.size() <= NAME_MAX &&
           std::none_of(name.begin(), name.end(), isControl);
}

bool RecordRename::run(const ResultsContext& context, int row, std::string_view newName) {
    if (row < 0 || row >= context.model.rowCount()) {
        return false;
    }
    // A copy: the model's record stays as it was until replaceRecord, so a failed rename leaves it
    // untouched.
    ResultRecord record = context.model.record(row);
    const std::string path(record.fullPath());
    if (posix::FileEntry::isMissing(path)) {
        reportMissing(context, path);
        return false;
    }
    if (newName == record.name() || !isAcceptable(newName)) {
        return false;
    }
    const int error = posix::FileEntry::renameNoReplace(record.directory(), record.name(), newName);
    // ENOENT here means the file or its folder went away after the check above, so it is reported
    // like a missing file.
    if (error == ENOENT) {
        reportMissing(context, path);
    }
    if (error != 0) {
        return false;
    }
    record.setName(newName);
    // Where the file system keeps no xattrs the long name is simply not kept.
    static_cast<void>(posix::FileHandle(record.fullPath()).writeXattr(LongNameXattr, newName));
    context.model.replaceRecord(row, std::move(record));
    return true;
}

} // namespace quarry
