// `vesk cat`: an object's bytes to standard output, once all of them could be read.
#include "tools/vesk/tool.hpp"

#include "storage/object.hpp"

#include <vector>

namespace vesk::tool {

int CatCommand(const Arguments& arguments) {
    const std::string& file = arguments.operands[0];
    const std::string path = NormalPath(arguments.operands[1]);
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error)
        return FailAt(file, "", storage.error);
    VSK_STORAGE_OBJECT_READ_ONLY object(&storage, ListingPath(path).c_str());
    if (object.error)
        return FailAt(file, path, object.error);
    if (object.IsDirectory())
        return Fail(file + ": " + path + ": is a directory, not an object");
    std::vector<char> buffer(64 * 1024);
    const std::uint32_t size = object.Size();
    HeldOutput out;
    // The loop never advances `position` itself and relies on ReadBytes to move it; an empty
    // object skips the loop.
    while (object.position < size) {
        const int got = object.ReadBytes(buffer.data(), 1, static_cast<int>(buffer.size()));
        // No bytes before `size` is reached means the object is cut short. Without this return the
        // loop could spin forever, and VSK_ERROR_INVALID stands in when the object recorded no
        // error code.
        if (got <= 0)
            return FailAt(file, path, object.error ? object.error : VSK_ERROR_INVALID);
        out.Add(buffer.data(), static_cast<std::size_t>(got));
    }
    // Reached only after the full size was read, since each failure above returns first.
    return out.Write();
}

} // namespace vesk::tool
