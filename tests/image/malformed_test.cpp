// Hostile image files: every reader answers its error code, leaves the image it was given
// untouched and never reads outside the bytes (the sanitizer build runs these too).
#include "crafted_files.hpp"
#include "image_test_util.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Feeds damaged and odd image files to ReadImage and checks the code, the untouched image or the
// decoded cells. Files come from two sources: the project's own writers, whose 5 x 3 output is
// then patched or cut, and the crafted builders, which make kinds of file those writers do not
// supply here. Two tables pair a maker function with the expected result, and one test walks each.
// Two more tests cut whole files at every length that should fail, and a last one decodes a 1-bit
// bitmap written out by hand.
Bytes Written(int format, std::uint16_t kind) {
    Bytes bytes;
    EXPECT_EQ(WriteImage(format, PatternImage(5, 3, kind), &bytes), 0);
    return bytes;
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Brings an XPM to the point where its first string is expected. That string holds width, height,
// number of colours and characters per pixel, so each case can spoil one of them.
const std::string XPM_HEAD = "/* XPM */\nstatic char *x[] = {\n";

struct Case {
    const char* name;
    int format;
    // Called inside the test, not while the table is initialized, so a failure in Written is
    // reported under the case's name.
    std::function<Bytes()> make;
    int expected;
};

// Starts from a file that is valid apart from what `patch` changes, so the expected error can be
// put down to that change. Patches must keep within the written length, as Patch16 and Patch32 do
// not check it.
Bytes WithPatch(int format, std::uint16_t kind, std::function<void(Bytes*)> patch) {
    Bytes bytes = Written(format, kind);
    patch(&bytes);
    return bytes;
}

// `length` has to be less than the written file's, because resize would otherwise append zeros.
// For the 5 x 3 Windows bitmap the headers end at 54, the 16 colours at 118 and the three 4-byte
// rows at 130, so 125 cuts the rows.
Bytes Cut(int format, std::uint16_t kind, std::size_t length) {
    Bytes bytes = Written(format, kind);
    bytes.resize(length);
    return bytes;
}

// These have static storage, so the captureless lambdas in the tables can use them.
const int WBMP = IMAGE_FORMAT_WINDOWS_BITMAP;
const int OS2 = IMAGE_FORMAT_OS2;
const int ICO = IMAGE_FORMAT_WINDOWS_ICON;
const int XPM = IMAGE_FORMAT_XPM;
const int NATIVE = IMAGE_FORMAT_NATIVE;
const int PNG = IMAGE_FORMAT_PNG;

// Many-colour files of other programs, built byte by byte (crafted_files.hpp).
Bytes ManyColors(int bits, std::function<void(crafted::Bitmap*)> change = {}) {
    crafted::Bitmap bitmap;
    bitmap.width = 5;
    bitmap.height = 3;
    bitmap.bits = bits;
    // An 8-bit file needs a colour table. The entries are blue, green, red and a spare byte,
    // giving red, green and blue for cells 0, 1 and 2.
    if (bits == 8) {
        bitmap.colors = 3;
        bitmap.table = Hex("0000FF00 00FF0000 FF000000");
    }
    // Runs after the defaults are set, so a case can override any of them. The test for an empty
    // function is needed because calling one throws.
    if (change)
        change(&bitmap);
    return crafted::WindowsBitmap(bitmap);
}

// Takes its argument by value, so callers can cut a file they still need whole. As with Cut, the
// length must not exceed the file's.
Bytes CutTo(Bytes bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

// The four pixels mix half, full and zero alpha. Some cases call this twice, once for the bytes
// and once for the size, and so rely on it giving the same file each time.
Bytes SmallPng() {
    return crafted::RgbaPng(2, 2, Hex("FF000080 00FF00FF 0000FFFF FFFFFF00"));
}

// Only the header carries this size; the compressed pixels are those of 1 x 1. A size over the
// limit must be refused from the header, and a small one such as 2 x 2 fails later for want of
// pixels.
Bytes PngOfSize(int width, int height) {
    return crafted::RgbaPng(1, 1, Hex("00000000"), width, height);
}

// The file is 22 bytes of directory and entry, a 40-byte information header, the rows and then the
// mask. At 32 bits the rows take 5 * 3 * 4 = 60 bytes; at 24 bits each is padded from 15 to 16,
// which makes 48.
Bytes TrueColorIcon(int bits) {
    crafted::Bitmap bitmap;
    bitmap.width = 5;
    bitmap.height = 3;
    bitmap.bits = bits;
    return crafted::IconFile(crafted::IconImage(bitmap), 5, 3);
}

// An OS/2 bitmap of 2 x 1 pixels, 1 bit, with an information header of `size` (16 to 64
// bytes), colours black and white, the pixels white and black.
Bytes Os2LongHeader(std::uint32_t size) {
    Bytes bytes = Hex("424D 00000000 0000 0000 00000000");
    // The rows follow the 14-byte file header, the information header and two 4-byte colours: for
    // a size of 64 they start at 86.
    Patch32(&bytes, 10, 14 + size + 8);
    crafted::Put32(&bytes, size);
    crafted::Put32(&bytes, 2);
    crafted::Put32(&bytes, 1);
    crafted::Put16(&bytes, 1);
    crafted::Put16(&bytes, 1);
    // The fields so far fill 16 bytes, the shortest size this can build; a smaller one would cut
    // them off. The rest of the header becomes zero, which includes the compression field.
    bytes.resize(14 + size, 0);
    // Black, white, then one row padded to 4 bytes. The top bit of 0x80 picks colour 1 and the
    // next picks colour 0, hence white and black.
    const Bytes rest = Hex("00000000 FFFFFF00 80000000");
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

// Offsets in the patches are from the start of the file. In Windows bitmaps width is at 18, height
// at 22, planes at 26, bits at 28, compression at 30 and the colour count at 46. In icons the
// information header starts at 22, so the same fields lie 8 bytes further on. The short OS/2
// header has 16-bit fields: width at 18, height at 20, planes at 22, bits at 24.
const Case CASES[] = {
    // Windows bitmaps.
    {"wbmp empty", WBMP, [] { return Bytes{}; }, IMAGE_ERROR_HEADER},
    {"wbmp cut in the file header", WBMP, [] { return Cut(WBMP, IMAGE_BITMAP, 9); },
     IMAGE_ERROR_HEADER},
    {"wbmp cut in the information header", WBMP, [] { return Cut(WBMP, IMAGE_BITMAP, 30); },
     IMAGE_ERROR_INFORMATION},
    {"wbmp cut in the colour table", WBMP, [] { return Cut(WBMP, IMAGE_BITMAP, 60); },
     IMAGE_ERROR_FILE},
    {"wbmp cut in the rows", WBMP, [] { return Cut(WBMP, IMAGE_BITMAP, 125); }, IMAGE_ERROR_FILE},
    {"wbmp wrong type", WBMP,
     [] { return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) { Patch16(b, 0, 0x4142); }); },
     IMAGE_ERROR_HEADER},
    {"wbmp reserved word set", WBMP,
     [] { return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) { Patch16(b, 8, 1); }); },
     IMAGE_ERROR_HEADER},
    {"wbmp OS/2 information size", WBMP,
     [] { return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) { Patch32(b, 14, 12); }); },
     IMAGE_ERROR_HEADER},
    {"wbmp 4-bit file said to be 8 bits: the colour table is cut", WBMP,
     [] { return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) { Patch16(b, 28, 8); }); },
     IMAGE_ERROR_FILE},
    {"wbmp 4-bit file said to be 24 bits: the rows are cut", WBMP,
     [] { return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) { Patch16(b, 28, 24); }); },
     IMAGE_ERROR_FILE},
    {"wbmp 64 bits", WBMP,
     [] { return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) { Patch16(b, 28, 64); }); },
     IMAGE_ERROR_INFORMATION},
    {"wbmp 0 bits", WBMP,
     [] { return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) { Patch16(b, 28, 0); }); },
     IMAGE_ERROR_INFORMATION},
    {"wbmp 3 bits", WBMP,
     [] { return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) { Patch16(b, 28, 3); }); },
     IMAGE_ERROR_INFORMATION},
    {"wbmp RLE4 compression", WBMP,
     [] { return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) { Patch32(b, 30, 2); }); },
     IMAGE_ERROR_INFORMATION},
    {"wbmp two planes", WBMP,
     [] { return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) { Patch16(b, 26, 2); }); },
     IMAGE_ERROR_INFORMATION},
    {"wbmp width 0", WBMP,
     [] { return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) { Patch32(b, 18, 0); }); },
     IMAGE_ERROR_INFORMATION},
    {"wbmp negative height", WBMP,
     [] { return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) { Patch32(b, 22, 0xFFFFFFFD); }); },
     IMAGE_ERROR_INFORMATION},
    {"wbmp most negative width", WBMP,
     [] { return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) { Patch32(b, 18, 0x80000000); }); },
     IMAGE_ERROR_INFORMATION},
    {"wbmp 181 x 182 cells", WBMP,
     [] {
         return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) {
             // 181 * 182 is 32,942, just over the 32,767 cells allowed, while 181 * 181 = 32,761
             // would still fit.
             Patch32(b, 18, 181);
             Patch32(b, 22, 182);
         });
     },
     IMAGE_ERROR_LIMIT},
    {"wbmp product overflowing 32 bits", WBMP,
     [] {
         return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) {
             // 65536 * 65536 is 2^32, which becomes 0 in 32 bits and would slip under the limit if
             // the product were not computed more widely or the sides checked first.
             Patch32(b, 18, 65536);
             Patch32(b, 22, 65536);
         });
     },
     IMAGE_ERROR_LIMIT},
    {"wbmp largest width", WBMP,
     [] { return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) { Patch32(b, 18, 0x7FFFFFFF); }); },
     IMAGE_ERROR_LIMIT},
    {"wbmp huge colour count", WBMP,
     [] { return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) { Patch32(b, 46, 0xFFFFFFFF); }); },
     IMAGE_ERROR_FILE},
    {"wbmp rows larger than the file", WBMP,
     [] { return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) { Patch32(b, 22, 100); }); },
     IMAGE_ERROR_FILE},
    {"wbmp information size past the end", WBMP,
     [] {
         return WithPatch(WBMP, IMAGE_BITMAP, [](Bytes* b) {
             // The header now claims to end at 14 + 124 = 138. The 100 bytes left still hold the
             // usual 40-byte header, so what must be caught is the claimed size and not a missing
             // field.
             Patch32(b, 14, 124);
             b->resize(100);
         });
     },
     IMAGE_ERROR_INFORMATION},

    // Windows bitmaps of 8 to 32 bits, as other programs write them.
    {"wbmp 8 bits cut in the colour table", WBMP, [] { return CutTo(ManyColors(8), 60); },
     IMAGE_ERROR_FILE},
    {"wbmp 8 bits cut in the rows", WBMP,
     [] { return CutTo(ManyColors(8), ManyColors(8).size() - 1); }, IMAGE_ERROR_FILE},
    {"wbmp 8 bits huge colour count", WBMP,
     [] { return ManyColors(8, [](crafted::Bitmap* b) { b->colors = 0xFFFFFFFF; }); },
     IMAGE_ERROR_FILE},
    {"wbmp 24 bits cut in the rows", WBMP,
     [] { return CutTo(ManyColors(24), ManyColors(24).size() - 3); }, IMAGE_ERROR_FILE},
    {"wbmp 32 bits rows larger than the file", WBMP,
     [] { return ManyColors(32, [](crafted::Bitmap* b) { b->rows.assign(8, 0); }); },
     IMAGE_ERROR_FILE},
    {"wbmp 32 bits 200 x 200", WBMP,
     [] {
         return ManyColors(32, [](crafted::Bitmap* b) {
             b->width = 200;
             b->height = 200;
             // Rows this short would also be an IMAGE_ERROR_FILE, so the expected code shows that
             // the size limit is checked before the row bytes.
             b->rows.assign(4, 0);
         });
     },
     IMAGE_ERROR_LIMIT},
    {"wbmp 16 bits largest width", WBMP,
     [] {
         return ManyColors(16, [](crafted::Bitmap* b) {
             // At two bytes a pixel this row length does not fit in 32 bits. The limit has to be
             // applied before any such arithmetic is relied on.
             b->width = 0x7FFFFFFF;
             b->rows.assign(4, 0);
         });
     },
     IMAGE_ERROR_LIMIT},
    {"wbmp 8 bits run-length compressed", WBMP,
     [] { return ManyColors(8, [](crafted::Bitmap* b) { b->compression = 1; }); },
     IMAGE_ERROR_INFORMATION},
    {"wbmp PNG inside", WBMP,
     [] { return ManyColors(24, [](crafted::Bitmap* b) { b->compression = 5; }); },
     IMAGE_ERROR_INFORMATION},
    {"wbmp bit fields of 24 bits", WBMP,
     [] { return ManyColors(24, [](crafted::Bitmap* b) { b->compression = 3; }); },
     IMAGE_ERROR_INFORMATION},
    {"wbmp bit fields cut in the masks", WBMP,
     [] { return CutTo(ManyColors(32, [](crafted::Bitmap* b) { b->compression = 3; }), 60); },
     IMAGE_ERROR_INFORMATION},
    {"wbmp bit fields cut in the rows", WBMP,
     [] {
         // Compression 3 puts three 4-byte masks after the header, from 54 to 66. The case before
         // cuts inside them, at 60; this one keeps them and loses only the last byte of the rows.
         const Bytes whole = ManyColors(32, [](crafted::Bitmap* b) { b->compression = 3; });
         return CutTo(whole, whole.size() - 1);
     },
     IMAGE_ERROR_FILE},

    // PNG.
    {"png empty", PNG, [] { return Bytes{}; }, IMAGE_ERROR_HEADER},
    {"png a bitmap", PNG, [] { return ManyColors(24); }, IMAGE_ERROR_HEADER},
    {"png signature only", PNG, [] { return CutTo(SmallPng(), 8); }, IMAGE_ERROR_INFORMATION},
    {"png cut in the header", PNG, [] { return CutTo(SmallPng(), 20); }, IMAGE_ERROR_INFORMATION},
    {"png header of a bad checksum", PNG,
     [] {
         Bytes png = SmallPng();
         // The 8-byte signature, the chunk's length and type and its 13 bytes of data end at 29,
         // so this flips a bit in the header chunk's checksum and leaves the size itself intact.
         png[29] ^= 1;
         return png;
     },
     IMAGE_ERROR_INFORMATION},
    {"png width 0", PNG, [] { return PngOfSize(0, 1); }, IMAGE_ERROR_INFORMATION},
    {"png 200 x 200", PNG, [] { return PngOfSize(200, 200); }, IMAGE_ERROR_LIMIT},
    {"png 2^31 - 1 x 1", PNG, [] { return PngOfSize(0x7FFFFFFF, 1); }, IMAGE_ERROR_INFORMATION},
    {"png 1 x 1 declared 2 x 2: the pixels are short", PNG, [] { return PngOfSize(2, 2); },
     IMAGE_ERROR_FILE},
    {"png cut in the pixels", PNG, [] { return CutTo(SmallPng(), SmallPng().size() - 20); },
     IMAGE_ERROR_FILE},
    {"png pixel checksum wrong", PNG,
     [] {
         Bytes png = SmallPng();
         // The closing chunk takes the last 12 bytes and the pixel chunk's checksum the 4 before
         // it. This byte is therefore in the last four of the compressed data, where the zlib
         // stream keeps its own checksum.
         png[png.size() - 20] ^= 1;
         return png;
     },
     IMAGE_ERROR_FILE},

    // OS/2 bitmaps, icons and pointers.
    {"os2 empty", OS2, [] { return Bytes{}; }, IMAGE_ERROR_HEADER},
    {"os2 cut in the file header", OS2, [] { return Cut(OS2, IMAGE_BITMAP, 13); },
     IMAGE_ERROR_HEADER},
    {"os2 cut in the information header", OS2, [] { return Cut(OS2, IMAGE_BITMAP, 21); },
     IMAGE_ERROR_INFORMATION},
    {"os2 cut in the colour table", OS2, [] { return Cut(OS2, IMAGE_BITMAP, 40); },
     IMAGE_ERROR_FILE},
    {"os2 cut in the rows", OS2, [] { return Cut(OS2, IMAGE_BITMAP, 80); }, IMAGE_ERROR_FILE},
    {"os2 icon cut in the masks", OS2, [] { return Cut(OS2, IMAGE_ICON, 80); }, IMAGE_ERROR_FILE},
    {"os2 unknown type", OS2,
     [] { return WithPatch(OS2, IMAGE_BITMAP, [](Bytes* b) { Patch16(b, 0, 0x5858); }); },
     IMAGE_ERROR_HEADER},
    {"os2 bitmap array", OS2,
     [] { return WithPatch(OS2, IMAGE_BITMAP, [](Bytes* b) { Patch16(b, 0, 0x4142); }); },
     IMAGE_ERROR_HEADER},
    {"os2 information size 100", OS2,
     [] { return WithPatch(OS2, IMAGE_BITMAP, [](Bytes* b) { Patch32(b, 14, 100); }); },
     IMAGE_ERROR_INFORMATION},
    {"os2 information size 8", OS2,
     [] { return WithPatch(OS2, IMAGE_BITMAP, [](Bytes* b) { Patch32(b, 14, 8); }); },
     IMAGE_ERROR_INFORMATION},
    {"os2 8 bits", OS2,
     [] { return WithPatch(OS2, IMAGE_BITMAP, [](Bytes* b) { Patch16(b, 24, 8); }); },
     IMAGE_ERROR_INFORMATION},
    {"os2 24 bits", OS2,
     [] { return WithPatch(OS2, IMAGE_BITMAP, [](Bytes* b) { Patch16(b, 24, 24); }); },
     IMAGE_ERROR_INFORMATION},
    {"os2 0 bits", OS2,
     [] { return WithPatch(OS2, IMAGE_BITMAP, [](Bytes* b) { Patch16(b, 24, 0); }); },
     IMAGE_ERROR_INFORMATION},
    {"os2 width 0", OS2,
     [] { return WithPatch(OS2, IMAGE_BITMAP, [](Bytes* b) { Patch16(b, 18, 0); }); },
     IMAGE_ERROR_INFORMATION},
    {"os2 65535 x 65535", OS2,
     [] {
         return WithPatch(OS2, IMAGE_BITMAP, [](Bytes* b) {
             // The product, 4,294,836,225, fits an unsigned 32-bit number but not a signed one,
             // where it would come out negative and pass a plain comparison with the limit.
             Patch16(b, 18, 65535);
             Patch16(b, 20, 65535);
         });
     },
     IMAGE_ERROR_LIMIT},
    {"os2 icon of odd stored height", OS2,
     [] { return WithPatch(OS2, IMAGE_ICON, [](Bytes* b) { Patch16(b, 20, 7); }); },
     IMAGE_ERROR_INFORMATION},
    {"os2 icon of stored height 0", OS2,
     [] { return WithPatch(OS2, IMAGE_ICON, [](Bytes* b) { Patch16(b, 20, 0); }); },
     IMAGE_ERROR_INFORMATION},
    {"os2 cells offset past the end", OS2,
     [] { return WithPatch(OS2, IMAGE_BITMAP, [](Bytes* b) { Patch32(b, 10, 0xFFFFFFF0); }); },
     IMAGE_ERROR_FILE},
    {"os2 long header compressed", OS2,
     [] {
         // The header is complete: 20 bytes of fields and 44 zero bytes make the 64 it declares.
         // Only the compression value of 1 is left to refuse, as a header of this length is
         // readable otherwise.
         return Hex(
             "424D 00000000 0000 0000 00000000 40000000 04000000 02000000 0100 0400 01000000" +
             std::string(88, '0'));
     },
     IMAGE_ERROR_INFORMATION},
    {"os2 two planes", OS2,
     [] { return WithPatch(OS2, IMAGE_BITMAP, [](Bytes* b) { Patch16(b, 22, 2); }); },
     IMAGE_ERROR_INFORMATION},
    {"os2 long header of 68 bytes, past the longest", OS2, [] { return Os2LongHeader(68); },
     IMAGE_ERROR_INFORMATION},
    {"os2 long header of negative height", OS2,
     [] { return Hex("424D 00000000 0000 0000 00000000 10000000 04000000 FEFFFFFF 0100 0400"); },
     IMAGE_ERROR_INFORMATION},

    // Windows icons and cursors.
    {"ico empty", ICO, [] { return Bytes{}; }, IMAGE_ERROR_HEADER},
    {"ico cut in the entry", ICO, [] { return Cut(ICO, IMAGE_ICON, 15); }, IMAGE_ERROR_HEADER},
    {"ico cut in the information header", ICO, [] { return Cut(ICO, IMAGE_ICON, 40); },
     IMAGE_ERROR_FILE},
    {"ico cut in the colour table", ICO, [] { return Cut(ICO, IMAGE_ICON, 70); }, IMAGE_ERROR_FILE},
    {"ico cut in the mask", ICO, [] { return Cut(ICO, IMAGE_ICON, 22 + 40 + 64 + 12 + 6); },
     IMAGE_ERROR_FILE},
    {"ico type 3", ICO,
     [] { return WithPatch(ICO, IMAGE_ICON, [](Bytes* b) { Patch16(b, 2, 3); }); },
     IMAGE_ERROR_HEADER},
    {"ico reserved word set", ICO,
     [] { return WithPatch(ICO, IMAGE_ICON, [](Bytes* b) { Patch16(b, 0, 1); }); },
     IMAGE_ERROR_HEADER},
    {"ico no entries", ICO,
     [] { return WithPatch(ICO, IMAGE_ICON, [](Bytes* b) { Patch16(b, 4, 0); }); },
     IMAGE_ERROR_HEADER},
    {"ico entry offset past the end", ICO,
     [] { return WithPatch(ICO, IMAGE_ICON, [](Bytes* b) { Patch32(b, 18, 0xFFFFFFFF); }); },
     IMAGE_ERROR_FILE},
    {"ico PNG data", ICO,
     [] { return WithPatch(ICO, IMAGE_ICON, [](Bytes* b) { Patch32(b, 22, 0x474E5089); }); },
     IMAGE_ERROR_INFORMATION},
    {"ico 4-bit image said to be 8 bits: the colour table is cut", ICO,
     [] { return WithPatch(ICO, IMAGE_ICON, [](Bytes* b) { Patch16(b, 36, 8); }); },
     IMAGE_ERROR_FILE},
    {"ico 2 bits", ICO,
     [] { return WithPatch(ICO, IMAGE_ICON, [](Bytes* b) { Patch16(b, 36, 2); }); },
     IMAGE_ERROR_INFORMATION},
    {"ico compressed", ICO,
     [] { return WithPatch(ICO, IMAGE_ICON, [](Bytes* b) { Patch32(b, 38, 2); }); },
     IMAGE_ERROR_INFORMATION},
    {"ico negative height", ICO,
     [] { return WithPatch(ICO, IMAGE_ICON, [](Bytes* b) { Patch32(b, 30, 0xFFFFFFFA); }); },
     IMAGE_ERROR_INFORMATION},
    {"ico odd stored height", ICO,
     [] { return WithPatch(ICO, IMAGE_ICON, [](Bytes* b) { Patch32(b, 30, 5); }); },
     IMAGE_ERROR_INFORMATION},
    {"ico 40000 x 40000", ICO,
     [] {
         return WithPatch(ICO, IMAGE_ICON, [](Bytes* b) {
             Patch32(b, 26, 40000);
             // An icon stores twice its height, for the rows and the mask, so 80000 stands for
             // 40000. An odd value would be refused earlier, with a different error.
             Patch32(b, 30, 80000);
         });
     },
     IMAGE_ERROR_LIMIT},
    {"ico 32 bits cut in the mask", ICO, [] { return CutTo(TrueColorIcon(32), 22 + 40 + 60 + 4); },
     IMAGE_ERROR_FILE},
    {"ico 24 bits cut in the rows", ICO, [] { return CutTo(TrueColorIcon(24), 22 + 40 + 20); },
     IMAGE_ERROR_FILE},
    {"ico PNG data of no PNG", ICO,
     [] {
         Bytes junk = CutTo(SmallPng(), 8);
         // The eight signature bytes are enough to have the data taken for a PNG; the filler then
         // stands where the header chunk should be.
         junk.resize(60, 0x55);
         return crafted::IconFile(junk, 2, 2);
     },
     IMAGE_ERROR_INFORMATION},
    {"ico PNG data longer than the file", ICO,
     [] {
         Bytes icon = crafted::IconFile(SmallPng(), 2, 2);
         // Offset 14 is the data size in the first entry: 6 bytes of directory and 8 into the
         // entry. The PNG itself is whole, so only the declared size is wrong.
         Patch32(&icon, 14, 0xFFFFFF00);
         return icon;
     },
     IMAGE_ERROR_FILE},
    {"ico PNG data whose size cuts its pixels", ICO,
     [] {
         Bytes icon = crafted::IconFile(SmallPng(), 2, 2);
         // All the PNG's bytes are in the file, but the entry claims 20 fewer. The error shows
         // that the reader stops at the declared size and does not run on to the end of the file.
         Patch32(&icon, 14, static_cast<std::uint32_t>(SmallPng().size() - 20));
         return icon;
     },
     IMAGE_ERROR_FILE},
    {"ico PNG data of 300 x 300", ICO, [] { return crafted::IconFile(PngOfSize(300, 300), 0, 0); },
     IMAGE_ERROR_LIMIT},
    {"ico bit fields", ICO,
     [] {
         Bytes icon = TrueColorIcon(32);
         // Offset 22 + 16 is the compression field of the icon's information header. Bit fields
         // are refused here, although a 32-bit Windows bitmap may use them.
         Patch32(&icon, 22 + 16, 3);
         return icon;
     },
     IMAGE_ERROR_INFORMATION},
    {"cur huge colour count", ICO,
     [] { return WithPatch(ICO, IMAGE_POINTER, [](Bytes* b) { Patch32(b, 54, 0x40000000); }); },
     IMAGE_ERROR_FILE},

    // XPM.
    {"xpm empty", XPM, [] { return Bytes{}; }, IMAGE_ERROR_HEADER},
    {"xpm no strings", XPM, [] { return Text("/* XPM */ nothing here"); }, IMAGE_ERROR_HEADER},
    {"xpm words for values", XPM, [] { return Text(XPM_HEAD + "\"a b c d\""); },
     IMAGE_ERROR_HEADER},
    {"xpm three values", XPM, [] { return Text(XPM_HEAD + "\"1 1 1\""); }, IMAGE_ERROR_HEADER},
    {"xpm ten digits", XPM, [] { return Text(XPM_HEAD + "\"1000000000 1 1 1\""); },
     IMAGE_ERROR_HEADER},
    {"xpm 0 characters per pixel", XPM, [] { return Text(XPM_HEAD + "\"1 1 1 0\""); },
     IMAGE_ERROR_INFORMATION},
    {"xpm 9 characters per pixel", XPM, [] { return Text(XPM_HEAD + "\"1 1 1 9\""); },
     IMAGE_ERROR_INFORMATION},
    {"xpm huge characters per pixel", XPM, [] { return Text(XPM_HEAD + "\"1 1 1 999999999\""); },
     IMAGE_ERROR_INFORMATION},
    {"xpm no colours", XPM, [] { return Text(XPM_HEAD + "\"1 1 0 1\""); }, IMAGE_ERROR_INFORMATION},
    {"xpm width 0", XPM, [] { return Text(XPM_HEAD + "\"0 1 1 1\""); }, IMAGE_ERROR_INFORMATION},
    {"xpm 1000 x 1000", XPM, [] { return Text(XPM_HEAD + "\"1000 1000 1 1\""); },
     IMAGE_ERROR_LIMIT},
    {"xpm colours missing", XPM, [] { return Text(XPM_HEAD + "\"1 1 999999 1\",\"a c #000000\""); },
     IMAGE_ERROR_FILE},
    {"xpm colour shorter than its code", XPM,
     [] { return Text(XPM_HEAD + "\"1 1 1 3\",\"ab\",\"abc\""); }, IMAGE_ERROR_INFORMATION},
    {"xpm word too long", XPM,
     [] { return Text(XPM_HEAD + "\"1 1 1 1\",\"a c #" + std::string(100, '0') + "\",\"a\""); },
     IMAGE_ERROR_INFORMATION},
    {"xpm rows missing", XPM, [] { return Text(XPM_HEAD + "\"2 2 1 1\",\"a c #000000\",\"aa\""); },
     IMAGE_ERROR_FILE},
    {"xpm short row", XPM, [] { return Text(XPM_HEAD + "\"3 1 1 2\",\"aa c #000000\",\"aaaa\""); },
     IMAGE_ERROR_FILE},
    {"xpm unclosed string", XPM, [] { return Text(XPM_HEAD + "\"1 1 1 1\",\"a c #000000\",\"a"); },
     IMAGE_ERROR_FILE},
    {"xpm unclosed comment", XPM, [] { return Text(XPM_HEAD + "\"1 1 1 1\" /* \"a c #0\""); },
     IMAGE_ERROR_FILE},

    // Native.
    {"native empty", NATIVE, [] { return Bytes{}; }, IMAGE_ERROR_FILE},
    {"native cut in the height", NATIVE, [] { return Hex("0200 01"); }, IMAGE_ERROR_FILE},
    {"native cut in the cells", NATIVE, [] { return Hex("0200 0200 010203"); }, IMAGE_ERROR_FILE},
    {"native width 0", NATIVE, [] { return Hex("0000 0100 00"); }, IMAGE_ERROR_INFORMATION},
    {"native negative height", NATIVE, [] { return Hex("0100 FFFF 00"); }, IMAGE_ERROR_INFORMATION},
    {"native 200 x 200", NATIVE, [] { return Hex("C800 C800"); }, IMAGE_ERROR_LIMIT},
    {"native 128 x 256: exactly 32,768 cells", NATIVE,
     [] {
         Bytes bytes = Hex("8000 0001");
         // Every cell is present, so nothing but the limit can refuse the file. 128 * 256 is
         // 32,768, one more than the 151 x 217 image among the readable cases.
         bytes.resize(4 + 32768, 5);
         return bytes;
     },
     IMAGE_ERROR_LIMIT},
    {"wbmp 128 x 256: exactly 32,768 cells", WBMP,
     [] { return ManyColors(24, [](crafted::Bitmap* b) { b->width = 128, b->height = 256; }); },
     IMAGE_ERROR_LIMIT},
};

