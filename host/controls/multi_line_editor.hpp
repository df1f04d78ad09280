// The multi-line editor: the entry field's editing (caret, selection, clipboard, insert and
// overwrite, limit, read-only, the owner's filter and the same EN_ notifications) over text of
// many lines, with word wrap on or off, Enter inserting a line break, and its own vertical and
// horizontal scroll bars (child scroll-bar controls) that follow the caret.
//
// Not here: the editing rules (text_buffer.hpp, text_buffer_keys.hpp) and the line layout
// (LayoutLines); Tab and the other keys it does not use go to its owner.
#pragma once

#include "host/controls/entry_field.hpp"

namespace host {

inline constexpr std::string_view MULTI_LINE_EDITOR_CLASS = "MultiLineEditor";

enum MultiLineEditorStyle : std::uint32_t {
    MLS_WORD_WRAP = 0x00010000,
    MLS_READ_ONLY = ES_READ_ONLY,
    MLS_BORDER = ES_BORDER,
    MLS_VERTICAL_SCROLL = 0x00200000,   // a vertical scroll bar at the right
    MLS_HORIZONTAL_SCROLL = 0x00400000, // a horizontal one at the bottom (unused while wrapping)
};

// The editor answers the entry field's messages in its own block, in the same order, and its
// own after them. Positions in the shared messages are 16-bit: longer texts keep working but
// their selection cannot be set or read past 65535 by message.
enum MultiLineEditorMessage : std::uint32_t {
    MLM_SET_TEXT_LIMIT = MSG_EDITOR_FIRST,
    MLM_QUERY_TEXT_LIMIT,
    MLM_SET_SELECTION,
    MLM_QUERY_SELECTION,
    MLM_QUERY_CARET,
    MLM_CUT,
    MLM_COPY,
    MLM_PASTE,
    MLM_CLEAR,
    MLM_SET_READ_ONLY,
    MLM_QUERY_READ_ONLY,
    MLM_SET_INSERT_MODE,
    MLM_QUERY_INSERT_MODE,
    MLM_QUERY_CHANGED,
    MLM_QUERY_FILTER_CHARACTER,
    MLM_SET_WRAP =
        std::uint32_t{MSG_EDITOR_FIRST} + EM_SHARED_COUNT, // param1 = 1 wrap words, 0 do not
    MLM_QUERY_WRAP,
    MLM_QUERY_LINE_COUNT, // lines as laid out now (wrapped lines count)
    MLM_QUERY_FIRST_LINE, // the line shown at the top
    MLM_SET_FIRST_LINE,   // param1 = the line to show at the top (clamped)
    MLM_QUERY_CARET_LINE, // the line the caret is on
};
static_assert(std::uint32_t{MLM_QUERY_FILTER_CHARACTER} ==
              std::uint32_t{MSG_EDITOR_FIRST} + EM_SHARED_COUNT - 1);

// The editor's text limit until one is set.
inline constexpr std::size_t EDITOR_DEFAULT_LIMIT = 32767;

bool RegisterMultiLineEditorClass(WindowSystem& system);

} // namespace host
