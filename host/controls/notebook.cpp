/*
 * Window procedure of a control that shows one of several child windows under a row of tabs.
 * Creation attaches a NotebookState, and Procedure hands later messages to Paint, Key, Click or
 * Control, which share that state. Clicks, keys and the owner's turn message go through Turn;
 * changes to the page list, a tab's text or the size go to LayOutPages, which fits, shows and
 * hides the pages. Tab geometry is not stored: MeasureTabs works it out afresh for drawing, hit
 * testing and layout, so they agree. Pages can be destroyed at any time, so dead handles are
 * dropped before the list is used.
 */
#include "host/controls/notebook.hpp"

#include "host/keyboard.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace host {

namespace {

constexpr int PAGE_INSET = 4;  // between the notebook's edge and its pages
constexpr int TAB_PADDING = 4; // above and below a tab's text
constexpr int RAISE = 2;       // how much the current tab stands above the others

struct Page {
    Handle window = NO_WINDOW;
    std::optional<std::string> tabText; // none: the page's window text
};

struct NotebookState {
    std::vector<Page> pages;
    // Index into pages. It is also 0 when there are no pages, so an empty list has to be checked
    // for separately.
    std::size_t current = 0;
};

NotebookState* State(const WindowSystem& system, Handle window) {
    return StateOf<NotebookState>(system, window);
}

// Pages destroyed by their owner leave the notebook. Answers whether one did.
bool ForgetDeadPages(const WindowSystem& system, NotebookState& state) {
    const std::size_t removed =
        std::erase_if(state.pages, [&](const Page& page) { return !system.IsWindow(page.window); });
    // Keeps current inside the list: with three pages and current 2, losing one makes it 1. An
    // empty list puts it back to 0, ready for the first page inserted.
    if (state.current >= state.pages.size()) {
        state.current = state.pages.empty() ? 0 : state.pages.size() - 1;
    }
    return removed > 0;
}

// The window text is asked for at each call, so a tab without a text of its own follows its page's
// window text the next time the tabs are measured or drawn.
std::string TabText(const WindowSystem& system, const Page& page) {
    return page.tabText.has_value() ? *page.tabText : system.QueryText(page.window);
}

struct Tabs {
    int height = 0; // of the tab row, the current tab's raise included
    int width = 0;  // of each tab: the widest text and two average characters
};

// With text 16 high, the row is 16 + 2 * 4 + 2 = 26 high; with a widest text of 60 and an average
// character of 7, each tab is 60 + 14 = 74 wide. Without a font the tabs shrink to 8 by 10 and
// carry no text, but the layout still works.
Tabs MeasureTabs(const WindowSystem& system, Handle window, const NotebookState& state) {
    Tabs tabs;
    const Font* font = ControlFont(system, window);
    const int textHeight = font != nullptr ? font->TextHeight() : 0;
    tabs.height = textHeight + 2 * TAB_PADDING + RAISE;
    int widest = 0;
    for (const Page& page : state.pages) {
        if (font != nullptr) {
            widest = std::max(widest, MarkedTextWidth(*font, TabText(system, page)));
        }
    }
    tabs.width = widest + 2 * (font != nullptr ? font->Metrics().averageCharWidth : 4);
    return tabs;
}

// Tab i in painter coordinates (top left, y down), the raise included for the current one.
Rect TabRect(const Tabs& tabs, std::size_t index, bool current) {
    // With tabs 74 wide, tab 1 runs from 76 to 150, where tab 2 begins.
    const int left = PAGE_INSET / 2 + static_cast<int>(index) * tabs.width;
    // The extra row at the bottom overlaps the top line of the bevel that Paint draws around the
    // page body from tabs.height down.
    return {left, current ? 0 : RAISE, left + tabs.width, tabs.height + 1};
}

// The area below the tabs that every page fills (painter coordinates, right and bottom out).
Rect PageArea(const WindowSystem& system, Handle window, const NotebookState& state) {
    const Size size = system.QuerySize(window);
    const Tabs tabs = MeasureTabs(system, window, state);
    const int width = std::max(0, size.width - 2 * PAGE_INSET);
    const int height = std::max(0, size.height - tabs.height - 2 * PAGE_INSET);
    // Counted from the bottom edge, to match the position LayOutPages gives the pages. A notebook
    // of 200 by 150 with a row of 26 gives 192 by 116, from 30 down to 146. In a notebook too
    // small for its tabs the sizes stop at 0 instead of going negative.
    const int top = size.height - PAGE_INSET - height;
    return {PAGE_INSET, top, PAGE_INSET + width, top + height};
}

void LayOutPages(WindowSystem& system, Handle window, NotebookState& state) {
    // Comes first, so that no destroyed window is measured for the tabs or moved below.
    ForgetDeadPages(system, state);
    const Rect area = PageArea(system, window, state);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    for (std::size_t i = 0; i < state.pages.size(); ++i) {
        const Handle page = state.pages[i].window;
        // Window positions count y upwards from the bottom left, unlike the painter's, so the
        // page's lower corner is simply the inset on both axes.
        system.SetPosition(page, PAGE_INSET, PAGE_INSET, width, height);
        if (i == state.current) {
            system.Show(page);
        } else {
            system.Hide(page);
        }
    }
    // The pages are left out: only the tabs and the frame around the page need drawing again.
    system.Invalidate(window, nullptr, ChildWindows::Exclude);
}

// Before the notebook acts: when pages were destroyed, the page now current is shown.
void Prune(WindowSystem& system, Handle window, NotebookState& state) {
    // The layout must run only when a page really went. It invalidates the notebook, and Paint
    // calls this too, so an unconditional layout would ask for a new paint from within every
    // paint.
    if (ForgetDeadPages(system, state)) {
        LayOutPages(system, window, state);
    }
}

void Turn(WindowSystem& system, Handle window, NotebookState& state, std::size_t index,
          bool byPerson) {
    // Pruning may shorten the list or move current, so the index is checked only afterwards.
    Prune(system, window, state);
    // Turning to the page already shown does nothing, and the owner hears nothing.
    if (index >= state.pages.size() || index == state.current) {
        return;
    }
    state.current = index;
    LayOutPages(system, window, state);
    if (byPerson) {
        // Sent last, when current and the visible page already agree, so an owner that asks for
        // the current page in response gets the new one.
        NotifyOwner(system, window, NBN_PAGE_SELECTED);
    }
}

void Paint(WindowSystem& system, Handle window) {
    DrawingContext context = system.BeginPaint(window);
    NotebookState* state = State(system, window);
    if (context.IsEmpty() || state == nullptr) {
        return;
    }
    // Before MeasureTabs, so that the tabs measured are the tabs drawn.
    Prune(system, window, *state);
    Painter& painter = context.painter();
    const Rect whole{0, 0, context.WindowWidth(), context.WindowHeight()};
    const Tabs tabs = MeasureTabs(system, window, *state);
    painter.SetColor(ControlBackground(system, window, SystemColor::DialogBackground));
    painter.FillRectangle(whole);
    DrawBevel(painter, {0, tabs.height, whole.right, whole.bottom}, Bevel::Raised);
    const Font* font = ControlFont(system, window);
    const bool enabled = system.IsEnabled(window);
    for (std::size_t i = 0; i < state->pages.size(); ++i) {
        const bool current = i == state->current;
        const Rect tab = TabRect(tabs, i, current);
        painter.SetColor(Theme::Get(SystemColor::ButtonFace));
        painter.FillRectangle(tab);
        DrawBevel(painter, {tab.left, tab.top, tab.right, tab.bottom + 2}, Bevel::Raised);
        if (current) {
            // The current tab opens into its page: no line between them.
            painter.SetColor(Theme::Get(SystemColor::ButtonFace));
            // With a row height of 26 the tab's bottom is 27, so this fills rows 26 to 28: the top
            // line of the body's bevel and the lower edge of the tab's own. The 2 pixels left at
            // each side keep the tab's side edges.
            painter.FillRectangle({tab.left + 2, tab.bottom - 1, tab.right - 2, tab.bottom + 2});
        }
        if (font != nullptr) {
            DrawMarkedText(painter, *font, TabText(system, state->pages[i]), tab,
                           HorizontalAlign::Center, VerticalAlign::Center,
                           ControlForeground(system, window, SystemColor::ButtonText),
                           enabled ? TextState::Normal : TextState::Disabled);
        }
        if (current && system.QueryFocus() == window) {
            DrawFocusRect(painter, {tab.left + 3, tab.top + 3, tab.right - 3, tab.bottom - 2});
        }
    }
}

Param Key(WindowSystem& system, const Message& message, NotebookState& state) {
    const KeyInfo key = UnpackKey(message.param1, message.param2);
    // Key releases go to the owner too. The check for an empty list also protects the subtraction
    // for last below, which would wrap around at 0.
    if (key.up || state.pages.empty()) {
        return PassKeyToOwner(system, message);
    }
    const bool control = (key.shift & SHIFT_CONTROL) != 0;
    const std::size_t last = state.pages.size() - 1;
    std::optional<std::size_t> target;
    if ((key.scanCode == SC_LEFT && !control) || (key.scanCode == SC_PAGE_UP && control)) {
        // At either end the target is the current page: Turn then does nothing, but the key still
        // counts as used and does not reach the owner.
        target = state.current > 0 ? state.current - 1 : 0;
    } else if ((key.scanCode == SC_RIGHT && !control) ||
               (key.scanCode == SC_PAGE_DOWN && control)) {
        target = std::min(state.current + 1, last);
    } else if (key.scanCode == SC_HOME && !control) {
        target = 0;
    } else if (key.scanCode == SC_END && !control) {
        target = last;
    }
    if (!target.has_value()) {
        return PassKeyToOwner(system, message);
    }
    Turn(system, message.window, state, *target, true);
    return 1;
}

Param Click(WindowSystem& system, const Message& message, NotebookState& state) {
    const Handle window = message.window;
    system.SetFocus(window);
    // The focus change sends messages, and their handlers may destroy the notebook. Its state goes
    // with it, so nothing may touch state before this check.
    if (!system.IsWindow(window)) {
        return 1;
    }
    const Point point = UnpackPoint(message.param1);
    // Flips the y axis to match TabRect: in a window 150 high, y 149 is painter row 0.
    const Point painterPoint{point.x, system.QuerySize(window).height - 1 - point.y};
    const Tabs tabs = MeasureTabs(system, window, state);
    for (std::size_t i = 0; i < state.pages.size(); ++i) {
        if (TabRect(tabs, i, i == state.current).Contains(painterPoint)) {
            Turn(system, window, state, i, true);
            // The loop must not go on after Turn, which may have dropped pages and told the owner.
            break;
        }
    }
    return 1;
}

Param Control(WindowSystem& system, const Message& message, NotebookState& state) {
    const Handle window = message.window;
    Prune(system, window, state);
    const std::size_t count = state.pages.size();
    const std::size_t index = message.param1;
    switch (message.message) {
    case NBM_INSERT_PAGE: {
        const auto page = static_cast<Handle>(message.param2);
        const bool known = std::any_of(state.pages.begin(), state.pages.end(),
                                       [&](const Page& p) { return p.window == page; });
        // Refuses the notebook itself, windows that are not its children and pages it already has.
        // A page listed twice would be shown for one entry and hidden for the other.
        if (page == window || system.QueryParent(page) != window || known) {
            return NOTEBOOK_NONE;
        }
        // NOTEBOOK_NONE is the largest value, so it ends up at count, like any other index past
        // the end.
        const std::size_t at = std::min(index, count);
        state.pages.insert(state.pages.begin() + static_cast<std::ptrdiff_t>(at), Page{page, {}});
        // With pages A and B and B current at 1, inserting at 1 moves B to 2, and current follows.
        // The first page of an empty notebook stays at index 0 and becomes the current one.
        if (count > 0 && at <= state.current) {
            ++state.current; // the page shown stays the page shown
        }
        LayOutPages(system, window, state);
        return at;
    }
    case NBM_DELETE_PAGE: {
        if (index >= count) {
            return NO_WINDOW;
        }
        const Handle page = state.pages[index].window;
        state.pages.erase(state.pages.begin() + static_cast<std::ptrdiff_t>(index));
        // count is still the number before the erase. Deleting page 0 while 1 is shown moves
        // current to 0, the same page. Deleting the shown page keeps the index, so the next page
        // takes its place, unless it was the last: then the one before it is shown.
        if (index < state.current ||
            (index == state.current && state.current == count - 1 && state.current > 0)) {
            --state.current;
        }
        // LayOutPages hides only pages still in the list, so the deleted one has to be hidden
        // here.
        system.Hide(page);
        LayOutPages(system, window, state);
        return page;
    }
    case NBM_QUERY_PAGE_COUNT:
        return count;
    case NBM_QUERY_PAGE_AREA:
        if (auto* area = reinterpret_cast<Rect*>(message.param2))
            *area = PageArea(system, window, state);
        return 1;
    case NBM_QUERY_PAGE:
        return index < count ? state.pages[index].window : NO_WINDOW;
    case NBM_QUERY_CURRENT_PAGE:
        return count > 0 ? state.current : NOTEBOOK_NONE;
    case NBM_TURN_TO_PAGE:
        if (index >= count) {
            return 0;
        }
        Turn(system, window, state, index, false);
        return 1;
    case NBM_SET_TAB_TEXT: {
        const auto* text = reinterpret_cast<const char*>(message.param2);
        if (index >= count || text == nullptr) {
            return 0;
        }
        // The text is copied, so the caller's buffer need not outlive the message.
        state.pages[index].tabText = std::string(text);
        LayOutPages(system, window, state); // the tabs' width may change
        return 1;
    }
    case NBM_QUERY_TAB_TEXT: {
        auto* text = reinterpret_cast<std::string*>(message.param2);
        if (index >= count || text == nullptr) {
            return 0;
        }
        *text = TabText(system, state.pages[index]);
        return 1;
    }
    default:
        return 0;
    }
}

Param Procedure(WindowSystem& system, const Message& message) {
    const Handle window = message.window;
    if (message.message == MSG_CREATE) {
        AttachState<NotebookState>(system, window);
        return 0;
    }
    NotebookState* state = State(system, window);
    // Before creation and after destruction there is no state, and messages get the default
    // handling.
    if (state == nullptr) {
        return system.DefaultProcedure(message);
    }
    switch (message.message) {
    case MSG_DESTROY:
        DetachState<NotebookState>(system, window);
        return 0;
    case MSG_PAINT:
        Paint(system, window);
        return 0;
    case MSG_SIZE:
    // A new font changes the tab row's height and with it the page area, so this needs the same
    // layout as a new size.
    case MSG_PRESENTATION_CHANGED:
        LayOutPages(system, window, *state);
        return 0;
    case MSG_SET_FOCUS:
    case MSG_ENABLE:
        system.Invalidate(window, nullptr, ChildWindows::Exclude);
        return 0;
    case MSG_KEY:
        Prune(system, window, *state);
        return Key(system, message, *state);
    case MSG_BUTTON1_DOWN:
        Prune(system, window, *state);
        return Click(system, message, *state);
    default:
        break;
    }
    // The upper bound is the last value of NotebookMessage. A message added after it reaches
    // Control only if this bound moves along.
    if (message.message >= MSG_NOTEBOOK_FIRST && message.message <= NBM_QUERY_PAGE_AREA) {
        return Control(system, message, *state);
    }
    return system.DefaultProcedure(message);
}

} // namespace

bool RegisterNotebookClass(WindowSystem& system) {
    WindowClass windowClass;
    windowClass.name = std::string(NOTEBOOK_CLASS);
    windowClass.procedure = Procedure;
    // Paint fills the whole window, pages' area included; clipping the children keeps it from
    // drawing over the page shown.
    windowClass.style = WS_CLIP_CHILDREN;
    windowClass.windowWords = 1;
    return system.RegisterClass(windowClass);
}

} // namespace host
