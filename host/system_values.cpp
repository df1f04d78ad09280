/*
 * Holds one number per SystemValue in a plain array that the constructor fills and Get reads.
 * After construction the two screen entries change through SetScreenSize alone, while Set covers
 * the rest within limits. The icon and pointer sizes are worked out from the screen size once, in
 * the constructor, so a later SetScreenSize leaves them as they were.
 */
#include "host/system_values.hpp"

namespace host {

SystemValues::SystemValues(int screenWidth, int screenHeight) {
    auto set = [this](SystemValue value, int number) { values_[static_cast<int>(value)] = number; };
    set(SystemValue::ScreenWidth, screenWidth);
    set(SystemValue::ScreenHeight, screenHeight);
    // Sized for the system font (DejaVu Sans at 12 pixels): a line of text plus a margin.
    set(SystemValue::TitleBarHeight, 22);
    set(SystemValue::MenuHeight, 22);
    set(SystemValue::VerticalScrollBarWidth, 16);
    set(SystemValue::HorizontalScrollBarHeight, 16);
    set(SystemValue::BorderWidth, 1);
    set(SystemValue::DialogBorderWidth, 3);
    set(SystemValue::SizeBorderWidth, 4);
    // Screens larger than 800 x 600 get the larger icons and pointers.
    bool large = screenWidth > 800 || screenHeight > 600;
    set(SystemValue::IconWidth, large ? 40 : 32);
    set(SystemValue::IconHeight, large ? 40 : 32);
    set(SystemValue::PointerWidth, large ? 40 : 32);
    set(SystemValue::PointerHeight, large ? 40 : 32);
    set(SystemValue::DoubleClickTime, 500);
    set(SystemValue::DoubleClickDistance, 4);
    set(SystemValue::DragThreshold, 4);
    set(SystemValue::CaretBlinkTime, 500);
    set(SystemValue::RepeatDelay, 400);
    set(SystemValue::RepeatInterval, 50);
}

void SystemValues::SetScreenSize(int screenWidth, int screenHeight) {
    values_[static_cast<int>(SystemValue::ScreenWidth)] = screenWidth;
    values_[static_cast<int>(SystemValue::ScreenHeight)] = screenHeight;
}

int SystemValues::Get(SystemValue value) const {
    // Count and any index outside the array read as 0, so a 0 may also mean an unknown value.
    int index = static_cast<int>(value);
    return index >= 0 && index < static_cast<int>(SystemValue::Count) ? values_[index] : 0;
}

bool SystemValues::Set(SystemValue value, int number) {
    int index = static_cast<int>(value);
    // The range test comes first because the index is used on the array below.
    if (index < 0 || index >= static_cast<int>(SystemValue::Count) ||
        value == SystemValue::ScreenWidth || value == SystemValue::ScreenHeight) {
        return false;
    }
    bool isTime = value == SystemValue::DoubleClickTime || value == SystemValue::CaretBlinkTime ||
                  value == SystemValue::RepeatDelay || value == SystemValue::RepeatInterval;
    // Both limits are inclusive: a MenuHeight of 1000 is stored and 1001 refused, while a
    // RepeatDelay of 1001 is stored because it is a time.
    if (number < 0 || number > (isTime ? 10000 : 1000)) {
        return false;
    }
    values_[index] = number;
    return true;
}

} // namespace host
