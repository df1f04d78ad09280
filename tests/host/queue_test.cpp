// The message queue: order of posted, input and paint messages, peeking, sending, quitting,
// and the rule that a blocking get with nothing left to come ends with quit.
#include "tests/host/window_test_fixture.hpp"

#include <gtest/gtest.h>

namespace host::testing {
namespace {

class QueueTest : public WindowTest {
protected:
    void SetUp() override {
        window = Make(DESKTOP, 0, 0, 50, 50, 0x404040);
        system_.SetFocus(window);
        Pump();
        messages_.clear();
    }
    Handle window = NO_WINDOW;
};

TEST_F(QueueTest, PostedMessagesComeFirstThenInputThenPaints) {
    InputEvent key;
    key.kind = InputKind::Key;
    key.key.scanCode = SC_B;
    system_.InjectInput(key);
    system_.Invalidate(window);
    ASSERT_TRUE(system_.PostMessage(window, MSG_USER, 1));
    ASSERT_TRUE(system_.PostMessage(window, MSG_USER, 2));
    ASSERT_TRUE(system_.PostMessage(NO_WINDOW, MSG_USER, 3)); // for the program itself
    std::vector<std::pair<std::uint32_t, Param>> seen;
    Message message;
    while (system_.PeekMessage(message, Removal::Remove) && message.message != MSG_QUIT) {
        seen.emplace_back(message.message, message.message == MSG_USER ? message.param1 : 0);
        system_.DispatchMessage(message);
    }
    const std::vector<std::pair<std::uint32_t, Param>> expected = {
        {MSG_USER, 1}, {MSG_USER, 2}, {MSG_USER, 3}, {MSG_KEY, 0}, {MSG_PAINT, 0}};
    EXPECT_EQ(seen, expected);
}

TEST_F(QueueTest, PeekingLeavesOrTakesTheMessage) {
    system_.PostMessage(window, MSG_USER, 10);
    system_.PostMessage(window, MSG_USER, 20);
    Message message;
    ASSERT_TRUE(system_.PeekMessage(message, Removal::Keep));
    EXPECT_EQ(message.param1, 10u);
    ASSERT_TRUE(system_.PeekMessage(message, Removal::Keep));
    EXPECT_EQ(message.param1, 10u);
    ASSERT_TRUE(system_.PeekMessage(message, Removal::Remove));
    EXPECT_EQ(message.param1, 10u);
    ASSERT_TRUE(system_.GetMessage(message));
    EXPECT_EQ(message.param1, 20u);
    EXPECT_EQ(message.window, window);
}

TEST_F(QueueTest, SendCallsTheProcedureAtOnceAndBypassesTheQueue) {
    system_.PostMessage(window, MSG_USER, 1, 1);
    EXPECT_EQ(system_.SendMessage(window, MSG_USER, 40, 2), 42u);
    ASSERT_EQ(Only(MSG_USER).size(), 1u);
    EXPECT_EQ(Only(MSG_USER)[0].param1, 40u); // the posted one is still waiting
    EXPECT_EQ(system_.SendMessage(NO_WINDOW, MSG_USER, 1, 1), 0u);
}

TEST_F(QueueTest, MessagesOfDestroyedWindowsAreDropped) {
    Handle other = Make(DESKTOP, 0, 0, 10, 10, 0);
    system_.PostMessage(other, MSG_USER, 1);
    system_.PostMessage(window, MSG_USER, 2);
    system_.DestroyWindow(other);
    EXPECT_FALSE(system_.PostMessage(other, MSG_USER, 3));
    Pump();
    ASSERT_EQ(Only(MSG_USER).size(), 1u);
    EXPECT_EQ(Only(MSG_USER)[0].window, window);
}

TEST_F(QueueTest, TheQueueIsBoundedButQuitGetsThrough) {
    for (std::size_t i = 0; i < MessageQueue::CAPACITY; ++i) {
        ASSERT_TRUE(system_.PostMessage(window, MSG_USER, i));
    }
    EXPECT_FALSE(system_.PostMessage(window, MSG_USER, 0));
    system_.PostQuit(3);
    Message message;
    int users = 0;
    while (system_.GetMessage(message)) {
        ++users;
    }
    EXPECT_EQ(message.param1, 3u);
    EXPECT_EQ(users, static_cast<int>(MessageQueue::CAPACITY) - 1); // the oldest made room
}

TEST_F(QueueTest, ABlockingGetWithNothingToComeEndsWithQuit) {
    Message message;
    // Nothing is queued, nothing is dirty, and the headless back end has no input to give:
    // the get answers quit instead of hanging, every time it is asked.
    EXPECT_FALSE(system_.GetMessage(message));
    EXPECT_EQ(message.message, MSG_QUIT);
    EXPECT_FALSE(system_.GetMessage(message));
    // Input injected afterwards is delivered as usual.
    InputEvent key;
    key.kind = InputKind::Key;
    key.key.scanCode = SC_C;
    system_.InjectInput(key);
    ASSERT_TRUE(system_.GetMessage(message));
    EXPECT_EQ(message.message, MSG_KEY);
    EXPECT_EQ(message.window, window);
}

} // namespace
} // namespace host::testing
