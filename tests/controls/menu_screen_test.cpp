// Menus on the headless host, used as a person would: a window's pull-down menu is its frame's
// menu bar, whose items are chosen with the mouse and with the keyboard (Alt with a hot key,
// arrows past a separator, Enter, Escape) and post their events; a disabled item ignores the
// choice; a check-mark item toggles; a close item posts its window's close command; a pop-up
// menu shown through the window manager closes when another window comes to the front or when
// an item is chosen; `vesk render` of a stored window shows the bar with its texts.
#include "controls/menus.hpp"
#include "controls/object_table.hpp"
#include "controls/string.hpp"
#include "framework/event_manager.hpp"
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/controls/menu.hpp"
#include "host/raster/color.hpp"
#include "host/raster/framebuffer.hpp"
#include "host/raster/png.hpp"
#include "host/window_system.hpp"
#include "storage/storage.hpp"
#include "tests/controls/input_screen_fixture.hpp"
#include "tests/host/script_process.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr EVENT_TYPE OPEN = 5001, MARK = 5002, SAVE = 5003, NEW = 5004, ABOUT = 5005, HELP = 5009;

struct POSTED {
    EVENT_TYPE type;
    void* data;
};

// A window with the menu bar File (Open, a separator, Mark with a check mark, Save disabled,
// Close; a menu whose items toggle) and Help (no submenu).
UIW_WINDOW* MenuWindow() {
    auto* window = new UIW_WINDOW(2, 2, 50, 14);
    auto* bar = new UIW_PULL_DOWN_MENU(0);
    auto* file = new UIW_PULL_DOWN_ITEM("&File", WF_MULTIPLE_SELECT);
    file->AddObject(
        new UIW_POP_UP_ITEM("&Open", MI_SEND_MESSAGE, BF_FLAT, OF_NO_FLAGS, nullptr, OPEN));
    file->AddObject(new UIW_POP_UP_ITEM());
    file->AddObject(new UIW_POP_UP_ITEM("&Mark", MI_CHECK_MARK | MI_SEND_MESSAGE, BF_FLAT,
                                        OF_NO_FLAGS, nullptr, MARK));
    file->AddObject(
        new UIW_POP_UP_ITEM("&Save", MI_SEND_MESSAGE, BF_FLAT, OF_NON_SELECTABLE, nullptr, SAVE));
    file->AddObject(new UIW_POP_UP_ITEM("&Close", MI_CLOSE));
    bar->AddObject(file);
    bar->AddObject(new UIW_PULL_DOWN_ITEM("&Help", WF_NO_FLAGS, UIW_BUTTON::Message, HELP));
    window->AddObject(bar);
    return window;
}

class MenuScreenTest : public InputScreenTest {
protected:
    // The manager's own events (a menu leaving it) go to it; the others are kept for the test.
    void Queued(const UI_EVENT& event) override {
        if (event.type == EV_SUBTRACT_OBJECT)
            manager_->HandleEvent(event);
        else
            posted_.push_back({event.type, event.data});
    }
    host::Param Highlight(host::Handle menu) {
        return system_.SendMessage(menu, host::MM_QUERY_HIGHLIGHT);
    }
    host::Handle OpenMenu(host::Handle root) {
        return static_cast<host::Handle>(system_.SendMessage(root, host::MM_QUERY_OPEN_MENU));
    }
    // Moves the pointer down the middle of a shown menu until the item is highlighted, and
    // clicks there; answers the rows where it was highlighted.
    std::pair<int, int> ClickItem(host::Handle menu, std::uint16_t id, bool click = true) {
        const host::Rect area = ScreenRect(menu);
        const int x = (area.left + area.right) / 2;
        int first = -1, last = -1;
        for (int y = area.top + 1; y < area.bottom - 1; ++y) {
            Mouse(host::InputKind::PointerMove, {x, y});
            if (Highlight(menu) == id) {
                if (first < 0)
                    first = y;
                last = y;
            } else if (first >= 0) {
                break;
            }
        }
        if (first < 0) {
            ADD_FAILURE() << "item " << id << " not found under the pointer";
        } else if (click) {
            Click({x, (first + last) / 2});
        }
        return {first, last};
    }
    std::vector<EVENT_TYPE> PostedTypes() const {
        std::vector<EVENT_TYPE> types;
        for (const POSTED& p : posted_)
            types.push_back(p.type);
        return types;
    }

