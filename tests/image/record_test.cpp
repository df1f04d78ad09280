// The image record in a storage file, the hot spot its directory decides, and the choice of
// reader, writer and name from a file name.
#include "image_test_util.hpp"

#include "storage/object.hpp"
#include "tests/storage/temp_dir.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ImageRecord, LayoutWithAndWithoutHotSpot) {
    VSK_IMAGE image = MakeImage(2, 1);
    image.cells = {3, IMAGE_TRANSPARENT};
    image.hotSpotX = -2;
    image.hotSpotY = 1;
    std::vector<std::uint8_t> plain, pointer;
    ASSERT_EQ(EncodeImageRecord(image, false, &plain), 0);
    ASSERT_EQ(EncodeImageRecord(image, true, &pointer), 0);
    // Width 2 and height 1 as 16-bit numbers, low byte first, then one byte per cell, with FF for
    // transparent.
    EXPECT_EQ(plain, Hex("0200 0100 03FF"));
    // The hot spot sits between the size and the cells as two signed 16-bit numbers, so -2 is
    // stored as FEFF.
    EXPECT_EQ(pointer, Hex("0200 0100 FEFF 0100 03FF"));

    VSK_IMAGE read;
    ASSERT_EQ(DecodeImageRecord(pointer, true, true, &read), 0);
    EXPECT_EQ(read.hotSpotX, -2);
    EXPECT_EQ(read.cells, image.cells);
    // One byte too many. The last flag decides whether that matters: with true the length must
    // match exactly, with false the surplus is ignored.
    pointer.push_back(0);
    EXPECT_EQ(DecodeImageRecord(pointer, true, true, &read), IMAGE_ERROR_INFORMATION);
    EXPECT_EQ(DecodeImageRecord(pointer, true, false, &read), 0);
    // A stored byte that is no palette index reads as transparent, never as a colour.
    EXPECT_EQ(DecodeImageRecord(Hex("0100 0100 2A"), false, true, &read), 0);
    EXPECT_EQ(read.cells, std::vector<std::uint8_t>{IMAGE_TRANSPARENT});
}

TEST(ImageRecord, TheDirectoryDecidesTheHotSpot) {
    TempDir dir;
    const std::string file = dir / "r.dat";
    VSK_IMAGE pointer = PatternImage(4, 3, IMAGE_POINTER);
    pointer.hotSpotX = 3;
    pointer.hotSpotY = 2;
    VSK_IMAGE bitmap = PatternImage(4, 3, IMAGE_BITMAP);
    // A hot spot on a plain bitmap, which lets the test show that storing it under the pointer
    // directory keeps the value.
    bitmap.hotSpotX = 1;
    {
        // The inner block closes the writing storage before the same file is opened again for
        // reading.
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(storage.error, 0);
        // A pointer stored as an icon drops its hot spot; a bitmap stored as a pointer gains
        // the hot spot it has.
        ASSERT_EQ(WriteImageRecord(storage, IMAGE_ICON_DIRECTORY, "p", pointer), 0);
        ASSERT_EQ(WriteImageRecord(storage, IMAGE_MOUSE_DIRECTORY, "b", bitmap, 4001), 0);
        ASSERT_EQ(WriteImageRecord(storage, IMAGE_MOUSE_DIRECTORY, "p", pointer), 0);
        // The refused writes: an unknown directory, an empty name, a name containing "~", which
        // separates the parts of a storage path, and 200 x 200 = 40000 cells, which is over the
        // limit.
        EXPECT_EQ(WriteImageRecord(storage, "~OTHER", "p", pointer), VSK_ERROR_INVALID);
        EXPECT_EQ(WriteImageRecord(storage, IMAGE_BITMAP_DIRECTORY, "", bitmap), VSK_ERROR_INVALID);
        EXPECT_EQ(WriteImageRecord(storage, IMAGE_BITMAP_DIRECTORY, "a~b", bitmap),
                  VSK_ERROR_INVALID);
        EXPECT_EQ(WriteImageRecord(storage, IMAGE_BITMAP_DIRECTORY, "big", MakeImage(200, 200)),
                  IMAGE_ERROR_LIMIT);
        ASSERT_EQ(storage.Save(0), 0);
    }
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    ASSERT_EQ(storage.error, 0);
    {
        VSK_STORAGE_OBJECT_READ_ONLY icon(&storage, "~UI_ICON~p");
        // Two 16-bit sizes and 4 x 3 cells; the pointer record below has 4 bytes more for its hot
        // spot.
        EXPECT_EQ(icon.Size(), 4u + 12u);
        VSK_STORAGE_OBJECT_READ_ONLY mouse(&storage, "~UI_MOUSE~b");
        EXPECT_EQ(mouse.Size(), 8u + 12u);
        EXPECT_EQ(mouse.objectID, 4001);
        // A refused image must not leave an object behind under its name.
        VSK_STORAGE_OBJECT_READ_ONLY big(&storage, "~UI_BITMAP~big");
        EXPECT_EQ(big.error, VSK_ERROR_NOT_FOUND);
    }
    VSK_IMAGE read;
    ASSERT_EQ(ReadImageRecord(storage, IMAGE_ICON_DIRECTORY, "p", &read), 0);
    // The record has no field for the kind, so the reader takes it from the directory: the pointer
    // stored as "p" comes back as an icon here and as a pointer below.
    EXPECT_EQ(read.imageFlags, IMAGE_ICON);
    EXPECT_EQ(read.hotSpotX, 0);
    EXPECT_EQ(read.cells, pointer.cells);
    ASSERT_EQ(ReadImageRecord(storage, IMAGE_MOUSE_DIRECTORY, "b", &read), 0);
    EXPECT_EQ(read.imageFlags, IMAGE_POINTER);
    EXPECT_EQ(read.hotSpotX, 1);
    ASSERT_EQ(ReadImageRecord(storage, IMAGE_MOUSE_DIRECTORY, "p", &read), 0);
    // Whole-image equality is possible here because size, cells, kind and hot spot all survive
    // under the pointer directory.
    EXPECT_EQ(read, pointer);
    EXPECT_EQ(ReadImageRecord(storage, IMAGE_MOUSE_DIRECTORY, "none", &read), VSK_ERROR_NOT_FOUND);
}

