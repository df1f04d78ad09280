// The queue of posted messages: first in, first out, bounded so that a runaway poster cannot
// exhaust memory. Input and paint messages are not kept here: the window system makes them
// when the queue is drained (window_system.hpp).
#pragma once

#include "host/message.hpp"

#include <cstddef>
#include <deque>

namespace host {

class MessageQueue {
public:
    static constexpr std::size_t CAPACITY = 4096;

    // Appends; refuses (false) when the queue holds CAPACITY messages.
    bool Post(const Message& message);
    // The oldest message, removed or left in place; false when the queue is empty.
    bool Take(Message& message);
    bool Peek(Message& message) const;
    // Drops every message for that window (it was destroyed).
    void DropFor(Handle window);
    // Drops the messages of that number and param1 for that window (a stopped timer's).
    void DropMatching(Handle window, std::uint32_t message, Param param1);
    bool IsEmpty() const { return messages_.empty(); }
    std::size_t Size() const { return messages_.size(); }

private:
    std::deque<Message> messages_;
};

} // namespace host
