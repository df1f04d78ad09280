/*
 * Holds posted messages in a deque, filled at the back and read at the front; the two Drop calls
 * filter the whole queue and leave the remaining messages in order.
 */
#include "host/message_queue.hpp"

#include <algorithm>

namespace host {

bool MessageQueue::Post(const Message& message) {
    if (messages_.size() >= CAPACITY) {
        return false;
    }
    messages_.push_back(message);
    return true;
}

// On an empty queue the caller's record keeps its old contents, so the result must be tested
// first.
bool MessageQueue::Take(Message& message) {
    if (messages_.empty()) {
        return false;
    }
    message = messages_.front();
    messages_.pop_front();
    return true;
}

bool MessageQueue::Peek(Message& message) const {
    if (messages_.empty()) {
        return false;
    }
    message = messages_.front();
    return true;
}

void MessageQueue::DropFor(Handle window) {
    std::erase_if(messages_, [window](const Message& m) { return m.window == window; });
}

void MessageQueue::DropMatching(Handle window, std::uint32_t message, Param param1) {
    std::erase_if(messages_, [&](const Message& m) {
        return m.window == window && m.message == message && m.param1 == param1;
    });
}

} // namespace host
