// Drag and drop: a right-button drag from a source window over targets that accept, refuse or
// know nothing of drags.
#include "tests/host/window_test_fixture.hpp"

#include <gtest/gtest.h>

namespace host::testing {
namespace {

Handle dropResult = NO_WINDOW;
DragOperation dropOperation = DragOperation::Default;
PointerId pointerAtDrop = NO_POINTER;

// Starts a drag of one item on MSG_BEGIN_DRAG; targets answer MSG_DRAG_OVER with word 0.
Param DragProcedure(WindowSystem& system, const Message& message) {
    if (message.message == MSG_BEGIN_DRAG) {
        DragInfo info;
        info.source = message.window;
        info.operation = DragOperation::Move;
        info.items.push_back({message.window, 42, "item", "rendering", "", "", ""});
        dropResult = system.Drag(info);
        dropOperation = info.chosen;
        return 0;
    }
    if (message.message == MSG_DRAG_OVER) {
        WindowTest::Procedure(system, message); // logged
        // Word 1, when set, is the pointer the window shows while it answers.
        if (const Param pointer = system.QueryWindowWord(message.window, 1); pointer != 0) {
            system.SetPointer(static_cast<PointerId>(pointer));
        }
        return system.QueryWindowWord(message.window, 0);
    }
    if (message.message == MSG_DROP) {
        pointerAtDrop = system.QueryPointer();
    }
    return WindowTest::Procedure(system, message);
}

class WindowDragTest : public WindowTest {
protected:
    void SetUp() override {
        WindowClass drag;
        drag.name = "Drag";
        drag.procedure = DragProcedure;
        drag.windowWords = 3;
        system_.RegisterClass(drag);
        WindowDefinition definition;
        definition.className = "Drag";
        definition.style = WS_VISIBLE;
        definition.width = 60;
        definition.height = 60;
        source = system_.CreateWindow(definition);
        definition.x = 100;
        accepting = system_.CreateWindow(definition);
        system_.SetWindowWord(accepting, 0, DRAG_ACCEPT_COPY);
        definition.x = 200;
        refusing = system_.CreateWindow(definition);
        system_.SetWindowWord(refusing, 0, DRAG_NOT_NOW);
        dropResult = NO_WINDOW;
        Pump();
        messages_.clear();
    }
    // A right-button drag from the source to a screen point, step by step.
    void DragTo(int x, int y, bool escape = false) {
        const int row = SCREEN_HEIGHT - 30;
        system_.InjectInput(Mouse(InputKind::ButtonDown, 30, row, 2));
        for (int step = 1; step <= 4; ++step) {
            system_.InjectInput(Mouse(InputKind::PointerMove, 30 + (x - 30) * step / 4,
                                      row + (y - row) * step / 4));
        }
        if (escape) {
            InputEvent key;
            key.kind = InputKind::Key;
            key.key.scanCode = SC_ESCAPE;
            system_.InjectInput(key);
        }
        system_.InjectInput(Mouse(InputKind::ButtonUp, x, y, 2));
        Pump();
    }
    Handle source = NO_WINDOW, accepting = NO_WINDOW, refusing = NO_WINDOW;
};

TEST_F(WindowDragTest, ADropLandsOnTheWindowThatAccepts) {
    DragTo(130, SCREEN_HEIGHT - 10);
    EXPECT_EQ(dropResult, accepting);
    EXPECT_EQ(dropOperation, DragOperation::Copy); // the target's preference wins
    ASSERT_EQ(Only(MSG_DROP).size(), 1u);
    EXPECT_EQ(Only(MSG_DROP)[0].window, accepting);
    EXPECT_EQ(UnpackPoint(Only(MSG_DROP)[0].param2), (Point{30, 9}));
    EXPECT_EQ(system_.QueryCapture(), NO_WINDOW);
    EXPECT_EQ(system_.QueryPointer(), SystemPointerId(SystemPointer::Arrow));
}

TEST_F(WindowDragTest, RefusalsAndCancelsDropNothing) {
    DragTo(230, SCREEN_HEIGHT - 10);
    EXPECT_EQ(dropResult, NO_WINDOW);
    EXPECT_FALSE(Only(MSG_DRAG_OVER).empty());
    EXPECT_TRUE(Only(MSG_DROP).empty());
    EXPECT_EQ(headless_->LastPointer(), SystemPointer::Arrow); // restored after the refusal
    // Passing over `accepting` on the way and ending over `refusing`: both are told it left.
    std::vector<Handle> left;
    for (const Logged& logged : Only(MSG_DRAG_LEAVE)) {
        left.push_back(logged.window);
    }
    EXPECT_EQ(left, (std::vector<Handle>{accepting, refusing}));
    // Escape cancels even over a window that accepts.
    DragTo(130, SCREEN_HEIGHT - 10, true);
    EXPECT_EQ(dropResult, NO_WINDOW);
    EXPECT_TRUE(Only(MSG_DROP).empty());
    // Over the desktop, which knows nothing of drags, nothing is dropped either.
    DragTo(300, 20);
    EXPECT_EQ(dropResult, NO_WINDOW);
}

// A window that shows a pointer of its own while it answers keeps it: the drag's image or
// refusal does not replace it. Windows that choose none get the drag's.
TEST_F(WindowDragTest, APointerTheTargetChoosesStays) {
    system_.SetWindowWord(accepting, 1, SystemPointerId(SystemPointer::DropCopy));
    DragTo(130, SCREEN_HEIGHT - 10);
    EXPECT_EQ(dropResult, accepting);
    EXPECT_EQ(pointerAtDrop, SystemPointerId(SystemPointer::DropCopy));
    system_.SetWindowWord(accepting, 1, 0);
    DragTo(130, SCREEN_HEIGHT - 10);
    EXPECT_EQ(pointerAtDrop, SystemPointerId(SystemPointer::File));
    EXPECT_EQ(system_.QueryPointer(), SystemPointerId(SystemPointer::Arrow));
}

TEST_F(WindowDragTest, InputRunningOutEndsTheDragAndKeepsTheQuit) {
    const int row = SCREEN_HEIGHT - 30;
    system_.InjectInput(Mouse(InputKind::ButtonDown, 30, row, 2));
    system_.InjectInput(Mouse(InputKind::PointerMove, 130, row));
    Pump(); // the drag's own loop gets quit when the input runs out
    EXPECT_EQ(dropResult, NO_WINDOW);
    Message message;
    ASSERT_TRUE(system_.PeekMessage(message, Removal::Remove));
    EXPECT_EQ(message.message, MSG_QUIT);
}

} // namespace
} // namespace host::testing
