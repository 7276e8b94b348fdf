#pragma once

#include "platform/gui/MessageBox.h"

#include <string>
#include <vector>

namespace quarry::test {

/// While it lives, message boxes are not shown but collected, so that a test can say
/// none appeared (a page that hits a kit error shows a "Runtime Error" box).
class UnexpectedBoxes {
public:
    UnexpectedBoxes() {
        gui::setMessagePresenter([this](const gui::MessageRequest& request) {
            texts_.push_back(request.text);
            return gui::MessageResult::Cancel;
        });
    }
    ~UnexpectedBoxes() { gui::setMessagePresenter({}); }
    UnexpectedBoxes(const UnexpectedBoxes&) = delete;
    UnexpectedBoxes& operator=(const UnexpectedBoxes&) = delete;

    /// The texts of the boxes that would have been shown.
    const std::vector<std::string>& texts() const { return texts_; }

private:
    std::vector<std::string> texts_;
};

} // namespace quarry::test