TEST(ImageRecord, ImageForDirectory) {
    VSK_IMAGE pointer = PatternImage(2, 2, IMAGE_POINTER);
    pointer.hotSpotX = 1;
    // The same rule applied in memory, without a storage file: outside the pointer directory the
    // hot spot is cleared.
    const VSK_IMAGE asIcon = ImageForDirectory(pointer, "~UI_ICON");
    EXPECT_EQ(asIcon.imageFlags, IMAGE_ICON);
    EXPECT_EQ(asIcon.hotSpotX, 0);
    const VSK_IMAGE asPointer = ImageForDirectory(pointer, "~UI_MOUSE");
    EXPECT_EQ(asPointer.hotSpotX, 1);
    // A directory nested below another still counts by its last part, but that part must match as
    // a whole, so a longer name that merely begins with it gives 0.
    EXPECT_EQ(KindOfDirectory("~A~UI_MOUSE"), IMAGE_POINTER);
    EXPECT_EQ(KindOfDirectory("~UI_MOUSEX"), 0);
}

TEST(ImageFormatChoice, Import) {
    // A fallback of 0 means that no second reader is tried; a format of 0 with an empty directory
    // means the name was not recognised.
    struct Row {
        const char* name;
        const char* directory;
        int format;
        int fallback;
    } rows[] = {
        {"logo.xpm", "~UI_BITMAP", IMAGE_FORMAT_XPM, 0},
        {"LOGO.VSK", "~UI_BITMAP", IMAGE_FORMAT_NATIVE, 0},
        {"arrow.cur", "~UI_MOUSE", IMAGE_FORMAT_WINDOWS_ICON, 0},
        {"arrow.ptr", "~UI_MOUSE", IMAGE_FORMAT_OS2, 0},
        {"a.b.ico", "~UI_ICON", IMAGE_FORMAT_WINDOWS_ICON, IMAGE_FORMAT_OS2},
        {"dir.x/pic.Bmp", "~UI_BITMAP", IMAGE_FORMAT_WINDOWS_BITMAP, IMAGE_FORMAT_OS2},
        // The first text of the table wins wherever it stands in the name.
        {"a.bmp.xpm", "~UI_BITMAP", IMAGE_FORMAT_XPM, 0},
        {"a.ico.cur", "~UI_MOUSE", IMAGE_FORMAT_WINDOWS_ICON, 0},
        {"notes.txt", "", 0, 0},
        {"data.dat", "", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const VSK_IMAGE_IMPORT choice = ChooseImportFormat(row.name);
        EXPECT_EQ(choice.directory, row.directory);
        EXPECT_EQ(choice.format, row.format);
        EXPECT_EQ(choice.fallbackFormat, row.fallback);
    }
    EXPECT_EQ(ImageNameOf("logo.xpm"), "logo");
    // The path goes first, so the dot in "dir.d" does not count; then everything from the first
    // remaining dot is dropped, leaving "a" and not "a.b".
    EXPECT_EQ(ImageNameOf("/some/dir.d/a.b.ico"), "a");
    // Nothing stands before the dot, and WriteImageRecord refuses such an empty name.
    EXPECT_EQ(ImageNameOf(".xpm"), "");
}

TEST(ImageFormatChoice, Export) {
    // The column "made" is the file name to write. A leading o or w in the extension selects OS/2
    // or Windows and is then dropped, so "Pic.WBmp" is saved as "Pic.bmp". Without a letter, .bmp
    // and .ico are written as OS/2, whereas import tries Windows first. An unknown extension gives
    // an empty name and format 0.
    struct Row {
        const char* name;
        const char* made;
        std::uint16_t kind;
        int format;
    } rows[] = {
        {"a.vsk", "a.vsk", IMAGE_BITMAP, IMAGE_FORMAT_NATIVE},
        {"a.xpm", "a.xpm", IMAGE_BITMAP, IMAGE_FORMAT_XPM},
        {"a.cur", "a.cur", IMAGE_POINTER, IMAGE_FORMAT_WINDOWS_ICON},
        {"a.ptr", "a.ptr", IMAGE_POINTER, IMAGE_FORMAT_OS2},
        {"a.bmp", "a.bmp", IMAGE_BITMAP, IMAGE_FORMAT_OS2},
        {"a.OBMP", "a.bmp", IMAGE_BITMAP, IMAGE_FORMAT_OS2},
        {"Pic.WBmp", "Pic.bmp", IMAGE_BITMAP, IMAGE_FORMAT_WINDOWS_BITMAP},
        {"a.ico", "a.ico", IMAGE_ICON, IMAGE_FORMAT_OS2},
        {"a.oico", "a.ico", IMAGE_ICON, IMAGE_FORMAT_OS2},
        {"d/a.wico", "d/a.ico", IMAGE_ICON, IMAGE_FORMAT_WINDOWS_ICON},
        {"a.png", "", IMAGE_BITMAP, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const VSK_IMAGE_EXPORT choice = ChooseExportFormat(row.name);
        EXPECT_EQ(choice.fileName, row.made);
        EXPECT_EQ(choice.kind, row.kind);
        EXPECT_EQ(choice.format, row.format);
    }
}

TEST(ImageFormatChoice, BmpFallsBackToOs2AndIcoToo) {
    for (const auto& [name, kind] : {std::pair{"x.bmp", IMAGE_BITMAP}, {"x.ico", IMAGE_ICON}}) {
        VSK_IMAGE image = PatternImage(6, 4, kind);
        std::vector<std::uint8_t> os2;
        // OS/2 bytes under names whose first choice is a Windows reader: that reader has to refuse
        // them before the fallback is tried.
        ASSERT_EQ(WriteImage(IMAGE_FORMAT_OS2, image, &os2), 0);
        VSK_IMAGE read;
        ASSERT_EQ(ImportImage(ChooseImportFormat(name), os2, &read), 0) << name;
        EXPECT_EQ(read.imageFlags, kind);
        EXPECT_EQ(read.width, 6);
    }
    VSK_IMAGE read;
    // Both readers refuse these two bytes, and the caller still gets a header error. The .txt name
    // below has no reader at all and answers with the same code.
    EXPECT_EQ(ImportImage(ChooseImportFormat("x.bmp"), Hex("0102"), &read), IMAGE_ERROR_HEADER);
    EXPECT_EQ(ImportImage(ChooseImportFormat("x.txt"), Hex("0102"), &read), IMAGE_ERROR_HEADER);
}

} // namespace
