// UIW_FONT_WINDOW: the string editor's character table, a grid of 16 x 16 cells showing the
// 256 ISO 8859-1 codes as the host draws them. The table runs down the columns: the cell in
// column c and row r holds code c * 16 + r. A click on a cell, or Space on the current cell,
// makes that code current and posts T_CHOOSE_CODE with the code as its raw code; the arrow
// keys move the current cell. Every new code is told to the window around it (request 770,
// data a pointer to int). The current cell is drawn selected, and a second outline inside it
// marks the focus while the table has it.
//
// Not here: what a chosen code does (the string editor inserts it into its text field).
#pragma once

#include "framework/window.hpp"

class UIW_FONT_WINDOW : public UIW_WINDOW {
public:
    static const char _className[];
    static constexpr int CELLS = 16;
    // The event a chosen code is posted as; its raw code is the code.
    static constexpr EVENT_TYPE T_CHOOSE_CODE = 7000;

    // Width and height in cells of the enclosing window; the grid fills the area.
    UIW_FONT_WINDOW(int left, int top, int width, int height);

    const char* TypeName() const override { return _className; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    EVENT_TYPE Paint(const UI_EVENT& event, EVENT_TYPE ccode) override;

    // The code shown selected, 0 to 255; setting it redisplays the table.
    int Code() const { return code; }
    void SetCode(int newCode);

    // The code of the cell under a point of the table's area (library coordinates, top left
    // origin) for an area `width` x `height` pixels, or -1 outside the grid.
    static int CodeAt(int x, int y, int width, int height);

private:
    // The code after an arrow key, or the code itself for any other event.
    int MovedCode(EVENT_TYPE logical) const;
    void Choose(int chosen);

    int code = 0;
};
