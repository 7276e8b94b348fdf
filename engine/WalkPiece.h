#pragma once

#include "engine/FactsFailure.h"
#include "engine/ShownFile.h"
#include "engine/WalkDirectory.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace quarry {

enum class PieceKind : std::uint8_t {
    List,           ///< open the directory and read its listing
    Files,          ///< test a range of its entries
    Subdirectories, ///< step to its next subdirectories
};

/// One piece of the walk's work, and what it found. The thread that has
/// taken it has it alone until it is done; then the reporter.
struct WalkPiece {
    PieceKind kind = PieceKind::List;
    std::shared_ptr<WalkDirectory> directory;
    std::uint32_t begin = 0; ///< Files: the first entry
    std::uint32_t end = 0;   ///< Files: past the last entry
    bool lastFiles = false;  ///< the directory's last range of files (List: all of them)
    /// List and Subdirectories: the subdirectories found, in order; the step
    /// goes on from the directory's nextSubdirectoryEntry.
    std::vector<std::uint32_t> subdirectories;

    // The files tested, by Files, or by List for a small directory.
    bool filesTested = false;
    std::vector<ShownFile> first; ///< shown files that are neither hidden nor system
    std::vector<ShownFile> later; ///< hidden and system ones, reported after
    FactsFailure failure;         ///< a file among the others whose facts failed
    FactsFailure laterFailure;    ///< a dot-name whose facts failed

    static WalkPiece list(std::shared_ptr<WalkDirectory> directory) {
        WalkPiece piece;
        piece.kind = PieceKind::List;
        piece.directory = std::move(directory);
        return piece;
    }
    static WalkPiece files(std::shared_ptr<WalkDirectory> directory, std::uint32_t begin,
                           std::uint32_t end, bool last) {
        WalkPiece piece;
        piece.kind = PieceKind::Files;
        piece.directory = std::move(directory);
        piece.begin = begin;
        piece.end = end;
        piece.lastFiles = last;
        return piece;
    }
    static WalkPiece subdirectoriesOf(std::shared_ptr<WalkDirectory> directory) {
        WalkPiece piece;
        piece.kind = PieceKind::Subdirectories;
        piece.directory = std::move(directory);
        return piece;
    }
};

} // namespace quarry
