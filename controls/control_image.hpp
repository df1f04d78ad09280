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
// Writes (replacing) the record; 0, or the storage's or image module's error code.
int WriteControlImage(VSK_STORAGE* storage, const char* directory, const char* name,
                      std::uint16_t objectID, std::int32_t width, std::int32_t height,
                      const std::uint8_t* cells);
