// Moving and sizing an edit-mode object with the mouse, as arithmetic on pixels: the edges a
// press grabs, the snapping of a drag to the cell grid, the parent that keeps the rectangle
// inside it, and the smallest size an object may be given.
#include "designer/window/move_size.hpp"

#include <gtest/gtest.h>

namespace {

// Cells of 8 x 20 pixels with 2 pixels of spacing above and below a field; half-cell minis.
UI_DISPLAY_METRICS Metrics() {
    // The cell size and the spacing are not set here. They come from the type's own defaults, and
    // the pixel values expected below hold only while those defaults stand.
    UI_DISPLAY_METRICS metrics;
    // A ratio of 1 / 2 on both axes makes a mini-cell 8 x 1 / 2 = 4 pixels across and 20 x 1 / 2 =
    // 10 pixels down.
    metrics.miniNumeratorX = metrics.miniNumeratorY = 1;
    metrics.miniDenominatorX = metrics.miniDenominatorY = 2;
    return metrics;
}

// Regions include their last pixel, so {0, 0, 39, 19} is 40 pixels wide. A press grabs an edge
// when its distance from that edge is less than the zone: with a zone of 5, x = 35 is 4 from the
// right edge and grabs it, while x = 34 is 5 away and does not.
TEST(MoveSizeGrab, EdgesWithinTheZoneOfThePress) {
    struct Case {
        const char* label;
        UI_REGION region;
        std::int32_t x, y;
        unsigned edges;
    } cases[] = {
        {"inside the 5-pixel zone of the right edge of a 40-pixel string",
         {0, 0, 39, 19},
         35,
         10,
         DGN_EDGE_RIGHT},
        {"just outside that zone", {0, 0, 39, 19}, 34, 10, DGN_EDGE_NONE},
        {"the left zone", {0, 0, 39, 19}, 4, 10, DGN_EDGE_LEFT},
        {"bottom right corner", {0, 0, 39, 19}, 39, 19, DGN_EDGE_RIGHT | DGN_EDGE_BOTTOM},
        {"top left corner", {0, 0, 39, 19}, 0, 0, DGN_EDGE_LEFT | DGN_EDGE_TOP},
        {"the middle moves", {0, 0, 39, 19}, 20, 10, DGN_EDGE_NONE},
        {"10 pixels wide: a 1-pixel zone", {0, 0, 9, 19}, 8, 10, DGN_EDGE_NONE},
        {"10 pixels wide: its last column", {0, 0, 9, 19}, 9, 10, DGN_EDGE_RIGHT},
        {"11 pixels wide: the 5-pixel zone again", {0, 0, 10, 19}, 6, 10, DGN_EDGE_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // DGN_GrabZone picks the zone from the region's size and DGN_EdgesAt applies it. At 10
        // pixels wide the zone is 1, so x = 8 misses the right edge at 9; at 11 wide it is 5, and
        // x = 6 is 10 - 6 = 4 away.
        EXPECT_EQ(DGN_EdgesAt(c.region, c.x, c.y, DGN_GrabZone(c.region)), c.edges);
    }
    // A zone wider than half the object finds the right edge first, never both sides.
    EXPECT_EQ(DGN_EdgesAt({0, 0, 7, 7}, 3, 3, 5), DGN_EDGE_RIGHT | DGN_EDGE_BOTTOM);
}

TEST(MoveSizeSnap, OffsetsSnapToTheGridOfTheObjectsUnit) {
    struct Case {
        const char* label;
        std::int32_t delta;
        bool xAxis;
        DGN_SNAP snap;
        std::int32_t snapped;
    } cases[] = {
        {"1.4 cells across: one cell", 11, true, DGN_SNAP::CELL, 8},
        {"1.5 cells across: two cells", 12, true, DGN_SNAP::CELL, 16},
        {"1.4 cells back: one cell", -11, true, DGN_SNAP::CELL, -8},
        {"1.5 cells back: two cells", -12, true, DGN_SNAP::CELL, -16},
        {"1.4 lines down: one line", 28, false, DGN_SNAP::CELL, 20},
        {"1.5 lines down: two lines", 30, false, DGN_SNAP::CELL, 40},
        {"less than half a cell stays", 3, true, DGN_SNAP::CELL, 0},
        {"half a cell back goes a cell", -4, true, DGN_SNAP::CELL, -8},
        // Mini-cells of 4 x 10 pixels: truncated to a mini-cell, then the pixel rounded away.
        {"2.75 mini-cells across: two", 11, true, DGN_SNAP::MINI_CELL, 8},
        {"2.75 mini-cells back: two", -11, true, DGN_SNAP::MINI_CELL, -8},
        {"a mini-cell line and a half down: one", 15, false, DGN_SNAP::MINI_CELL, 10},
        {"pixels are not snapped", 11, true, DGN_SNAP::PIXEL, 11},
    };
    const UI_DISPLAY_METRICS metrics = Metrics();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DGN_SnapOffset(c.delta, c.xAxis, c.snap, metrics), c.snapped);
    }
    // Odd mini-cell ratios round each pixel away from zero: 8 x 1 / 3 = 2.67 pixels a step.
    UI_DISPLAY_METRICS thirds = metrics;
    thirds.miniDenominatorX = 3;
    // 6 x 3 / 8 = 2.25 steps is cut to two, and 2 x 8 / 3 = 5.33 goes up to 6; rounding to the
    // nearest pixel would give 5.
    EXPECT_EQ(DGN_SnapOffset(6, true, DGN_SNAP::MINI_CELL, thirds), 6); // two steps: 5.33
    EXPECT_EQ(DGN_SnapOffset(-6, true, DGN_SNAP::MINI_CELL, thirds), -6);
}

