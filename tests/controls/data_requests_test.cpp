// The data side of the controls: style and item rules, class chains, fixed values of the
// decorations, the masks of the formatted string, and the requests of Query that read and
// change texts, flags and values.
#include "controls/controls.hpp"
#include "framework/event_manager.hpp"
#include "tests/framework/framework_test_support.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Fixture for tests that work on controls as plain objects, with no host window or script. The
// test framework builds a new one for each test, so a change to the table in one test cannot reach
// the next.
class ControlData : public ::testing::Test {
protected:
    // Declared before the table because members are built in order and destroyed in reverse, so it
    // is in place before the table is copied and outlives it.
    MetricsScope scope;
    // A copy of this test's own, passed as a writable pointer to both the storing and the loading
    // calls.
    std::vector<UI_ITEM> table = VSK_CopyObjectTable();
};

TEST_F(ControlData, StyleRulesSetTheChainAndDepth) {
    struct Case {
        const char* label;
        std::uint16_t buttonFlags;
        std::int16_t front;
        std::int32_t depth;
    } cases[] = {
        {"push button", BF_NO_FLAGS, ID_BUTTON, 2},
        {"flat button", BF_FLAT, ID_BUTTON, 0},
        {"check box", BF_CHECK_BOX, ID_CHECK_BOX, 0},
        {"radio button", BF_RADIO_BUTTON, ID_RADIO_BUTTON, 0},
    };
    // The style moves only the front of the class chain. A check box has ID_CHECK_BOX in front,
    // yet IsA still finds ID_BUTTON further along and classNumber stays ID_BUTTON. Only the button
    // with no flags is raised, with depth 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UIW_BUTTON button(0, 0, 5, "B", c.buttonFlags);
        EXPECT_EQ(button.classChain[0], c.front);
        EXPECT_TRUE(button.IsA(ID_BUTTON));
        EXPECT_EQ(button.classNumber, ID_BUTTON);
        EXPECT_EQ(button.depth, c.depth);
    }
    // Taking the check-box style away puts the plain button back in front.
    UIW_BUTTON box(0, 0, 5, "B", BF_CHECK_BOX);
    // The word names the bits to take away. BF_FLAT was not set on this box, so clearing it
    // changes nothing, and the depth rises from 0 to 2 because no style is left.
    std::uint16_t style = BF_CHECK_BOX | BF_FLAT;
    // The class number tells Query which flags word is meant, as an object keeps one for each
    // level of its class. The chain and depth are checked only after Q_FLAGS_CHANGED has followed.
    box.Query(Q_CLEAR_FLAGS, &style, ID_BUTTON);
    box.Query(Q_FLAGS_CHANGED, nullptr, 0);
    EXPECT_EQ(box.classChain[0], ID_BUTTON);
    EXPECT_FALSE(box.IsA(ID_CHECK_BOX));
    EXPECT_EQ(box.depth, 2);
}

TEST_F(ControlData, ItemRulesGiveReservedNumbersAndTheSender) {
    struct Case {
        const char* label;
        const char* text;
        std::uint16_t itemFlags;
        std::uint16_t objectFlags;
        std::uint16_t number;
        std::uint16_t storedFlags;
        bool sends;
    } cases[] = {
        {"plain item", "Open", 0, 0, 0, 0, false},
        {"empty text is a separator", "", 0, 0, 0, MI_SEPARATOR, false},
        {"close", "Close", MI_CLOSE, 0, NUMID_OPT_CLOSE, MI_CLOSE | MI_SEND_MESSAGE, true},
        {"restore wins over close", "Restore", MI_RESTORE | MI_CLOSE, 0, NUMID_OPT_RESTORE,
         MI_RESTORE | MI_CLOSE | MI_SEND_MESSAGE, true},
        {"switch-to comes last", "Switch", MI_SWITCH_TO | MI_MOVE, 0, NUMID_OPT_MOVE,
         MI_SWITCH_TO | MI_MOVE | MI_SEND_MESSAGE, true},
        {"a non-selectable item is shown disabled", "Grey", 0, OF_NON_SELECTABLE, 0, MI_DISABLED,
         false},
        {"a check-mark item sends nothing", "Mark", MI_CHECK_MARK, 0, 0, MI_CHECK_MARK, false},
    };
    // An item can carry several command flags but has only one number, so the flags have an order
    // of precedence. MI_RESTORE with MI_CLOSE gives NUMID_OPT_RESTORE and MI_SWITCH_TO with
    // MI_MOVE gives NUMID_OPT_MOVE, while both flags of each pair stay stored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UIW_POP_UP_ITEM item(c.text, c.itemFlags, BF_NO_FLAGS, c.objectFlags);
        EXPECT_EQ(item.objectNumber, c.number);
        std::uint16_t flags = 0;
        // ID_POP_UP_ITEM selects the item flags; the button flags of the same object are a
        // separate word, checked on the next line but one.
        item.Query(Q_GET_FLAGS, &flags, ID_POP_UP_ITEM);
        EXPECT_EQ(flags, c.storedFlags);
        EXPECT_EQ((item.buttonFlags & BF_SEND_MESSAGE) != 0, c.sends);
        // Compared in both directions: a command item must have the sender as its callback, and an
        // item that sends nothing must not.
        EXPECT_EQ(item.callback == &UIW_BUTTON::Message, c.sends);
        EXPECT_EQ(item.classNumber, ID_POP_UP_ITEM);
        EXPECT_EQ(item.depth, 0);
    }
    // The item built without arguments is a separator too, and the user cannot select it.
    UIW_POP_UP_ITEM separator;
    EXPECT_NE(separator.flags & OF_NON_SELECTABLE, 0);
    EXPECT_EQ(separator.itemFlags, MI_SEPARATOR);
}

