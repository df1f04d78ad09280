// The host's icon pictures: every system icon and file icon is a whole 32 x 32 picture of
// standard colours and transparency, each different from the others, and drawing one into a
// box of twice its size gives every cell as a sharp 2 x 2 block (what a screen at scale 2
// shows), transparent cells keeping what was there.
#include "host/controls/icon_pictures.hpp"

#include "host/raster/bitmap.hpp"
#include "host/raster/framebuffer.hpp"
#include "host/raster/painter.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace host {
namespace {

std::vector<IconPicture> AllPictures(const std::string& directory) {
    std::vector<IconPicture> pictures;
    for (SystemIcon icon : {SystemIcon::Information, SystemIcon::Question, SystemIcon::Warning,
                            SystemIcon::Error, SystemIcon::Application})
        pictures.push_back(SystemIconPicture(icon));
    const std::string page = directory + "/page.txt";
    std::ofstream(page) << "text";
    IconPicture picture;
    EXPECT_TRUE(FileIconPicture(page, &picture));
    pictures.push_back(picture);
    EXPECT_TRUE(FileIconPicture(directory, &picture));
    pictures.push_back(picture);
    std::remove(page.c_str());
    return pictures;
}

TEST(IconPicturesTest, EveryPictureIsWholeAndItsOwn) {
    char directory[] = "/tmp/vesk_pictures_XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::vector<IconPicture> pictures = AllPictures(directory);
    rmdir(directory);
    std::set<std::vector<std::uint8_t>> seen;
    for (const IconPicture& picture : pictures) {
        ASSERT_NE(picture.cells, nullptr);
        ASSERT_EQ(picture.width, IconPicture::SIDE);
        ASSERT_EQ(picture.height, IconPicture::SIDE);
        const std::vector<std::uint8_t> cells(picture.cells,
                                              picture.cells + picture.width * picture.height);
        int opaque = 0;
        for (std::uint8_t cell : cells) {
            EXPECT_TRUE(cell < STANDARD_COLOR_COUNT || cell == TRANSPARENT_INDEX) << int(cell);
            opaque += cell != TRANSPARENT_INDEX;
        }
        // A picture, not a speck: at least a third of the square is drawn.
        EXPECT_GT(opaque, picture.width * picture.height / 3);
        EXPECT_TRUE(seen.insert(cells).second) << "two pictures are the same";
    }
    EXPECT_EQ(SystemIconPicture(SystemIcon::None).cells, nullptr);
    IconPicture untouched;
    EXPECT_FALSE(FileIconPicture(std::string(directory) + "/gone", &untouched));
    EXPECT_EQ(untouched.cells, nullptr);
}

TEST(IconPicturesTest, ADoubledBoxShowsEachCellAsASharpBlock) {
    constexpr Color BEHIND = 0x123456;
    const IconPicture picture = SystemIconPicture(SystemIcon::Warning);
    Framebuffer screen(80, 80, BEHIND);
    Painter painter(screen);
    const Rect box{8, 8, 8 + 2 * IconPicture::SIDE, 8 + 2 * IconPicture::SIDE};
    DrawIconPicture(painter, box, picture);
    int mismatches = 0;
    for (int y = 0; y < box.Height(); ++y)
        for (int x = 0; x < box.Width(); ++x) {
            const std::uint8_t cell = picture.cells[(y / 2) * picture.width + x / 2];
            const Color expected = cell == TRANSPARENT_INDEX ? BEHIND : StandardColor(cell);
            mismatches += screen.Pixel(box.left + x, box.top + y) != expected;
        }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(screen.Pixel(box.right, box.bottom), BEHIND) << "nothing outside the box";
}

} // namespace
} // namespace host