TEST(MoveSizeLimits, SmallestSizesAndKeyboardSteps) {
    const UI_DISPLAY_METRICS metrics = Metrics();
    DGN_SIZE_LIMITS field = DGN_MinimumSize(DGN_SIZE_KIND::FIELD, metrics);
    EXPECT_EQ(field.minimumWidth, 16) << "two cells";
    EXPECT_EQ(field.minimumHeight, 16) << "a line less the spacing above and below";
    EXPECT_EQ(DGN_MinimumSize(DGN_SIZE_KIND::WINDOW, metrics).minimumWidth, 80) << "ten cells";
    struct Case {
        DGN_SNAP snap;
        std::int32_t x, y;
    } steps[] = {{DGN_SNAP::CELL, 8, 20}, {DGN_SNAP::MINI_CELL, 5, 11}, {DGN_SNAP::PIXEL, 1, 1}};
    for (const Case& c : steps) {
        // The mini-cell steps of 5 and 11 are one pixel more than the 4 x 10 mini-cell. Snapping
        // drops the fraction, so such a step still moves by one mini-cell.
        EXPECT_EQ(DGN_KeyboardStep(true, c.snap, metrics), c.x);
        EXPECT_EQ(DGN_KeyboardStep(false, c.snap, metrics), c.y);
    }
}

