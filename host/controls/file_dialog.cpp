/*
 * Shows a modal dialog for choosing a file to open or save, on top of a directory listing and mask
 * matcher that need no window. ShowFileDialog builds a frame, a client window and its controls,
 * then runs a modal loop until the client's DialogState is marked done. The list window keeps its
 * rows in a ListState and reports selections, Enter and double clicks to the client, which turns
 * them and the text of the name field into a new mask, a new directory or a chosen path. An entry
 * carries two names: the file system's bytes for building paths and a code page 850 form for the
 * screen. RegisterFileDialogClasses has to run first, because the client and the list are created
 * by class name.
 */
#include "host/controls/file_dialog.hpp"
#include "host/controls/modal.hpp"

#include "host/controls/button.hpp"
#include "host/controls/entry_field.hpp"
#include "host/controls/frame.hpp"
#include "host/controls/scroll_bar.hpp"
#include "host/controls/static.hpp"
#include "host/keyboard.hpp"
#include "host/raster/codepage.hpp"
#include "host/utf8.hpp"
#include "host/window_system.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace host {

// ---- pure parts

namespace {

// One mask, no ';': iterative matching with backtracking to the last '*'.
bool MatchOne(std::string_view name, std::string_view mask) {
    // Both strings are walked once, byte by byte, so upper and lower case differ. With "abcb" and
    // "*b" the 'b' is first matched at index 1, the mask then runs out before 'c', and the star
    // takes more bytes until the 'b' at index 3 fits.
    std::size_t n = 0;
    std::size_t m = 0;
    std::size_t star = std::string_view::npos;
    std::size_t resume = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            // The star first stands for nothing: its place and the current place in the name are
            // remembered, so that a later mismatch can come back here.
            star = m++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // Mismatch after a star: the star swallows one more byte and the mask starts again
            // just behind it. Going back to the last star is enough, since an earlier one could
            // gain nothing by growing.
            m = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up, so what is left of the mask may be nothing but stars, which match the
    // empty rest.
    while (m < mask.size() && mask[m] == '*') {
        ++m;
    }
    return m == mask.size();
}

// Code page 850 for a name from the file system: its UTF-8 converted when it can be, else each
// byte outside ASCII (and every control code) shown as '?'.
std::string ShownName(const std::string& name) {
    std::string shown;
    if (Utf8ToCp850(name, shown, nullptr)) {
        // A converted name can still hold control codes, which are legal in file names. They
        // become '?' one for one, so the length stays the same.
        for (char& c : shown) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                c = '?';
            }
        }
        return shown;
    }
    shown.clear();
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        shown.push_back(u >= 0x20 && u < 0x7F ? c : '?');
    }
    return shown;
}

bool HasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

} // namespace