TEST_F(ControlData, SystemCommandsAddressTheWindowTheyAreIn) {
    struct Case {
        std::uint16_t itemFlags;
        bool inChildWindow;
        std::int32_t command;
    } cases[] = {
        {MI_CLOSE, false, -11},   {MI_CLOSE, true, -511}, {MI_RESTORE | MI_CLOSE, false, -25},
        {MI_MOVE, true, 1513},    {MI_SIZE, false, 1014}, {MI_MAXIMIZE | MI_MINIMIZE, false, -4},
        {MI_CHECK_MARK, true, 7},
    };
    // The same item gives a different command by the window its menu is in: MI_CLOSE is -11 in the
    // outer window and -511 in the child, 500 further from zero. Of MI_MAXIMIZE and MI_MINIMIZE
    // together the minimize command wins, -4, which is also the value of the minimize button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        UIW_WINDOW outer(0, 0, 40, 10);
        // The child is added to the outer window in every case, so the cases differ only in which
        // of the two gets the menu.
        auto* child = new UIW_WINDOW(1, 1, 20, 5, OF_NO_FLAGS, AF_ROOT_BOUNDARY);
        outer.AddObject(child);
        auto* menu = new UIW_POP_UP_MENU(0, 0, WF_NO_FLAGS);
        // The last argument, 7, is the item's own value. The check-mark case has no system command
        // and gets this 7 back unchanged, even inside the child window.
        auto* item = new UIW_POP_UP_ITEM("Item", c.itemFlags, BF_NO_FLAGS, OF_NO_FLAGS, nullptr, 7);
        menu->AddObject(item);
        (c.inChildWindow ? child : &outer)->AddObject(menu);
        EXPECT_EQ(item->SystemCommand(), c.command);
    }
}

TEST_F(ControlData, DecorationsStoreAsClassNumbersTheTitleTextAndTheSystemFlags) {
    UIW_WINDOW window(0, 0, 40, 10);
    window.AddObject(new UIW_BORDER);
    window.AddObject(new UIW_TITLE("T"));
    window.AddObject(new UIW_SYSTEM_BUTTON);
    window.AddObject(new UIW_MINIMIZE_BUTTON);
    window.AddObject(new UIW_MAXIMIZE_BUTTON);
    const std::vector<std::uint8_t> bytes = StoredBytes([&](VSK_STORAGE* s, VSK_STORAGE_OBJECT* o) {
        window.StoreRecord(nullptr, s, o, table.data(), nullptr);
    });
    Bytes children;
    // The expected end of the record: the count of children, then the class number of each in the
    // order of adding. Only two write more than their number, the title its text and the system
    // button its flags, which are SYF_GENERIC when it is built without a table.
    children.U16(5).U16(ID_BORDER).U16(ID_TITLE).Str("T").U16(ID_SYSTEM_BUTTON).U16(SYF_GENERIC);
    children.U16(ID_MINIMIZE_BUTTON).U16(ID_MAXIMIZE_BUTTON).U16(0).Str("");
    // Must come before the comparison: with fewer bytes than expected, the iterator counted back
    // from the end would point before the start of the vector. Only the tail is compared, so the
    // window's own fields ahead of it are left open.
    ASSERT_GE(bytes.size(), children.data.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - static_cast<long>(children.data.size()),
                                        bytes.end()),
              children.data);
    // Each one came back as a support object of the frame that never becomes current.
    for (UI_ELEMENT* e = window.supportList.First(); e; e = e->Next()) {
        auto* object = static_cast<UI_WINDOW_OBJECT*>(e);
        SCOPED_TRACE(object->TypeName());
        EXPECT_NE(object->flags & OF_SUPPORT, 0);
        EXPECT_NE(object->flags & OF_FRAME_AREA, 0);
        EXPECT_NE(object->advancedFlags & AF_NON_CURRENT, 0);
        // The numbers of the decorations lie in the last sixteen of the 16-bit range, 65520 to
        // 65535.
        EXPECT_GE(object->objectNumber, 0xFFF0);
    }
}

