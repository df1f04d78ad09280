// Fuzz target: arbitrary bytes through every image reader (PNG through libpng too), the image
// record and its text form.
//
// Each reader must answer 0 with a valid image or an error code, never crash, leak, hang or
// read outside the bytes. A decoded image is written again in every format and each writer's
// output must read back with the same size, the pointer formats with the same hot spot; a
// record that decodes to text must encode to exactly its bytes. A broken promise aborts.
#include "image/image.hpp"
#include "tools/textform/image_form.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz_image: %s\n", what);
        std::abort();
    }
}

void WriteEverywhere(const VSK_IMAGE& image) {
    for (const int format : {1, 2, 4, 5, 6})
        for (const std::uint16_t kind : {IMAGE_BITMAP, IMAGE_ICON, IMAGE_POINTER}) {
            VSK_IMAGE typed = image;
            typed.imageFlags = kind;
            std::vector<std::uint8_t> bytes;
            Check(WriteImage(format, typed, &bytes) == 0, "a valid image was not written");
            VSK_IMAGE read;
            Check(ReadImage(format, bytes, &read) == 0, "a written image does not read back");
            Check(read.width == image.width && read.height == image.height,
                  "a written image reads back with another size");
            if (read.imageFlags == IMAGE_POINTER)
                Check(read.hotSpotX == static_cast<std::int16_t>(image.hotSpotX) &&
                          read.hotSpotY == static_cast<std::int16_t>(image.hotSpotY),
                      "a pointer reads back with another hot spot");
        }
}

void TextForm(const std::vector<std::uint8_t>& bytes) {
    for (const char* directory : {"~UI_BITMAP", "~UI_MOUSE"}) {
        nlohmann::json form;
        if (!vesk::textform::DecodeImage(bytes, directory, &form))
            continue;
        std::vector<std::uint8_t> again;
        std::string error;
        Check(vesk::textform::EncodeImage(form, directory, &again, &error) && again == bytes,
              "an image's text form does not give back its bytes");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    for (const int format : {1, 2, 4, 5, 6, 7}) {
        VSK_IMAGE image;
        std::string reason;
        if (ReadImage(format, bytes, &image, &reason) != 0)
            continue;
        Check(IsValidImage(image), "a reader answered 0 with an invalid image");
        // Writing every format of a large image is slow; a few cases of each size suffice.
        if (image.cells.size() <= 4096)
            WriteEverywhere(image);
    }
    for (const char* name : {"a.bmp", "a.ico", "a.png"}) {
        VSK_IMAGE image;
        std::string reason;
        if (ImportImage(ChooseImportFormat(name), bytes, &image, &reason) == 0)
            Check(IsValidImage(image) && reason.empty(),
                  "an import answered 0 with an invalid image or a reason");
    }
    for (const bool withHotSpot : {false, true}) {
        VSK_IMAGE image;
        if (DecodeImageRecord(bytes, withHotSpot, false, &image) == 0)
            Check(IsValidImage(image), "a record decoded to an invalid image");
    }
    TextForm(bytes);
    return 0;
}
