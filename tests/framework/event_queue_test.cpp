// The library's own queue, without a host: delivery order for each flag, a full queue, the
// exit event that always finds room, and the texts of dropped events.
#include "framework/event_manager.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A text event as its senders make it: the text allocated with new[], owned by the event.
UI_EVENT TextEvent(const char* text) {
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return UI_EVENT(EV_TEXT_REQUEST_FIRST, 0, copy);
}

class EventQueueTest : public ::testing::Test {
protected:
    // Takes every event (without waiting: there is no host), in delivery order.
    std::vector<EVENT_TYPE> Drain(UI_EVENT_MANAGER& manager) {
        std::vector<EVENT_TYPE> order;
        UI_EVENT event;
        while (manager.Get(event, Q_NO_BLOCK) == 0) {
            order.push_back(event.type);
            FreeEventText(event);
        }
        return order;
    }
    std::vector<EVENT_TYPE> Drain() { return Drain(manager_); }

    UI_EVENT_MANAGER manager_{nullptr, QUEUE_SIZE};
};

TEST_F(EventQueueTest, OrderForEachFlag) {
    using ORDER = std::vector<EVENT_TYPE>;
    // Events put at the end come out in order; one put at the front comes before both.
    manager_.Put(UI_EVENT(1), Q_END);
    manager_.Put(UI_EVENT(2), Q_END);
    manager_.Put(UI_EVENT(3), 0);
    EXPECT_EQ(Drain(), (ORDER{3, 1, 2}));

    // Q_END takes the newest; Q_NO_DESTROY leaves the event where it is.
    manager_.Put(UI_EVENT(1), Q_END);
    manager_.Put(UI_EVENT(2), Q_END);
    UI_EVENT event;
    ASSERT_EQ(manager_.Get(event, Q_END | Q_NO_BLOCK), 0);
    EXPECT_EQ(event.type, 2);
    ASSERT_EQ(manager_.Get(event, Q_NO_DESTROY | Q_NO_BLOCK), 0);
    EXPECT_EQ(event.type, 1);
    ASSERT_EQ(manager_.Get(event, Q_NO_DESTROY | Q_NO_POLL), 0);
    EXPECT_EQ(event.type, 1);
    EXPECT_EQ(manager_.QueueBlock().Count(), 1);
    EXPECT_EQ(Drain(), (ORDER{1}));
    EXPECT_TRUE(manager_.QueueBlock().CheckInvariants());
}

// Without a host nothing can ever arrive: a Get that may wait answers at once instead of
// spinning, whatever the flags.
TEST_F(EventQueueTest, EmptyQueueAnswersAtOnce) {
    UI_EVENT event(77);
    for (int flags : {0, Q_NO_BLOCK, Q_NO_POLL, Q_END, Q_NO_DESTROY | Q_NO_POLL})
        EXPECT_EQ(manager_.Get(event, flags), -2) << flags;
    EXPECT_EQ(event.type, 77) << "the caller's event is left alone";
    EXPECT_EQ(manager_.busy, 0);
}

TEST_F(EventQueueTest, FullQueueRefusesAndTellsTheCaller) {
    UI_EVENT_MANAGER small(nullptr, 3);
    for (EVENT_TYPE type : {1, 2, 3})
        EXPECT_EQ(small.Put(UI_EVENT(type), Q_END), 0);
    EXPECT_EQ(small.Put(UI_EVENT(4), Q_END), -1);
    EXPECT_EQ(small.Put(UI_EVENT(5), 0), -1);
    // A text given to a full queue is the queue's to free (the leak checker of the sanitizer
    // build sees it otherwise).
    EXPECT_EQ(small.Put(TextEvent("dropped"), Q_END), -1);
    EXPECT_TRUE(small.QueueBlock().CheckInvariants());
    EXPECT_EQ(Drain(small), (std::vector<EVENT_TYPE>{1, 2, 3}));
}

TEST_F(EventQueueTest, ExitAlwaysFindsRoom) {
    struct Case {
        const char* what;
        std::vector<EVENT_TYPE> queued; // put at the end, in order
        int exitFlags;
        std::vector<EVENT_TYPE> delivered;
    } cases[] = {
        {"at the end: the last event makes room", {1, 2, 3}, Q_END, {1, 2, EV_EXIT}},
        {"at the front: the last event makes room", {1, 2, 3}, 0, {EV_EXIT, 1, 2}},
        {"an exit already queued stays", {1, 2, EV_EXIT}, Q_END, {1, EV_EXIT, EV_EXIT}},
        {"only exits: one of them gives way",
         {EV_EXIT, EV_EXIT, EV_EXIT},
         Q_END,
         {EV_EXIT, EV_EXIT, EV_EXIT}},
        {"a dropped text is freed", {1, 2, EV_TEXT_REQUEST_FIRST}, Q_END, {1, 2, EV_EXIT}},
    };
    for (const Case& c : cases) {
        UI_EVENT_MANAGER small(nullptr, 3);
        for (EVENT_TYPE type : c.queued) {
            ASSERT_EQ(
                small.Put(type == EV_TEXT_REQUEST_FIRST ? TextEvent("x") : UI_EVENT(type), Q_END),
                0);
        }
        EXPECT_EQ(small.Put(UI_EVENT(EV_EXIT), c.exitFlags), 0) << c.what;
        EXPECT_TRUE(small.QueueBlock().CheckInvariants());
        EXPECT_EQ(Drain(small), c.delivered) << c.what;
    }
}

// Texts still queued when the manager goes are freed; a text handed out by Get is the
// receiver's, and Q_NO_DESTROY hands out the same text the queue still holds.
TEST_F(EventQueueTest, TextsBelongToTheQueueUntilDelivered) {
    UI_EVENT_MANAGER manager(nullptr, 4);
    manager.Put(TextEvent("first"), Q_END);
    manager.Put(TextEvent("second"), Q_END);
    UI_EVENT peeked;
    ASSERT_EQ(manager.Get(peeked, Q_NO_DESTROY), 0);
    UI_EVENT taken;
    ASSERT_EQ(manager.Get(taken, 0), 0);
    EXPECT_EQ(taken.data, peeked.data);
    EXPECT_STREQ(static_cast<char*>(taken.data), "first");
    FreeEventText(taken);
    EXPECT_EQ(taken.data, nullptr);
}

TEST(QueueBlockTest, ElementsMoveBetweenTheTwoLists) {
    UI_QUEUE_BLOCK block(0);
    EXPECT_EQ(block.Size(), 1) << "at least one element";
    UI_QUEUE_BLOCK queue(3);
    UI_QUEUE_ELEMENT* a = queue.Take(true);
    UI_QUEUE_ELEMENT* b = queue.Take(true);
    UI_QUEUE_ELEMENT* c = queue.Take(false);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(queue.IsFull());
    EXPECT_EQ(queue.Take(true), nullptr);
    EXPECT_EQ(queue.Front(), c);
    EXPECT_EQ(queue.Back(), b);
    queue.Give(c);
    EXPECT_EQ(queue.Front(), a);
    EXPECT_TRUE(queue.CheckInvariants());
    queue.DestroyAll();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.freeList.Count(), 3);
    EXPECT_TRUE(queue.CheckInvariants());
}

} // namespace