TEST(MoveSizeDrag, TheRegionFollowsThePointerOnTheGridInsideTheParent) {
    const UI_DISPLAY_METRICS metrics = Metrics();
    const DGN_SIZE_LIMITS field = DGN_MinimumSize(DGN_SIZE_KIND::FIELD, metrics);
    const DGN_SIZE_LIMITS window = DGN_MinimumSize(DGN_SIZE_KIND::WINDOW, metrics);
    // The third limit holds the height: dragged 60 pixels down, the combo box still ends at 20 +
    // 16 - 1 = 35.
    const DGN_SIZE_LIMITS oneLine{16, 16, 16};
    // A string ten cells wide at column 2, line 1 of a client area 403 x 305 pixels: neither
    // is a whole number of cells, so the right and bottom edges are not grid lines.
    const UI_REGION object{16, 20, 95, 39};
    // The far limits follow from the object's size of 80 x 20. In cells, left 320 puts the right
    // edge at 399, and one more cell would put it at 407, beyond 402. In pixels the object stops
    // at 402 - 79 = 323 and 304 - 19 = 285.
    const UI_REGION parent{0, 0, 402, 304};
    // Sizing treats its two limits differently. An edge that meets the parent goes as far as whole
    // cells allow, but a size below the minimum brings back the old one: -72 would leave the field
    // 8 pixels wide, so it keeps its 80 and is not set to 16.
    struct Case {
        const char* label;
        unsigned edges;
        DGN_SNAP snap;
        DGN_SIZE_LIMITS limits;
        std::int32_t dx, dy; // pointer offset from the press at (50, 30)
        UI_REGION expected;
    } cases[] = {
        {"a move of 1.4 cells goes one cell",
         DGN_EDGE_NONE,
         DGN_SNAP::CELL,
         field,
         11,
         0,
         {24, 20, 103, 39}},
        {"a move of 1.5 cells goes two cells",
         DGN_EDGE_NONE,
         DGN_SNAP::CELL,
         field,
         12,
         0,
         {32, 20, 111, 39}},
        {"1.5 lines down goes two lines",
         DGN_EDGE_NONE,
         DGN_SNAP::CELL,
         field,
         0,
         30,
         {16, 60, 95, 79}},
        {"back 1.5 cells and up 1.4 lines",
         DGN_EDGE_NONE,
         DGN_SNAP::CELL,
         field,
         -12,
         -28,
         {0, 0, 79, 19}},
        {"dragged left past the parent's left edge it stops at column 0",
         DGN_EDGE_NONE,
         DGN_SNAP::CELL,
         field,
         -100,
         0,
         {0, 20, 79, 39}},
        {"dragged past the right edge: the last whole cell inside",
         DGN_EDGE_NONE,
         DGN_SNAP::CELL,
         field,
         1000,
         0,
         {320, 20, 399, 39}},
        {"dragged below the bottom: the last whole line inside",
         DGN_EDGE_NONE,
         DGN_SNAP::CELL,
         field,
         0,
         1000,
         {16, 280, 95, 299}},
        {"dragged up past the top it stops at line 0",
         DGN_EDGE_NONE,
         DGN_SNAP::CELL,
         field,
         0,
         -1000,
         {16, 0, 95, 19}},
        {"pixel objects stop on the parent's last pixel",
         DGN_EDGE_NONE,
         DGN_SNAP::PIXEL,
         field,
         1000,
         1000,
         {323, 285, 402, 304}},
        {"mini-cell objects stop on the last mini-cell inside",
         DGN_EDGE_NONE,
         DGN_SNAP::MINI_CELL,
         field,
         1000,
         0,
         {320, 20, 399, 39}},
        {"the right edge sized by 1.5 cells",
         DGN_EDGE_RIGHT,
         DGN_SNAP::CELL,
         field,
         12,
         40,
         {16, 20, 111, 39}},
        {"the right edge sized past the parent stays inside",
         DGN_EDGE_RIGHT,
         DGN_SNAP::CELL,
         field,
         1000,
         0,
         {16, 20, 399, 39}},
        {"the left edge sized past the parent stops at column 0",
         DGN_EDGE_LEFT,
         DGN_SNAP::CELL,
         field,
         -1000,
         0,
         {0, 20, 95, 39}},
        {"the bottom right corner",
         DGN_EDGE_RIGHT | DGN_EDGE_BOTTOM,
         DGN_SNAP::CELL,
         field,
         8,
         20,
         {16, 20, 103, 59}},
        {"a field down to two cells",
         DGN_EDGE_RIGHT,
         DGN_SNAP::CELL,
         field,
         -64,
         0,
         {16, 20, 31, 39}},
        {"a field below two cells keeps its width",
         DGN_EDGE_RIGHT,
         DGN_SNAP::CELL,
         field,
         -72,
         0,
         {16, 20, 95, 39}},
        {"a window narrower than 10 cells keeps its old width",
         DGN_EDGE_RIGHT,
         DGN_SNAP::CELL,
         window,
         -8,
         0,
         {16, 20, 95, 39}},
        {"the left edge pulled over the right keeps the width",
         DGN_EDGE_LEFT,
         DGN_SNAP::CELL,
         field,
         200,
         0,
         {16, 20, 95, 39}},
        {"lower than a line keeps the height",
         DGN_EDGE_BOTTOM,
         DGN_SNAP::CELL,
         field,
         0,
         -20,
         {16, 20, 95, 39}},
        {"a combo box in its own window stays one line high",
         DGN_EDGE_RIGHT | DGN_EDGE_BOTTOM,
         DGN_SNAP::CELL,
         oneLine,
         8,
         60,
         {16, 20, 103, 35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The drag holds the region and the pointer as they were at the press. The result is
        // worked out from those and the present pointer, so a case never builds on the result of
        // the one before.
        DGN_MOVE_SIZE drag{object, 50, 30, c.edges, c.snap, parent, c.limits};
        EXPECT_EQ(DGN_DragRegion(drag, 50 + c.dx, 30 + c.dy, metrics), c.expected);
    }
}

TEST(MoveSizeDrag, MiniCellsLargerThanACellStopInsideToo) {
    UI_DISPLAY_METRICS metrics = Metrics();
    // Only the ratio across changes: 8 x 3 / 2 = 12. Down, a mini-cell is still 10 pixels.
    metrics.miniNumeratorX = 3; // steps of 12 pixels across
    DGN_MOVE_SIZE drag{{16, 20, 95, 39},
                       0,
                       0,
                       DGN_EDGE_NONE,
                       DGN_SNAP::MINI_CELL,
                       {0, 0, 402, 304},
                       DGN_MinimumSize(DGN_SIZE_KIND::FIELD, metrics)};
    // From left 16, 25 steps of 12 reach 316 with the right edge at 395. A 26th would put it at
    // 407, beyond the parent's 402.
    EXPECT_EQ(DGN_DragRegion(drag, 1000, 0, metrics), (UI_REGION{316, 20, 395, 39}));
    // 17 / 12 = 1.42 steps is cut to one, so the left edge goes from 16 to 28.
    EXPECT_EQ(DGN_DragRegion(drag, 17, 0, metrics), (UI_REGION{28, 20, 107, 39}));
}

// An object 200 pixels wide cannot fit in a parent of 100. Moved by 40 it would start at 48; as
// both edges cannot be kept inside, the left one decides, and the object goes to 0 with its width
// unchanged.
TEST(MoveSizeDrag, AnObjectWiderThanItsParentKeepsItsLeftEdgeOnTheParents) {
    const UI_DISPLAY_METRICS metrics = Metrics();
    DGN_MOVE_SIZE drag{{8, 0, 207, 19},
                       0,
                       0,
                       DGN_EDGE_NONE,
                       DGN_SNAP::CELL,
                       {0, 0, 99, 99},
                       DGN_MinimumSize(DGN_SIZE_KIND::FIELD, metrics)};
    EXPECT_EQ(DGN_DragRegion(drag, 40, 0, metrics), (UI_REGION{0, 0, 199, 19}));
}

} // namespace
