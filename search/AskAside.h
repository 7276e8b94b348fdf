#pragma once

#include "platform/gui/GuiThread.h"

#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace quarry {

/// Runs `question` on a thread of its own that is never waited for: one stuck in the
/// kernel on a mount that does not answer ends by itself once the kernel returns. The
/// answer goes to `onAnswer` on the GUI thread unless `ticket` has expired by then, so
/// the question must hold copies of what it needs and `onAnswer` may use what the
/// ticket's owner owns. Returns false when no thread could be started.
template <typename Answer>
bool askAside(std::function<Answer()> question, std::weak_ptr<void> ticket,
              std::function<void(Answer)> onAnswer) {
    try {
        std::thread([question = std::move(question), ticket = std::move(ticket),
                     onAnswer = std::move(onAnswer)]() mutable {
            gui::postToGuiThread([answer = question(), ticket = std::move(ticket),
                                  onAnswer = std::move(onAnswer)]() mutable {
                if (!ticket.expired()) {
                    onAnswer(std::move(answer));
                }
            });
        }).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

} // namespace quarry
