// The stored records of the tool bar, status bar, notebook and table family, byte for byte from
// the record tables (common record, window record, then each class's fields), over the flags
// that change what is stored; their class chains; and hostile records of theirs, which are read
// errors without a crash.
#include "tests/controls/record_checks.hpp"

namespace {

// A page: a window with a title (the tab text), as a notebook stores it with its class.
UIW_WINDOW* Page(const char* title) {
    auto* page = new UIW_WINDOW(0, 0, 10, 5);
    page->AddObject(new UIW_TITLE(title));
    return page;
}
Bytes PageBytes(const std::string& title) {
    // The region is stored with inclusive edges: a page 10 wide and 5 high from 0, 0 ends at 9 and
    // 4. The title follows as the single child, with its own class number in front.
    return Bytes()
        .U16(ID_WINDOW)
        .Append(CommonRecord(0, 0, 0, 0, 0, 9, 4))
        .U16(1)
        .U16(ID_TITLE)
        .Str(title)
        .U16(0)
        .Str("");
}

// The window record of an empty table of the given region and fields.
Bytes TableBytes(std::uint16_t objectFlags, std::uint16_t advanced, std::int16_t right,
                 std::int16_t bottom, std::uint16_t tableFlags, int columns, int recordSize,
                 std::int16_t left = 0, std::int16_t top = 0) {
    // The first zero is the number of children. Columns and record size come in as int and are cut
    // to 16 bits, so a test can pass -3 and store 0xFFFD. A header's record is this one plus one
    // more field, which the callers append.
    return CommonRecord(0, objectFlags, advanced, left, top, right, bottom)
        .U16(0)
        .U16(0)
        .Str("")
        .U16(tableFlags)
        .U16(static_cast<std::uint16_t>(columns))
        .U16(static_cast<std::uint16_t>(recordSize));
}

// Each row pairs a maker with the exact bytes its object must store. The maker is a function, not
// an object, so the object is created inside the check, which also frees it.
std::vector<STORED_CASE> BarCases() {
    // Static because the tables that point at it are made after this function has returned. It has
    // room for ten records of four bytes.
    static std::uint8_t data[10 * 4] = {};
    return {
        {"wrapping tool bar with two tools",
         [] {
             // The width of 20 is stored as a right edge of 19. The tools follow in the order they
             // were added, and the second one's BF_NO_TOGGLE is what sets its flag field apart
             // from the first.
             auto* bar = new UIW_TOOL_BAR(0, 0, 20, 1);
             bar->AddObject(new UIW_BUTTON(0, 0, 5, "A"));
             bar->AddObject(new UIW_BUTTON(5, 0, 5, "B", BF_NO_TOGGLE));
             return bar;
         },
         CommonRecord(0, 0, 0, 0, 0, 19, 0)
             .U16(2)
             .U16(ID_BUTTON)
             .Append(CommonRecord(0, 0, 0, 0, 0, 4, 0).U16(0).U16(0).U16(2).Str("A").Str(""))
             .U16(ID_BUTTON)
             .Append(
                 CommonRecord(0, 0, 0, 5, 0, 9, 0).U16(BF_NO_TOGGLE).U16(0).U16(2).Str("B").Str(""))
             .U16(0)
             .Str("")},
        {"status bar of one cell", [] { return new UIW_STATUS_BAR(1); },
         CommonRecord(0, OF_FRAME_AREA, AF_NON_CURRENT, 0, 0, 0, 0).U16(0).U16(0).Str("").U16(1)},
        {"status bar in pixels with an item keeps the item's class",
         [] {
             // With OF_PIXEL the height is counted in pixels: 24 gives a bottom edge of 23 and is
             // stored once more as the bar's own last field. The item is written under ID_PROMPT,
             // although the bar changes its class chain when it is added.
             auto* bar = new UIW_STATUS_BAR(24, OF_PIXEL);
             bar->AddObject(new UIW_PROMPT(0, 0, 6, "Ready"));
             return bar;
         },
         CommonRecord(0, OF_PIXEL | OF_FRAME_AREA, AF_NON_CURRENT, 0, 0, 0, 23)
             .U16(1)
             .U16(ID_PROMPT)
             .Append(CommonRecord(0, OF_NON_SELECTABLE, 0, 0, 0, 5, 0).Str("Ready"))
             .U16(0)
             .Str("")
             .U16(24)},
        {"empty notebook", [] { return new UIW_NOTEBOOK; },
         CommonRecord(0, OF_FRAME_AREA, 0, 0, 0, 0, 0).U16(0).Str("").U16(0)},
        {"notebook with three pages in order, its support objects not stored",
         [] {
             auto* notebook = new UIW_NOTEBOOK;
             notebook->AddObject(Page("One"));
             notebook->AddObject(Page("Two"));
             notebook->AddObject(Page("Three"));
             // An OF_SUPPORT object is not a page: the stored count stays 3 and no bytes of it
             // appear.
             notebook->AddObject(new UI_WINDOW_OBJECT(0, 0, 1, 1, OF_SUPPORT, 0));
             // A notebook writes its window flags before the page count and the pages, whereas a
             // plain window writes its children first.
             notebook->windowFlags = WF_AUTO_SELECT;
             return notebook;
         },
         CommonRecord(0, OF_FRAME_AREA, 0, 0, 0, 0, 0)
             .U16(WF_AUTO_SELECT)
             .Str("")
             .U16(3)
             .Append(PageBytes("One"))
             .Append(PageBytes("Two"))
             .Append(PageBytes("Three"))},
        {"table stores its shape but not its records",
         [] { return new UIW_TABLE(1, 1, 30, 6, 3, 4, 10, data, 10); },
         TableBytes(0, 0, 30, 6, 0, 3, 4, 1, 1)},
        {"framed table of the caller's records",
         [] { return new UIW_TABLE(0, 0, 20, 5, 2, 8, 4, data, 4, TF_FRAMED, OF_STATIC_TEXT); },
         TableBytes(OF_STATIC_TEXT, 0, 19, 4, TF_FRAMED, 2, 8)},
        {"table with a record window, headers first",
         [] {
             auto* table = new UIW_TABLE(0, 0, 30, 6, 2, 4, 0, nullptr, 0);
             auto* record = new UIW_TABLE_RECORD(10, 1);
             record->AddObject(new UIW_STRING(0, 0, 10, "x", 4));
             // The record window is added before the header, yet the expected bytes have the
             // header first, so the stored order is not simply the order of adding.
             table->AddObject(record);
             // The 6 is stored as the header's record size and its column field is 0. The 2 passed
             // after it does not appear in the bytes.
             table->AddObject(new UIW_TABLE_HEADER(TH_COLUMN | TH_FRAMED, 6, 2, nullptr));
             return table;
         },
         CommonRecord(0, 0, 0, 0, 0, 29, 5)
             .U16(2)
             .U16(ID_TABLE_HEADER)
             .Append(TableBytes(OF_SUPPORT | OF_FRAME_AREA, AF_NON_CURRENT, 0, 0, 0, 0, 6)
                         .U16(TH_COLUMN | TH_FRAMED))
             .U16(ID_TABLE_RECORD)
             .Append(CommonRecord(0, 0, 0, 0, 0, 9, 0)
                         .U16(1)
                         .U16(ID_STRING)
                         .Append(CommonRecord(0, OF_FRAMED, 0, 0, 0, 9, 0).U16(0).U16(4).Str("x"))
                         .U16(0)
                         .Str(""))
             .U16(0)
             .Str("")
             .U16(0)
             .U16(2)
             .U16(4)},
        {"row and corner headers",
         [] {
             auto* table = new UIW_TABLE(0, 0, 30, 6, 1, 2);
             table->AddObject(new UIW_TABLE_HEADER(TH_ROW, 3));
             // The given OF_FRAMED is combined with the flags a header sets for itself, OF_SUPPORT
             // and OF_FRAME_AREA. Row and corner headers keep the order in which they were added.
             table->AddObject(new UIW_TABLE_HEADER(TH_CORNER, 5, 1, nullptr, OF_FRAMED));
             return table;
         },
         CommonRecord(0, 0, 0, 0, 0, 29, 5)
             .U16(2)
             .U16(ID_TABLE_HEADER)
             .Append(
                 TableBytes(OF_SUPPORT | OF_FRAME_AREA, AF_NON_CURRENT, 0, 0, 0, 0, 3).U16(TH_ROW))
             .U16(ID_TABLE_HEADER)
             .Append(
                 TableBytes(OF_FRAMED | OF_SUPPORT | OF_FRAME_AREA, AF_NON_CURRENT, 0, 0, 0, 0, 5)
                     .U16(TH_CORNER))
             .U16(0)
             .Str("")
             .U16(0)
             .U16(1)
             .U16(2)},
    };
}

// The metrics scope is in place before any control is made. The object table is the test's own
// copy, and it stays alive while records are loaded through it.
class BarRecords : public ::testing::Test {
protected:
    MetricsScope scope;
    std::vector<UI_ITEM> table = VSK_CopyObjectTable();
};

TEST_F(BarRecords, StoreLoadRoundTripAndFailWhenCut) {
    // An ASSERT that fails inside the check leaves just that case, so the remaining rows still
    // run.
    for (const STORED_CASE& c : BarCases())
        CheckStoredCase(c, table.data());
}

TEST_F(BarRecords, ClassChainsAndMarks) {
    UIW_STATUS_BAR status(1);
    UIW_NOTEBOOK notebook;
    UIW_TABLE grid(0, 0, 10, 5, 2, 4);
    UIW_TABLE_HEADER header(TH_ROW, 2);
    UIW_TABLE_RECORD record(5, 1);
    // A chain lists the class numbers from the object's own class down to the common base, so its
    // first entry must equal classNumber. A header is itself a table and therefore has four
    // entries where the others have three.
    const struct {
        UI_WINDOW_OBJECT* object;
        std::vector<std::int16_t> chain;
        bool shared;
    } cases[] = {{&status, {ID_STATUS_BAR, ID_WINDOW, ID_WINDOW_OBJECT}, true},
                 {&notebook, {ID_NOTEBOOK, ID_WINDOW, ID_WINDOW_OBJECT}, false},
                 {&grid, {ID_TABLE, ID_WINDOW, ID_WINDOW_OBJECT}, true},
                 {&header, {ID_TABLE_HEADER, ID_TABLE, ID_WINDOW, ID_WINDOW_OBJECT}, true},
                 {&record, {ID_TABLE_RECORD, ID_WINDOW, ID_WINDOW_OBJECT}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object->TypeName());
        EXPECT_EQ(c.object->classNumber, c.chain.front());
        for (std::size_t i = 0; i < c.chain.size(); ++i)
            EXPECT_EQ(c.object->classChain[i], c.chain[i]);
        // The notebook is the one class here without the shared mark. The comparison with 0 turns
        // the masked bit into a bool.
        EXPECT_EQ((c.object->state & ST_SHARED_WINDOW) != 0, c.shared);
    }
    EXPECT_EQ(status.accelerator, UIW_STATUS_BAR::NO_HOT_KEY);
    // Without any tabs yet, the notebook already reserves one cell of height for them.
    EXPECT_EQ(notebook.tabHeight, scope.metrics.cellHeight);
    // -1 means that no page is requested, so text requests go to the current page.
    EXPECT_EQ(notebook.requestPage, -1);

    // A status bar's item joins the status-item class, keeps its own and is drawn by the bar.
    auto* item = new UIW_PROMPT(0, 0, 5, "Item");
    status.AddObject(item);
    // The stored bytes of such an item begin with ID_PROMPT, so classNumber has to survive even
    // though the first entry of the chain is replaced.
    EXPECT_EQ(item->classNumber, ID_PROMPT);
    EXPECT_EQ(item->classChain[0], ID_STATUS_ITEM);
    EXPECT_NE(item->state & ST_SHARED_WINDOW, 0);
    // Initialization makes the items read-only and never current.
    status.HandleEvent(UI_EVENT(EV_INITIALIZE));
    EXPECT_NE(item->flags & OF_READ_ONLY, 0);
    EXPECT_NE(item->advancedFlags & AF_NON_CURRENT, 0);
}

// A window record (without the scale) holding one child, cut nowhere, that must fail to load.
void ExpectReadError(const std::vector<std::uint8_t>& child, UI_ITEM* table) {
    StreamOf in(child);
    std::unique_ptr<UI_WINDOW_OBJECT> loaded(
        UI_WINDOW_OBJECT::CreateFromStorage(nullptr, &in.storage, &in.stream, table, nullptr));
    // A bad record still yields an object, marked with ST_READ_ERROR, so a caller has to look at
    // the state and not just for null. The unique_ptr frees the partly read object.
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded->state & ST_READ_ERROR, 0);
}

