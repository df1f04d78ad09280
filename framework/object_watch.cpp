// Watches of window objects: a list of the watches in force (there are seldom more than one
// or two: one per running modal loop), told by each object's destructor.
#include "framework/object_watch.hpp"

namespace {

UI_OBJECT_WATCH* watches = nullptr;

} // namespace

UI_OBJECT_WATCH::UI_OBJECT_WATCH(const UI_WINDOW_OBJECT* object) : object_(object) {
    next_ = watches;
    watches = this;
}

UI_OBJECT_WATCH::~UI_OBJECT_WATCH() {
    for (UI_OBJECT_WATCH** link = &watches; *link; link = &(*link)->next_)
        if (*link == this) {
            *link = next_;
            break;
        }
}

void UI_OBJECT_WATCH::ObjectDeleted(const UI_WINDOW_OBJECT* object) {
    for (UI_OBJECT_WATCH* watch = watches; watch; watch = watch->next_)
        if (watch->object_ == object)
            watch->object_ = nullptr;
}
