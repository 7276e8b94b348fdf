#pragma once

#include <cstdint>

namespace quarry {

/// What reading a file as a document came to.
enum class DocumentOutcome : std::uint8_t {
    Extracted,    ///< its text (up to the limits) is in the DocumentText
    NotADocument, ///< no kind of document it knows: its bytes are its text
    Damaged,      ///< it claims a kind but cannot be read as one: its bytes are its text
    Stopped,      ///< the run was asked to stop before the text was read
};

} // namespace quarry
