// UI_OBJECT_WATCH: tells whether a window object was deleted while the watcher was away (in a
// modal loop, or calling out to code that may delete it). The object's destructor reports to
// every watch of it; the watch never touches the object itself.
//
// Not here: keeping an object alive. A watch only says that it is gone.
#pragma once

class UI_WINDOW_OBJECT;

class UI_OBJECT_WATCH {
public:
    explicit UI_OBJECT_WATCH(const UI_WINDOW_OBJECT* object);
    ~UI_OBJECT_WATCH();
    UI_OBJECT_WATCH(const UI_OBJECT_WATCH&) = delete;
    UI_OBJECT_WATCH& operator=(const UI_OBJECT_WATCH&) = delete;

    // True once the object was deleted (or when none was given).
    bool Gone() const { return object_ == nullptr; }

    // Called by the window object's destructor: every watch of `object` is told it is gone.
    static void ObjectDeleted(const UI_WINDOW_OBJECT* object);

private:
    const UI_WINDOW_OBJECT* object_;
    UI_OBJECT_WATCH* next_ = nullptr; // the watches in force, newest first
};