TEST_F(ControlData, FixedValuesOfTheDecorations) {
    struct Case {
        std::unique_ptr<UIW_BUTTON> button;
        std::uint16_t number;
        const char* name;
        std::int32_t value;
        std::uint32_t accelerator;
        std::int32_t depth;
    };
    // The cases own their buttons through unique_ptr and cannot be copied, so the loop takes them
    // by reference. The checks after the loop use positions 0 and 3, which ties them to the order
    // of these rows.
    Case cases[] = {
        {std::make_unique<UIW_MAXIMIZE_BUTTON>(), NUMID_MAXIMIZE, "NUMID_MAXIMIZE", -5, 252, 1},
        {std::make_unique<UIW_MINIMIZE_BUTTON>(), NUMID_MINIMIZE, "NUMID_MINIMIZE", -4, 253, 1},
        {std::make_unique<UIW_SYSTEM_BUTTON>(), NUMID_SYSTEM, "NUMID_SYSTEM", 0, 254, 1},
        {std::make_unique<UIW_TITLE>("x"), NUMID_TITLE, "NUMID_TITLE", 0, 0, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.button->objectNumber, c.number);
        EXPECT_STREQ(c.button->objectName, c.name);
        EXPECT_EQ(c.button->value, c.value);
        EXPECT_EQ(c.button->accelerator, c.accelerator);
        EXPECT_EQ(c.button->depth, c.depth);
        EXPECT_EQ(c.button->flags, 0x0225);
        // A flag change keeps the decoration's depth.
        c.button->Query(Q_FLAGS_CHANGED, nullptr, 0);
        // A plain button works its depth out again on this request, as the check box above does
        // when it goes to 2. The decorations must not, or their 1 or 0 would be lost.
        EXPECT_EQ(c.button->depth, c.depth);
    }
    EXPECT_EQ(cases[0].button->buttonFlags, BF_NO_TOGGLE | BF_SEND_MESSAGE);
    EXPECT_EQ(cases[3].button->fontIndex, 0x1002);
}

TEST_F(ControlData, TheTitleKeepsItsTextButNotItsPlaceOrFlags) {
    UIW_TITLE title("Main window");
    // The flags and the region are changed before storing so that the loaded title can show that
    // neither was written.
    title.flags |= OF_READ_ONLY;
    title.storedRegion = {3, 3, 9, 9};
    const std::vector<std::uint8_t> bytes = StoredBytes([&](VSK_STORAGE* s, VSK_STORAGE_OBJECT* o) {
        // The class number goes first, as it does before each child in a window's record, because
        // CreateFromStorage has to learn from it which class to build.
        o->WriteInt16(ID_TITLE);
        title.StoreRecord(nullptr, s, o, table.data(), nullptr);
    });
    StreamOf in(bytes);
    std::unique_ptr<UI_WINDOW_OBJECT> loaded(UI_WINDOW_OBJECT::CreateFromStorage(
        nullptr, &in.storage, &in.stream, table.data(), nullptr));
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(static_cast<const char*>(loaded->Query(Q_GET_TEXT, nullptr, 0)), "Main window");
    // The loaded title has the flags its constructor gives, the same word the test of the fixed
    // values expects, and its region starts at zero instead of the 9 set above.
    EXPECT_EQ(loaded->flags, 0x0225);
    EXPECT_EQ(loaded->storedRegion.right, 0);
}

