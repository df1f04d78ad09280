// System values: the sizes and times the host's windows and the layers above read (menu
// height, scroll-bar sizes, border widths, double-click time, ...). Defaults follow the screen
// size; some can be changed at run time (the size-border width is set by the frame border).
//
// Only numbers; nothing here draws or measures text.
#pragma once

namespace host {

enum class SystemValue {
    ScreenWidth,
    ScreenHeight,
    TitleBarHeight,
    MenuHeight,
    VerticalScrollBarWidth,
    HorizontalScrollBarHeight,
    BorderWidth,       // a thin frame line
    DialogBorderWidth, // the border of a dialog that cannot be sized
    SizeBorderWidth,   // the border by which a frame is sized
    IconWidth,
    IconHeight,
    PointerWidth,
    PointerHeight,
    DoubleClickTime,     // milliseconds between the presses of a double click, at most
    DoubleClickDistance, // pixels between them on either axis, at most
    DragThreshold,       // pixels the pointer moves with a button held before a drag begins
    CaretBlinkTime,      // milliseconds between the turns of a text caret's blink; 0: steady
    RepeatDelay,         // milliseconds a held arrow waits before it repeats the first time
    RepeatInterval,      // and then between its repeats
    Count,
};

class SystemValues {
public:
    SystemValues(int screenWidth, int screenHeight);
    // The screen changed size (the values Set refuses to change).
    void SetScreenSize(int screenWidth, int screenHeight);

    int Get(SystemValue value) const;
    // Sets a value; refuses (false) the screen size, which the screen fixes, and values out of
    // 0..1000 (sizes) or 0..10000 (times), which would only be mistakes.
    bool Set(SystemValue value, int number);

private:
    int values_[static_cast<int>(SystemValue::Count)] = {};
};

} // namespace host
