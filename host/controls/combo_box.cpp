/*
 * Runs two window classes: the combo box itself and the list it drops down, a desktop window owned
 * by the combo box. Both work on one ComboState attached to the combo box, which the list reaches
 * through its owner. The open list holds the mouse capture, so clicks arrive in ListProcedure
 * while keys are handled by Key; both change the selection through MoveSelection and end in Choose
 * or Cancel. Notifications can make the owner destroy the combo box, so code that goes on to use
 * the state afterwards has to ask IsWindow first.
 */
#include "host/controls/combo_box.hpp"

#include "host/controls/entry_field.hpp"
#include "host/controls/scroll_bar.hpp"
#include "host/keyboard.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace host {

namespace {

constexpr int ROW_PADDING = 2; // above and below an item's text in the list
constexpr int TEXT_MARGIN = 4; // left of an item's text
// Rows the open list shows at most until CBM_SET_LIST_ROWS changes it.
constexpr int DEFAULT_ROWS = 8;
constexpr int MAX_ROWS = 100;
constexpr std::uint32_t ENTRY_ID = 1;

// Lives from MSG_CREATE to MSG_DESTROY of the combo box. `entry` stays NO_WINDOW in the list
// style, and `list` being NO_WINDOW is what the code takes as "closed".
struct ComboState {
    std::vector<std::string> items;
    std::size_t selection = COMBO_NONE; // COMBO_NONE or < items.size()
    // Noted by OpenList, put back by Cancel.
    std::size_t selectionWhenOpened = COMBO_NONE;
    std::size_t firstRow = 0; // the item at the top of the open list
    int rows = DEFAULT_ROWS;
    Handle entry = NO_WINDOW;
    Handle list = NO_WINDOW;
    Handle listBar = NO_WINDOW; // the open list's scroll bar, when it holds more than it shows
    // True while this code copies text between the combo box and its entry, so that the resulting
    // change messages are not taken for an edit or copied back.
    bool settingText = false;
};

ComboState* State(const WindowSystem& system, Handle combo) {
    return StateOf<ComboState>(system, combo);
}

int ButtonWidth(const WindowSystem& system) {
    // One width serves the drop-down button and the open list's scroll bar.
    return system.QuerySystemValue(SystemValue::VerticalScrollBarWidth);
}

int RowHeight(const WindowSystem& system, Handle combo) {
    const Font* font = ControlFont(system, combo);
    // Without a font a text height of 12 stands in, giving rows of 12 + 2 * 2 = 16 pixels; the
    // result is never zero in that case, which matters because ItemAt divides by it.
    return (font != nullptr ? font->TextHeight() : 12) + 2 * ROW_PADDING;
}

bool IsList(const WindowSystem& system, Handle combo) {
    return (system.QueryStyle(combo) & CBS_DROP_DOWN_LIST) != 0;
}

// Shows the selected item's text in the entry (or as the combo's own text), without the owner
// hearing of an edit.
void ShowSelection(WindowSystem& system, Handle combo, ComboState& state) {
    // With COMBO_NONE the text is empty, so clearing the selection clears what is shown.
    const std::string text =
        state.selection < state.items.size() ? state.items[state.selection] : std::string();
    // Must be set before the first SetText: MSG_TEXT_CHANGED would otherwise copy the text to the
    // entry again, and the entry's EN_CHANGE would reach the owner as CBN_ENTRY_CHANGED.
    state.settingText = true;
    system.SetText(combo, text);
    if (state.entry != NO_WINDOW) {
        system.SetText(state.entry, text);
        // The range reaches past the entry's limit of 255 characters, so it covers the whole text.
        system.SendMessage(state.entry, EM_SET_SELECTION, PackParam(0, 0xFFFF));
    }
    state.settingText = false;
    system.Invalidate(combo, nullptr, ChildWindows::Exclude);
    if (state.list != NO_WINDOW) {
        system.Invalidate(state.list);
    }
}

// Keeps the selection inside the open list's rows.
void ScrollToSelection(ComboState& state) {
    if (state.selection == COMBO_NONE) {
        return;
    }
    // With 8 rows from item 0, selecting item 10 makes item 3 the first row, so that 10 is the
    // last one in view. A selection already in view moves nothing.
    const auto rows = static_cast<std::size_t>(state.rows);
    if (state.selection < state.firstRow) {
        state.firstRow = state.selection;
    } else if (state.selection >= state.firstRow + rows) {
        state.firstRow = state.selection - rows + 1;
    }
}

// The open list's scroll bar shows which rows are in view.
void SyncListBar(WindowSystem& system, const ComboState& state) {
    if (state.listBar == NO_WINDOW) {
        return;
    }
    const auto count = static_cast<Param>(state.items.size());
    const auto rows = static_cast<Param>(state.rows);
    // The position counts first rows: 20 items in 8 rows give a range of 0 to 12. Comparing before
    // subtracting keeps the range at 0 when all items fit.
    system.SendMessage(state.listBar, MSG_SCROLL_BAR_SET_RANGE, 0, count > rows ? count - rows : 0);
    system.SendMessage(state.listBar, MSG_SCROLL_BAR_SET_THUMB_SIZE, rows, count);
    system.SendMessage(state.listBar, MSG_SCROLL_BAR_SET_POSITION, state.firstRow);
}

void CloseList(WindowSystem& system, Handle combo, ComboState& state) {
    if (state.list == NO_WINDOW) {
        return;
    }
    // The state is cleared before the capture is released and the window destroyed. Messages those
    // calls send to the list then find it no longer current in ListProcedure and go to the default
    // procedure, instead of closing it a second time.
    const Handle list = state.list;
    state.list = NO_WINDOW;
    state.listBar = NO_WINDOW; // a child of the list: it goes with it
    if (system.QueryCapture() == list) {
        system.ReleaseCapture();
    }
    system.DestroyWindow(list);
    system.Invalidate(combo, nullptr, ChildWindows::Exclude);
    // Sent last, when the state already says closed; the owner may open the list again or destroy
    // the combo box from here.
    NotifyOwner(system, combo, CBN_LIST_HIDDEN);
}

void OpenList(WindowSystem& system, Handle combo, ComboState& state) {
    if (state.list != NO_WINDOW || !system.IsVisible(combo)) {
        return;
    }
    const Size size = system.QuerySize(combo);
    // An empty list still gets one blank row.
    const int shownRows =
        std::clamp(static_cast<int>(state.items.size()), 1, std::max(1, state.rows));
    // The 2 extra pixels are the frame, one line above the rows and one below.
    const int height = shownRows * RowHeight(system, combo) + 2;
    // Below the combo box when it fits on the screen, else above it.
    const Point bottomLeft = system.MapPoint(combo, DESKTOP, {0, 0});
    // Window coordinates grow upwards, so the list's bottom lies its own height under the combo
    // box. With the combo box at 50 and 24 high, a list of 162 would start at -112; it goes above
    // instead, at 74, or lower where the top of the screen is nearer.
    int y = bottomLeft.y - height;
    if (y < 0) {
        y = std::min(bottomLeft.y + size.height, system.ScreenSize().height - height);
    }
    WindowDefinition definition;
    definition.className = COMBO_LIST_CLASS;
    definition.parent = DESKTOP;
    definition.owner = combo;
    definition.x = bottomLeft.x;
    // A list taller than the screen is held at the bottom edge.
    definition.y = std::max(0, y);
    definition.width = size.width;
    definition.height = height;
    definition.style = WS_VISIBLE | WS_NO_ACTIVATE;
    // Taken before anything can move the selection, so Cancel has the value from before the list
    // appeared.
    state.selectionWhenOpened = state.selection;
    // Starting from the top and then scrolling forgets where an earlier opening was scrolled to.
    state.firstRow = 0;
    ScrollToSelection(state);
    // During creation `state.list` is not set yet, so ListProcedure hands the messages of that
    // time to the default procedure.
    state.list = system.CreateWindow(definition);
    if (state.list == NO_WINDOW) {
        return;
    }
    // A bar is made only when items are left over and the scroll bar class is registered; without
    // it the list still follows the selection by keyboard.
    if (state.items.size() > static_cast<std::size_t>(state.rows) &&
        system.FindClass(SCROLL_BAR_CLASS) != nullptr) {
        const int breadth = ButtonWidth(system);
        WindowDefinition bar;
        bar.className = SCROLL_BAR_CLASS;
        bar.parent = state.list;
        // Set one pixel in from the right, top and bottom, so the list's frame stays visible
        // around the bar.
        bar.x = size.width - 1 - breadth;
        bar.y = 1;
        bar.width = breadth;
        bar.height = std::max(0, height - 2);
        bar.style = std::uint32_t{WS_VISIBLE} | SBS_VERTICAL;
        state.listBar = system.CreateWindow(bar);
        SyncListBar(system, state);
    }
    // Every click goes to the list while it is open: one outside it closes it.
    system.SetCapture(state.list);
    // The button is drawn sunken while the list is open, so it has to be painted again.
    system.Invalidate(combo, nullptr, ChildWindows::Exclude);
    NotifyOwner(system, combo, CBN_LIST_SHOWN);
}

// The person moved the selection: the entry shows it and the owner hears.
void MoveSelection(WindowSystem& system, Handle combo, ComboState& state, std::size_t index) {
    // An unchanged index ends here, so dragging within one row or pressing Up on the first item
    // sends the owner nothing.
    if (index == state.selection || index >= state.items.size()) {
        return;
    }
    state.selection = index;
    // Scrolling comes before SyncListBar, which reports `firstRow` to the bar. The notification
    // comes last, when the list, bar and entry already agree.
    ScrollToSelection(state);
    SyncListBar(system, state);
    ShowSelection(system, combo, state);
    NotifyOwner(system, combo, CBN_SELECTION_CHANGED);
}

// Closes the list and keeps the selection. The owner hears CBN_LIST_HIDDEN first and
// CBN_ITEM_CHOSEN after it.
void Choose(WindowSystem& system, Handle combo, ComboState& state) {
    CloseList(system, combo, state);
    // The owner may have destroyed the combo box on CBN_LIST_HIDDEN, so the state is read only
    // after IsWindow has answered yes.
    if (system.IsWindow(combo) && state.selection != COMBO_NONE) {
        NotifyOwner(system, combo, CBN_ITEM_CHOSEN);
    }
}

// Escape or a click outside: the list closes and the selection goes back to where it was.
void Cancel(WindowSystem& system, Handle combo, ComboState& state) {
    // Copied out first, because the state may be gone once CloseList has notified the owner.
    const std::size_t before = state.selectionWhenOpened;
    CloseList(system, combo, state);
    if (system.IsWindow(combo) && before != state.selection) {
        state.selection = before;
        ShowSelection(system, combo, state);
        // The owner was told of each move while the list was open, so it is told of the way back
        // too.
        NotifyOwner(system, combo, CBN_SELECTION_CHANGED);
    }
}

// Answers 1 for a key the combo box uses, even when nothing moved; other keys, and releases, go to
// the owner.
Param Key(WindowSystem& system, Handle combo, ComboState& state, const Message& message) {
    const KeyInfo key = UnpackKey(message.param1, message.param2);
    if (key.up) {
        return PassKeyToOwner(system, {combo, MSG_KEY, message.param1, message.param2, 0, {}});
    }
    const bool open = state.list != NO_WINDOW;
    const bool alt = (key.shift & SHIFT_ALT) != 0;
    const std::size_t count = state.items.size();
    const std::size_t current = state.selection;
    switch (key.scanCode) {
    case SC_F4:
        // Closing the list by F4 keeps the selection and counts as choosing, as Alt+Down and
        // Alt+Up do.
        open ? Choose(system, combo, state) : OpenList(system, combo, state);
        return 1;
    case SC_DOWN:
        if (alt) {
            open ? Choose(system, combo, state) : OpenList(system, combo, state);
        } else if (count > 0) {
            // With nothing selected the first item is taken; at the last item the selection stays,
            // without wrapping round.
            MoveSelection(system, combo, state,
                          current == COMBO_NONE ? 0 : std::min(current + 1, count - 1));
        }
        return 1;
    case SC_UP:
        if (alt && open) {
            Choose(system, combo, state);
        } else if (count > 0 && !alt) {
            // Tests for 0 before subtracting, because the index is unsigned.
            MoveSelection(system, combo, state,
                          current == COMBO_NONE || current == 0 ? 0 : current - 1);
        }
        return 1;
    case SC_PAGE_DOWN:
    case SC_PAGE_UP:
        if (count > 0) {
            // One less than the visible rows, so a page keeps one row of the previous view: 7
            // items with 8 rows.
            const std::size_t page = static_cast<std::size_t>(std::max(1, state.rows - 1));
            const std::size_t from = current == COMBO_NONE ? 0 : current;
            // From item 3 of 9, Page Down with a page of 7 stops at the last index, 8; from item
            // 5, Page Up goes to 0 rather than below it.
            MoveSelection(system, combo, state,
                          key.scanCode == SC_PAGE_DOWN ? std::min(from + page, count - 1)
                                                       : (from > page ? from - page : 0));
        }
        return 1;
    case SC_ENTER:
    case SC_PAD_ENTER:
        // A closed list leaves Enter, and Escape below, to the owner.
        if (open) {
            Choose(system, combo, state);
            return 1;
        }
        break;
    case SC_ESCAPE:
        if (open) {
            Cancel(system, combo, state);
            return 1;
        }
        break;
    default:
        if (IsList(system, combo) && !open && count > 0 && key.character > ' ' && !alt) {
            // In the list style a letter moves to the next item starting with it.
            const auto lower = [](unsigned char c) {
                // Only A to Z are folded; other letters of the code page have to match exactly.
                return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            };
            // The search starts after the current item and ends on it: with 5 items and item 3
            // selected it looks at 4, 0, 1, 2, 3. With no selection, `count - 1` stands in for the
            // current index, so it starts at item 0.
            for (std::size_t step = 1; step <= count; ++step) {
                const std::size_t i =
                    ((current == COMBO_NONE ? count - 1 : current) + step) % count;
                if (!state.items[i].empty() &&
                    lower(static_cast<unsigned char>(state.items[i][0])) == lower(key.character)) {
                    MoveSelection(system, combo, state, i);
                    return 1;
                }
            }
            // A character that matches no item is still used up and does not reach the owner.
            return 1;
        }
        break;
    }
    return PassKeyToOwner(system, {combo, MSG_KEY, message.param1, message.param2, 0, {}});
}

// ---- the combo box's own window

void PaintCombo(WindowSystem& system, Handle combo, ComboState& state) {
    DrawingContext context = system.BeginPaint(combo);
    if (context.IsEmpty()) {
        return;
    }
    Painter& painter = context.painter();
    const Rect whole{0, 0, context.WindowWidth(), context.WindowHeight()};
    const Rect button{whole.right - ButtonWidth(system), 0, whole.right, whole.bottom};
    const bool enabled = system.IsEnabled(combo);
    // In the list style the combo box draws the field itself; otherwise the entry covers that part
    // and just the button is painted here.
    if (IsList(system, combo)) {
        const Rect field{0, 0, button.left, whole.bottom};
        painter.SetColor(ControlBackground(system, combo, SystemColor::Field));
        painter.FillRectangle(field);
        DrawBevel(painter, field, Bevel::Sunken);
        const Font* font = ControlFont(system, combo);
        const bool focused = system.QueryFocus() == combo;
        // The inset of 3 leaves the sunken bevel and a little background visible around the focus
        // highlight.
        const Rect inner{field.left + 3, field.top + 3, field.right - 3, field.bottom - 3};
        if (focused) {
            painter.SetColor(Theme::Get(SystemColor::Highlight));
            painter.FillRectangle(inner);
        }
        // The bounds test also covers COMBO_NONE, which draws no text.
        if (font != nullptr && state.selection < state.items.size()) {
            const Color color = focused ? Theme::Get(SystemColor::HighlightText)
                                        : ControlForeground(system, combo, SystemColor::FieldText);
            const Rect box{inner.left + 1, inner.top, inner.right, inner.bottom};
            DrawMarkedText(painter, *font, state.items[state.selection], box, HorizontalAlign::Left,
                           VerticalAlign::Center, color,
                           enabled ? TextState::Normal : TextState::Disabled);
        }
    }
    painter.SetColor(Theme::Get(SystemColor::ButtonFace));
    painter.FillRectangle(button);
    DrawBevel(painter, button, state.list != NO_WINDOW ? Bevel::Sunken : Bevel::Raised);
    DrawArrow(painter, button, ArrowDirection::Down, enabled);
}

Param ComboProcedure(WindowSystem& system, const Message& message) {
    const Handle combo = message.window;
    // Handled before the state is looked up, since this message is what attaches it. The state
    // goes in before the entry is made, so notifications the entry sends while being created find
    // it.
    if (message.message == MSG_CREATE) {
        ComboState* state = AttachState<ComboState>(system, combo);
        if (!IsList(system, combo)) {
            const Size size = system.QuerySize(combo);
            WindowDefinition definition;
            definition.className = ENTRY_FIELD_CLASS;
            definition.parent = combo;
            definition.width = std::max(0, size.width - ButtonWidth(system));
            definition.height = size.height;
            definition.style = std::uint32_t{WS_VISIBLE} | ES_BORDER;
            definition.id = ENTRY_ID;
            state->entry = system.CreateWindow(definition);
            if (state->entry == NO_WINDOW) {
                return 1; // without the entry field class there is no drop-down combo box
            }
            // The text goes in once the limit is raised: made with it, the entry would cut it
            // to its default limit.
            system.SendMessage(state->entry, EM_SET_TEXT_LIMIT, 255);
            system.SetText(state->entry, system.QueryText(combo));
        }
        return 0;
    }
    // Messages from before MSG_CREATE or after MSG_DESTROY have no state to work on.
    ComboState* state = State(system, combo);
    if (state == nullptr) {
        return system.DefaultProcedure(message);
    }
    switch (message.message) {
    case MSG_DESTROY:
        // The list is a child of the desktop, not of the combo box, so it is destroyed by hand,
        // and before the state it reads is detached.
        if (state->list != NO_WINDOW) {
            system.DestroyWindow(state->list);
        }
        DetachState<ComboState>(system, combo);
        return 0;
    case MSG_PAINT:
        PaintCombo(system, combo, *state);
        return 0;
    case MSG_SIZE:
        if (state->entry != NO_WINDOW) {
            const Size size = system.QuerySize(combo);
            system.SetPosition(state->entry, 0, 0, std::max(0, size.width - ButtonWidth(system)),
                               size.height);
        }
        // The open list was placed and sized for the old rectangle; it is closed rather than
        // moved.
        CloseList(system, combo, *state);
        system.Invalidate(combo);
        return 0;
    case MSG_SHOW:
    case MSG_ENABLE:
        // Hiding or disabling the combo box closes the list but leaves the selection where it was
        // moved to.
        if (message.param1 == 0) {
            CloseList(system, combo, *state);
        }
        system.Invalidate(combo);
        return 0;
    case MSG_SET_FOCUS:
        // A nonzero param2 means the focus arrives, zero that it leaves for the window in param1.
        // Leaving for a window of the combo box itself, such as its entry, keeps the list open;
        // leaving for another one cancels it.
        if (message.param2 != 0 && state->entry != NO_WINDOW) {
            system.SetFocus(state->entry); // the entry edits; the combo box only hears
        } else if (message.param2 == 0 && state->list != NO_WINDOW &&
                   !system.IsDescendant(static_cast<Handle>(message.param1), combo)) {
            Cancel(system, combo, *state);
        }
        system.Invalidate(combo, nullptr, ChildWindows::Exclude);
        return 0;
    case MSG_TEXT_CHANGED:
        // Text set on the combo box from outside is copied into the entry under the flag, so the
        // owner does not hear CBN_ENTRY_CHANGED for it. The selected item is left as it is.
        if (!state->settingText && state->entry != NO_WINDOW) {
            state->settingText = true;
            system.SetText(state->entry, system.QueryText(combo));
            state->settingText = false;
        }
        return 0;
    case MSG_CONTROL:
        if (static_cast<Handle>(message.param2) == state->entry && !state->settingText) {
            const std::uint16_t code = ParamHigh(message.param1);
            // Typing goes the other way, from entry to combo box, again under the flag; typed text
            // does not change the selected index. The flag is cleared before the owner is told, so
            // text the owner sets in reply is copied to the entry.
            if (code == EN_CHANGE) {
                state->settingText = true;
                system.SetText(combo, system.QueryText(state->entry));
                state->settingText = false;
                // The entry lost the focus to something other than the combo box, which cancels
                // the open list.
                NotifyOwner(system, combo, CBN_ENTRY_CHANGED);
            } else if (code == EN_KILL_FOCUS && state->list != NO_WINDOW &&
                       system.QueryFocus() != combo) {
                Cancel(system, combo, *state);
            }
        }
        return 0;
    case MSG_KEY:
        return Key(system, combo, *state, message);
    case MSG_BUTTON1_DOWN:
        // A click on the button (anywhere in the list style) opens the list; while it is open
        // clicks go to the list, which closes it.
        system.SetFocus(combo);
        // The focus change sends messages, and the combo box may be gone after them.
        if (system.IsWindow(combo)) {
            const int x = UnpackPoint(message.param1).x;
            if (IsList(system, combo) || x >= system.QuerySize(combo).width - ButtonWidth(system)) {
                OpenList(system, combo, *state);
            }
        }
        return 1;
    default:
        break;
    }
    // The range ends at CBM_QUERY_LIST, so a message numbered after it would not reach the switch
    // unless this bound moves too.
    if (message.message >= MSG_COMBO_BOX_FIRST && message.message <= CBM_QUERY_LIST) {
        const std::size_t index = message.param1;
        const std::size_t count = state->items.size();
        switch (message.message) {
        case CBM_INSERT_ITEM: {
            const auto* text = reinterpret_cast<const char*>(message.param2);
            if (text == nullptr) {
                return COMBO_NONE;
            }
            // An index past the end appends: 99 with 3 items inserts at 3. The place actually used
            // is the answer.
            const std::size_t at = std::min(index, count);
            state->items.insert(state->items.begin() + static_cast<std::ptrdiff_t>(at), text);
            // Inserting at the selected index counts as before it: with item 2 selected, an insert
            // at 2 makes the selection 3.
            if (state->selection != COMBO_NONE && at <= state->selection) {
                ++state->selection; // the selected item stays selected
            }
            SyncListBar(system, *state);
            if (state->list != NO_WINDOW) {
                system.Invalidate(state->list);
            }
            return at;
        }
        case CBM_DELETE_ITEM:
            if (index >= count) {
                return COMBO_NONE;
            }
            state->items.erase(state->items.begin() + static_cast<std::ptrdiff_t>(index));
            // Deleting the selected item leaves no selection and clears the shown text, without a
            // notification. Deleting an earlier one shifts the index: selection 4 becomes 3 when
            // item 1 goes.
            if (state->selection == index) {
                state->selection = COMBO_NONE;
                ShowSelection(system, combo, *state);
            } else if (state->selection != COMBO_NONE && index < state->selection) {
                --state->selection;
            }
            // Keeps the first row from pointing past the end of the shortened list.
            state->firstRow = std::min(state->firstRow, state->items.size());
            SyncListBar(system, *state);
            if (state->list != NO_WINDOW) {
                system.Invalidate(state->list);
            }
            return state->items.size();
        case CBM_DELETE_ALL:
            // The list is closed while its items still exist; the owner hears CBN_LIST_HIDDEN if
            // it was open.
            CloseList(system, combo, *state);
            state->items.clear();
            state->selection = COMBO_NONE;
            ShowSelection(system, combo, *state);
            return 1;
        case CBM_QUERY_ITEM_COUNT:
            return count;
        case CBM_QUERY_ITEM_TEXT: {
            auto* text = reinterpret_cast<std::string*>(message.param2);
            // The caller passes its own std::string, which receives a copy of the item.
            if (index >= count || text == nullptr) {
                return 0;
            }
            *text = state->items[index];
            return 1;
        }
        case CBM_SET_ITEM_TEXT: {
            const auto* text = reinterpret_cast<const char*>(message.param2);
            if (index >= count || text == nullptr) {
                return 0;
            }
            state->items[index] = text;
            if (index == state->selection) {
                ShowSelection(system, combo, *state);
            }
            return 1;
        }
        case CBM_SELECT_ITEM:
            // COMBO_NONE is accepted and clears the selection; any other index past the end is
            // refused with 0.
            if (index != COMBO_NONE && index >= count) {
                return 0;
            }
            state->selection = index;
            ScrollToSelection(*state);
            // The entry and an open list are updated, but a selection made by message sends no
            // CBN_SELECTION_CHANGED.
            ShowSelection(system, combo, *state);
            return 1;
        case CBM_QUERY_SELECTION:
            return state->selection;
        case CBM_SHOW_LIST:
            // Closing by message neither chooses nor cancels: the selection stays and only
            // CBN_LIST_HIDDEN is sent.
            message.param1 != 0 ? OpenList(system, combo, *state)
                                : CloseList(system, combo, *state);
            return 1;
        case CBM_QUERY_LIST_SHOWN:
            return state->list != NO_WINDOW ? 1 : 0;
        case CBM_SET_LIST_ROWS:
            // The window height is worked out in OpenList, so an open list keeps its size until it
            // is next opened.
            state->rows = static_cast<int>(std::clamp<Param>(message.param1, 1, MAX_ROWS));
            return 1;
        case CBM_QUERY_ENTRY:
            return state->entry;
        case CBM_QUERY_LIST:
            return state->list;
        default:
            return 0;
        }
    }
    return system.DefaultProcedure(message);
}

// ---- the open list

void PaintList(WindowSystem& system, Handle list, Handle combo, const ComboState& state) {
    // Colours and font are asked of the combo box, so the list looks like the control that owns
    // it.
    DrawingContext context = system.BeginPaint(list);
    if (context.IsEmpty()) {
        return;
    }
    Painter& painter = context.painter();
    const Rect whole{0, 0, context.WindowWidth(), context.WindowHeight()};
    painter.SetColor(ControlBackground(system, combo, SystemColor::Field));
    painter.FillRectangle(whole);
    painter.SetColor(Theme::Get(SystemColor::WindowFrame));
    painter.Rectangle(whole);
    const Font* font = ControlFont(system, combo);
    if (font == nullptr) {
        return;
    }
    const int rowHeight = RowHeight(system, combo);
    // Rows end before the frame line and, when there is one, before the scroll bar.
    const int right = whole.right - 1 - (state.listBar != NO_WINDOW ? ButtonWidth(system) : 0);
    for (int row = 0; row < state.rows; ++row) {
        const std::size_t index = state.firstRow + static_cast<std::size_t>(row);
        if (index >= state.items.size()) {
            break;
        }
        // Painting counts from the top, unlike window coordinates. With 20 pixel rows, row 2 spans
        // 41 to 61, the 1 being the frame line.
        const Rect box{1, 1 + row * rowHeight, right, 1 + (row + 1) * rowHeight};
        const bool selected = index == state.selection;
        if (selected) {
            painter.SetColor(Theme::Get(SystemColor::Highlight));
            painter.FillRectangle(box);
        }
        const Color color = selected ? Theme::Get(SystemColor::HighlightText)
                                     : ControlForeground(system, combo, SystemColor::FieldText);
        DrawMarkedText(painter, *font, state.items[index],
                       {box.left + TEXT_MARGIN, box.top, box.right, box.bottom},
                       HorizontalAlign::Left, VerticalAlign::Center, color, TextState::Normal);
    }
}

// The item under a point of the list (window coordinates), or COMBO_NONE.
std::size_t ItemAt(const WindowSystem& system, Handle list, Handle combo, const ComboState& state,
                   Point point) {
    const Size size = system.QuerySize(list);
    // The capture brings points from anywhere on the screen, so those outside the list are sorted
    // out first.
    if (point.x < 0 || point.x >= size.width || point.y < 0 || point.y >= size.height) {
        return COMBO_NONE;
    }
    // Turns the upward coordinate into a distance below the top frame line. In a list 162 high
    // with 20 pixel rows, y = 140 gives 162 - 1 - 140 - 1 = 20, row 1.
    const int y = size.height - 1 - point.y - 1;
    const int row = y / RowHeight(system, combo);
    const std::size_t index = state.firstRow + static_cast<std::size_t>(std::max(0, row));
    // On the top frame line y is -1, and -1 / 20 is 0 in C++, so the sign is tested apart from the
    // row. On the bottom line the row equals the number shown and is refused.
    return y >= 0 && row < state.rows && index < state.items.size() ? index : COMBO_NONE;
}

// The open list's scroll bar moved the rows in view.
void ListBarNotification(WindowSystem& system, Handle list, ComboState& state, std::uint16_t code) {
    // Signed numbers are used because a step up from row 0 gives -1 until the clamp below.
    const int count = static_cast<int>(state.items.size());
    const int last = std::max(0, count - state.rows);
    int first = static_cast<int>(state.firstRow);
    const int page = std::max(1, state.rows - 1);
    switch (code) {
    case SB_LINE_UP:
        --first;
        break;
    case SB_LINE_DOWN:
        ++first;
        break;
    case SB_PAGE_UP:
        first -= page;
        break;
    case SB_PAGE_DOWN:
        first += page;
        break;
    case SB_SLIDER_TRACK:
    case SB_SLIDER_POSITION:
        // The thumb was dragged, so the bar's own position decides; the low 16 bits of the answer
        // are taken as a signed number.
        first = static_cast<std::int16_t>(
            system.SendMessage(state.listBar, MSG_SCROLL_BAR_QUERY_POSITION));
        break;
    default:
        break;
    }
    state.firstRow = static_cast<std::size_t>(std::clamp(first, 0, last));
    // The clamped row goes back to the bar, which keeps its thumb in step with the rows shown.
    // Scrolling leaves the selection alone.
    SyncListBar(system, state);
    system.Invalidate(list, nullptr, ChildWindows::Exclude);
    if (code == SB_END_SCROLL || code == SB_SLIDER_POSITION) {
        system.SetCapture(list); // the bar let go of the mouse: the list takes it back
    }
}

Param ListProcedure(WindowSystem& system, const Message& message) {
    const Handle list = message.window;
    const Handle combo = system.QueryOwner(list);
    // The state is used only while the owner exists and still names this window as its list; a
    // list being created or closed gets default handling.
    ComboState* state = system.IsWindow(combo) ? State(system, combo) : nullptr;
    if (state == nullptr || state->list != list) {
        return system.DefaultProcedure(message);
    }
    switch (message.message) {
    case MSG_PAINT:
        PaintList(system, list, combo, *state);
        return 0;
    case MSG_CAPTURE_LOST:
        if (state->listBar != NO_WINDOW && static_cast<Handle>(message.param1) == state->listBar) {
            return 0; // the list's own scroll bar holds the mouse while it is pressed
        }
        // Something else took the mouse: the list cannot stay open without it.
        state->list = NO_WINDOW;
        // Both handles are cleared before DestroyWindow, so messages sent by the destruction find
        // the list already closed. The selection is kept as it stands.
        state->listBar = NO_WINDOW;
        system.DestroyWindow(list);
        system.Invalidate(combo, nullptr, ChildWindows::Exclude);
        NotifyOwner(system, combo, CBN_LIST_HIDDEN);
        return 0;
    case MSG_CONTROL:
        if (static_cast<Handle>(message.param2) == state->listBar) {
            ListBarNotification(system, list, *state, ParamHigh(message.param1));
        }
        return 0;
    case MSG_BUTTON1_DOWN:
    case MSG_MOUSE_MOVE: {
        const Point point = UnpackPoint(message.param1);
        if (message.message == MSG_BUTTON1_DOWN && state->listBar != NO_WINDOW &&
            system.QueryRect(state->listBar).Contains(point)) {
            // The list holds the capture, so a press on its scroll bar is passed on by hand.
            const WindowRect bar = system.QueryRect(state->listBar);
            // The point is made relative to the bar: with the bar's left at 179, x = 185 becomes
            // 6. Pressing the bar moves the capture to it, which MSG_CAPTURE_LOST allows for.
            return system.SendMessage(state->listBar, message.message,
                                      PackPoint({point.x - bar.left, point.y - bar.bottom}),
                                      message.param2);
        }
        const std::size_t index = ItemAt(system, list, combo, *state, point);
        if (message.message == MSG_BUTTON1_DOWN && index == COMBO_NONE) {
            Cancel(system, combo, *state); // a click outside the list closes it
            return 1;
        }
        // A move selects only with button 1 held; passing over the items changes nothing.
        if (index != COMBO_NONE &&
            (message.message == MSG_BUTTON1_DOWN || (message.param2 & MOUSE_BUTTON1_HELD) != 0)) {
            MoveSelection(system, combo, *state, index);
        }
        return 1;
    }
    case MSG_BUTTON1_UP: {
        const std::size_t index = ItemAt(system, list, combo, *state, UnpackPoint(message.param1));
        // A release outside the items leaves the list open. That includes the release of the very
        // click that opened it, which arrives here because of the capture.
        if (index != COMBO_NONE) {
            MoveSelection(system, combo, *state, index);
            // The owner may have closed the list or destroyed the combo box on
            // CBN_SELECTION_CHANGED, so both are checked before choosing.
            if (system.IsWindow(combo) && state->list == list) {
                Choose(system, combo, *state);
            }
        }
        return 1;
    }
    default:
        break;
    }
    if (IsButtonMessage(message.message)) {
        return 1; // other buttons do nothing in the list, and never activate it
    }
    return system.DefaultProcedure(message);
}

} // namespace

bool RegisterComboBoxClasses(WindowSystem& system) {
    // The first result is kept and combined afterwards, so the list class is registered even when
    // the first registration fails.
    const bool comboRegistered =
        system.RegisterClass({std::string(COMBO_BOX_CLASS), ComboProcedure, WS_CLIP_CHILDREN, 1});
    return system.RegisterClass(
               {std::string(COMBO_LIST_CLASS), ListProcedure, WS_CLIP_CHILDREN, 0}) &&
           comboRegistered;
}

} // namespace host