TEST(MalformedImages, EachGivesItsErrorAndLeavesTheImage) {
    // An icon with patterned cells, so that a reader changing the kind, the size or a cell before
    // it fails is noticed.
    const VSK_IMAGE sentinel = PatternImage(2, 2, IMAGE_ICON);
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one reader's damage from showing up in the cases after
        // it.
        VSK_IMAGE image = sentinel;
        EXPECT_EQ(ReadImage(c.format, c.make(), &image), c.expected);
        EXPECT_EQ(image, sentinel);
    }
}

TEST(MalformedImages, EveryTruncationOfEveryFormatFails) {
    for (const int format : {OS2, WBMP, ICO, XPM, NATIVE})
        for (const std::uint16_t kind : {IMAGE_BITMAP, IMAGE_ICON, IMAGE_POINTER}) {
            const Bytes whole = Written(format, kind);
            VSK_IMAGE image;
            // The whole file has to read first; otherwise the failures below would prove nothing
            // about the cuts.
            ASSERT_EQ(ReadImage(format, whole, &image), 0);
            // The OS/2 writer's closing 0x0A and the XPM's closing line "};" are not needed to
            // read.
            const std::size_t needed = format == OS2   ? whole.size() - 1
                                       : format == XPM ? whole.size() - 4
                                                       : whole.size();
            // Stops at needed - 1, where just the last required byte is missing. From `needed` on,
            // the file is complete enough to read.
            for (std::size_t length = 0; length < needed; ++length) {
                // A new vector of exactly this length, not a shortened copy, ends its allocation
                // at the cut, so a sanitizer can see a read of even one byte beyond it.
                const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(length));
                EXPECT_NE(ReadImage(format, cut, &image), 0)
                    << "format " << format << " kind " << kind << " cut at " << length;
            }
        }
}

