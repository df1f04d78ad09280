// The stored records of the prompt, group and scroll bar, byte for byte from the record tables
// (common record, window record, then each class's fields), over the flags that change what
// is stored; plus their data requests and the slider arithmetic on hostile ranges.
#include "tests/controls/record_checks.hpp"

#include <cstring>

namespace {

// The ampersand in the caption comes back as a tilde, so "&Options" is stored as "~Options". The
// two children are written in the order they are added here, after a count of 2 and ahead of the
// group's own flags and caption.
UI_WINDOW_OBJECT* GroupWithChildren() {
    auto* group = new UIW_GROUP(1, 2, 20, 5, "&Options", WF_AUTO_SELECT);
    group->AddObject(new UIW_PROMPT(1, 1, "Size:"));
    group->AddObject(new UIW_STRING(8, 1, 10, "Big", 20));
    return group;
}

// The ID_END row closes the table, so lists built from it store a count of 2. The texts are
// deliberately out of alphabetical order, otherwise the sorted and the unsorted list would give
// the same bytes. The last column reaches the item's record as its string flags.
const UI_ITEM fruit[] = {{1, nullptr, "Banana", 0},
                         {2, nullptr, "Apple", STRING_FORCE_CAPITAL},
                         {ID_END, nullptr, nullptr, 0}};

// A list item as an item table builds it: as wide as the list, as long as its text.
Bytes TableItem(int width, const std::string& text, std::uint16_t stringFlags = 0) {
    // The class number leads because this is a child inside a list's record. Columns are
    // inclusive, so a list 12 wide gives an item running from 0 to 11. The length is the text's
    // own: "Banana" stores 6 and then its characters. The text stays "Apple" even with
    // STRING_FORCE_CAPITAL, which is kept as a flag.
    return Bytes()
        .U16(ID_STRING)
        .Append(CommonRecord(0, OF_SELECT_ALL_ON_ENTRY | OF_FRAMED, 0, 0, 0,
                             static_cast<std::int16_t>(width - 1), 0))
        .U16(stringFlags)
        .U16(static_cast<std::uint16_t>(text.size()))
        .Str(text);
}

// Each case pairs a builder with the bytes its object must store. Constructors take left, top,
// width and height, while the common record holds left, top, right and bottom, both ends included:
// the group at 1, 2 sized 20 by 5 gives right 1 + 20 - 1 = 20 and bottom 2 + 5 - 1 = 6. A prompt
// without a width stores 0 as its right edge. The builders run only when called, so no object
// exists until a case is checked.
std::vector<STORED_CASE> ListCases() {
    return {
        {"prompt sized to its text loses centring",
         [] { return new UIW_PROMPT(2, 3, "&Name:", OF_CENTERED | OF_RIGHT_ALIGNED); },
         CommonRecord(0, OF_NON_SELECTABLE, 0, 2, 3, 0, 3).Str("~Name:")},
        {"prompt with a width keeps centring",
         [] { return new UIW_PROMPT(1, 1, 10, "Label", OF_CENTERED); },
         CommonRecord(0, OF_CENTERED | OF_NON_SELECTABLE, 0, 1, 1, 10, 1).Str("Label")},
        {"prompt with the caller's text",
         [] { return new UIW_PROMPT(0, 0, 5, "Fixed", OF_STATIC_TEXT); },
         CommonRecord(0, OF_STATIC_TEXT | OF_NON_SELECTABLE, 0, 0, 0, 4, 0).Str("Fixed")},
        {"empty group", [] { return new UIW_GROUP(0, 0, 7, 1, "Box"); },
         CommonRecord(0, 0, 0, 0, 0, 6, 0).U16(0).U16(0).Str("").Str("Box")},
        {"group with children and window flags", GroupWithChildren,
         CommonRecord(0, 0, 0, 1, 2, 20, 6)
             .U16(2)
             .U16(ID_PROMPT)
             .Append(CommonRecord(0, OF_NON_SELECTABLE, 0, 1, 1, 0, 1).Str("Size:"))
             .U16(ID_STRING)
             .Append(CommonRecord(0, OF_FRAMED, 0, 8, 1, 17, 1).U16(0).U16(20).Str("Big"))
             .U16(WF_AUTO_SELECT)
             .Str("")
             .Str("~Options")},
        {"empty vertical list", [] { return new UIW_VT_LIST(0, 0, 20, 6); },
         CommonRecord(0, OF_FRAMED, 0, 0, 0, 19, 5).U16(0).U16(0).Str("")},
        {"vertical list from an item table, in table order",
         [] { return new UIW_VT_LIST(1, 1, 12, 4, nullptr, 1, fruit); },
         CommonRecord(0, OF_FRAMED, 0, 1, 1, 12, 4)
             .U16(2)
             .Append(TableItem(12, "Banana"))
             .Append(TableItem(12, "Apple", STRING_FORCE_CAPITAL))
             .U16(WF_NO_WRAP)
             .Str("")},
        {"vertical list sorted by its compare function",
         [] { return new UIW_VT_LIST(0, 0, 10, 4, UIW_WINDOW::CompareTexts, 0, fruit); },
         CommonRecord(0, OF_FRAMED, 0, 0, 0, 9, 3)
             .U16(2)
             .Append(TableItem(10, "Apple", STRING_FORCE_CAPITAL))
             .Append(TableItem(10, "Banana"))
             .U16(WF_NO_WRAP)
             .Str("")},
        {"horizontal list stores its item size",
         [] { return new UIW_HZ_LIST(1, 1, 30, 4, 8, 2, nullptr, WF_MULTIPLE_SELECT); },
         CommonRecord(0, OF_FRAMED, 0, 1, 1, 30, 4)
             .U16(0)
             .U16(WF_MULTIPLE_SELECT)
             .Str("")
             .U16(8)
             .U16(2)},
        {"horizontal list from an item table is as wide as its longest text and one",
         [] { return new UIW_HZ_LIST(0, 0, 30, 3, nullptr, 0, fruit); },
         CommonRecord(0, OF_FRAMED, 0, 0, 0, 29, 2)
             .U16(2)
             .Append(TableItem(30, "Banana"))
             .Append(TableItem(30, "Apple", STRING_FORCE_CAPITAL))
             .U16(WF_NO_WRAP)
             .Str("")
             .U16(7)
             .U16(1)},
        {"combo box stores its list's window record", [] { return new UIW_COMBO_BOX(2, 3, 15, 4); },
         CommonRecord(0, 0, 0, 2, 3, 16, 3)
             .Append(CommonRecord(0, OF_FRAMED, COMBO_LIST_ADVANCED_FLAGS, 0, 0, 14, 3))
             .U16(0)
             .U16(WF_AUTO_SELECT)
             .Str("")},
        {"combo box from an item table",
         [] { return new UIW_COMBO_BOX(0, 0, 10, 3, nullptr, 0, fruit); },
         CommonRecord(0, 0, 0, 0, 0, 9, 0)
             .Append(CommonRecord(0, OF_FRAMED, COMBO_LIST_ADVANCED_FLAGS, 0, 0, 9, 2))
             .U16(2)
             .Append(TableItem(10, "Banana"))
             .Append(TableItem(10, "Apple", STRING_FORCE_CAPITAL))
             .U16(WF_NO_WRAP | WF_AUTO_SELECT)
             .Str("")},
        {"spin control with its field",
         [] {
             // The OF_FRAMED given to the control is not in the control's own stored flags, which
             // are 0; the frame appears in the field's record. The field is stored between the
             // control's common record and its window flags, and the step of 5 comes last as 32
             // bits.
             return new UIW_SPIN_CONTROL(1, 1, 10, new UIW_STRING(0, 0, 10, "5", 4), 5, WF_NO_WRAP,
                                         OF_FRAMED);
         },
         CommonRecord(0, 0, 0, 1, 1, 10, 1)
             .U16(ID_STRING)
             .Append(CommonRecord(0, OF_FRAMED, 0, 0, 0, 9, 0).U16(0).U16(4).Str("5"))
             .U16(WF_NO_WRAP)
             .I32(5)},
        {"read-only spin control makes its field read-only and plain",
         [] {
             // The field starts out centred and non-selectable, and both flags must be gone from
             // its record, with OF_READ_ONLY in their place. The step of -70000 does not fit in 16
             // bits, so a narrower write of the last member would be caught here.
             return new UIW_SPIN_CONTROL(
                 0, 0, 8, new UIW_STRING(0, 0, 8, "x", 2, 0, OF_CENTERED | OF_NON_SELECTABLE),
                 -70000, WF_NO_FLAGS, OF_READ_ONLY);
         },
         CommonRecord(0, OF_READ_ONLY, 0, 0, 0, 7, 0)
             .U16(ID_STRING)
             .Append(CommonRecord(0, OF_READ_ONLY, 0, 0, 0, 7, 0).U16(0).U16(2).Str("x"))
             .U16(0)
             .I32(-70000)},
        {"spin control without a field stores a plain object in its place",
         [] { return new UIW_SPIN_CONTROL(0, 0, 6, nullptr); },
         CommonRecord(0, 0, 0, 0, 0, 5, 0)
             .U16(ID_WINDOW_OBJECT)
             .Append(CommonRecord(0, 0, 0, 0, 0, 0, 0))
             .U16(0)
             .I32(1)},
        {"tool bar with a tool",
         [] {
             // The bar keeps OF_SUPPORT in its record. Its child is counted and stored like a
             // group's, before the bar's window flags and its empty text.
             auto* bar = new UIW_TOOL_BAR(0, 0, 30, 1, WF_NO_WRAP, OF_SUPPORT);
             // A width of 6 gives the prompt a right edge of 5, and OF_NON_SELECTABLE is stored
             // although no flags are passed.
             bar->AddObject(new UIW_PROMPT(0, 0, 6, "Tools"));
             return bar;
         },
         CommonRecord(0, OF_SUPPORT, 0, 0, 0, 29, 0)
             .U16(1)
             .U16(ID_PROMPT)
             .Append(CommonRecord(0, OF_NON_SELECTABLE, 0, 0, 0, 5, 0).Str("Tools"))
             .U16(WF_NO_WRAP)
             .Str("")},
        {"vertical scroll bar", [] { return new UIW_SCROLL_BAR(5, 0, 2, 6, SBF_VERTICAL); },
         CommonRecord(0, 0, 0, 5, 0, 6, 5).U16(SBF_VERTICAL).U16(0).U16(1).U16(0)},
        {"horizontal scroll bar goes to the bottom",
         [] { return new UIW_SCROLL_BAR(0, 9, 20, 1, SBF_HORIZONTAL); },
         CommonRecord(0, OF_RIGHT_ALIGNED, 0, 0, 9, 19, 9)
             .U16(SBF_HORIZONTAL)
             .U16(0)
             .U16(1)
             .U16(0)},
        {"a window's own vertical bar takes its fixed number and name",
         [] { return new UIW_SCROLL_BAR(0, 0, 2, 6, SBF_VERTICAL, OF_SUPPORT | OF_FRAME_AREA); },
         CommonRecord(NUMID_VT_SCROLL, OF_SUPPORT | OF_FRAME_AREA, AF_NON_CURRENT, 0, 0, 1, 5,
                      "NUMID_VT_SCROLL")
             .U16(SBF_VERTICAL)
             .U16(0)
             .U16(1)
             .U16(0)},
        {"a window's own horizontal bar",
         [] { return new UIW_SCROLL_BAR(0, 0, 20, 1, SBF_HORIZONTAL, OF_SUPPORT); },
         CommonRecord(NUMID_HZ_SCROLL, OF_SUPPORT | OF_RIGHT_ALIGNED, AF_NON_CURRENT, 0, 0, 19, 0,
                      "NUMID_HZ_SCROLL")
             .U16(SBF_HORIZONTAL)
             .U16(0)
             .U16(1)
             .U16(0)},
        {"a window's corner box",
         [] { return new UIW_SCROLL_BAR(0, 0, 2, 1, SBF_CORNER, OF_SUPPORT); },
         CommonRecord(NUMID_C_SCROLL, OF_SUPPORT | OF_RIGHT_ALIGNED, AF_NON_CURRENT, 0, 0, 1, 0,
                      "NUMID_C_SCROLL")
             .U16(SBF_CORNER)
             .U16(0)
             .U16(1)
             .U16(0)},
        {"slider stores minimum, maximum and current",
         [] {
             // The members run current, minimum, maximum, showing, delta, but the record holds
             // minimum, maximum, current: -5, 20, 7. Showing 3 and delta 2 are not written. The -5
             // goes out as its 16-bit pattern, 0xFFFB, so loading has to read it back as signed.
             const UI_SCROLL_INFORMATION range{7, -5, 20, 3, 2};
             return new UIW_SCROLL_BAR(0, 0, 10, 1, range, SBF_SLIDER | SBF_HORIZONTAL, 0, 0,
                                       nullptr);
         },
         CommonRecord(0, OF_RIGHT_ALIGNED, 0, 0, 0, 9, 0)
             .U16(SBF_SLIDER | SBF_HORIZONTAL)
             .U16(static_cast<std::uint16_t>(-5))
             .U16(20)
             .U16(7)},
    };
}

// GoogleTest builds a new fixture for each test, so no test sees another's table. The scope is
// declared first and is therefore in place before the table is copied, and it is torn down last.
class ListRecords : public ::testing::Test {
protected:
    MetricsScope scope;
    std::vector<UI_ITEM> table = VSK_CopyObjectTable();
};

TEST_F(ListRecords, StoreLoadRoundTripAndFailWhenCut) {
    // The vector returned by ListCases lives until the loop ends, so the reference to each case
    // stays valid during its check.
    for (const STORED_CASE& c : ListCases())
        CheckStoredCase(c, table.data());
}

// The chain runs from the object's own class towards its bases and ends in ID_WINDOW_OBJECT. A
// vertical or horizontal list has ID_LIST between itself and ID_WINDOW, while the group, the
// scroll bar and the tool bar go straight to ID_WINDOW.
TEST_F(ListRecords, ClassChainsFollowTheBases) {
    UIW_PROMPT prompt(0, 0, "P");
    UIW_GROUP group(0, 0, 5, 3, "G");
    UIW_SCROLL_BAR bar(0, 0, 2, 6);
    UIW_VT_LIST vertical(0, 0, 10, 5, nullptr, 0, fruit);
    UIW_HZ_LIST horizontal(0, 0, 10, 5, 4, 1);
    UIW_TOOL_BAR tools(0, 0, 10, 1);
    // A tool bar made without a caption carries NO_HOT_KEY, the same marker a group takes once its
    // text has no hot key.
    EXPECT_EQ(tools.accelerator, UIW_TOOL_BAR::NO_HOT_KEY);
    // The objects live on the stack for the whole test, so the table holds plain pointers and must
    // not delete them.
    const struct {
        UI_WINDOW_OBJECT* object;
        std::vector<std::int16_t> chain;
    } cases[] = {{&prompt, {ID_PROMPT, ID_WINDOW_OBJECT}},
                 {&group, {ID_GROUP, ID_WINDOW, ID_WINDOW_OBJECT}},
                 {&bar, {ID_SCROLL_BAR, ID_WINDOW, ID_WINDOW_OBJECT}},
                 {&vertical, {ID_VT_LIST, ID_LIST, ID_WINDOW, ID_WINDOW_OBJECT}},
                 {&horizontal, {ID_HZ_LIST, ID_LIST, ID_WINDOW, ID_WINDOW_OBJECT}},
                 {&tools, {ID_TOOL_BAR, ID_WINDOW, ID_WINDOW_OBJECT}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object->TypeName());
        EXPECT_EQ(c.object->classNumber, c.chain.front());
        // The loop is bounded by the expected chain, so entries after its end are not compared. A
        // new base class has to be added to the lists above before it is checked.
        for (std::size_t i = 0; i < c.chain.size(); ++i)
            EXPECT_EQ(c.object->classChain[i], c.chain[i]);
    }
    // An item keeps its class and is marked as a list item in front of its chain.
    ASSERT_NE(vertical.First(), nullptr);
    EXPECT_EQ(vertical.First()->classNumber, ID_STRING);
    EXPECT_EQ(vertical.First()->classChain[0], ID_LIST_ITEM);
    EXPECT_EQ(vertical.First()->classChain[1], ID_STRING);
}

TEST_F(ListRecords, TextsAreCopiedAndGiveTheHotKey) {
    char caption[] = "&Options";
    UIW_GROUP group(0, 0, 10, 3, caption);
    // If the group had kept the caller's pointer, the text read next would follow this change and
    // no longer spell Options.
    caption[1] = 'X';
    EXPECT_STREQ(static_cast<const char*>(group.Query(Q_GET_TEXT, nullptr, 0)), "~Options");
    // Both comparisons are needed: 0 and NO_HOT_KEY are different values, and a caption with a
    // marked letter must give neither.
    EXPECT_NE(group.accelerator, 0u);
    EXPECT_NE(group.accelerator, UIW_GROUP::NO_HOT_KEY);
    // Without a hot key of its own the group lets keys through to its children.
    group.Query(Q_SET_TEXT, const_cast<char*>("Plain"), 0);
    EXPECT_EQ(group.accelerator, UIW_GROUP::NO_HOT_KEY);

    UIW_PROMPT prompt(0, 0, "Old");
    char text[] = "&New";
    prompt.Query(Q_SET_TEXT, text, 0);
    // The prompt's text was set through a request rather than the constructor, so this checks that
    // Q_SET_TEXT copies as well.
    text[1] = 'Z';
    char copy[8] = {};
    // Q_COPY_TEXT writes into the buffer the caller passes. "~New" needs five bytes with its
    // terminator, so the eight here are enough.
    prompt.Query(Q_COPY_TEXT, copy, 0);
    EXPECT_STREQ(copy, "~New");
    EXPECT_NE(prompt.accelerator, 0u);
}

// The third argument of a flags request names the class whose flags are meant: ID_SCROLL_BAR
// reaches scrollFlags and ID_WINDOW_OBJECT the common flags. The two words are separate, so a
// wrong class number reads the wrong one.
TEST_F(ListRecords, ScrollBarRequests) {
    UIW_SCROLL_BAR bar(0, 0, 2, 6, SBF_VERTICAL);
    std::uint16_t scrollFlags = 0;
    bar.Query(Q_GET_FLAGS, &scrollFlags, ID_SCROLL_BAR);
    EXPECT_EQ(scrollFlags, SBF_VERTICAL);
    std::uint16_t slider = SBF_SLIDER;
    // Setting flags adds to those present and does not replace them, which is why SBF_VERTICAL is
    // still expected beside SBF_SLIDER. The class number 0 also reaches scrollFlags.
    bar.Query(Q_SET_FLAGS, &slider, 0);
    EXPECT_EQ(bar.scrollFlags, SBF_VERTICAL | SBF_SLIDER);
    // Another class number reaches the object's own flags.
    std::uint16_t objectFlags = 0xFFFF;
    bar.Query(Q_GET_FLAGS, &objectFlags, ID_WINDOW_OBJECT);
    EXPECT_EQ(objectFlags, bar.flags);

    // The range is 0 to 3 with the current position at 0. Positions outside it are clamped and not
    // refused: 5 becomes 3 and -4 becomes 0, while 2 and 3 are kept.
    bar.scroll = {0, 0, 3, 1, 1};
    const struct { std::int32_t wanted, expected; } positions[] = {{2, 2}, {5, 3}, {-4, 0}, {3, 3}};
    for (const auto& p : positions) {
        std::int32_t value = p.wanted;
        bar.Query(Q_SET_VALUE, &value, 0);
        // The start value of -99 lies outside the range, so a request that writes nothing cannot
        // pass for a right answer.
        std::int32_t read = -99;
        bar.Query(Q_GET_VALUE, &read, 0);
        EXPECT_EQ(read, p.expected) << p.wanted;
    }
}

TEST_F(ListRecords, ALoadedBarComesBackWithShowingAndDeltaOne) {
    // All five members differ from the values expected after loading only where the record has no
    // place for them: showing goes from 5 to 1 and delta from 3 to 1, while current 4, minimum 1
    // and maximum 9 survive.
    const UI_SCROLL_INFORMATION range{4, 1, 9, 5, 3};
    UIW_SCROLL_BAR original(0, 0, 2, 6, range, SBF_VERTICAL, 0, 0, nullptr);
    EXPECT_EQ(original.scroll.showing, 5);
    // The bytes of a record do not begin with its class number, so AsChild is given it separately;
    // CreateFromStorage needs it to choose the class to build.
    const std::vector<std::uint8_t> child =
        AsChild(ID_SCROLL_BAR, RecordBytes(&original, table.data()));
    StreamOf in(child);
    std::unique_ptr<UI_WINDOW_OBJECT> loaded(UI_WINDOW_OBJECT::CreateFromStorage(
        nullptr, &in.storage, &in.stream, table.data(), nullptr));
    // The cast may come before the check, since casting a null pointer gives null again and the
    // assertion then stops the test.
    auto* bar = static_cast<UIW_SCROLL_BAR*>(loaded.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->scroll.current, 4);
    EXPECT_EQ(bar->scroll.minimum, 1);
    EXPECT_EQ(bar->scroll.maximum, 9);
    EXPECT_EQ(bar->scroll.showing, 1);
    EXPECT_EQ(bar->scroll.delta, 1);
}

TEST_F(ListRecords, AStoredRangeThatIsEmptyOrReversedLoadsAndNeverDividesByZero) {
    // minimum 6, maximum 2, current 4: kept as stored, so the record round-trips.
    const Bytes record = CommonRecord(0, 0, 0, 0, 0, 1, 5).U16(SBF_SLIDER).U16(6).U16(2).U16(4);
    const std::vector<std::uint8_t> child = AsChild(ID_SCROLL_BAR, record.data);
    StreamOf in(child);
    std::unique_ptr<UI_WINDOW_OBJECT> loaded(UI_WINDOW_OBJECT::CreateFromStorage(
        nullptr, &in.storage, &in.stream, table.data(), nullptr));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->state & ST_READ_ERROR, 0);
    // Storing the loaded bar again must give the same bytes. Swapping or mending the reversed
    // limits while loading would change them.
    EXPECT_EQ(RecordBytes(loaded.get(), table.data()), record.data);
    // With minimum 6 and maximum 2 no value satisfies both limits, and the minimum has to win.
    // Cutting 100 to 2 and then raising it to 6 gives the expected result; applying the limits the
    // other way round would end at 2.
    std::int32_t value = 100;
    loaded->Query(Q_SET_VALUE, &value, 0);
    EXPECT_EQ(static_cast<UIW_SCROLL_BAR*>(loaded.get())->scroll.current, 6);
}

