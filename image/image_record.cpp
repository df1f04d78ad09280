// The image record of "~UI_BITMAP", "~UI_ICON" and "~UI_MOUSE", and the native image file,
// which is the record without a hot spot:
//
//   offset  size  field
//   0       2     width (signed; 1 or more)
//   2       2     height (signed; 1 or more; width x height below 32,768)
//   4       2     hot spot x (signed)  -- "~UI_MOUSE" records only
//   6       2     hot spot y (signed)  -- "~UI_MOUSE" records only
//   4 or 8  w*h   cells, top row first: 0..15 a palette index, 0xFF transparent
//
// The directory alone decides whether the hot spot is there, so a record always reads back
// with the layout it was written with, whatever kind the image had before.
#include "image/formats.hpp"

#include "image/bytes.hpp"
#include "storage/object.hpp"

namespace {

using vesk::image::ByteReader;

std::string LastComponent(const std::string& path) {
    const std::size_t cut = path.rfind('~');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

} // namespace

std::uint16_t KindOfDirectory(const std::string& directory) {
    const std::string leaf = LastComponent(directory);
    if (leaf == "UI_BITMAP")
        return IMAGE_BITMAP;
    if (leaf == "UI_ICON")
        return IMAGE_ICON;
    if (leaf == "UI_MOUSE")
        return IMAGE_POINTER;
    return 0;
}

const char* DirectoryOfKind(std::uint16_t kind) {
    if (kind & IMAGE_POINTER)
        return IMAGE_MOUSE_DIRECTORY;
    if (kind & IMAGE_ICON)
        return IMAGE_ICON_DIRECTORY;
    return IMAGE_BITMAP_DIRECTORY;
}

VSK_IMAGE ImageForDirectory(const VSK_IMAGE& image, const std::string& directory) {
    VSK_IMAGE placed = image;
    const std::uint16_t kind = KindOfDirectory(directory);
    placed.imageFlags = static_cast<std::uint16_t>((image.imageFlags & ~IMAGE_KINDS) |
                                                   (kind ? kind : IMAGE_BITMAP));
    if (kind != IMAGE_POINTER)
        placed.hotSpotX = placed.hotSpotY = 0;
    return placed;
}

int DecodeImageRecord(const std::vector<std::uint8_t>& bytes, bool withHotSpot, bool exact,
                      VSK_IMAGE* image) {
    ByteReader in(bytes);
    VSK_IMAGE read;
    read.width = in.S16();
    read.height = in.S16();
    if (withHotSpot) {
        read.hotSpotX = in.S16();
        read.hotSpotY = in.S16();
        read.imageFlags = IMAGE_POINTER;
    }
    if (in.failed)
        return IMAGE_ERROR_FILE;
    if (const int bad = CheckImageSize(read.width, read.height))
        return bad;
    const std::size_t count =
        static_cast<std::size_t>(read.width) * static_cast<std::size_t>(read.height);
    if (!in.Has(count))
        return IMAGE_ERROR_FILE;
    if (exact && in.Remaining() != count)
        return IMAGE_ERROR_INFORMATION;
    read.cells.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // A byte that is no palette index shows nothing rather than a colour it never had.
        const std::uint8_t cell = in.U8();
        read.cells.push_back(cell < IMAGE_COLORS ? cell : IMAGE_TRANSPARENT);
    }
    *image = std::move(read);
    return 0;
}

int EncodeImageRecord(const VSK_IMAGE& image, bool withHotSpot, std::vector<std::uint8_t>* bytes) {
    if (!IsValidImage(image))
        return CheckImageSize(image.width, image.height) == IMAGE_ERROR_LIMIT
                   ? IMAGE_ERROR_LIMIT
                   : IMAGE_ERROR_INFORMATION;
    if (withHotSpot && (image.hotSpotX < INT16_MIN || image.hotSpotX > INT16_MAX ||
                        image.hotSpotY < INT16_MIN || image.hotSpotY > INT16_MAX))
        return IMAGE_ERROR_INFORMATION;
    vesk::image::PutU16(bytes, static_cast<std::uint16_t>(image.width));
    vesk::image::PutU16(bytes, static_cast<std::uint16_t>(image.height));
    if (withHotSpot) {
        vesk::image::PutU16(bytes, static_cast<std::uint16_t>(image.hotSpotX));
        vesk::image::PutU16(bytes, static_cast<std::uint16_t>(image.hotSpotY));
    }
    bytes->insert(bytes->end(), image.cells.begin(), image.cells.end());
    return 0;
}

