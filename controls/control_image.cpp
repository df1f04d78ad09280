/*
 * Moves colour indexes between an image record in storage, a caller's array and the members
 * through which a control shows them. Loading goes through a local vector that reaches the members
 * only after the record and its sizes have passed, so a failed load changes nothing in the
 * control. Setting and loading both leave the width, height, data pointer and owned buffer
 * agreeing with each other. Writing takes plain arguments and touches no control.
 */
#include "controls/control_image.hpp"

#include "image/image.hpp"
#include "storage/storage.hpp"

bool IsImageSize(std::int32_t width, std::int32_t height) {
    return CheckImageSize(width, height) == 0;
}

bool ReadControlImage(VSK_STORAGE_READ_ONLY* storage, const char* directory, const char* name,
                      std::int32_t* width, std::int32_t* height, std::vector<std::uint8_t>* cells) {
    if (!storage || !name || !*name)
        return false;
    const int before = storage->error;
    VSK_IMAGE image;
    const int code = ReadImageRecord(*storage, directory, name, &image);
    // A missing image leaves its error in the storage; the control's load goes on without it,
    // and an error the storage had before is kept.
    storage->error = before;
    if (code != 0 || !IsImageSize(image.width, image.height))
        return false;
    *width = image.width;
    *height = image.height;
    *cells = std::move(image.cells);
    return true;
}

void SetControlImage(CONTROL_IMAGE_MEMBERS members, const std::uint8_t* cells, std::int32_t width,
                     std::int32_t height, bool callersCells) {
    const bool usable = cells && IsImageSize(width, height);
    members.width = usable ? width : 0;
    members.height = usable ? height : 0;
    if (!usable) {
        members.owned.clear();
        members.data = nullptr;
    } else if (callersCells) {
        members.owned.clear();
        members.data = const_cast<std::uint8_t*>(cells);
    } else {
        // The array must hold width x height entries and must not lie inside members.owned,
        // because assign may not read from the vector it is filling.
        members.owned.assign(cells, cells + static_cast<std::size_t>(width) *
                                                static_cast<std::size_t>(height));
        members.data = members.owned.data();
    }
}

bool LoadControlImage(CONTROL_IMAGE_MEMBERS members, VSK_STORAGE_READ_ONLY* storage,
                      const char* directory, const char* name) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> cells;
    if (!ReadControlImage(storage, directory, name, &width, &height, &cells))
        return false;
    members.owned = std::move(cells);
    members.width = width;
    members.height = height;
    // Taken after the move, since owned has just received another buffer and the previous data
    // pointer does not belong to it.
    members.data = members.owned.data();
    return true;
}

int WriteControlImage(VSK_STORAGE* storage, const char* directory, const char* name,
                      std::uint16_t objectID, std::int32_t width, std::int32_t height,
                      const std::uint8_t* cells) {
    // Missing arguments or unusable sizes write nothing and answer 0, just as a successful write
    // does.
    if (!storage || !name || !*name || !cells || !IsImageSize(width, height))
        return 0;
    VSK_IMAGE image = MakeImage(width, height);
    image.cells.assign(cells,
                       cells + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    image = ImageForDirectory(image, directory);
    return WriteImageRecord(*storage, directory, name, image, objectID);
}