TEST_F(ListRecords, ListsPassTextRequestsToTheCurrentItem) {
    // The 2 is a mask with one bit for each row, so bit 1 selects the second row, "Apple".
    // Selecting a row does not make it current: the text request below still gives null.
    UIW_VT_LIST list(0, 0, 10, 5, nullptr, 2, fruit);
    EXPECT_EQ(list.Query(Q_GET_TEXT, nullptr, 0), nullptr);
    EXPECT_EQ(list.fontIndex, 1);
    // The selection mask picked the second row.
    EXPECT_EQ(list.First()->state & ST_SELECTED, 0);
    EXPECT_NE(list.Last()->state & ST_SELECTED, 0);
    // Text requests need a current item, so one is set before the list is asked again. After that
    // both reading and writing go to that item, and the new text is read back from the item
    // itself.
    list.SetCurrent(list.Last());
    EXPECT_STREQ(static_cast<const char*>(list.Query(Q_GET_TEXT, nullptr, 0)), "Apple");
    list.Query(Q_SET_TEXT, const_cast<char*>("pear"), 0);
    EXPECT_STREQ(static_cast<const char*>(list.Last()->Query(Q_GET_TEXT, nullptr, 0)), "pear");
}

TEST_F(ListRecords, TheComboBoxEntryIsBoundedAndPicksTheItemIgnoringCase) {
    // The list is a member of the combo box and not a separate allocation, so the pointers
    // compared below are addresses inside this object.
    UIW_COMBO_BOX combo(0, 0, 10, 3, nullptr, 0, fruit);
    EXPECT_EQ(combo.comboList.classChain[0], ID_COMBO_BOX);
    EXPECT_EQ(combo.comboList.parentObject, &combo);
    EXPECT_EQ(combo.Query(Q_GET_SUBMENU, nullptr, 0), &combo.comboList);
    // Setting the text also looks for a matching item and makes it current. The item's own
    // spelling stays, so "BANANA" leads to "Banana".
    combo.Query(Q_SET_TEXT, const_cast<char*>("BANANA"), 0);
    ASSERT_NE(combo.comboList.Current(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(combo.comboList.Current()->Query(Q_GET_TEXT, nullptr, 0)),
                 "Banana");
    // An entry longer than the buffer is cut at its end, and asking for it again is safe.
    const std::string longText(400, 'x');
    // One place in the buffer is kept for the terminator, so the longest entry has ENTRY_LENGTH -
    // 1 characters.
    combo.SetEntryText(longText.c_str());
    EXPECT_EQ(std::strlen(combo.entryText), UIW_COMBO_BOX::ENTRY_LENGTH - 1u);
    // Source and destination overlap in the same buffer, so the copy has to cope with that.
    // Skipping 10 of the ENTRY_LENGTH - 1 characters leaves ENTRY_LENGTH - 11.
    combo.SetEntryText(combo.entryText + 10);
    EXPECT_EQ(std::strlen(combo.entryText), UIW_COMBO_BOX::ENTRY_LENGTH - 11u);
    // Without a host entry the text is the current item's.
    combo.comboList.SetCurrent(combo.comboList.Last());
    EXPECT_STREQ(static_cast<const char*>(combo.Query(Q_GET_TEXT, nullptr, 0)), "Apple");
}

TEST_F(ListRecords, AHorizontalListWithoutAnItemSizeIsAReadError) {
    // Each pair has exactly one side below 1, so the width and the height are both shown to be
    // checked on their own, at zero and below it.
    const struct { std::int16_t width, height; } sizes[] = {{0, 1}, {1, 0}, {-3, 2}, {4, -32768}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.width);
        const Bytes list = Bytes()
                               .U16(ID_HZ_LIST)
                               .Append(CommonRecord(0, OF_FRAMED, 0, 0, 0, 19, 5))
                               .U16(0)
                               .U16(0)
                               .Str("")
                               .U16(static_cast<std::uint16_t>(size.width))
                               .U16(static_cast<std::uint16_t>(size.height));
        StreamOf in(WindowHolding(list.data).data);
        UIW_WINDOW window(nullptr, &in.storage, &in.stream, table.data(), nullptr);
        // The error marks both the window and the list that caused it, and the list is still
        // attached to the window afterwards. A caller that looks only at the outer window
        // therefore notices the failure.
        EXPECT_NE(window.state & ST_READ_ERROR, 0);
        ASSERT_NE(window.First(), nullptr);
        EXPECT_NE(window.First()->state & ST_READ_ERROR, 0);
    }
    // A caller's size below 1 is raised to 1.
    UIW_HZ_LIST built(0, 0, 10, 5, 0, -2);
    EXPECT_EQ(built.itemWidth, 1);
    EXPECT_EQ(built.itemHeight, 1);
}