TEST_F(BarRecords, HostileValuesAreReadErrors) {
    // Apart from the field named in the label each record is well formed and complete, so the
    // error comes from that value and not from running out of bytes. The 16-bit fields are read as
    // signed: 0xFFFF is -1 and 0x8000 is -32768. In the last row the prompt's own record is valid;
    // its class is what a notebook cannot take as a page.
    const struct {
        const char* label;
        Bytes child;
    } cases[] = {
        {"negative table columns", Bytes().U16(ID_TABLE).Append(TableBytes(0, 0, 9, 4, 0, -3, 4))},
        {"negative record size", Bytes().U16(ID_TABLE).Append(TableBytes(0, 0, 9, 4, 0, 2, -1))},
        {"negative header columns",
         Bytes().U16(ID_TABLE_HEADER).Append(TableBytes(0, 0, 9, 4, 0, -1, 4).U16(TH_COLUMN))},
        {"negative status bar height",
         Bytes()
             .U16(ID_STATUS_BAR)
             .Append(CommonRecord(0, 0, 0, 0, 0, 0, 0).U16(0).U16(0).Str("").U16(0x8000))},
        {"negative page count",
         Bytes()
             .U16(ID_NOTEBOOK)
             .Append(CommonRecord(0, 0, 0, 0, 0, 0, 0).U16(0).Str("").U16(0xFFFF))},
        {"a notebook page that is not a window",
         Bytes()
             .U16(ID_NOTEBOOK)
             .Append(CommonRecord(0, 0, 0, 0, 0, 0, 0).U16(0).Str("").U16(1))
             .U16(ID_PROMPT)
             .Append(CommonRecord(0, 0, 0, 0, 0, 3, 0).Str("Tab"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ExpectReadError(c.child.data, table.data());
    }
}

TEST_F(BarRecords, MorePagesThanANotebookTurnsToAreAReadError) {
    Bytes notebook;
    // One more than the limit, the smallest count that must fail. Turn events encode the page
    // index as a distance from EV_TURN_PAGE, so the number of pages has to stay bounded.
    const int pages = UIW_NOTEBOOK::MAX_PAGES + 1;
    notebook.U16(ID_NOTEBOOK).Append(CommonRecord(0, 0, 0, 0, 0, 0, 0).U16(0).Str("").U16(pages));
    // All the announced pages really follow, so a loader that ignored the limit would read to the
    // end without an error and the test would fail.
    for (int i = 0; i < pages; ++i)
        notebook.U16(ID_WINDOW).Append(CommonRecord(0, 0, 0, 0, 0, 9, 4).U16(0).U16(0).Str(""));
    ExpectReadError(notebook.data, table.data());
}

TEST_F(BarRecords, NotebooksNestedTooDeepAreAReadErrorWithoutExhaustingTheStack) {
    // Each notebook holds the next as its only page: the window loader never sees them.
    constexpr int depth = 200;
    Bytes nested;
    // Each record ends with a page count of 1 and the next notebook's class number follows
    // directly, so the nesting costs few bytes but one more level of loading each time.
    for (int i = 0; i < depth; ++i)
        nested.U16(ID_NOTEBOOK).Append(CommonRecord(0, 0, 0, 0, 0, 0, 0).U16(0).Str("").U16(1));
    // The innermost notebook has no pages and completes the data: 201 notebooks in all. With
    // nothing cut off, the depth is what has to cause the read error.
    nested.U16(ID_NOTEBOOK).Append(CommonRecord(0, 0, 0, 0, 0, 0, 0).U16(0).Str("").U16(0));
    ExpectReadError(nested.data, table.data());
}

} // namespace
