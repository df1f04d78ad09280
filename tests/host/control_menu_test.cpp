// Menus driven as a person would: the bar entered with F10, Alt and Alt with a hot key, a
// cascading submenu walked with the arrows and chosen with Enter, menus opened and chosen with
// the mouse, disabled items, help, items inserted while a menu is shown, and a pop-up menu.
#include "host/controls/menu.hpp"
#include "tests/host/control_entry_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace host::testing {
namespace {

using Heard = std::pair<std::uint16_t, std::uint16_t>; // notification code, item id

// The owner passes the keys nobody used to its bar, and notes each notification's item.
Handle forwardTo = NO_WINDOW;
std::vector<Heard>* heard = nullptr;

Param Owner(WindowSystem& system, const Message& message) {
    if (message.message == MSG_KEY && forwardTo != NO_WINDOW) {
        WindowTest::Procedure(system, message);
        return system.SendMessage(forwardTo, MSG_KEY, message.param1, message.param2);
    }
    if (message.message == MSG_CONTROL && heard != nullptr) {
        const auto menu = static_cast<Handle>(message.param2);
        heard->push_back({ParamHigh(message.param1), static_cast<std::uint16_t>(system.SendMessage(
                                                         menu, MM_QUERY_NOTIFY_ITEM))});
    }
    return WindowTest::Procedure(system, message);
}

class MenuTest : public ControlTest {
protected:
    MenuTest() {
        EXPECT_TRUE(RegisterMenuClasses(system_));
        bar = MakeControl(MENU_BAR_CLASS, 0, 180, 320, 20, 0); // screen rows 0..19
        file = MakePopup();
        recent = MakePopup();
        edit = MakePopup();
        Add(bar, 1, "~File", 0, file);
        Add(bar, 2, "~Edit", 0, edit);
        Add(bar, 3, "~Help");
        Add(file, 101, "~New\tCtrl+N");
        Add(file, 102, "~Open");
        Add(file, 0, "", MIF_SEPARATOR);
        Add(file, 103, "~Recent", 0, recent);
        Add(file, 104, "E~xit", MIF_DISABLED);
        Add(recent, 301, "~One");
        Add(recent, 302, "~Two", MIF_CHECKED);
        Add(edit, 201, "~Cut");
        Add(edit, 202, "C~opy");
        forwardTo = bar;
        heard = &notes;
        system_.SubclassWindow(owner, Owner);
        system_.SetFocus(owner);
        Pump();
    }
    ~MenuTest() override {
        forwardTo = NO_WINDOW;
        heard = nullptr;
    }

    Handle MakePopup(Handle popupOwner = NO_WINDOW) {
        WindowDefinition definition;
        definition.className = MENU_CLASS;
        definition.owner = popupOwner;
        return system_.CreateWindow(definition);
    }
    void Add(Handle menu, std::uint16_t id, const char* text, std::uint32_t flags = 0,
             Handle submenu = NO_WINDOW) {
        MenuItem item{id, text, flags, submenu};
        EXPECT_NE(
            system_.SendMessage(menu, MM_INSERT_ITEM, MENU_NONE, reinterpret_cast<Param>(&item)),
            MENU_NONE);
    }
    // The item highlighted in the deepest open menu.
    Param Highlight() {
        const auto open = static_cast<Handle>(system_.SendMessage(bar, MM_QUERY_OPEN_MENU));
        return system_.SendMessage(open != NO_WINDOW ? open : bar, MM_QUERY_HIGHLIGHT);
    }
    bool InMenuMode() { return system_.SendMessage(bar, MM_QUERY_MENU_MODE) != 0; }
    std::vector<std::uint16_t> Chosen() const {
        std::vector<std::uint16_t> ids;
        for (const Heard& h : notes) {
            if (h.first == MN_ITEM_CHOSEN) {
                ids.push_back(h.second);
            }
        }
        return ids;
    }
    // Moves the pointer down the middle of a shown menu until the item is highlighted, as a
    // person looks for it, and clicks there.
    void ClickItem(Handle menu, std::uint16_t id) {
        const Rect area = ScreenRect(menu);
        const std::string x = std::to_string((area.left + area.right) / 2);
        for (int y = area.top + 1; y < area.bottom - 1; ++y) {
            Play("move " + x + " " + std::to_string(y) + "\n");
            if (system_.SendMessage(menu, MM_QUERY_HIGHLIGHT) == id) {
                Play("click " + x + " " + std::to_string(y) + "\n");
                return;
            }
        }
        ADD_FAILURE() << "item " << id << " not found under the pointer";
    }