TEST_F(ListRecords, ASpinFieldOfAnUnknownClassIsAReadError) {
    const Bytes spin = Bytes()
                           .U16(ID_SPIN_CONTROL)
                           .Append(CommonRecord(0, 0, 0, 0, 0, 5, 0))
                           .U16(4242)
                           .Append(CommonRecord(0, 0, 0, 0, 0, 0, 0))
                           .U16(0)
                           .I32(1);
    StreamOf in(WindowHolding(spin.data).data);
    UIW_WINDOW window(nullptr, &in.storage, &in.stream, table.data(), nullptr);
    // The class number 4242 has no entry in the object table, so no field can be built. The
    // control itself stays in the window with a null spinField, and code that handles a loaded
    // control must allow for that.
    EXPECT_NE(window.state & ST_READ_ERROR, 0);
    ASSERT_NE(window.First(), nullptr);
    EXPECT_EQ(static_cast<UIW_SPIN_CONTROL*>(window.First())->spinField, nullptr);
}

TEST_F(ListRecords, ASpinControlPassesItsRequestsToTheField) {
    UIW_SPIN_CONTROL spin(0, 0, 8, new UIW_STRING(0, 0, 8, "12", 4), 5);
    EXPECT_EQ(spin.classNumber, ID_SPIN_CONTROL);
    EXPECT_EQ(spin.Query(Q_FIRST, nullptr, 0), spin.spinField);
    EXPECT_EQ(spin.spinField->parentObject, &spin);
    // The request changes the field, and the control's own text member must follow. The text is
    // checked through both, since a change reaching only one of them would leave them disagreeing.
    spin.Query(Q_SET_TEXT, const_cast<char*>("34"), 0);
    EXPECT_STREQ(static_cast<const char*>(spin.Query(Q_GET_TEXT, nullptr, 0)), "34");
    EXPECT_EQ(spin.text, "34");
}

