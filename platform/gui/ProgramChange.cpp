#include "platform/gui/ProgramChange.h"

namespace quarry::gui {

namespace {
/// Marks alive now, GUI thread only.
int& marksNow() {
    static int marks = 0;
    return marks;
}
} // namespace

ProgramChange::ProgramChange() {
    ++marksNow();
}

ProgramChange::~ProgramChange() {
    --marksNow();
}

bool ProgramChange::active() {
    return marksNow() > 0;
}

} // namespace quarry::gui
