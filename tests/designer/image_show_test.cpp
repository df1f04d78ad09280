// A new icon drawn with the tools, stored into a resource file through the image record, and
// shown as PNG by `vesk image show`: the pixels Python's PIL reads from that PNG (python3-pil)
// are the picture the tools were to draw, so the tools, the record and the tool agree with a
// reader we did not write.
#include "designer_test_support.hpp"
#include "image_grid.hpp"
#include "image_pil.hpp"

#include "designer/image/image_tools.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

namespace {

// The icon: a pencil cell (28, 3) in light red, the line (0, 0)-(3, 1) in black, a filled
// 8 x 8 ellipse from (10, 12) in blue, and the white around them filled with light yellow.
const char ICON[] = "00EEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EE00EEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEECEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEE1111EEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEE111111EEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEE11111111EEEEEEEEEEEEEE\n"
                    "EEEEEEEEEE11111111EEEEEEEEEEEEEE\n"
                    "EEEEEEEEEE11111111EEEEEEEEEEEEEE\n"
                    "EEEEEEEEEE11111111EEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEE111111EEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEE1111EEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
                    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n";

TEST(ImageShow, ANewIconDrawnWithTheToolsShowsItsPicture) {
    ASSERT_TRUE(std::filesystem::exists(VESK_TOOL)) << "build the vesk target first";
    DesignerTempDir dir;
    const std::string file = dir / "icons.dat";

    DGN_IMAGE_BUFFER icon = DGN_IMAGE_BUFFER::NewImage(IMAGE_ICON);
    DGN_ApplyTool(icon, DGN_TOOL_PENCIL, {28, 3}, {28, 3}, 12, 1);
    DGN_ApplyTool(icon, DGN_TOOL_LINE, {0, 0}, {3, 1}, 0, 1);
    DGN_ApplyTool(icon, DGN_TOOL_FILLED_ELLIPSE, {10, 12}, {17, 19}, 1, 1);
    DGN_ApplyTool(icon, DGN_TOOL_FILL, {31, 31}, {31, 31}, 14, 1);
    // The picture as the tools made it, before any file is involved.
    ASSERT_EQ(GridOf(icon), Picture(ICON));
    {
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(storage.error, 0);
        ASSERT_EQ(WriteImageRecord(storage, IMAGE_ICON_DIRECTORY, "DRAWN", icon.ToImage()), 0);
        ASSERT_EQ(storage.Save(0), 0);
    }

    const std::string png = dir / "drawn.png";
    const RunResult shown =
        RunProgram({VESK_TOOL, "image", "show", file, "icon", "DRAWN", "-o", png}, dir.path);
    ASSERT_EQ(shown.status, 0) << shown.err;
    std::string error;
    EXPECT_EQ(PilGrid(png, &error), Picture(ICON)) << error;
}

} // namespace