TEST(SliderArithmetic, StepsAndValuesStayInRange) {
    // The columns are the range, the number of steps, the step expected for its current value, and
    // the value expected for that step. Eleven steps over 0 to 100 leave ten gaps of 10, so 50 is
    // step 5 and step 5 is 50 again. In the last row the current value lies 32768 above the
    // minimum, more than a signed 16-bit number holds.
    const struct {
        UI_SCROLL_INFORMATION scroll;
        int steps, step, value;
    } cases[] = {
        {{50, 0, 100, 1, 1}, 11, 5, 50},    // the middle
        {{100, 0, 100, 1, 1}, 11, 10, 100}, // the top end
        {{-3, -10, 10, 1, 1}, 21, 7, -3},   // a range below zero
        {{200, 0, 100, 1, 1}, 11, 10, 100}, // a current beyond the maximum is clamped
        {{5, 5, 5, 1, 1}, 11, 0, 5},        // an empty range
        {{4, 6, 2, 1, 1}, 11, 0, 6},        // a reversed range
        {{3, 0, 10, 1, 1}, 1, 0, 0},        // a slider of one step
        {{3, 0, 10, 1, 1}, 0, 0, 0},        // and of none
        {{0, -32768, 32767, 1, 1}, 65536, 32768, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(SliderStep(c.scroll, c.steps), c.step);
        // The expected step is passed here and not the result of SliderStep, so a mistake in one
        // function cannot hide one in the other. With one step or none there is no gap to divide
        // by, and the value falls back to the minimum: 3 becomes 0.
        EXPECT_EQ(SliderValue(c.scroll, c.step, c.steps), c.value);
    }
    // A step beyond the slider's last gives at most the maximum.
    EXPECT_EQ(SliderValue({0, 0, 10, 1, 1}, 50, 11), 10);
}

} // namespace
