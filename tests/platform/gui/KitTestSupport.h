/*
 * Helpers shared by the GUI kit tests. RecordingProcedure logs window callbacks as short strings,
 * and some overrides also call the base WindowProcedure so default behaviour still happens.
 * MessageCapture and DataFolder are scope guards: each swaps in a message presenter or a data
 * directory for its lifetime and puts back the earlier state when destroyed. Copying is deleted on
 * both, so the restore cannot run twice and captured pointers stay valid.
 */
#pragma once

#include "platform/gui/Application.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WindowObject.h"
#include "platform/gui/WindowProcedure.h"

#include <fstream>
#include <string>
#include <vector>

#include <QTemporaryDir>

namespace quarry::gui::test {

/// Writes down every event a window receives, as short strings ("command 1",
/// "control 3003 Clicked", ...), and otherwise behaves like the default procedure.
class RecordingProcedure : public WindowProcedure {
public:
    // Events in arrival order. Tests compare the whole vector or count entries with count().
    std::vector<std::string> events;

    void initialised(WindowObject& window) override {
        events.push_back("initialised");
        WindowProcedure::initialised(window);
    }
    void command(WindowObject& window, int id) override {
        events.push_back("command " + std::to_string(id));
        WindowProcedure::command(window, id);
    }
    // Logs the event with its readable name and returns false; the base procedure is not called.
    bool control(WindowObject& /*window*/, int id, ControlEvent event) override {
        events.push_back("control " + std::to_string(id) + " " + name(event));
        return false;
    }
    // Logs only. Activation changes reach no base handler.
    void activated(WindowObject& /*window*/, bool active) override {
        events.push_back(active ? "activated" : "deactivated");
    }
    // Looks up the control whose id is in controlAtDestroy and appends " with controls" only when
    // that widget is still there. This lets a test show that controls still exist when destroyed()
    // runs. Tests set a real control id before unloading.
    void destroyed(WindowObject& window) override {
        events.push_back("destroyed" + std::string(window.controlWidget(controlAtDestroy) != nullptr
                                                       ? " with controls"
                                                       : ""));
    }
    // Logs the thread id and exit code as numbers, e.g. "thread 3 ended 0".
    void threadEnded(WindowObject& /*window*/, ThreadId thread, int exitCode) override {
        events.push_back("thread " + std::to_string(thread) + " ended " + std::to_string(exitCode));
    }
    void help(WindowObject& window, int controlId) override {
        events.push_back("help " + std::to_string(controlId));
        WindowProcedure::help(window, controlId);
    }

    /// Counts the events equal to `event`.
    int count(const std::string& event) const {
        // For example, events {"activated", "deactivated", "activated"} give 2 for "activated".
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    // Id of the control that destroyed() probes for; set it before the window is unloaded.
    int controlAtDestroy = 0;

private:
    // Maps each listed ControlEvent to the text used in log entries; any other value logs as
    // "Other".
    static std::string name(ControlEvent event) {
        switch (event) {
        case ControlEvent::Clicked:
            return "Clicked";
        case ControlEvent::TextChanged:
            return "TextChanged";
        case ControlEvent::SelectionChanged:
            return "SelectionChanged";
        case ControlEvent::ValueChanged:
            return "ValueChanged";
        case ControlEvent::SpinUp:
            return "SpinUp";
        case ControlEvent::SpinDown:
            return "SpinDown";
        case ControlEvent::EndSpin:
            return "EndSpin";
        case ControlEvent::GotFocus:
            return "GotFocus";
        case ControlEvent::LostFocus:
            return "LostFocus";
        default:
            return "Other";
        }
    }
};

/// Catches the message boxes shown while it lives, answering each with `answer`.
class MessageCapture {
public:
    // Installs a presenter that records each request and returns the fixed answer, and keeps the
    // presenter it replaced. The lambda captures this, so the object must stay where it is, which
    // the deleted copy operations ensure.
    explicit MessageCapture(MessageResult answer = MessageResult::Ok) {
        previous_ = setMessagePresenter([this, answer](const MessageRequest& request) {
            boxes.push_back(request);
            return answer;
        });
    }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;
    // Puts back the presenter from before construction, so nested captures unwind in reverse
    // order.
    ~MessageCapture() { setMessagePresenter(previous_); }

    std::vector<MessageRequest> boxes;

private:
    MessagePresenter previous_;
};

/// A temporary folder the application looks in for its message file and help library.
class DataFolder {
public:
    // Points the application at this one folder while the object lives. The destructor passes an
    // empty list, which makes the application use its default directories again.
    DataFolder() { Application::instance().setDataDirectories({path()}); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder() { Application::instance().setDataDirectories({}); }

    std::string path() const { return folder_.path().toStdString(); }
    void write(const std::string& name, const std::string& content) const {
        // Binary mode writes the content byte for byte, so CRLF line ends reach the file
        // unchanged.
        std::ofstream(path() + "/" + name, std::ios::binary) << content;
        Application::instance().setDataDirectories({path()});
    }

private:
    // QTemporaryDir deletes the folder and its files after the destructor body has reset the data
    // directories.
    QTemporaryDir folder_;
};

} // namespace quarry::gui::test
