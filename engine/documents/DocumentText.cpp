#include "engine/documents/DocumentText.h"

#include "engine/RunState.h"

#include <algorithm>

namespace quarry {

void DocumentText::append(std::string_view text) {
    const std::size_t room = MaxLength - std::min(MaxLength, text_.size());
    text_.append(text.substr(0, room));
}

void DocumentText::append(char c) {
    if (text_.size() < MaxLength)
        text_.push_back(c);
}

void DocumentText::endLine() {
    if (!text_.empty() && text_.back() != '\n')
        append('\n');
}

bool DocumentText::keepGoing() const noexcept {
    return text_.size() < MaxLength && unpacked_ < MaxUnpacked && !run_.stopping();
}

bool DocumentText::stopping() const noexcept {
    return run_.stopping();
}

// The memory of an ordinary document is kept for the next one; that of a
// large one goes back at once, so that a helper thread holds no more than it
// needs.
void DocumentText::clear() noexcept {
    constexpr std::size_t Kept = std::size_t{1} << 20;
    if (text_.capacity() > Kept)
        std::string().swap(text_);
    text_.clear();
    unpacked_ = 0;
}

} // namespace quarry