TEST_F(ControlData, MasksExpandAndCompressAsTheEditRulesSay) {
    // The mask and the literal match position by position, 14 characters each. An L position
    // belongs to the literal and an N position takes a digit, so the ten N positions are the
    // length of a full compressed text.
    const std::string mask = "LNNNLLNNNLNNNN";
    const std::string literal = "(___) ___-____";
    struct Case {
        const char* input;
        const char* compressed;
        const char* shown;
    } cases[] = {
        {"__________", "__________", "(___) ___-____"},
        {"5551234567", "5551234567", "(555) 123-4567"},
        {"(555) ___-____", "555_______", "(555) ___-____"},
        {"55a5", "555", "(555) ___-____"},
    };
    // In "55a5" the letter does not fit an N position and is skipped, which leaves "555";
    // expanding then fills the seven missing digits with the underscores of the literal. In "(555)
    // ___-____" the punctuation falls away and the underscores stay as open places.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const std::string compressed = FormatCompress(c.input, mask, literal);
        EXPECT_EQ(compressed, c.compressed);
        EXPECT_EQ(FormatExpand(compressed, mask, literal), c.shown);
    }
    // Capital mask letters make capitals; small ones keep the character; 'A' takes Latin-1.
    EXPECT_EQ(FormatCompress("ab\xE9", "Aaa", "   "), "Ab\xE9");
    EXPECT_EQ(FormatCompress("a1", "NN", "__"), "1");
    EXPECT_FALSE(FormatFits('l', 'x'));

    UIW_FORMATTED_STRING phone(0, 0, 14, "", mask.c_str(), "(___) ");
    // The literal given has 6 characters and the mask 14, so 8 blanks are added. That is why the
    // text below reads "(555) 123 4567": the place of the dash holds a blank.
    EXPECT_EQ(std::string(phone.literalMask), std::string("(___) ") + std::string(8, ' '));
    phone.Query(Q_SET_TEXT, const_cast<char*>("5551234567"), 0);
    EXPECT_STREQ(phone.compressedText, "5551234567");
    EXPECT_STREQ(static_cast<const char*>(phone.Query(Q_GET_TEXT, nullptr, 0)), "(555) 123 4567");
}

TEST_F(ControlData, TextRequestsAndUnansweredFields) {
    UIW_BUTTON button(0, 0, 5, "E&xit");
    EXPECT_EQ(button.accelerator, static_cast<std::uint32_t>('x'));
    // The cast is needed because Query takes its data as a non-const pointer; the literal itself
    // may only be read. The field turns the "&" mark into "~" and keeps the accelerator in lower
    // case, so "&Go" answers to 'g'.
    button.Query(Q_SET_TEXT, const_cast<char*>("&Go"), 0);
    EXPECT_STREQ(button.text, "~Go");
    EXPECT_EQ(button.accelerator, static_cast<std::uint32_t>('g'));
    // The third argument is 0, so the request is not told the size of the buffer. The caller has
    // to provide the room: "~Go" takes 4 of these 16 bytes with its terminator.
    char copy[16] = {};
    button.Query(Q_COPY_TEXT, copy, 0);
    EXPECT_STREQ(copy, "~Go");
    std::int32_t value = 42;
    button.Query(Q_SET_VALUE, &value, 0);
    EXPECT_EQ(*static_cast<std::int32_t*>(button.Query(Q_GET_VALUE, nullptr, 0)), 42);

    // While the field is unanswered its text stays empty, both for the text given at the start and
    // for one set later by request.
    UIW_STRING unanswered(0, 0, 10, "kept", 10, STRING_NO_FLAGS,
                          OF_FRAMED | OF_UNANSWERED_AT_START);
    EXPECT_STREQ(unanswered.text, "");
    unanswered.Query(Q_SET_TEXT, const_cast<char*>("typed"), 0);
    EXPECT_STREQ(unanswered.text, "");

    UIW_STRING blanks(0, 0, 10, "", 10, STRING_BLANKS_TO_UNDERSCORES);
    blanks.Query(Q_SET_TEXT, const_cast<char*>("a b c"), 0);
    EXPECT_STREQ(blanks.text, "a_b_c");
    std::uint16_t stringFlags = 0;
    blanks.Query(Q_GET_FLAGS, &stringFlags, ID_STRING);
    EXPECT_EQ(stringFlags, STRING_BLANKS_TO_UNDERSCORES);

    // With OF_STATIC_TEXT the field uses the caller's buffer itself, so the check compares
    // addresses, not letters. The buffer must outlive the field, and being declared first it is
    // destroyed last.
    char caller[] = "mine";
    UIW_STRING borrowed(0, 0, 10, caller, 4, STRING_NO_FLAGS, OF_STATIC_TEXT);
    EXPECT_EQ(borrowed.text, caller);
}