// An empty mask lets everything through; otherwise one matching piece is enough. "*.c;*.h" is
// tried as "*.c" from 0 to 3 and then as "*.h" from 4 to the end.
bool MatchesMask(std::string_view name, std::string_view mask) {
    if (mask.empty()) {
        return true;
    }
    std::size_t start = 0;
    // The test is <= because a mask ending in ';' leaves start equal to its size; substr allows
    // that and yields an empty piece.
    while (start <= mask.size()) {
        std::size_t end = mask.find(';', start);
        std::string_view one =
            mask.substr(start, end == std::string_view::npos ? end : end - start);
        // Empty pieces are skipped, so "*.c;" means the same as "*.c", while a mask of nothing but
        // ';' matches no name.
        if (!one.empty() && MatchOne(name, one)) {
            return true;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

// Fills out with "..", then the directories, then the files that match. When the directory cannot
// be opened it returns false with out untouched, so a caller that reuses a vector has to clear it,
// as Refresh does.
bool ListDirectory(const std::string& directory, std::string_view mask,
                   std::vector<DirectoryEntry>& out, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code code;
    fs::directory_iterator it(directory, code);
    if (code) {
        if (error != nullptr) {
            *error = "cannot read the directory \"" + directory + "\": " + code.message();
        }
        return false;
    }
    std::vector<DirectoryEntry> directories;
    std::vector<DirectoryEntry> files;
    // The limit counts entries read, including hidden ones and files the mask rejects, so it
    // bounds the work done and not just the rows shown.
    for (std::size_t seen = 0; it != fs::directory_iterator() && seen < MAX_LISTED;
         it.increment(code), ++seen) {
        if (code) {
            break; // what was read so far is shown; the rest is unreadable
        }
        std::string name = it->path().filename().string();
        if (!name.empty() && name[0] == '.') {
            continue; // hidden: working copies of open files and the like
        }
        // A separate error code keeps a failed type query from looking like a failed read. Such an
        // entry counts as not a directory and is listed if the mask lets it through.
        std::error_code typeCode;
        bool isDirectory = it->is_directory(typeCode);
        // Directories are listed whatever the mask says; otherwise a mask such as "*.txt" would
        // leave no folder to walk into.
        if (isDirectory) {
            directories.push_back({name, "[" + ShownName(name) + "]", true});
        } else if (MatchesMask(name, mask)) {
            files.push_back({name, ShownName(name), false});
        }
    }
    // The order follows the real names, byte by byte, not the shown ones: "Zoo" comes before
    // "apple".
    auto byName = [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; };
    std::sort(directories.begin(), directories.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    out.clear();
    fs::path path(directory);
    // The root has no parent to go to. The ".." row is made here because directory_iterator does
    // not deliver it and the test for a leading dot would drop it anyway.
    if (path.lexically_normal() != path.root_path()) {
        out.push_back({"..", "[..]", true});
    }
    out.insert(out.end(), directories.begin(), directories.end());
    out.insert(out.end(), files.begin(), files.end());
    return true;
}

// ---- the list

namespace {

constexpr const char* LIST_CLASS = "FileDialogList";
constexpr const char* CLIENT_CLASS = "FileDialogClient";
// Ids of the client's children: WindowFromId finds the controls by them, and ClientProcedure reads
// them from the low half of the first parameter of MSG_CONTROL.
constexpr std::uint32_t ID_LIST = 0x100;
constexpr std::uint32_t ID_NAME = 0x101;
constexpr std::uint32_t ID_DIRECTORY = 0x102;
constexpr std::uint32_t ID_OK = 1;
constexpr std::uint32_t ID_CANCEL = 2;
constexpr std::uint32_t ID_HELP = 3;

// FLN_DOUBLE_CLICK is FLN_ENTER by the mouse: the hand goes back to the keyboard next.
enum ListNotification : std::uint16_t { FLN_SELECT = 1, FLN_ENTER = 2, FLN_DOUBLE_CLICK = 3 };

// The state of one list window, attached in MSG_CREATE and detached in MSG_DESTROY. Refresh writes
// to it directly from the client's side, so a change to these fields has to be followed by
// UpdateList. A selected of -1 means no row; otherwise it is an index into entries.
struct ListState {
    std::vector<DirectoryEntry> entries;
    int selected = -1;
    int top = 0;            // first row shown
    Handle bar = NO_WINDOW; // the vertical scroll bar along the right edge
};

int RowHeight(const WindowSystem& system, Handle list) {
    const Font* font = ControlFont(system, list);
    // Two pixels more than the text leave one above and one below it. The fallback of 16 keeps the
    // height usable as a divisor when there is no font.
    return font != nullptr ? font->TextHeight() + 2 : 16;
}

int VisibleRows(const WindowSystem& system, Handle list) {
    // Four pixels go to the bevel, two at the top and two at the bottom, and a row that fits in
    // part is not counted. A list 162 high with rows of 16 has 158 / 16 = 9. At least 1 is
    // returned, so paging and LastTop work in a tiny window too.
    return std::max(1, (system.QuerySize(list).height - 4) / RowHeight(system, list));
}

int BarWidth(const WindowSystem& system, const ListState& state) {
    return state.bar != NO_WINDOW ? system.QuerySystemValue(SystemValue::VerticalScrollBarWidth)
                                  : 0;
}

int LastTop(const WindowSystem& system, Handle list, const ListState& state) {
    // The largest first row that still fills the list: 30 entries with 9 visible rows give 21, and
    // 5 entries give 0, which also means there is nothing to scroll.
    return std::max(0, static_cast<int>(state.entries.size()) - VisibleRows(system, list));
}

// Keeps the first row shown in range, places the bar inside the bevel and tells it where the
// rows are; then the list is drawn again.
void UpdateList(WindowSystem& system, Handle list, ListState& state) {
    // The callers may leave top out of range, below zero or past the end, and rely on this clamp.
    // It also pulls the rows back when the window grows or the entries become fewer.
    state.top = std::clamp(state.top, 0, LastTop(system, list, state));
    if (state.bar != NO_WINDOW) {
        const Size size = system.QuerySize(list);
        const int width = BarWidth(system, state);
        system.SetPosition(state.bar, size.width - 2 - width, 2, width,
                           std::max(0, size.height - 4));
        const int count = static_cast<int>(state.entries.size());
        // The bar's range is the same 0 to LastTop that top was just clamped to. For 30 entries
        // and 9 rows that is a range up to 21 and a thumb of 9 out of 30.
        system.SendMessage(state.bar, MSG_SCROLL_BAR_SET_RANGE, 0,
                           static_cast<Param>(LastTop(system, list, state)));
        system.SendMessage(state.bar, MSG_SCROLL_BAR_SET_THUMB_SIZE,
                           static_cast<Param>(std::min(VisibleRows(system, list), count)),
                           static_cast<Param>(count));
        system.SendMessage(state.bar, MSG_SCROLL_BAR_SET_POSITION, static_cast<Param>(state.top));
    }
    system.Invalidate(list);
}

// The bar reported what the person did with it: the rows move, the selection stays.
void BarScrolled(WindowSystem& system, Handle list, ListState& state, std::uint16_t code) {
    // A page is one row less than what is visible, so one row stays in view as a landmark: with 9
    // rows the list moves by 8.
    const int page = std::max(1, VisibleRows(system, list) - 1);
    switch (code) {
    case SB_LINE_UP:
        --state.top;
        break;
    case SB_LINE_DOWN:
        ++state.top;
        break;
    case SB_PAGE_UP:
        state.top -= page;
        break;
    case SB_PAGE_DOWN:
        state.top += page;
        break;
    case SB_SLIDER_TRACK:
    case SB_SLIDER_POSITION:
        // While the slider is dragged the bar knows the position, so it is asked for it. The
        // answer is cut to a signed 16-bit number before it becomes a row.
        state.top =
            static_cast<std::int16_t>(system.SendMessage(state.bar, MSG_SCROLL_BAR_QUERY_POSITION));
        break;
    case SB_TOP:
        state.top = 0;
        break;
    case SB_BOTTOM:
        state.top = LastTop(system, list, state);
        break;
    default:
        // Other codes move nothing, so the bar is not updated and the list is not drawn again.
        return;
    }
    UpdateList(system, list, state);
}

void PaintList(WindowSystem& system, Handle list, const ListState& state) {
    DrawingContext context = system.BeginPaint(list);
    Painter& painter = context.painter();
    Rect all{0, 0, context.WindowWidth(), context.WindowHeight()};
    painter.SetColor(Theme::Get(SystemColor::Field));
    painter.FillRectangle(all);
    DrawBevel(painter, all, Bevel::Sunken);
    const Font* font = ControlFont(system, list);
    if (font == nullptr) {
        return;
    }
    int rowHeight = RowHeight(system, list);
    int rows = VisibleRows(system, list);
    Region clip = painter.Clip();
    // Rows are kept off the bevel, since the last row or a long name could run over it. The
    // rectangle is moved by the painter's origin to match the clip's coordinates, then cut with
    // the existing clip so that nothing outside the area being painted is touched.
    Region inside(
        Rect{2, 2, all.right - 2, all.bottom - 2}.Offset(painter.Origin().x, painter.Origin().y));
    inside.Intersect(clip);
    painter.SetClip(inside);
    for (int row = 0; row < rows; ++row) {
        int index = state.top + row;
        if (index >= static_cast<int>(state.entries.size())) {
            break;
        }
        // Rows end where the bar begins, so neither the highlight nor the focus rectangle runs
        // under it.
        Rect line{2, 2 + row * rowHeight, all.right - 2 - BarWidth(system, state),
                  2 + (row + 1) * rowHeight};
        bool lit = index == state.selected;
        if (lit) {
            painter.SetColor(Theme::Get(SystemColor::Highlight));
            painter.FillRectangle(line);
        }
        painter.SetColor(Theme::Get(lit ? SystemColor::HighlightText : SystemColor::FieldText));
        // Text is placed by its baseline: one pixel of space plus the font's ascent below the top
        // of the row.
        painter.Text({line.left + 3, line.top + 1 + font->Metrics().maxAscender},
                     state.entries[index].shown, *font);
        if (lit && system.QueryFocus() == list) {
            DrawFocusRect(painter, line);
        }
    }
    painter.SetClip(clip);
}

// Moves the selection, scrolls just far enough to show it and tells the owner. An index out of
// range is allowed and clamped, so the key handler can add and subtract freely. With nothing
// selected (-1), Up asks for -2 and Down for 0, and both end on row 0.
void Select(WindowSystem& system, Handle list, ListState& state, int index) {
    int count = static_cast<int>(state.entries.size());
    if (count == 0) {
        return;
    }
    index = std::clamp(index, 0, count - 1);
    int rows = VisibleRows(system, list);
    if (index < state.top) {
        state.top = index;
    } else if (index >= state.top + rows) {
        // Makes the row the last visible one: with 9 rows and top 0, selecting index 9 gives top
        // 1.
        state.top = index - rows + 1;
    }
    const bool moved = index != state.selected;
    state.selected = index;
    UpdateList(system, list, state);
    // The owner hears of it after the new selection is stored, because ListNotified reads the
    // entry back through SelectedEntry. Selecting the same row again scrolls it into view without
    // a notification.
    if (moved) {
        NotifyOwner(system, list, FLN_SELECT);
    }
}

Param ListKey(WindowSystem& system, const Message& message, ListState& state) {
    KeyInfo key = UnpackKey(message.param1, message.param2);
    Handle list = message.window;
    // Key releases and keys the list has no use for go on to the owner, which is how Tab, Escape
    // and F1 reach ClientKey while the list has the focus.
    if (key.up) {
        return PassKeyToOwner(system, message);
    }
    int rows = VisibleRows(system, list);
    switch (key.scanCode) {
    case SC_UP:
        Select(system, list, state, state.selected - 1);
        return 1;
    case SC_DOWN:
        Select(system, list, state, state.selected + 1);
        return 1;
    case SC_PAGE_UP:
        Select(system, list, state, state.selected - rows);
        return 1;
    case SC_PAGE_DOWN:
        Select(system, list, state, state.selected + rows);
        return 1;
    case SC_HOME:
        Select(system, list, state, 0);
        return 1;
    case SC_END:
        Select(system, list, state, static_cast<int>(state.entries.size()) - 1);
        return 1;
    case SC_ENTER:
    case SC_PAD_ENTER:
        // Without a selected row, Enter is passed on like any unused key, and the client then acts
        // on the name field.
        if (state.selected >= 0) {
            NotifyOwner(system, list, FLN_ENTER);
            return 1;
        }
        break;
    default:
        break;
    }
    return PassKeyToOwner(system, message);
}

Param ListProcedure(WindowSystem& system, const Message& message) {
    Handle list = message.window;
    ListState* state = StateOf<ListState>(system, list);
    // There is no state before MSG_CREATE or after MSG_DESTROY, yet messages can arrive then. This
    // test lets the cases below use state without checking it.
    if (state == nullptr && message.message != MSG_CREATE) {
        return system.DefaultProcedure(message);
    }
    switch (message.message) {
    case MSG_CREATE: {
        ListState* made = AttachState<ListState>(system, list);
        // The bar is optional: without its class the list works by keyboard and wheel, BarWidth
        // answers 0 and the rows take the full width.
        if (system.FindClass(SCROLL_BAR_CLASS) != nullptr) {
            WindowDefinition bar;
            bar.className = SCROLL_BAR_CLASS;
            bar.parent = list;
            bar.style = SBS_VERTICAL | WS_VISIBLE;
            made->bar = system.CreateWindow(bar);
        }
        return 0;
    }
    case MSG_DESTROY:
        DetachState<ListState>(system, list);
        return 0;
    case MSG_PAINT:
        PaintList(system, list, *state);
        return 0;
    case MSG_SIZE:
        UpdateList(system, list, *state);
        return 0;
    case MSG_CONTROL:
        if (state->bar != NO_WINDOW && static_cast<Handle>(message.param2) == state->bar) {
            BarScrolled(system, list, *state, ParamHigh(message.param1));
        }
        return 0;
    case MSG_MOUSE_WHEEL: {
        // The count is signed, so it goes through 32 bits to get its sign back. A positive count
        // moves towards the first row.
        const auto notches = static_cast<std::int32_t>(static_cast<std::uint32_t>(message.param2));
        // When all rows fit, the wheel is left to the default procedure instead of being
        // swallowed.
        if (LastTop(system, list, *state) == 0) {
            return system.DefaultProcedure(message);
        }
        state->top -= notches * WHEEL_LINES;
        UpdateList(system, list, *state);
        return 1;
    }
    case MSG_BUTTON1_DOWN:
    case MSG_BUTTON1_DOUBLE_CLICK: {
        system.SetFocus(list);
        // Moving the focus runs other windows' code, which may destroy this list and its state
        // with it, so the window is checked before state is used again.
        if (!system.IsWindow(list)) {
            return 0;
        }
        // The mouse position is flipped because rows are counted from the top of the window. With
        // rows of 16, a flipped y of 40 is row (40 - 2) / 16 = 2.
        Point p = FlipPoint(UnpackPoint(message.param1), system.QuerySize(list).height);
        int row = (p.y - 2) / RowHeight(system, list);
        int index = state->top + row;
        // The test of y is needed because -1 / 16 is 0 in C++, so a click on the upper bevel would
        // otherwise pick the first row. A click on the strip below the last full row picks the
        // next entry, and Select scrolls it into view.
        if (p.y >= 2 && index < static_cast<int>(state->entries.size())) {
            Select(system, list, *state, index);
            if (message.message == MSG_BUTTON1_DOUBLE_CLICK) {
                NotifyOwner(system, list, FLN_DOUBLE_CLICK);
            }
        }
        return 1;
    }
    case MSG_SET_FOCUS:
        // The focus rectangle depends on who has the focus, so the list is drawn again.
        system.Invalidate(list);
        return 0;
    case MSG_KEY:
        return ListKey(system, message, *state);
    default:
        return system.DefaultProcedure(message);
    }
}

// ---- the dialog

struct DialogState {
    FileDialogStyle style = FileDialogStyle::Open;
    bool mustExist = true;
    std::string directory; // absolute, normalized, without a trailing '/' (except the root)
    std::string mask = "*";
    bool done = false;
    FileDialogResult result;
    std::function<void()> help;
};

// Help runs while the dialog waits; the dialog may be gone when it returns.
void AskHelp(WindowSystem& system, Handle client) {
    DialogState* state = StateOf<DialogState>(system, client);
    if (state == nullptr || !state->help) {
        return;
    }
    // The function is copied because the state that owns it can be destroyed while it runs. After
    // the call nothing of the state is touched.
    const std::function<void()> help = state->help;
    help();
}

std::string Normalized(const std::filesystem::path& path) {
    // Works on the text of the path alone, so symbolic links are not resolved. "/a/b/../" becomes
    // "/a/" and then "/a"; the root keeps its slash, and an empty path, as when the current
    // directory cannot be found, becomes "/".
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text.empty() ? "/" : text;
}

std::string Absolute(const std::string& directory, const std::string& name) {
    std::filesystem::path path(name);
    // An absolute name replaces the directory. From "/home/x" the name ".." gives "/home", and
    // "/tmp/a" stays "/tmp/a".
    if (path.is_relative()) {
        path = std::filesystem::path(directory) / path;
    }
    return Normalized(path);
}

// Reads the directory again with the current mask and resets selection and scrolling, since the
// old indexes mean nothing in the new rows. Entry pointers from SelectedEntry are invalid after
// this.
void Refresh(WindowSystem& system, Handle client, DialogState& state) {
    Handle list = system.WindowFromId(client, ID_LIST);
    ListState* listState = StateOf<ListState>(system, list);
    if (listState != nullptr) {
        std::string error;
        if (!ListDirectory(state.directory, state.mask, listState->entries, &error)) {
            listState->entries.clear();
        }
        listState->selected = -1;
        listState->top = 0;
        UpdateList(system, list, *listState);
    }
    // A '~' marks a hot key in the controls' texts, so those in the path or mask are escaped to be
    // shown as they are.
    system.SetText(
        system.WindowFromId(client, ID_DIRECTORY),
        EscapeHotKeyMarks(ShownName(state.directory) + "   (" + ShownName(state.mask) + ")"));
}

// Changes to a directory when it can be read; answers whether it did.
bool ChangeDirectory(WindowSystem& system, Handle client, DialogState& state,
                     const std::string& path) {
    std::error_code code;
    // False means that the path is no directory, and Accept then goes on to treat it as a file.
    if (!std::filesystem::is_directory(path, code)) {
        return false;
    }
    // Opening it is tried before anything changes, so the old directory and its rows survive a
    // failure. The answer is still true in that case, which keeps Accept from taking the folder
    // for a file name.
    std::filesystem::directory_iterator probe(path, code);
    if (code) {
        system.Beep(); // it exists but cannot be read: stay where we are
        return true;
    }
    state.directory = path;
    Refresh(system, client, state);
    return true;
}

// The pointer leads into the list's own vector and holds until the next Refresh. It is null when
// no row is selected.
const DirectoryEntry* SelectedEntry(WindowSystem& system, Handle client) {
    ListState* list = StateOf<ListState>(system, system.WindowFromId(client, ID_LIST));
    if (list == nullptr || list->selected < 0 ||
        list->selected >= static_cast<int>(list->entries.size())) {
        return nullptr;
    }
    return &list->entries[list->selected];
}

void Finish(DialogState& state, const std::string& path) {
    state.done = true;
    state.result.chosen = true;
    state.result.path = path;
}

// What was typed (or picked) in the name field, acted on: a mask, a directory to go to, or the
// file chosen.
void Accept(WindowSystem& system, Handle client, DialogState& state) {
    // Three sources for the name: an empty field takes the selected directory, a field that still
    // shows the selected file takes that file's real name, and anything else is converted from
    // what was typed.
    Handle nameField = system.WindowFromId(client, ID_NAME);
    std::string typed = system.QueryText(nameField);
    const DirectoryEntry* selected = SelectedEntry(system, client);
    std::string name;
    if (typed.empty()) {
        if (selected == nullptr || !selected->directory) {
            system.Beep();
            return;
        }
        name = selected->name;
    } else if (selected != nullptr && !selected->directory && typed == selected->shown) {
        name = selected->name; // the real bytes of a name code page 850 cannot show
    } else {
        name = Cp850ToUtf8(typed);
    }
    if (HasWildcard(name)) {
        std::filesystem::path path(name);
        std::string folder = path.has_parent_path()
                                 ? Absolute(state.directory, path.parent_path().string())
                                 : state.directory;
        std::string mask = path.filename().string();
        std::error_code code;
        if (!std::filesystem::is_directory(folder, code) || HasWildcard(folder)) {
            system.Beep();
            return;
        }
        state.mask = mask;
        state.directory = folder;
        system.SetText(nameField, "");
        Refresh(system, client, state);
        return;
    }
    std::string path = Absolute(state.directory, name);
    if (ChangeDirectory(system, client, state, path)) {
        system.SetText(nameField, "");
        return;
    }
    std::error_code code;
    // With mustExist, Open needs an existing regular file, while Save needs an existing folder for
    // a file that may be new. Without it, a path that is no directory is accepted unchecked.
    if (state.style == FileDialogStyle::Open && state.mustExist) {
        if (!std::filesystem::is_regular_file(path, code)) {
            system.Beep(); // Open wants a file that exists
            return;
        }
    } else if (state.mustExist) {
        // A caller that checks names itself also says what is wrong with a missing folder.
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!std::filesystem::is_directory(parent, code)) {
            system.Beep();
            return;
        }
    }
    Finish(state, path);
}

void ListNotified(WindowSystem& system, Handle client, DialogState& state, std::uint16_t code) {
    const DirectoryEntry* selected = SelectedEntry(system, client);
    if (selected == nullptr) {
        return;
    }
    Handle nameField = system.WindowFromId(client, ID_NAME);
    if (code == FLN_SELECT) {
        // Moving over a directory leaves the name field alone, so a name already typed is not lost
        // while browsing.
        if (!selected->directory) {
            system.SetText(nameField, selected->shown);
        }
        return;
    }
    if (selected->directory) {
        // Absolute builds its own string before the directory changes, which matters because
        // Refresh replaces the entries that selected points into. After this call selected is not
        // used again.
        ChangeDirectory(system, client, state, Absolute(state.directory, selected->name));
        system.SetText(nameField, "");
        if (code == FLN_DOUBLE_CLICK) {
            system.SetFocus(nameField); // in the folder the person types the name next
        }
    } else {
        // The field is filled first because Accept reads it. Finding the shown form of the
        // selected file there, Accept uses the real name.
        system.SetText(nameField, selected->shown);
        Accept(system, client, state);
    }
}

void CycleFocus(WindowSystem& system, Handle client, int direction) {
    std::vector<Handle> order;
    // This is the Tab order. Help exists just when the caller gave a help function, so absent
    // controls are left out of the ring.
    for (std::uint32_t id : {ID_NAME, ID_LIST, ID_OK, ID_CANCEL, ID_HELP}) {
        if (Handle window = system.WindowFromId(client, id); window != NO_WINDOW) {
            order.push_back(window);
        }
    }
    if (order.empty()) {
        return;
    }
    const int count = static_cast<int>(order.size());
    const auto found = std::find(order.begin(), order.end(), system.QueryFocus());
    const int at = found != order.end() ? static_cast<int>(found - order.begin()) : 0;
    // Adding count keeps the remainder from going negative: with five controls, Shift+Tab on the
    // first gives (0 - 1 + 5) % 5 = 4, the last one.
    system.SetFocus(order[static_cast<std::size_t>((at + direction + count) % count)]);
}

Param ClientKey(WindowSystem& system, const Message& message, DialogState& state) {
    KeyInfo key = UnpackKey(message.param1, message.param2);
    Handle client = message.window;
    if (!key.up) {
        switch (key.scanCode) {
        case SC_ENTER:
        case SC_PAD_ENTER:
            // Enter accepts from wherever it reaches the client, except when the Cancel button has
            // the focus; there it cancels.
            if (system.QueryFocus() == system.WindowFromId(client, ID_CANCEL)) {
                state.done = true;
            } else {
                Accept(system, client, state);
            }
            return 1;
        case SC_ESCAPE:
            state.done = true;
            return 1;
        case SC_F1:
            // The dialog may be gone after help, so the procedure returns without using state
            // again.
            AskHelp(system, client);
            return 1;
        case SC_TAB:
            CycleFocus(system, client, (key.shift & SHIFT_SHIFT) != 0 ? -1 : 1);
            return 1;
        default:
            break;
        }
    }
    // Releases and keys not handled here go to the frame.
    return system.SendMessage(system.QueryParent(client), MSG_KEY, message.param1, message.param2);
}

void PaintClient(WindowSystem& system, Handle client) {
    DrawingContext context = system.BeginPaint(client);
    context.painter().SetColor(Theme::Get(SystemColor::DialogBackground));
    context.painter().FillRectangle({0, 0, context.WindowWidth(), context.WindowHeight()});
}

Param ClientProcedure(WindowSystem& system, const Message& message) {
    Handle client = message.window;
    DialogState* state = StateOf<DialogState>(system, client);
    if (state == nullptr && message.message != MSG_CREATE) {
        return system.DefaultProcedure(message);
    }
    switch (message.message) {
    case MSG_CREATE:
        AttachState<DialogState>(system, client);
        return 0;
    case MSG_DESTROY:
        DetachState<DialogState>(system, client);
        return 0;
    case MSG_PAINT:
        PaintClient(system, client);
        return 0;
    case MSG_CONTROL: {
        std::uint16_t id = ParamLow(message.param1);
        std::uint16_t code = ParamHigh(message.param1);
        if (id == ID_LIST) {
            ListNotified(system, client, *state, code);
        } else if (id == ID_OK && code == BN_CLICKED) {
            Accept(system, client, *state);
        } else if (id == ID_CANCEL && code == BN_CLICKED) {
            state->done = true;
        } else if (id == ID_HELP && code == BN_CLICKED) {
            AskHelp(system, client);
        }
        return 0;
    }
    case MSG_KEY:
        return ClientKey(system, message, *state);
    default:
        return system.DefaultProcedure(message);
    }
}

// Closing the dialog's frame cancels it.
Param DialogFrameProcedure(WindowSystem& system, const Message& message) {
    if (message.message == MSG_CLOSE) {
        Handle client = system.WindowFromId(message.window, FID_CLIENT);
        // The windows are not destroyed here: marking the dialog done lets the modal loop end in
        // the same way as for Cancel. Other messages go to the frame class's own procedure, which
        // the subclassing stands in front of.
        if (DialogState* state = StateOf<DialogState>(system, client)) {
            state->done = true;
        }
        return 0;
    }
    return system.QueryClassProcedure(FRAME_CLASS)(system, message);
}

Handle MakeChild(WindowSystem& system, Handle parent, std::string_view className, std::uint32_t id,
                 WindowRect area, std::uint32_t style, std::string_view text) {
    WindowDefinition definition;
    definition.className = className;
    definition.parent = parent;
    definition.id = id;
    // Positions count from the bottom left corner, so the areas are given as left, bottom, right,
    // top.
    definition.x = area.left;
    definition.y = area.bottom;
    definition.width = area.Width();
    definition.height = area.Height();
    definition.style = WS_VISIBLE | style;
    definition.text = text;
    return system.CreateWindow(definition);
}

// The directory and the name or mask the dialog starts with.
void StartFrom(const std::string& initial, DialogState& state, std::string& name) {
    std::error_code code;
    std::string cwd = Normalized(std::filesystem::current_path(code));
    // The initial text comes in code page 850, as InitialNameFor makes it, and is turned into
    // UTF-8 for the file system. An empty text starts in the current directory.
    std::string given = Cp850ToUtf8(initial);
    if (given.empty()) {
        state.directory = cwd;
        return;
    }
    std::string path = Absolute(cwd, given);
    // An existing directory is opened itself, with no name proposed; without this case "/home/x"
    // would open "/home" with "x" as the name.
    if (!HasWildcard(given) && std::filesystem::is_directory(path, code)) {
        state.directory = path;
        return;
    }
    std::filesystem::path split(path);
    std::string folder = Normalized(split.parent_path());
    state.directory = std::filesystem::is_directory(folder, code) ? folder : cwd;
    std::string last = split.filename().string();
    if (HasWildcard(last)) {
        state.mask = last;
    } else {
        name = ShownName(last);
    }
}

} // namespace

FileDialogResult ShowFileDialog(WindowSystem& system, Handle owner,
                                const FileDialogRequest& request,
                                const std::function<void()>& help) {
    constexpr int CLIENT_WIDTH = 320;
    constexpr int CLIENT_HEIGHT = 260;
    std::uint32_t flags = FF_TITLE_BAR | FF_SYSTEM_MENU | FF_DIALOG_BORDER;
    // A frame of 100 by 100 is laid out just to measure its border and title. If its client came
    // out 92 wide, the frame would need 8 more than the client, so 328 for 320. The screen size
    // caps the result.
    FrameLayout layout = LayOutFrame({100, 100}, flags, false, FrameMetrics{});
    Size screen = system.ScreenSize();
    int width = std::min(screen.width, CLIENT_WIDTH + 100 - layout.client.Width());
    int height = std::min(screen.height, CLIENT_HEIGHT + 100 - layout.client.Height());

    WindowDefinition frameDefinition;
    frameDefinition.className = FRAME_CLASS;
    frameDefinition.owner = system.IsWindow(owner) ? owner : NO_WINDOW;
    frameDefinition.x = (screen.width - width) / 2;
    frameDefinition.y = (screen.height - height) / 2;
    frameDefinition.width = width;
    frameDefinition.height = height;
    frameDefinition.style = flags;
    frameDefinition.text = !request.title.empty() ? std::string_view(request.title)
                           : request.style == FileDialogStyle::Open ? std::string_view("Open")
                                                                    : std::string_view("Save As");
    Handle frame = system.CreateWindow(frameDefinition);
    if (frame == NO_WINDOW) {
        return {};
    }
    system.SubclassWindow(frame, DialogFrameProcedure);
    WindowDefinition clientDefinition;
    clientDefinition.className = CLIENT_CLASS;
    clientDefinition.parent = frame;
    clientDefinition.id = FID_CLIENT;
    clientDefinition.style = WS_VISIBLE | WS_CLIP_CHILDREN;
    Handle client = system.CreateWindow(clientDefinition);
    if (client == NO_WINDOW) {
        system.DestroyWindow(frame);
        return {};
    }
    // The frame has to place its client before the size is read below, because the areas of the
    // controls are computed from it.
    system.SendMessage(frame, MSG_FRAME_UPDATE_CONTROLS);
    Size area = system.QuerySize(client);
    int w = area.width;
    int h = area.height;
    // Top to bottom: the name label and field, the directory line, the list, the buttons.
    MakeChild(system, client, STATIC_CLASS, 0, {8, h - 26, 80, h - 6}, SS_VCENTER, "File ~name:");
    Handle nameField = MakeChild(system, client, ENTRY_FIELD_CLASS, ID_NAME,
                                 {80, h - 28, w - 8, h - 6}, ES_BORDER, "");
    MakeChild(system, client, STATIC_CLASS, ID_DIRECTORY, {8, h - 50, w - 8, h - 32}, SS_VCENTER,
              "");
    MakeChild(system, client, LIST_CLASS, ID_LIST, {8, 44, w - 8, h - 54}, 0, "");
    MakeChild(system, client, BUTTON_CLASS, ID_OK, {w - 168, 8, w - 88, 34}, BS_DEFAULT,
              request.style == FileDialogStyle::Open ? "~Open" : "~Save");
    MakeChild(system, client, BUTTON_CLASS, ID_CANCEL, {w - 80, 8, w - 8, 34}, 0, "~Cancel");
    // Without a help function there is no button, and AskHelp does nothing on F1.
    if (help) {
        MakeChild(system, client, BUTTON_CLASS, ID_HELP, {8, 8, 80, 34}, 0, "~Help");
    }

    if (nameField != NO_WINDOW)
        system.SendMessage(nameField, EM_SET_TEXT_LIMIT, MAX_NAME_LENGTH);
    DialogState* state = StateOf<DialogState>(system, client);
    state->style = request.style;
    state->mustExist = request.mustExist;
    state->help = help;
    std::string name;
    // The order matters: StartFrom sets directory and mask, Refresh then reads them, and it needs
    // the list and the directory line to exist already.
    StartFrom(request.initial, *state, name);
    Refresh(system, client, *state);
    system.SetText(nameField, name);

    ModalLoop modal(system, owner, frame, nameField != NO_WINDOW ? nameField : client);
    FileDialogResult result;
    modal.Run(client, [&] {
        // The state is looked up afresh on each check, as the client may have been destroyed
        // meanwhile. The result is copied out while the state still lives; if the dialog vanishes,
        // the empty result is returned.
        const DialogState* live = StateOf<DialogState>(system, client);
        if (live != nullptr && live->done) {
            result = live->result;
        }
        return live == nullptr || live->done;
    });
    return result;
}

std::string InitialNameFor(const std::string& path) {
    std::string shown;
    // Gives the text to pass as a request's initial name. A path that converts is returned whole,
    // so the dialog opens on its folder with the name filled in.
    if (Utf8ToCp850(path, shown, nullptr)) {
        return shown;
    }
    // A name the field cannot show would come back as another name: only its folder is kept.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // If the folder cannot be converted either, the text is empty, which StartFrom takes as the
    // current directory.
    return Utf8ToCp850(folder, shown, nullptr) ? shown : std::string();
}

bool RegisterFileDialogClasses(WindowSystem& system) {
    // The second class is not registered if the first one fails, and the caller gets false.
    return system.RegisterClass({LIST_CLASS, ListProcedure, 0, 1}) &&
           system.RegisterClass({CLIENT_CLASS, ClientProcedure, 0, 1});
}

} // namespace host