    std::vector<POSTED> posted_;
};

// A shown window with its bar and the items of the File menu.
class MenuBarTest : public MenuScreenTest {
protected:
    MenuBarTest() {
        window = MenuWindow();
        field = new UIW_STRING(2, 4, 20, "", 20);
        window->AddObject(field);
        manager_->AddObject(window);
        Pump();
        menu = static_cast<UIW_PULL_DOWN_MENU*>(window->supportList.First());
        file = static_cast<UIW_PULL_DOWN_ITEM*>(menu->First());
        for (UI_WINDOW_OBJECT* o = file->submenu.First(); o;
             o = static_cast<UI_WINDOW_OBJECT*>(o->Next()))
            items.push_back(static_cast<UIW_POP_UP_ITEM*>(o));
        bar = menu->systemHandle;
    }
    void OpenFileWithTheMouse() {
        const host::Rect area = ScreenRect(bar);
        Click({area.left + 4, (area.top + area.bottom) / 2});
        ASSERT_EQ(Highlight(bar), file->menuItemId);
        ASSERT_NE(OpenMenu(bar), host::NO_WINDOW);
    }
    bool InMenuMode() { return system_.SendMessage(bar, host::MM_QUERY_MENU_MODE) != 0; }

    UIW_WINDOW* window = nullptr;
    UIW_PULL_DOWN_MENU* menu = nullptr;
    UIW_PULL_DOWN_ITEM* file = nullptr;
    UIW_STRING* field = nullptr;         // beside the bar in the client
    std::vector<UIW_POP_UP_ITEM*> items; // Open, separator, Mark, Save, Close
    host::Handle bar = host::NO_WINDOW;
};

TEST_F(MenuBarTest, ThePullDownMenuIsTheFramesMenuBarWithTheItems) {
    ASSERT_NE(bar, host::NO_WINDOW);
    EXPECT_EQ(system_.QueryParent(bar), window->frameHandle);
    EXPECT_TRUE(system_.IsVisible(bar));
    // The bar lies above the client, inside the frame, and leaves the client its room.
    const host::Rect barArea = ScreenRect(bar);
    const host::Rect client = ScreenRect(window->systemHandle);
    EXPECT_LE(barArea.bottom, client.top);
    EXPECT_GT(barArea.bottom - barArea.top, 0);
    EXPECT_EQ(system_.SendMessage(bar, host::MM_QUERY_ITEM_COUNT), 2u);
    host::MenuItem shown;
    ASSERT_EQ(
        system_.SendMessage(bar, host::MM_QUERY_ITEM, 0, reinterpret_cast<host::Param>(&shown)),
        1u);
    EXPECT_EQ(shown.text, "~File");
    ASSERT_NE(shown.submenu, host::NO_WINDOW);
    EXPECT_EQ(system_.SendMessage(shown.submenu, host::MM_QUERY_ITEM_COUNT), 5u);
    host::MenuItem separator;
    system_.SendMessage(shown.submenu, host::MM_QUERY_ITEM, 1,
                        reinterpret_cast<host::Param>(&separator));
    EXPECT_EQ(separator.flags, host::MIF_SEPARATOR);
    EXPECT_EQ(system_.SendMessage(bar, host::MM_QUERY_ITEM_FLAGS, items[3]->menuItemId),
              host::MIF_DISABLED);
}

TEST_F(MenuBarTest, ChoosingWithTheMousePostsTheItemsEventAndToggles) {
    OpenFileWithTheMouse();
    const host::Handle dropped = OpenMenu(bar);
    ClickItem(dropped, items[0]->menuItemId);
    EXPECT_EQ(PostedTypes(), (std::vector<EVENT_TYPE>{OPEN}));
    EXPECT_FALSE(InMenuMode());
    EXPECT_FALSE(system_.IsVisible(dropped));

    // The check-mark item toggles its state and shows it when the menu opens again.
    for (const bool checked : {true, false, true}) {
        OpenFileWithTheMouse();
        EXPECT_EQ(system_.SendMessage(bar, host::MM_QUERY_ITEM_FLAGS, items[2]->menuItemId),
                  checked ? 0u : host::MIF_CHECKED);
        ClickItem(OpenMenu(bar), items[2]->menuItemId);
        EXPECT_EQ((items[2]->state & ST_SELECTED) != 0, checked);
    }
    EXPECT_EQ(PostedTypes(), (std::vector<EVENT_TYPE>{OPEN, MARK, MARK, MARK}));
}