// The files of other programs' kinds too, each cut at every length short of its last byte.
TEST(MalformedImages, EveryTruncationOfTheManyColourFilesFails) {
    const auto withAlpha = [] {
        // Each pixel's fourth byte is its alpha, 0x80 or 0xFF here. The 2 x 2 icon is 22 + 40 + 16
        // bytes and a mask of two 4-byte rows.
        crafted::Bitmap bitmap{2, 2, 32, 0, 0, {}, Hex("0000FF80 00FF00FF 0000FF80 00FF00FF")};
        return crafted::IconFile(crafted::IconImage(bitmap), 2, 2);
    };
    // A PNG's closing chunk (12 bytes) is not needed to read its pixels.
    const struct {
        const char* label;
        int format;
        Bytes whole;
        // Bytes at the end that may be lost without harm. The PNG inside an icon has none, because
        // the entry declares the full size and any cut makes that run past the end.
        std::size_t unneeded = 0;
    } files[] = {
        {"8-bit bitmap", WBMP, ManyColors(8)},
        {"16-bit bitmap", WBMP, ManyColors(16)},
        {"24-bit bitmap", WBMP, ManyColors(24)},
        {"32-bit bitmap", WBMP, ManyColors(32)},
        {"bit fields", WBMP, ManyColors(32, [](crafted::Bitmap* b) { b->compression = 3; })},
        {"24-bit icon", ICO, TrueColorIcon(24)},
        {"32-bit icon without alpha", ICO, TrueColorIcon(32)},
        {"PNG", PNG, SmallPng(), 12},
        {"PNG icon", ICO, crafted::IconFile(SmallPng(), 2, 2)},
    };
    for (const auto& file : files) {
        VSK_IMAGE image;
        ASSERT_EQ(ReadImage(file.format, file.whole, &image), 0) << file.label;
        // Adding to `length`, and not subtracting from the size, keeps the unsigned arithmetic
        // from wrapping.
        for (std::size_t length = 0; length + file.unneeded < file.whole.size(); ++length)
            EXPECT_NE(ReadImage(file.format, CutTo(file.whole, length), &image), 0)
                << file.label << " cut at " << length;
    }
    // A 32-bit icon whose alpha counts may leave its mask out: cut there, it still reads.
    const Bytes alpha = withAlpha();
    VSK_IMAGE image;
    // Minus 8 drops exactly the mask, leaving 78 of 86 bytes. One byte less cuts into the last
    // pixel, which has to fail.
    EXPECT_EQ(ReadImage(ICO, CutTo(alpha, alpha.size() - 8), &image), 0);
    EXPECT_NE(ReadImage(ICO, CutTo(alpha, alpha.size() - 9), &image), 0);
}

