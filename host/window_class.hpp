// Window classes: a name, the window procedure every window of the class starts with, the
// styles each of its windows gets, and how many window words each window carries.
//
// The registry only stores and looks up classes; windows, messages and subclassing of single
// windows are the window system's (window_system.hpp). A class can be subclassed by querying
// its procedure and registering a new class whose procedure chains to it.
#pragma once

#include "host/message.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class WindowSystem;

// Every message for a window reaches its procedure; what the procedure does not handle it
// passes to the procedure it chains to, and finally to WindowSystem::DefaultProcedure.
using WindowProcedure = Param (*)(WindowSystem& system, const Message& message);

// Window styles: the class's style is OR-ed into the style of every window made of it.
enum WindowStyle : std::uint32_t {
    WS_VISIBLE = 0x0001,       // shown (the window is seen only when its ancestors are too)
    WS_DISABLED = 0x0002,      // takes no mouse or keyboard input, nor its children
    WS_CLIP_CHILDREN = 0x0004, // painting the window leaves the areas of its children alone
    WS_NO_ACTIVATE = 0x0008,   // a top-level window that never becomes the active window
                               // (pop-up menus, the invisible owner of menus)
};

// Window words beyond this count are refused; word 0 is meant for a pointer to the object the
// window shows.
constexpr int MAX_WINDOW_WORDS = 64;

struct WindowClass {
    std::string name;
    WindowProcedure procedure = nullptr;
    std::uint32_t style = 0;
    int windowWords = 1;
};

class ClassRegistry {
public:
    // Registers a class; refuses (false) an empty or already registered name, a null procedure
    // or a word count outside 0..MAX_WINDOW_WORDS.
    bool Register(const WindowClass& windowClass);
    // The class of that name (names compare exactly), or null.
    const WindowClass* Find(std::string_view name) const;

private:
    // unique_ptr keeps each class at a fixed address: windows point at their class.
    std::vector<std::unique_ptr<WindowClass>> classes_;
};

} // namespace host
