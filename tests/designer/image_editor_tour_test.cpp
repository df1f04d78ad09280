// What the image editor's tour (resources/tours/image-editor.script) leaves, read by readers we
// did not write where there are any: the icon it paints with every tool, as `vesk image show`
// draws it and PIL reads that PNG; the Windows icon it exports, which PIL reads with the same
// pixels and our own reader takes back as the stored icon; and the pointer with its hot spot.
#include "tour.hpp"
#include "image_grid.hpp"
#include "image_pil.hpp"

#include "image/image.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

namespace {

// The icon the tour paints ('.' white, C light red, 0 black): the line (0, 0)-(3, 1) and the
// pencil cell (5, 5); the rectangle (20, 2)-(28, 8) around the filled rectangle (22, 4)-(26, 6);
// the filled 8 x 8 ellipse from (10, 10), two cells free at each end of its first and last
// row and one at each end of the second and seventh, filled with light red; the ellipse
// outline in (20, 12)-(29, 20); the brush three cells wide along row 25 from cell 2 to 10
// (cells 1 to 11); the copy of cells (0, 0)-(5, 5) pasted at (24, 24); and row 29 white again,
// where the undone pencil stroke was.
const char TOUR_ICON[] = "00..............................\n"
                         "..00............................\n"
                         "....................CCCCCCCCC...\n"
                         "....................C.......C...\n"
                         "....................C.CCCCC.C...\n"
                         ".....0..............C.CCCCC.C...\n"
                         "....................C.CCCCC.C...\n"
                         "....................C.......C...\n"
                         "....................CCCCCCCCC...\n"
                         "................................\n"
                         "............CCCC................\n"
                         "...........CCCCCC...............\n"
                         "..........CCCCCCCC....CCCCCC....\n"
                         "..........CCCCCCCC...C......C...\n"
                         "..........CCCCCCCC..C........C..\n"
                         "..........CCCCCCCC..C........C..\n"
                         "...........CCCCCC...C........C..\n"
                         "............CCCC....C........C..\n"
                         "....................C........C..\n"
                         ".....................C......C...\n"
                         "......................CCCCCC....\n"
                         "................................\n"
                         "................................\n"
                         "................................\n"
                         "........................00......\n"
                         ".CCCCCCCCCCC..............00....\n"
                         "................................\n"
                         "................................\n"
                         "................................\n"
                         ".............................0..\n"
                         "................................\n"
                         "................................\n";

// The pointer: a black arrow of three lines from its tip at (0, 0), filled, hot spot (1, 1).
const char TOUR_POINTER[] = "0...............\n"
                            "00..............\n"
                            "000.............\n"
                            "0000............\n"
                            "00000...........\n"
                            "000000..........\n"
                            "0000000.........\n"
                            "00000...........\n"
                            "000.............\n"
                            "0...............\n"
                            "................\n"
                            "................\n"
                            "................\n"
                            "................\n"
                            "................\n"
                            "................\n";

class ImageEditorTour : public ::testing::Test {
protected:
    void SetUp() override {
        const TourRun& run = PlayTour("image-editor");
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        folder = run.folder;
    }
    VSK_IMAGE Stored(const char* directory, const char* name) {
        VSK_STORAGE_READ_ONLY file((folder + "/image-editor.dat").c_str());
        VSK_IMAGE image;
        EXPECT_EQ(file.error, 0);
        EXPECT_EQ(ReadImageRecord(file, directory, name, &image), 0) << name;
        return image;
    }
    static std::string GridOfImage(const VSK_IMAGE& image) {
        DGN_IMAGE_BUFFER buffer = DGN_IMAGE_BUFFER::NewImage(IMAGE_ICON);
        EXPECT_EQ(DGN_IMAGE_BUFFER::FromImage(image, &buffer), 0);
        return GridOf(buffer);
    }
    std::string folder;
};

TEST_F(ImageEditorTour, TheIconPaintedWithEveryToolIsShownAsPainted) {
    EXPECT_EQ(GridOfImage(Stored(IMAGE_ICON_DIRECTORY, "ICON_1")), Picture(TOUR_ICON));
    DesignerTempDir scratch;
    const std::string png = scratch / "icon.png";
    const RunResult shown = RunProgram(
        {VESK_TOOL, "image", "show", folder + "/image-editor.dat", "icon", "ICON_1", "-o", png},
        scratch.path);
    ASSERT_EQ(shown.status, 0) << shown.err;
    std::string error;
    EXPECT_EQ(PilGrid(png, &error), Picture(TOUR_ICON)) << error;
}

TEST_F(ImageEditorTour, TheExportedIconOpensInPilAndReimportsAsStored) {
    const std::string ico = folder + "/image-editor.ico";
    std::string error;
    EXPECT_EQ(PilGrid(ico, &error), Picture(TOUR_ICON)) << error;
    const std::string bytes = ReadWholeFile(ico);
    VSK_IMAGE back;
    ASSERT_EQ(ImportImage(ChooseImportFormat(ico),
                          std::vector<std::uint8_t>(bytes.begin(), bytes.end()), &back),
              0);
    const VSK_IMAGE stored = Stored(IMAGE_ICON_DIRECTORY, "ICON_1");
    EXPECT_EQ(back.imageFlags, IMAGE_ICON);
    EXPECT_EQ(back.width, stored.width);
    EXPECT_EQ(back.height, stored.height);
    EXPECT_EQ(back.cells, stored.cells);
}

TEST_F(ImageEditorTour, ThePointerKeepsItsHotSpot) {
    const VSK_IMAGE pointer = Stored(IMAGE_MOUSE_DIRECTORY, "MOUSE_1");
    EXPECT_EQ(GridOfImage(pointer), Picture(TOUR_POINTER));
    EXPECT_EQ(pointer.hotSpotX, 1);
    EXPECT_EQ(pointer.hotSpotY, 1);
}

} // namespace