// Files whose values are odd but readable, with the cells each must give.
struct ReadCase {
    const char* name;
    int format;
    std::function<Bytes()> make;
    std::vector<std::uint8_t> cells;
};

// Keeps the expected cells below short enough to read as rows.
const std::uint8_t T = IMAGE_TRANSPARENT;

const ReadCase READ_CASES[] = {
    // Cells 0, 2 and 1 of a 2-colour table: 2 is the first value past it, so transparent.
    {"wbmp 4 bits, a cell just past the colour table",
     WBMP,
     [] {
         // Two cells share a byte, the high half first: 02 10 gives 0, 2, 1 and an unused half,
         // and the other two bytes pad the row to 4. Colour 0 is red, cell 12, and colour 1 is
         // white, cell 15.
         return crafted::WindowsBitmap({3, 1, 4, 2, 0, Hex("0000FF00 FFFFFF00"), Hex("02100000")});
     },
     {12, T, 15}},
    {"wbmp 4 bits, the highest cell past the colour table",
     WBMP,
     [] {
         // The table has a single colour, white. The first half-byte, 15, is far past it and turns
         // transparent, while the second, 0, is white.
         return crafted::WindowsBitmap({2, 1, 4, 1, 0, Hex("FFFFFF00"), Hex("F0000000")});
     },
     {T, 15}},

    {"wbmp 8 bits, cells just past the colour table and beyond",
     WBMP,
     [] {
         // Cells 2 and 0 pick blue and red from the three colours. Cell 3 is the first past the
         // table and 0xFF the last possible value, and both turn transparent.
         return crafted::WindowsBitmap(
             {4, 1, 8, 3, 0, Hex("0000FF00 00FF0000 FF000000"), Hex("020003FF")});
     },
     {9, 12, T, T}},
    // The rows' offset is used only where rows may lie: after the colour table, inside the file.
    {"wbmp rows offset into the headers, ignored",
     WBMP,
     [] {
         Bytes bytes =
             crafted::WindowsBitmap({3, 1, 4, 2, 0, Hex("0000FF00 FFFFFF00"), Hex("02100000")});
         // Offset 14 is where the information header starts. The cells come out right only if the
         // rows are taken from the end of the colour table instead, at 14 + 40 + 8 = 62.
         Patch32(&bytes, 10, 14);
         return bytes;
     },
     {12, T, 15}},
    {"wbmp rows offset past the end, ignored",
     WBMP,
     [] {
         Bytes bytes =
             crafted::WindowsBitmap({3, 1, 4, 2, 0, Hex("0000FF00 FFFFFF00"), Hex("02100000")});
         // The file is 66 bytes long, so this says 67. The rows are still found straight after the
         // colour table, and the cells equal those of the case above.
         Patch32(&bytes, 10, static_cast<std::uint32_t>(bytes.size() + 1));
         return bytes;
     },
     {12, T, 15}},
    {"os2 long header of 64 bytes, the longest", OS2, [] { return Os2LongHeader(64); }, {15, 0}},
    // 151 x 217 is 32,767 cells, the most an image may have.
    {"native 151 x 217: one cell below the limit", NATIVE,
     [] {
         // Little-endian 0x0097 and 0x00D9, that is 151 and 217.
         Bytes bytes = Hex("9700 D900");
         bytes.resize(4 + 32767, 5);
         return bytes;
     },
     std::vector<std::uint8_t>(32767, 5)},
};

