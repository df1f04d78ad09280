// The system pointer shapes: every one is there with its hot spot on it, the designer's place
// and move pointers are its pictures pixel for pixel, the pointers the editors show draw in
// black and white (so they show on any colour), and scaling keeps every pixel sharp.
#include "host/pointer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host {
namespace {

constexpr std::uint32_t BLACK = 0xFF000000;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;

// A picture as the designer gives it: W white, B black, - transparent.
std::vector<std::uint32_t> Picture(const std::vector<std::string>& rows) {
    std::vector<std::uint32_t> pixels;
    for (const std::string& row : rows)
        for (char c : row)
            pixels.push_back(c == 'W' ? WHITE : c == 'B' ? BLACK : 0);
    return pixels;
}

TEST(PointerShapeTest, EverySystemPointerIsThereWithItsHotSpotOnIt) {
    PointerTable table;
    for (int i = 0; i < static_cast<int>(SystemPointer::Count); ++i) {
        const auto pointer = static_cast<SystemPointer>(i);
        const PointerShape* shape = table.Find(SystemPointerId(pointer));
        ASSERT_NE(shape, nullptr) << i;
        EXPECT_EQ(shape->system, pointer);
        EXPECT_EQ(shape->argb.size(), static_cast<std::size_t>(shape->width) * shape->height);
        EXPECT_TRUE(shape->hotSpot.x >= 0 && shape->hotSpot.x < shape->width &&
                    shape->hotSpot.y >= 0 && shape->hotSpot.y < shape->height)
            << i;
    }
}

TEST(PointerShapeTest, PlaceAndMovePointersAreTheDesignersPictures) {
    PointerTable table;
    const PointerShape* place = table.Find(SystemPointerId(SystemPointer::Place));
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->width, 16);
    EXPECT_EQ(place->height, 16);
    EXPECT_EQ(
        place->argb,
        Picture({"------WWWW------", "------WBBW------", "------WBBW------", "------WBBW------",
                 "------WBBW------", "------WBBW------", "WWWWWWWBBWWWWWWW", "WBBBBBB--BBBBBBW",
                 "WBBBBBB--BBBBBBW", "WWWWWWWBBWWWWWWW", "------WBBW------", "------WBBW------",
                 "------WBBW------", "------WBBW------", "------WBBW------", "-------WWW------"}));
    const PointerShape* move = table.Find(SystemPointerId(SystemPointer::MoveObject));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->width, 18);
    EXPECT_EQ(move->height, 18);
    EXPECT_EQ(move->argb,
              Picture({"--------WW--------", "-------WBBW-------", "------WBBBBW------",
                       "-----WBWBBWBW-----", "------WWBBWW------", "---W---WBBW---W---",
                       "--WBW--WBBW--WBW--", "-WBWWWWWBBWWWWWBW-", "WBBBBBBBBBBBBBBBBW",
                       "WBBBBBBBBBBBBBBBBW", "-WBWWWWWBBWWWWWBW-", "--WBW--WBBW--WBW--",
                       "---W---WBBW---W---", "------WWBBWW------", "-----WBWBBWBW-----",
                       "------WBBBBW------", "-------WBBW-------", "--------WW--------"}));
    // Both point where their middle is.
    EXPECT_EQ(place->hotSpot, (Point{7, 7}));
    EXPECT_EQ(move->hotSpot, (Point{8, 8}));
}

// The editors' pointers (placing, moving, the band, welcome drops) and the refusal hold black
// and white, so that each shows on a dark and on a light background, and nothing else.
TEST(PointerShapeTest, TheEditorsPointersShowOnAnyBackground) {
    PointerTable table;
    for (SystemPointer pointer :
         {SystemPointer::Place, SystemPointer::MoveObject, SystemPointer::Band,
          SystemPointer::DropMove, SystemPointer::DropCopy, SystemPointer::Illegal}) {
        const PointerShape* shape = table.Find(SystemPointerId(pointer));
        ASSERT_NE(shape, nullptr);
        int black = 0, white = 0, other = 0;
        for (std::uint32_t pixel : shape->argb) {
            black += pixel == BLACK;
            white += pixel == WHITE;
            other += pixel != BLACK && pixel != WHITE && pixel != 0;
        }
        EXPECT_GT(black, 4) << static_cast<int>(pointer);
        EXPECT_GT(white, 4) << static_cast<int>(pointer);
        EXPECT_EQ(other, 0) << static_cast<int>(pointer);
    }
    // A welcome copy differs from a welcome move by its plus, and only there.
    const PointerShape* moveDrop = table.Find(SystemPointerId(SystemPointer::DropMove));
    const PointerShape* copyDrop = table.Find(SystemPointerId(SystemPointer::DropCopy));
    ASSERT_EQ(moveDrop->argb.size(), copyDrop->argb.size());
    int differing = 0;
    for (std::size_t i = 0; i < moveDrop->argb.size(); ++i)
        differing += moveDrop->argb[i] != copyDrop->argb[i];
    EXPECT_EQ(differing, 9); // a plus of five by five
}

// At scale 2 every pixel is a 2 x 2 square of the same colour; at 1 the shape is unchanged.
TEST(PointerShapeTest, ScalingKeepsEveryPixelSharp) {
    PointerTable table;
    for (SystemPointer pointer : {SystemPointer::Band, SystemPointer::Place}) {
        const PointerShape& shape = *table.Find(SystemPointerId(pointer));
        EXPECT_EQ(ScaledPointerPixels(shape, 1), shape.argb);
        EXPECT_EQ(ScaledPointerPixels(shape, 0), shape.argb);
        const std::vector<std::uint32_t> doubled = ScaledPointerPixels(shape, 2);
        ASSERT_EQ(doubled.size(), shape.argb.size() * 4);
        const int width = shape.width * 2;
        for (int y = 0; y < shape.height * 2; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(doubled[static_cast<std::size_t>(y) * width + x],
                          shape.argb[static_cast<std::size_t>(y / 2) * shape.width + x / 2])
                    << x << "," << y;
    }
}

} // namespace
} // namespace host