TEST_F(MenuBarTest, ChoosingWithTheKeyboardSkipsTheSeparatorAndEscapeChoosesNothing) {
    AltKey(host::SC_F, 'f');
    ASSERT_TRUE(InMenuMode());
    const host::Handle dropped = OpenMenu(bar);
    ASSERT_NE(dropped, host::NO_WINDOW);
    EXPECT_EQ(Highlight(dropped), items[0]->menuItemId);
    Key(host::SC_DOWN);
    EXPECT_EQ(Highlight(dropped), items[2]->menuItemId) << "the separator is skipped";
    Key(host::SC_UP);
    EXPECT_EQ(Highlight(dropped), items[0]->menuItemId);
    Key(host::SC_ENTER);
    EXPECT_EQ(PostedTypes(), (std::vector<EVENT_TYPE>{OPEN}));
    EXPECT_FALSE(InMenuMode());

    // Escape twice: the pop-up closes, then the bar leaves menu mode; nothing is chosen.
    AltKey(host::SC_F, 'f');
    Key(host::SC_ESCAPE);
    Key(host::SC_ESCAPE);
    EXPECT_FALSE(InMenuMode());
    // An item without a submenu is chosen by its hot key straight from the window.
    AltKey(host::SC_H, 'h');
    EXPECT_EQ(PostedTypes(), (std::vector<EVENT_TYPE>{OPEN, HELP}));
}

TEST_F(MenuBarTest, ADisabledItemIsSkippedAndIgnoresItsHotKey) {
    AltKey(host::SC_F, 'f');
    const host::Handle dropped = OpenMenu(bar);
    Key(host::SC_DOWN);
    Key(host::SC_DOWN);
    EXPECT_EQ(Highlight(dropped), items[4]->menuItemId) << "from Mark past Save to Close";
    Key(host::SC_S, 's');
    Key(host::SC_ESCAPE);
    Key(host::SC_ESCAPE);
    EXPECT_TRUE(posted_.empty());
    EXPECT_EQ(items[3]->state & ST_SELECTED, 0);
}

TEST_F(MenuBarTest, TheCloseItemPostsItsWindowsCloseCommand) {
    EXPECT_EQ(items[4]->objectNumber, NUMID_OPT_CLOSE);
    AltKey(host::SC_F, 'f');
    Key(host::SC_C, 'c');
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0].type, -11);
    EXPECT_EQ(posted_[0].data, window);
}

// A person who closes a menu with Escape and then clicks a field expects the click to put the
// caret there and the typing to land in it, however many menus Escape closed.
TEST_F(MenuBarTest, AClickOnAFieldAfterEscapeFocusesItAndTheTypingLandsThere) {
    ASSERT_NE(field->systemHandle, host::NO_WINDOW);
    for (const int escapes : {1, 2}) {
        SCOPED_TRACE(escapes);
        field->UIW_STRING::SetText("");
        OpenFileWithTheMouse();
        for (int i = 0; i < escapes; ++i)
            Key(host::SC_ESCAPE);
        EXPECT_FALSE(system_.IsVisible(OpenMenu(bar)));
        const host::Rect area = ScreenRect(field->systemHandle);
        Click({area.left + 6, (area.top + area.bottom) / 2});
        EXPECT_FALSE(InMenuMode());
        EXPECT_EQ(system_.QueryFocus(), field->systemHandle);
        Key(host::SC_A, 'a');
        Key(host::SC_B, 'b');
        EXPECT_EQ(system_.QueryText(field->systemHandle), "ab");
    }
    EXPECT_TRUE(posted_.empty());
}