TEST_F(ControlData, RequestsReachTheMenusOfItemsAndTheSystemButton) {
    static const UI_ITEM items[] = {{0, nullptr, "&Close", MI_CLOSE},
                                    {ID_END, nullptr, nullptr, 0}};
    UIW_SYSTEM_BUTTON system(items);
    auto* menu = static_cast<UIW_POP_UP_MENU*>(system.Query(Q_GET_SUBMENU, nullptr, 0));
    ASSERT_EQ(menu, &system.menu);
    EXPECT_EQ(menu->parentObject, &system);
    auto* first = static_cast<UI_WINDOW_OBJECT*>(system.Query(Q_FIRST, nullptr, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->TypeName(), "UIW_POP_UP_ITEM");
    EXPECT_TRUE(first->IsA(ID_MENU_ITEM));
    // The table gives this item no number. It got NUMID_OPT_CLOSE from its MI_CLOSE flag, and the
    // search started at the button reaches down into its menu to find it.
    std::uint16_t number = NUMID_OPT_CLOSE;
    EXPECT_EQ(system.Query(Q_FIND_NUMBER, &number, 0), first);
    std::uint16_t systemFlags = 0;
    system.Query(Q_GET_FLAGS, &systemFlags, ID_SYSTEM_BUTTON);
    // A system button built from a table of items has no generic flag, unlike the one built
    // without arguments that is stored as SYF_GENERIC.
    EXPECT_EQ(systemFlags, SYF_NO_FLAGS);
    EXPECT_TRUE(menu->IsA(ID_MENU));
    EXPECT_NE(menu->windowFlags & WF_MENU, 0);

    UIW_PULL_DOWN_ITEM file("&File");
    auto* cut = new UIW_POP_UP_ITEM("Cu&t");
    file.AddObject(cut);
    EXPECT_EQ(file.Query(Q_FIRST, nullptr, 0), cut);
    // Adding to a pull-down item puts the object into its submenu, so the way up from the entry is
    // entry, submenu, item. Code that walks up to the enclosing window passes through both.
    EXPECT_EQ(cut->parentObject, &file.submenu);
    EXPECT_EQ(file.submenu.parentObject, &file);
    EXPECT_EQ(file.Query(Q_FIND_NAME, const_cast<char*>("nothing"), 0), nullptr);

    UIW_PULL_DOWN_MENU bar(3);
    ASSERT_NE(bar.First(), nullptr);
    // The 3 given to the bar becomes a first item of three blanks that cannot be selected and only
    // takes up space.
    EXPECT_STREQ(static_cast<const char*>(bar.First()->Query(Q_GET_TEXT, nullptr, 0)), "   ");
    EXPECT_NE(bar.First()->flags & OF_NON_SELECTABLE, 0);
    EXPECT_EQ(bar.accelerator, 255u);
}

TEST_F(ControlData, TheSenderIgnoresWhatItMustNotSend) {
    UIW_BUTTON button(0, 0, 5, "Go", BF_SEND_MESSAGE, 0, nullptr, 1013);
    ASSERT_EQ(button.callback, &UIW_BUTTON::Message);
    UI_EVENT event(EV_SELECT);
    // These codes are turned away with -2, while help and any selection in edit mode return 0. A
    // caller can tell both from a selection that was handled, which returns EV_SELECT as the next
    // test shows.
    for (EVENT_TYPE code : {-412, -411, -406, -403})
        EXPECT_EQ(UIW_BUTTON::Message(&button, event, code), -2) << code;
    EXPECT_EQ(UIW_BUTTON::Message(&button, event, EV_HELP), 0);
    button.state |= ST_EDIT_MODE;
    EXPECT_EQ(UIW_BUTTON::Message(&button, event, EV_SELECT), 0);
}

TEST_F(ControlData, TheSenderPostsWindowCommandsForTheEnclosingWindow) {
    // The library's queue for this test only, whatever the checks below do.
    struct QUEUE_SCOPE {
        UI_EVENT_MANAGER queue{nullptr, 10};
        UI_EVENT_MANAGER* saved = UI_WINDOW_OBJECT::eventQueue;
        QUEUE_SCOPE() { UI_WINDOW_OBJECT::eventQueue = &queue; }
        // The destructor body runs before the members are destroyed, so the library stops pointing
        // at this queue before it is gone. It also runs when a failed ASSERT leaves the test
        // early.
        ~QUEUE_SCOPE() { UI_WINDOW_OBJECT::eventQueue = saved; }
    } scopeOfQueue;
    UI_EVENT_MANAGER& queue = scopeOfQueue.queue;
    UIW_WINDOW window(0, 0, 40, 10);
    auto* bar = new UIW_PULL_DOWN_MENU(0);
    auto* file = new UIW_PULL_DOWN_ITEM("&File");
    auto* close = new UIW_POP_UP_ITEM("&Close", MI_CLOSE);
    // Set by hand to the command that a close item has in an outer window.
    close->value = -11;
    file->AddObject(close);
    bar->AddObject(file);
    window.AddObject(bar);
    auto* twice =
        new UIW_BUTTON(0, 0, 5, "Twice", BF_SEND_MESSAGE | BF_DOUBLE_CLICK, 0, nullptr, 4242);
    window.AddObject(twice);

    UI_EVENT chosen(EV_SELECT);
    EXPECT_EQ(UIW_BUTTON::Message(close, chosen, EV_SELECT), EV_SELECT);
    // A double-click button sends only what its event map calls a selection.
    UI_EVENT unmapped(EV_SYSTEM);
    // The return value is EV_SELECT even though nothing is posted for this event, so only the
    // contents of the queue can tell the two calls apart.
    EXPECT_EQ(UIW_BUTTON::Message(twice, unmapped, EV_SELECT), EV_SELECT);
    EXPECT_EQ(UIW_BUTTON::Message(twice, chosen, EV_SELECT), EV_SELECT);

    UI_EVENT posted;
    // Q_NO_BLOCK makes Get return a nonzero code on an empty queue instead of waiting, which the
    // last check relies on.
    ASSERT_EQ(queue.Get(posted, Q_NO_BLOCK | Q_NO_POLL), 0);
    EXPECT_EQ(posted.type, -11);
    // A window command carries the enclosing window, found from the item up through the submenu
    // and the bar. An ordinary button sends its value, 4242, and itself.
    EXPECT_EQ(posted.data, &window);
    ASSERT_EQ(queue.Get(posted, Q_NO_BLOCK | Q_NO_POLL), 0);
    EXPECT_EQ(posted.type, 4242);
    EXPECT_EQ(posted.data, twice);
    // Three calls but only two events: the double-click button posted nothing for the unmapped
    // one.
    EXPECT_NE(queue.Get(posted, Q_NO_BLOCK | Q_NO_POLL), 0);
}

TEST_F(ControlData, TheObjectTableCreatesEveryClassItNames) {
    for (const UI_ITEM* row = VSK_LibraryObjectTable(); row->value != ID_END; ++row) {
        SCOPED_TRACE(row->text);
        ASSERT_NE(row->data, nullptr);
        ASSERT_NE(row->text, nullptr);
        // Looking a number up must lead back to the very same row, so two rows with one number
        // cannot both pass.
        EXPECT_EQ(FindItemByValue(VSK_LibraryObjectTable(), row->value), row);
    }
    // The loop above checks only rows that exist and would pass on a table with a class left out.
    // This list catches a missing row.
    for (std::int16_t number : {ID_BORDER,
                                ID_BUTTON,
                                ID_FORMATTED_STRING,
                                ID_ICON,
                                ID_MAXIMIZE_BUTTON,
                                ID_MINIMIZE_BUTTON,
                                ID_STRING,
                                ID_TEXT,
                                ID_TITLE,
                                ID_POP_UP_ITEM,
                                ID_POP_UP_MENU,
                                ID_PULL_DOWN_ITEM,
                                ID_PULL_DOWN_MENU,
                                ID_SYSTEM_BUTTON,
                                ID_WINDOW,
                                ID_WINDOW_OBJECT,
                                ID_GEOMETRY_MANAGER,
                                ID_ATTACHMENT,
                                ID_DIMENSION_CONSTRAINT,
                                ID_RELATIVE_CONSTRAINT})
        EXPECT_NE(FindItemByValue(VSK_LibraryObjectTable(), number), nullptr) << number;
}

} // namespace
