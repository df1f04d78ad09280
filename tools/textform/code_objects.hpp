// The objects that a store of a named top-level window writes for the code generator:
// "~UI_HPP~NAME" (the constant lines) and "~UI_CPP~NAME~OBJECTID", "USER_FUNCTION" and
// "COMPARE_FUNCTION" (the classes and functions the generated source lists).
//
// The text form never composes these itself. The window's record is put into a scratch storage
// in memory, loaded there through the library's object table and stored again by name with the
// window's own Store, and what that store wrote is read back; so they are exactly what the
// designer's save writes for the same window. Not responsible for where they go in a file:
// text_form.cpp decides which of them a build writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vesk::textform {

struct CODE_OBJECT {
    std::string path;
    std::uint16_t objectID = 0;
    std::vector<std::uint8_t> bytes;

    bool operator==(const CODE_OBJECT&) const = default;
};

// The code objects of the window whose record (the bytes of its "~UIW_WINDOW" object) is
// `record`, stored at `windowPath` (a path with a directory, "~UIW_WINDOW~W"), in the order the
// store writes them. False, with nothing made, when the library cannot load the window or the
// store fails.
bool MakeCodeObjects(const std::string& windowPath, const std::vector<std::uint8_t>& record,
                     std::vector<CODE_OBJECT>* made);

// Whether `path` lies in "~UI_HPP" or "~UI_CPP", where the code objects live.
bool InCodeDirectory(const std::string& path);

} // namespace vesk::textform