// A program that changes a menu while the person looks at it: the open menu grows by the new
// item, which can be chosen at once, and shrinks when one goes; an item without a cascade
// gains one with its first item and loses it with its last.
TEST_F(MenuBarTest, ItemsAddedOrRemovedWhileShownAppearAndDisappear) {
    OpenFileWithTheMouse();
    const host::Handle dropped = OpenMenu(bar);
    const int height = ScreenRect(dropped).bottom - ScreenRect(dropped).top;
    auto* added = new UIW_POP_UP_ITEM("&New", MI_SEND_MESSAGE, BF_FLAT, OF_NO_FLAGS, nullptr, NEW);
    file->AddObject(added);
    Pump();
    EXPECT_EQ(system_.SendMessage(dropped, host::MM_QUERY_ITEM_COUNT), 6u);
    EXPECT_GT(ScreenRect(dropped).bottom - ScreenRect(dropped).top, height);
    EXPECT_TRUE(InMenuMode()) << "the open menu stays open";
    ClickItem(dropped, added->menuItemId);
    EXPECT_EQ(PostedTypes(), (std::vector<EVENT_TYPE>{NEW}));

    OpenFileWithTheMouse();
    file->SubtractObject(items[0]);
    Pump();
    EXPECT_EQ(system_.SendMessage(dropped, host::MM_QUERY_ITEM_COUNT), 5u);
    EXPECT_EQ(ScreenRect(dropped).bottom - ScreenRect(dropped).top, height);
    host::MenuItem first;
    system_.SendMessage(dropped, host::MM_QUERY_ITEM, 0, reinterpret_cast<host::Param>(&first));
    EXPECT_EQ(first.flags, host::MIF_SEPARATOR) << "Open is gone, the separator leads";
    Key(host::SC_ESCAPE);
    Key(host::SC_ESCAPE);
    delete items[0];

    // Help opens nothing; its first item gives it a menu, its last takes the menu away.
    auto* help = static_cast<UIW_PULL_DOWN_ITEM*>(file->Next());
    auto* about =
        new UIW_POP_UP_ITEM("&About", MI_SEND_MESSAGE, BF_FLAT, OF_NO_FLAGS, nullptr, ABOUT);
    help->AddObject(about);
    Pump();
    AltKey(host::SC_H, 'h');
    const host::Handle helpMenu = OpenMenu(bar);
    ASSERT_NE(helpMenu, host::NO_WINDOW);
    EXPECT_TRUE(system_.IsVisible(helpMenu));
    EXPECT_EQ(Highlight(helpMenu), about->menuItemId);
    Key(host::SC_ENTER);
    EXPECT_EQ(PostedTypes(), (std::vector<EVENT_TYPE>{NEW, ABOUT}));
    help->SubtractObject(about);
    delete about;
    Pump();
    AltKey(host::SC_H, 'h');
    EXPECT_EQ(PostedTypes(), (std::vector<EVENT_TYPE>{NEW, ABOUT, HELP}));
    EXPECT_FALSE(InMenuMode());

    // The bar itself takes a new item at its end, and its hot key works at once.
    menu->AddObject(new UIW_PULL_DOWN_ITEM("&Window", WF_NO_FLAGS, UIW_BUTTON::Message, ABOUT));
    Pump();
    EXPECT_EQ(system_.SendMessage(bar, host::MM_QUERY_ITEM_COUNT), 3u);
    AltKey(host::SC_W, 'w');
    EXPECT_EQ(PostedTypes(), (std::vector<EVENT_TYPE>{NEW, ABOUT, HELP, ABOUT}));
}

// ---- pop-up menus through the window manager

class PopUpTest : public MenuScreenTest {
protected:
    PopUpTest() {
        static const UI_ITEM rows[] = {
            {OPEN, nullptr, "&Open", MI_SEND_MESSAGE},
            {0, nullptr, "", 0},
            {SAVE, nullptr, "&Save", MI_SEND_MESSAGE},
            {0, nullptr, nullptr, 0},
        };
        popup = new UIW_POP_UP_MENU(10, 5, WF_NO_FLAGS, rows);
        popup->advancedFlags |= AF_TEMPORARY | AF_NO_DESTROY;
        main = new UIW_WINDOW(2, 2, 30, 10);
        manager_->AddObject(main);
        manager_->AddObject(popup);
        Pump();
        handle = popup->systemHandle;
    }
    ~PopUpTest() override {
        manager_.reset();
        delete popup;
    }
    UIW_POP_UP_MENU* popup = nullptr;
    UIW_WINDOW* main = nullptr;
    host::Handle handle = host::NO_WINDOW;
};

