// The class rules of the move-size loop: the edges each kind of object may move, which objects
// cannot be moved at all, and their smallest sizes.
#include "designer/window/move_size_rules.hpp"

#include "framework/item.hpp"

#include <gtest/gtest.h>

namespace {

// All four edges. It serves both as the grab handed to DGN_AllowedEdges and as the answer expected
// for an object that may be sized freely.
constexpr unsigned ALL = DGN_EDGE_ALL;
// The answer expected wherever a class keeps its height: of a full grab, only the left and right
// edges remain.
constexpr unsigned WIDTH = DGN_EDGE_LEFT | DGN_EDGE_RIGHT;

// Builds a subject from the four values most cases differ in. Members not set here (parentClass,
// parentFlags, isList, sharedWindow) keep what the type itself gives them, so a case that depends
// on one must set it on the returned copy, as RecordIn does.
DGN_MOVE_SIZE_SUBJECT Subject(std::int16_t classNumber, std::uint16_t flags = 0,
                              bool isWindow = false, bool frameArea = false) {
    DGN_MOVE_SIZE_SUBJECT subject;
    subject.classNumber = classNumber;
    subject.flags = flags;
    subject.isWindow = isWindow;
    subject.frameArea = frameArea;
    return subject;
}

// A table record whose own flags stay 0, because its edges follow from what holds it. Under
// ID_TABLE_HEADER, parent flag 0x4 leaves the right edge and 0x8 the bottom one; under ID_TABLE
// both remain.
DGN_MOVE_SIZE_SUBJECT RecordIn(std::int16_t parentClass, std::uint16_t parentFlags) {
    DGN_MOVE_SIZE_SUBJECT record = Subject(ID_TABLE_RECORD, 0, true);
    record.parentClass = parentClass;
    record.parentFlags = parentFlags;
    return record;
}

// The class number can outweigh isWindow: a check box passed as a window still keeps its height,
// while a text passed as a window may move every edge.
TEST(MoveSizeRules, EachKindOfObjectMovesOnlyItsOwnEdges) {
    struct Case {
        const char* label;
        DGN_MOVE_SIZE_SUBJECT subject;
        unsigned allowed; // of all four grabbed
    } cases[] = {
        {"a string: only its width", Subject(ID_STRING), WIDTH},
        {"a window: every edge", Subject(ID_WINDOW, 0, true), ALL},
        {"a text, a window: every edge", Subject(ID_TEXT, 0, true), ALL},
        {"a combo box: every edge", Subject(ID_COMBO_BOX), ALL},
        {"a spin control: every edge", Subject(ID_SPIN_CONTROL), ALL},
        {"a derived object: every edge", Subject(3500), ALL},
        {"an icon: none", Subject(ID_ICON), DGN_EDGE_NONE},
        {"a push button: its width", Subject(ID_BUTTON, 0x21), WIDTH},
        {"a check box never changes its height, even counted as a window",
         Subject(ID_CHECK_BOX, 0x80, true), WIDTH},
        {"a radio button: never its height", Subject(ID_RADIO_BUTTON, 0x100, true), WIDTH},
        {"a vertical scroll bar: its height", Subject(DGN_ID_VT_SCROLL_BAR, DGN_SCROLL_HEIGHT),
         DGN_EDGE_TOP | DGN_EDGE_BOTTOM},
        {"a horizontal scroll bar: its width", Subject(DGN_ID_HZ_SCROLL_BAR, DGN_SCROLL_WIDTH),
         WIDTH},
        {"a library scroll bar is a field: never its height",
         Subject(ID_SCROLL_BAR, DGN_SCROLL_HEIGHT | DGN_SCROLL_WIDTH), WIDTH},
        {"a record in a column header: only its right edge", RecordIn(ID_TABLE_HEADER, 0x4),
         DGN_EDGE_RIGHT},
        {"a record in a row header: only its bottom edge", RecordIn(ID_TABLE_HEADER, 0x8),
         DGN_EDGE_BOTTOM},
        {"the record of a table: its right and bottom edges", RecordIn(ID_TABLE, 0),
         DGN_EDGE_RIGHT | DGN_EDGE_BOTTOM},
        {"a column header: only its bottom", Subject(ID_TABLE_HEADER, 0x4, true, true),
         DGN_EDGE_BOTTOM},
        {"a row header: only its right", Subject(ID_TABLE_HEADER, 0x8, true, true), DGN_EDGE_RIGHT},
        {"a corner header: none", Subject(ID_TABLE_HEADER, 0, true, true), DGN_EDGE_NONE},
        {"a sizable tool bar: its bottom", Subject(ID_TOOL_BAR, 0x1, true, true), DGN_EDGE_BOTTOM},
        {"a fixed tool bar: none", Subject(ID_TOOL_BAR, 0, true, true), DGN_EDGE_NONE},
        {"a status bar: its top", Subject(ID_STATUS_BAR, 0, true, true), DGN_EDGE_TOP},
        {"a border: none", Subject(ID_BORDER, 0, false, true), DGN_EDGE_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // With every edge grabbed, the result is the class's whole rule. The second call grabs the
        // right edge alone, so the result must be the overlap: a column header's record still
        // gives the right edge, a row header's record gives none.
        EXPECT_EQ(DGN_AllowedEdges(ALL, c.subject), c.allowed);
        // Only grabbed edges are ever allowed.
        EXPECT_EQ(DGN_AllowedEdges(DGN_EDGE_RIGHT, c.subject), c.allowed & DGN_EDGE_RIGHT);
    }
}

// Moving is a separate question from sizing. The status bar and the table record are refused here
// although the test above lets them change some of their edges.
TEST(MoveSizeRules, FramePartsAndTableRecordsStayPut) {
    EXPECT_TRUE(DGN_CanMove(Subject(ID_STRING)));
    EXPECT_TRUE(DGN_CanMove(Subject(ID_WINDOW, 0, true)));
    EXPECT_FALSE(DGN_CanMove(Subject(ID_TITLE, 0, false, true)));
    EXPECT_FALSE(DGN_CanMove(Subject(ID_STATUS_BAR, 0, true, true)));
    // RecordIn leaves frameArea false, so this refusal cannot come from that flag as it might for
    // the title and the status bar.
    EXPECT_FALSE(DGN_CanMove(RecordIn(ID_TABLE, 0)));
}

TEST(MoveSizeRules, SmallestSizes) {
    UI_DISPLAY_METRICS metrics; // cells of 8 x 20, 2 pixels above and below a field
    DGN_MOVE_SIZE_SUBJECT list = Subject(ID_VT_LIST, 0, true);
    // Subject has no parameter for isList, so it is set afterwards. The list also counts as a
    // window, yet its expected least width is 16 and not a window's 80.
    list.isList = true;
    DGN_MOVE_SIZE_SUBJECT ownCombo = Subject(ID_COMBO_BOX, 0, true);
    ownCombo.isList = true;
    // Copied after isList is set, so the two combo boxes differ in sharedWindow alone, and that
    // must account for the fixed height of 16 against 0.
    DGN_MOVE_SIZE_SUBJECT sharedCombo = ownCombo;
    sharedCombo.sharedWindow = true;
    struct Case {
        const char* label;
        DGN_MOVE_SIZE_SUBJECT subject;
        // In pixels: two cells are 2 x 8 = 16, ten cells are 80, and a line is 20 less 2 above and
        // 2 below, 16. A fixedHeight of 0 leaves the height free.
        DGN_SIZE_LIMITS limits;
    } cases[] = {
        {"a field: two cells, a line", Subject(ID_STRING), {16, 16, 0}},
        {"a window: ten cells", Subject(ID_WINDOW, 0, true), {80, 16, 0}},
        {"a notebook is a window", Subject(ID_NOTEBOOK, 0, true), {80, 16, 0}},
        {"a list: two cells", list, {16, 16, 0}},
        {"a group: two cells", Subject(ID_GROUP, 0, true), {16, 16, 0}},
        {"a table header: two cells", Subject(ID_TABLE_HEADER, 4, true, true), {16, 16, 0}},
        {"a scroll bar: two cells", Subject(DGN_ID_VT_SCROLL_BAR, 2, true), {16, 16, 0}},
        {"a combo box in its own window: one line always", ownCombo, {16, 16, 16}},
        {"a combo box drawn in its parent's window: any height", sharedCombo, {16, 16, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DGN_SIZE_LIMITS limits = DGN_SizeLimits(c.subject, metrics);
        EXPECT_EQ(limits.minimumWidth, c.limits.minimumWidth);
        EXPECT_EQ(limits.minimumHeight, c.limits.minimumHeight);
        EXPECT_EQ(limits.fixedHeight, c.limits.fixedHeight);
    }
}

// The pointer depends on the zone under the point, then on the edges the class allows, then on
// whether the object can move. At (38, 18) a window gives the diagonal pointer, while a string
// loses the bottom edge and gives SizeWE. With no allowed edge left, the result is MoveObject, or
// Arrow for an object that cannot move.
TEST(MoveSizeRules, ThePointerShowsWhatAPressWouldDo) {
    using host::SystemPointer;
    // Regions include their last pixel, so 0 to 39 is 40 wide. Column 35 is the fifth from the
    // right and must still count as the right zone.
    const UI_REGION string{0, 0, 39, 19}; // 40 pixels wide, one line
    // With a zone of 5 the right side covers columns 5 to 9, so the case at column 6 gets SizeWE.
    // A zone of 1 would cover column 9 only and miss it.
    const UI_REGION narrow{0, 0, 9, 19};  // 10 pixels: a press grabs 1 pixel, the pointer 5
    // Tried on the string's region, so that at the same point only the subject makes the answers
    // differ.
    DGN_MOVE_SIZE_SUBJECT window = Subject(ID_WINDOW, 0, true);
    struct Case {
        const char* label;
        UI_REGION region;
        std::int32_t x, y;
        DGN_MOVE_SIZE_SUBJECT subject;
        SystemPointer pointer;
    } cases[] = {
        {"the right zone of a 40-pixel string", string, 35, 10, Subject(ID_STRING),
         SystemPointer::SizeWE},
        {"the bottom right corner of a string: its height stays", string, 38, 18,
         Subject(ID_STRING), SystemPointer::SizeWE},
        {"the middle of a string", string, 20, 10, Subject(ID_STRING), SystemPointer::MoveObject},
        {"the top edge of a string", string, 20, 1, Subject(ID_STRING), SystemPointer::MoveObject},
        {"a window's top left corner", string, 1, 1, window, SystemPointer::SizeNWSE},
        {"a window's bottom right corner", string, 38, 18, window, SystemPointer::SizeNWSE},
        {"a window's top right corner", string, 38, 1, window, SystemPointer::SizeNESW},
        {"a window's bottom left corner", string, 1, 18, window, SystemPointer::SizeNESW},
        {"a window's bottom edge", string, 20, 18, window, SystemPointer::SizeNS},
        {"a narrow string shows the zone of 5", narrow, 6, 10, Subject(ID_STRING),
         SystemPointer::SizeWE},
        {"a frame part that cannot move", string, 20, 10, Subject(ID_TITLE, 0, false, true),
         SystemPointer::Arrow},
        {"a status bar's top edge", string, 20, 1, Subject(ID_STATUS_BAR, 0, true, true),
         SystemPointer::SizeNS},
        {"the middle of a table record", string, 20, 10, RecordIn(ID_TABLE, 0),
         SystemPointer::Arrow},
        {"an icon cannot be sized but moves", string, 38, 10, Subject(ID_ICON),
         SystemPointer::MoveObject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DGN_PointerOver(c.region, c.x, c.y, c.subject), c.pointer);
    }
}

} // namespace