    Handle bar = NO_WINDOW, file = NO_WINDOW, recent = NO_WINDOW, edit = NO_WINDOW;
    std::vector<Heard> notes;
};

// The bar's items can be found by point without using the menu: each item's area holds its own
// index and no other, the areas run along the bar without gaps, nothing is opened by asking,
// and a click where the hit-test says "Edit" opens the Edit menu.
TEST_F(MenuTest, ItemsAreFoundByPointWithoutOpeningAnything) {
    const Size size = system_.QuerySize(bar);
    int nextLeft = 0;
    for (Param index = 0; index < 3; ++index) {
        WindowRect area;
        ASSERT_EQ(
            system_.SendMessage(bar, MM_QUERY_ITEM_RECT, index, reinterpret_cast<Param>(&area)),
            1u);
        EXPECT_EQ(area.left, nextLeft);
        EXPECT_EQ(area.bottom, 0);
        EXPECT_EQ(area.top, size.height);
        nextLeft = area.right;
        for (const Point p : {Point{area.left, 0}, Point{(area.left + area.right) / 2, 10},
                              Point{area.right - 1, size.height - 1}})
            EXPECT_EQ(system_.SendMessage(bar, MM_QUERY_ITEM_AT, PackPoint(p)), index)
                << index << " at " << p.x;
    }
    EXPECT_EQ(system_.SendMessage(bar, MM_QUERY_ITEM_AT, PackPoint({nextLeft, 10})), MENU_NONE);
    EXPECT_EQ(system_.SendMessage(bar, MM_QUERY_ITEM_AT, PackPoint({5, size.height})), MENU_NONE);
    WindowRect unused;
    EXPECT_EQ(system_.SendMessage(bar, MM_QUERY_ITEM_RECT, 3, reinterpret_cast<Param>(&unused)),
              0u);
    EXPECT_EQ(system_.SendMessage(bar, MM_QUERY_ITEM_RECT, 0, 0), 0u);
    EXPECT_EQ(system_.SendMessage(bar, MM_QUERY_MENU_MODE), 0u);

    WindowRect second;
    system_.SendMessage(bar, MM_QUERY_ITEM_RECT, 1, reinterpret_cast<Param>(&second));
    const Rect screen = ScreenRect(bar);
    Play("click " + std::to_string(screen.left + (second.left + second.right) / 2) + " " +
         std::to_string(screen.top + 10) + "\n");
    EXPECT_EQ(static_cast<Handle>(system_.SendMessage(bar, MM_QUERY_OPEN_MENU)), edit);
}

TEST_F(MenuTest, ChoosingACascadingItemWithTheKeyboard) {
    Play("key F10\n");
    EXPECT_TRUE(InMenuMode());
    EXPECT_EQ(Highlight(), 1u);
    Play("key Down\nkey Down\nkey Down\n"); // New, Open, then Recent past the separator
    EXPECT_EQ(Highlight(), 103u);
    Play("key Right\nkey Down\n");
    EXPECT_EQ(system_.SendMessage(bar, MM_QUERY_OPEN_MENU), recent);
    EXPECT_TRUE(system_.IsVisible(recent));
    EXPECT_EQ(Highlight(), 302u);
    Play("key Enter\n");
    EXPECT_EQ(Chosen(), (std::vector<std::uint16_t>{302}));
    EXPECT_FALSE(InMenuMode());
    EXPECT_FALSE(system_.IsVisible(file));
    EXPECT_FALSE(system_.IsVisible(recent));
    EXPECT_EQ(system_.QueryFocus(), owner);
    // Both pop-ups were told opened (with the item that opened them) and closed.
    const std::vector<Heard> expected = {{MN_OPENED, 1}, {MN_OPENED, 103}};
    std::vector<Heard> opened;
    int closed = 0;
    for (const Heard& h : notes) {
        if (h.first == MN_OPENED) {
            opened.push_back(h);
        }
        closed += h.first == MN_CLOSED ? 1 : 0;
    }
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(closed, 2);
}

TEST_F(MenuTest, ArrowsMoveAlongTheBarAndEscapeGoesBackOneMenu) {
    Play("key F alt\n"); // Alt with the hot key opens File at once
    EXPECT_EQ(system_.SendMessage(bar, MM_QUERY_OPEN_MENU), file);
    Play("key Right\n"); // from a pop-up of the bar to the next bar item's pop-up
    EXPECT_EQ(system_.SendMessage(bar, MM_QUERY_OPEN_MENU), edit);
    EXPECT_FALSE(system_.IsVisible(file));
    Play("key Escape\n");
    EXPECT_TRUE(InMenuMode());
    EXPECT_EQ(system_.SendMessage(bar, MM_QUERY_OPEN_MENU), Param{NO_WINDOW});
    EXPECT_EQ(Highlight(), 2u);
    Play("key Escape\n");
    EXPECT_FALSE(InMenuMode());
    // Alt pressed and released alone enters the bar, and again leaves it.
    Play("key Alt\n");
    EXPECT_TRUE(InMenuMode());
    Play("key Alt\n");
    EXPECT_FALSE(InMenuMode());
    EXPECT_TRUE(Chosen().empty());
}

TEST_F(MenuTest, ChoosingWithTheMouseAndAClickOutsideCloses) {
    Play("click 10 10\n");
    EXPECT_TRUE(system_.IsVisible(file));
    ClickItem(file, 102);
    EXPECT_EQ(Chosen(), (std::vector<std::uint16_t>{102}));
    EXPECT_FALSE(InMenuMode());

    Play("click 10 10\nclick 300 150\n");
    EXPECT_FALSE(InMenuMode());
    EXPECT_FALSE(system_.IsVisible(file));
    EXPECT_EQ(Chosen().size(), 1u);
}

TEST_F(MenuTest, ACascadeOpensUnderThePointerAndItsItemIsClicked) {
    Play("click 10 10\n");
    ClickItem(file, 103); // resting on Recent opens its submenu; the click chooses nothing
    EXPECT_TRUE(system_.IsVisible(recent));
    EXPECT_TRUE(Chosen().empty());
    // The cascade opens beside its item, not over the menu it came from.
    EXPECT_GE(ScreenRect(recent).left, ScreenRect(file).right - 4);
    ClickItem(recent, 301);
    EXPECT_EQ(Chosen(), (std::vector<std::uint16_t>{301}));
    EXPECT_FALSE(system_.IsVisible(recent));
    EXPECT_FALSE(system_.IsVisible(file));
}

TEST_F(MenuTest, DisabledItemsAreSkippedAndF1AsksForHelp) {
    Play("key F10\nkey Down\nkey Up\n"); // up from the first item wraps, past Exit
    EXPECT_EQ(Highlight(), 103u);
    Play("key F1\n");
    EXPECT_EQ(notes.back(), (Heard{MN_HELP, 103}));
    Play("key x\n"); // a disabled item's hot key does nothing
    EXPECT_TRUE(InMenuMode());
    EXPECT_TRUE(Chosen().empty());
    // Enabled while the menu is shown, it can be chosen.
    system_.SendMessage(bar, MM_SET_ITEM_FLAGS, PackParam(104, MIF_DISABLED), 0);
    Play("key x\n");
    EXPECT_EQ(Chosen(), (std::vector<std::uint16_t>{104}));
}

TEST_F(MenuTest, ItemsChangeWhileTheMenuIsShown) {
    Play("key F10\nkey Down\nkey Down\n");
    EXPECT_EQ(Highlight(), 102u);
    const int before = system_.QuerySize(file).height;
    MenuItem undo{100, "~Undo", 0, NO_WINDOW};
    system_.SendMessage(file, MM_INSERT_ITEM, 0, reinterpret_cast<Param>(&undo));
    EXPECT_GT(system_.QuerySize(file).height, before);
    EXPECT_EQ(Highlight(), 102u); // still the same item
    EXPECT_EQ(system_.SendMessage(bar, MM_DELETE_ITEM, 102), 1u);
    EXPECT_EQ(Highlight(), MENU_NONE);
    Play("key Down\n");
    EXPECT_EQ(Highlight(), 100u);

    // Flags and texts are found through the submenus.
    system_.SendMessage(bar, MM_SET_ITEM_FLAGS, PackParam(301, MIF_CHECKED), MIF_CHECKED);
    system_.SendMessage(bar, MM_SET_ITEM_FLAGS, PackParam(302, MIF_CHECKED), 0);
    EXPECT_EQ(system_.SendMessage(bar, MM_QUERY_ITEM_FLAGS, 301), Param{MIF_CHECKED});
    EXPECT_EQ(system_.SendMessage(bar, MM_QUERY_ITEM_FLAGS, 302), 0u);
    EXPECT_EQ(system_.SendMessage(bar, MM_QUERY_ITEM_FLAGS, 999), MENU_NONE);
    // A menu cannot be its own submenu.
    MenuItem loop{5, "Loop", 0, file};
    EXPECT_EQ(system_.SendMessage(file, MM_INSERT_ITEM, 0, reinterpret_cast<Param>(&loop)),
              MENU_NONE);
}

TEST_F(MenuTest, APopUpMenuTellsItsOwner) {
    const Handle context = MakePopup(owner);
    Add(context, 401, "~Properties");
    Add(context, 402, "~Delete");
    system_.SendMessage(context, MM_POPUP, PackPoint({100, 150}));
    EXPECT_TRUE(system_.IsVisible(context));
    const Rect area = ScreenRect(context);
    EXPECT_EQ(area.left, 100);
    EXPECT_EQ(area.top, SCREEN_HEIGHT - 150);
    EXPECT_EQ(system_.QueryFocus(), context);
    Play("key Down\nkey Down\nkey Enter\n");
    EXPECT_EQ(Chosen(), (std::vector<std::uint16_t>{402}));
    EXPECT_FALSE(system_.IsVisible(context));
    EXPECT_EQ(system_.QueryFocus(), owner);
}

} // namespace
} // namespace host::testing
