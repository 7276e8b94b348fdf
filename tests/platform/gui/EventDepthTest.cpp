/*
 * Checks that EventDepth caps re-entrant event handling. The Echo handler sets the text of the
 * very field whose change it handles, which re-enters the handler. The guard stops the chain at
 * MaxDepth with one Runtime Error box, then returns to depth 0 so that handlers run again.
 */
#include "platform/gui/EventDepth.h"

#include "platform/gui/ControlRef.h"
#include "resources/ControlIds.h"
#include "tests/platform/gui/KitTestSupport.h"

#include <gtest/gtest.h>

namespace quarry::gui {
namespace {

namespace pid = ids::preferences;

/// Answers every change of the editor field by changing it again: without the guard
/// this never ends.
class Echo : public WindowProcedure {
public:
    bool control(WindowObject& window, int id, ControlEvent event) override {
        if (id == pid::EditorField && event == ControlEvent::TextChanged) {
            ++calls;
            deepest = std::max(deepest, EventDepth::current());
            // Setting the text raises another TextChanged from inside this handler, one level
            // deeper.
            ControlRef(window, pid::EditorField, EntryFieldClass).setText(std::to_string(calls));
        }
        return false;
    }
    int calls = 0;
    int deepest = 0;
};

TEST(EventDepth, HandlersNestedDeeperThanFiveAreRefusedWithAnError) {
    test::MessageCapture boxes;
    Echo procedure;
    WindowObject page(pid::Dialog, WindowKind::Dialog, procedure);
    ASSERT_TRUE(page.loadAsPage());
    ControlRef(page, pid::EditorField, EntryFieldClass).setText("start");

    // The handler ran MaxDepth times, each time one level deeper, before the next call was
    // refused.
    EXPECT_EQ(procedure.calls, EventDepth::MaxDepth);
    EXPECT_EQ(procedure.deepest, EventDepth::MaxDepth);
    // The depth is back to 0 once the outermost call returns.
    EXPECT_EQ(EventDepth::current(), 0);
    ASSERT_EQ(boxes.boxes.size(), 1U);
    EXPECT_EQ(boxes.boxes[0].caption, "Runtime Error");
    EXPECT_NE(boxes.boxes[0].text.find("Cause: Recursive event loop."), std::string::npos);

    // Once unwound, handlers run again.
    ControlRef(page, pid::EditorField, EntryFieldClass).setText("again");
    // A fresh chain runs to the cap again, doubling the total.
    EXPECT_EQ(procedure.calls, 2 * EventDepth::MaxDepth);
}

} // namespace
} // namespace quarry::gui
