// See error_text.hpp.
#include "tools/textform/error_text.hpp"

#include "storage/storage.hpp"

#include <cstring>

namespace vesk::textform {

// The storage's own codes are picked out before strerror sees the rest, as the host has no words
// for them. Zero has its own sentence because strerror(0) would describe a success, not a refusal.
std::string ErrorText(int code) {
    switch (code) {
    case 0:
        return "refused (the object is in use)";
    case VSK_ERROR_NOT_FOUND:
        return "not found";
    case VSK_ERROR_NOT_OPEN:
        return "the file is not open";
    case VSK_ERROR_NO_MEMORY:
        return "out of memory";
    case VSK_ERROR_NOT_PERMITTED:
        return "the object is open elsewhere or may not be changed";
    case VSK_ERROR_INVALID:
        return "damaged or not a Vesk file";
    case VSK_ERROR_LIMIT:
        return "the file holds the most objects its format allows";
    default:
        return std::strerror(code);
    }
}

} // namespace vesk::textform