TEST_F(PopUpTest, ItIsShownByTheMenuOwnerAndClosesWhenAnotherWindowComesToTheFront) {
    ASSERT_NE(handle, host::NO_WINDOW);
    EXPECT_EQ(manager_->First(), popup);
    EXPECT_EQ(system_.QueryParent(system_.QueryOwner(handle)), handle)
        << "the menu hears its own notifications";
    EXPECT_TRUE(system_.IsVisible(handle));
    EXPECT_EQ(system_.SendMessage(handle, host::MM_QUERY_MENU_MODE), 1u);
    auto* other = new UIW_WINDOW(20, 8, 20, 6);
    manager_->AddObject(other);
    Pump();
    EXPECT_LT(manager_->IndexOf(popup), 0);
    EXPECT_FALSE(system_.IsWindow(handle));
    EXPECT_EQ(manager_->First(), other);
    EXPECT_TRUE(posted_.empty());
}

TEST_F(PopUpTest, ChoosingAnItemPostsItsEventAndTakesTheMenuOut) {
    Key(host::SC_DOWN);
    Key(host::SC_DOWN);
    Key(host::SC_ENTER);
    EXPECT_EQ(PostedTypes(), (std::vector<EVENT_TYPE>{SAVE}));
    EXPECT_LT(manager_->IndexOf(popup), 0);
    EXPECT_FALSE(system_.IsWindow(handle));
    EXPECT_EQ(manager_->First(), main);
}

// ---- vesk render

TEST_F(MenuScreenTest, RenderOfAStoredWindowShowsTheMenuBarTexts) {
    if (std::string(VESK_TOOL).empty())
        GTEST_SKIP() << "the vesk tool is not built";
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("vesk_menu_render_" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    const std::string file = (directory / "menus").string();
    std::vector<UI_ITEM> table = VSK_CopyObjectTable();
    {
        VSK_STORAGE storage((file + ".dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(storage.Save(0), 0);
    }
    std::unique_ptr<UIW_WINDOW> stored(MenuWindow());
    ASSERT_EQ(
        stored->StoreRecord((file + "~main").c_str(), nullptr, nullptr, table.data(), nullptr), 0);

    // The same window shown here tells where the tool's bar lies.
    auto* shown =
        new UIW_WINDOW((file + ".dat~main").c_str(), nullptr, nullptr, table.data(), nullptr);
    ASSERT_EQ(shown->state & ST_READ_ERROR, 0) << shown->ReadErrorText();
    manager_->AddObject(shown);
    Pump();
    const auto* loaded = static_cast<UI_WINDOW_OBJECT*>(shown->supportList.First());
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->systemHandle, host::NO_WINDOW);
    const host::Rect area = ScreenRect(loaded->systemHandle);

    const std::string png = (directory / "menus.png").string();
    host::testing::Child::Options options;
    options.mergeErrors = true;
    std::string output;
    ASSERT_EQ(host::testing::RunProgram(
                  {VESK_TOOL, "render", file + ".dat", "main", "-o", png, "--screen", "640x480"},
                  options, 20000, &output),
              0)
        << output;
    host::Framebuffer picture;
    std::string error;
    ASSERT_TRUE(host::ReadPng(png, &picture, &error)) << error;
    std::filesystem::remove_all(directory);

    // Text pixels: the bar's background is its right end; "File" and "Help" are on the left.
    const host::Color background = picture.Pixel(area.right - 2, (area.top + area.bottom) / 2);
    const host::Color text = host::Theme::Get(host::SystemColor::MenuText);
    int textPixels = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.left + 100 && x < area.right; ++x)
            textPixels += picture.Pixel(x, y) == text && !(text == background) ? 1 : 0;
    EXPECT_GT(textPixels, 20);
    EXPECT_EQ(background, host::Theme::Get(host::SystemColor::Menu));
}

} // namespace