TEST(MalformedImages, OddButReadableValuesGiveTheirCells) {
    for (const ReadCase& c : READ_CASES) {
        SCOPED_TRACE(c.name);
        VSK_IMAGE image;
        // A failed read ends the whole test, since the cells compared next would mean nothing.
        ASSERT_EQ(ReadImage(c.format, c.make(), &image), 0);
        EXPECT_EQ(image.cells, c.cells);
    }
}

TEST(MalformedImages, OtherBitCountsAreAllowedOnlyWhereDecoded) {
    // A 1-bit Windows bitmap maps through its colour table, like a 4-bit one.
    const Bytes oneBit = Hex("424D 46000000 0000 0000 3E000000 28000000 03000000 02000000"
                             "0100 0100 00000000 08000000 00000000 00000000 02000000 00000000"
                             "0000FF00 FFFFFF00"
                             "A0000000 40000000");
    VSK_IMAGE image;
    ASSERT_EQ(ReadImage(WBMP, oneBit, &image), 0);
    // Rows are stored bottom first. The second, 0x40, has bits 0 1 0 and so gives the top row red,
    // white, red; the first, 0xA0, has 1 0 1 and gives white, red, white below it.
    EXPECT_EQ(image.cells, (std::vector<std::uint8_t>{12, 15, 12, 15, 12, 15}));
}

} // namespace
