// The image records that bitmap buttons ("~UI_BITMAP") and icons ("~UI_ICON") name: reading
// them back into a control's width, height and colour indexes, and writing them. The bytes and
// their checks are the image module's (image/image.hpp); this module only adapts them to the
// members the controls keep.
//
// A record that is missing, too short, or whose sizes are no image gives no image: a control
// then simply shows none. Nothing here reads past the record.
#pragma once

#include <cstdint>
#include <vector>

class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;

inline constexpr const char* CONTROL_BITMAP_DIRECTORY = "~UI_BITMAP";
inline constexpr const char* CONTROL_ICON_DIRECTORY = "~UI_ICON";

// True when width x height colour indexes may be an image (both at least 1, and fewer cells
// than the image module's limit).
bool IsImageSize(std::int32_t width, std::int32_t height);

// Reads the record `name` of `directory`; false (outputs untouched) when `storage` or `name`
// is null, or the record is missing or malformed.
bool ReadControlImage(VSK_STORAGE_READ_ONLY* storage, const char* directory, const char* name,
                      std::int32_t* width, std::int32_t* height, std::vector<std::uint8_t>* cells);

// The members through which a control shows its cells: width, height, the data pointer and the
// buffer the control owns (data points into it unless the cells are the caller's).
struct CONTROL_IMAGE_MEMBERS {
    std::int32_t& width;
    std::int32_t& height;
    std::uint8_t*& data;
    std::vector<std::uint8_t>& owned;
};
// Shows `cells`: a copy the control owns, or with `callersCells` the caller's array itself
// (which must outlive the control). Null cells or sizes that are no image leave no image:
// 0 x 0 and a null data pointer.
void SetControlImage(CONTROL_IMAGE_MEMBERS members, const std::uint8_t* cells, std::int32_t width,
                     std::int32_t height, bool callersCells);
// Reads the record into the members, always as owned cells; false leaves them as they were.
bool LoadControlImage(CONTROL_IMAGE_MEMBERS members, VSK_STORAGE_READ_ONLY* storage,
                      const char* directory, const char* name);

// Writes (replacing) the record; 0, or the storage's or image module's error code.
int WriteControlImage(VSK_STORAGE* storage, const char* directory, const char* name,
                      std::uint16_t objectID, std::int32_t width, std::int32_t height,
                      const std::uint8_t* cells);
