/*
 * Test helpers shared by the Results tests. LoadedResults builds a main frame with its notebook
 * and loads the Results page into it offscreen, using a temporary profile and default settings. It
 * hands out the model, the container and a ResultsContext, which the page's actions take. add,
 * select, paths and title then set up records and read back what the actions changed.
 * ScriptedBoxes swaps the global message presenter for one that records each request and answers
 * from a queue, and removes it again on destruction.
 */
#pragma once

#include "engine/ResultRecord.h"
#include "platform/gui/ContainerView.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Notebook.h"
#include "platform/gui/WindowObject.h"
#include "resources/ControlIds.h"
#include "results/ResultsContext.h"
#include "results/ResultsModel.h"
#include "results/ResultsPage.h"
#include "settings/AppSettings.h"
#include "tests/settings/TempProfile.h"

#include <deque>
#include <string>
#include <vector>

#include <QItemSelectionModel>

namespace quarry::test {

/// A Results page loaded offscreen in a main window's notebook, as the program has
/// it, holding one record per path given to it, for driving the page's actions
/// directly.
class LoadedResults {
public:
    // Members are built in declaration order: profile_ and settings_ come before procedure_, which
    // uses them, and each window object comes after its procedure. Each load step runs only if the
    // one before it succeeded, and insertPage returning 0 counts as failure.
    LoadedResults()
        : frame_(ids::main_window::Frame, gui::WindowKind::Frame, frameProcedure_),
          procedure_(profile_.store(), settings_),
          page_(ids::results::Dialog, gui::WindowKind::Dialog, procedure_) {
        loaded_ = frame_.load() && page_.loadAsPage(&frame_) && notebook() != nullptr &&
                  notebook()->insertPage(page_, "Results") != 0;
    }
    LoadedResults(const LoadedResults&) = delete;
    LoadedResults& operator=(const LoadedResults&) = delete;

    // Also false when the page has no model, since model() dereferences it.
    bool loaded() const { return loaded_ && procedure_.model() != nullptr; }
    gui::WindowObject& mainWindow() { return frame_; }
    gui::WindowObject& page() { return page_; }
    gui::Notebook* notebook() const { return frame_.notebook(ids::main_window::Notebook); }
    /// The status line of the notebook's one page.
    std::string statusLine() const {
        const std::vector<int> pages = notebook()->pageIds();
        // An empty notebook reads as an empty line rather than failing.
        return pages.empty() ? std::string() : notebook()->statusText(pages.front());
    }
    ResultsModel& model() { return *procedure_.model(); }
    gui::ContainerView& container() {
        return *gui::ControlRef(page_, ids::results::Container, gui::ContainerClass).container();
    }
    // Built afresh on each call from references into this object, so the context must not outlive
    // it.
    ResultsContext context() {
        return ResultsContext{.page = page_,
                              .mainWindow = &frame_,
                              .model = model(),
                              .container = container(),
                              .settings = settings_};
    }

    /// Adds a record per path and writes the count title, as a search does.
    void add(const std::vector<std::string>& paths) {
        std::vector<ResultRecord> records;
        for (const std::string& path : paths) {
            records.emplace_back(path);
        }
        model().appendRecords(std::move(records));
        WriteCountTitle(context());
    }

    // Adds each row to the current selection; nothing is cleared first.
    void select(const std::vector<int>& rows) {
        for (const int row : rows) {
            container().selectionModel()->select(
                model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    std::vector<std::string> paths() {
        std::vector<std::string> paths;
        for (int row = 0; row < model().rowCount(); ++row) {
            // Reads the fullPath of every row in model order, so tests see renames as the model
            // holds them.
            paths.emplace_back(model().record(row).fullPath());
        }
        return paths;
    }

    std::string title() {
        return gui::ControlRef(page_, ids::results::Container, gui::ContainerClass).text();
    }

private:
    TempProfile profile_;
    AppSettings settings_;
    gui::WindowProcedure frameProcedure_;
    gui::WindowObject frame_;
    ResultsPage procedure_;
    gui::WindowObject page_;
    bool loaded_ = false;
};

/// While it lives, message boxes are not shown: each is written down and answered
/// with the next scripted answer (Cancel once they run out).
class ScriptedBoxes {
public:
    explicit ScriptedBoxes(std::deque<gui::MessageResult> answers = {})
        : answers_(std::move(answers)) {
        // The lambda captures this, so the object must stay put; the deleted copy operations also
        // leave it without implicit moves.
        gui::setMessagePresenter([this](const gui::MessageRequest& request) {
            boxes.push_back(request);
            if (answers_.empty()) {
                return gui::MessageResult::Cancel;
            }
            const gui::MessageResult answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
    }
    // Removing the presenter keeps the lambda from reaching this object after it is gone.
    ~ScriptedBoxes() { gui::setMessagePresenter({}); }
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

    std::vector<std::string> texts() const {
        std::vector<std::string> texts;
        for (const gui::MessageRequest& box : boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }

    // Public so that tests can check the count, owner, caption and text of each box.
    std::vector<gui::MessageRequest> boxes;

private:
    std::deque<gui::MessageResult> answers_;
};

} // namespace quarry::test