int vesk::image::ReadNative(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image) {
    return DecodeImageRecord(bytes, false, false, image);
}

void vesk::image::WriteNative(const VSK_IMAGE& image, std::vector<std::uint8_t>* out) {
    EncodeImageRecord(image, false, out);
}

namespace {

bool IsValidName(const std::string& name) {
    return !name.empty() &&
           name.size() <= static_cast<std::size_t>(vesk::format::MAX_NAME_LENGTH) &&
           name.find('~') == std::string::npos && name != "." && name != "..";
}

// Storage calls answer in the storage's vocabulary, where 12 and 13 would be host errno values:
// a record that cannot be an image is damaged, one too large exceeds a limit.
int StorageCode(int imageError) {
    return imageError == IMAGE_ERROR_LIMIT ? VSK_ERROR_LIMIT : VSK_ERROR_INVALID;
}

std::string RecordPath(const std::string& directory, const std::string& name) {
    return directory == "~" ? "~" + name : directory + "~" + name;
}

} // namespace

int ReadImageRecord(VSK_STORAGE_READ_ONLY& storage, const std::string& directory,
                    const std::string& name, VSK_IMAGE* image) {
    const std::uint16_t kind = KindOfDirectory(directory);
    if (!kind || !IsValidName(name))
        return VSK_ERROR_NOT_FOUND;
    VSK_STORAGE_OBJECT_READ_ONLY object(&storage, RecordPath(directory, name).c_str());
    if (object.error)
        return object.error;
    if (object.IsDirectory())
        return VSK_ERROR_INVALID;
    // Never more than the largest record: the size field of a damaged file is no bound.
    const std::uint32_t limit = 8 + IMAGE_MAX_CELLS;
    const std::uint32_t size = object.Size() < limit ? object.Size() : limit;
    std::vector<std::uint8_t> bytes(size);
    if (size > 0 &&
        object.ReadBytes(bytes.data(), 1, static_cast<int>(size)) != static_cast<int>(size))
        return object.error ? object.error : IMAGE_ERROR_FILE;
    VSK_IMAGE read;
    if (const int failed = DecodeImageRecord(bytes, kind == IMAGE_POINTER, false, &read))
        return StorageCode(failed);
    read.imageFlags = kind;
    *image = std::move(read);
    return 0;
}

int WriteImageRecord(VSK_STORAGE& storage, const std::string& directory, const std::string& name,
                     const VSK_IMAGE& image, std::uint16_t objectID) {
    const std::uint16_t kind = KindOfDirectory(directory);
    if (!kind || !IsValidName(name))
        return VSK_ERROR_INVALID;
    std::vector<std::uint8_t> bytes;
    if (const int failed = EncodeImageRecord(image, kind == IMAGE_POINTER, &bytes))
        return StorageCode(failed);
    {
        VSK_STORAGE_OBJECT_READ_ONLY probe(&storage, directory.c_str());
        if (probe.error == VSK_ERROR_NOT_FOUND) {
            if (storage.MakeDirectory(directory.c_str()) != 0) {
                const int failed = storage.error;
                storage.error = 0;
                return failed ? failed : VSK_ERROR_INVALID;
            }
        } else if (probe.error) {
            return probe.error;
        } else if (!probe.IsDirectory()) {
            return VSK_ERROR_INVALID;
        }
    }
    VSK_STORAGE_OBJECT object(&storage, RecordPath(directory, name).c_str(), objectID,
                              STORAGE_WRITE | STORAGE_CREATE);
    if (object.error)
        return object.error;
    const int size = static_cast<int>(bytes.size());
    if (object.WriteBytes(bytes.data(), 1, size) != size)
        return object.error ? object.error : VSK_ERROR_INVALID;
    return 0;
}
