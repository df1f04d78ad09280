// Copying an imported window's help contexts: see help_copy.hpp.
#include "designer/window_editor/help_copy.hpp"

#include "designer/text/text_storage.hpp"
#include "designer/window/object_numbering.hpp"
#include "framework/window.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <string>
#include <vector>

namespace {

using vesk::textfile::HELP_DIRECTORY;

// Help objects are copied in pieces of this many bytes.
constexpr int COPY_PIECE = 1024;

std::string HelpPath(const char* name) {
    return std::string(HELP_DIRECTORY) + "~" + name;
}

// The object ID of the help object `name`, or 0 when it cannot be opened.
std::uint16_t HelpNumberOf(VSK_STORAGE_READ_ONLY& storage, const std::string& name) {
    VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, HelpPath(name.c_str()).c_str());
    const std::uint16_t number = stream.error ? 0 : stream.objectID;
    storage.error = 0;
    return number;
}

} // namespace

DGN_HELP_COPY::DGN_HELP_COPY(VSK_STORAGE_READ_ONLY& sourceGiven, VSK_STORAGE& targetGiven)
    : source(sourceGiven), target(targetGiven) {
    // From the root, a failed change into the help directory is taken to mean that it does not
    // exist yet, and it is made.
    target.ChangeDirectory("~");
    if (target.ChangeDirectory(HELP_DIRECTORY) != 0) {
        target.error = 0;
        target.MakeDirectory(HELP_DIRECTORY);
        target.error = 0;
    }
    for (const std::string& name : vesk::textfile::ObjectNames(target, HELP_DIRECTORY)) {
        const std::uint16_t number = HelpNumberOf(target, name);
        // Numbers 5 and 9 in the receiving file leave 10 here, and the first copy gets 11; with no
        // help objects the start value 1 makes it 2. 0xFFFF is kept as it is, since adding one
        // would wrap to 0.
        if (running < number)
            running = static_cast<std::uint16_t>(number < 0xFFFF ? number + 1 : number);
    }
    target.ChangeDirectory(UI_WINDOW_DIRECTORY);
    target.error = 0;
    source.ChangeDirectory(UI_WINDOW_DIRECTORY);
    source.error = 0;
}

std::uint16_t DGN_HELP_COPY::Mapped(std::uint16_t old) const {
    const auto found = mapped.find(old);
    return found == mapped.end() ? 0 : found->second;
}

int DGN_HELP_COPY::Copy(UI_WINDOW_OBJECT& window) {
    DGN_ForEachNumberedObject(&window, [this](UI_WINDOW_OBJECT& object) {
        // The field is signed, while the map's keys are unsigned, so the number is cast on the way
        // in and back.
        if (object.helpTopic != 0)
            object.helpTopic =
                static_cast<std::int16_t>(NewNumber(static_cast<std::uint16_t>(object.helpTopic)));
    });
    target.ChangeDirectory(UI_WINDOW_DIRECTORY);
    target.error = 0;
    source.ChangeDirectory(UI_WINDOW_DIRECTORY);
    source.error = 0;
    return error;
}

std::uint16_t DGN_HELP_COPY::NewNumber(std::uint16_t old) {
    if (const auto found = mapped.find(old); found != mapped.end())
        return found->second;
    source.ChangeDirectory(HELP_DIRECTORY);
    const char* found = source.FirstObjectWithID(old);
    const std::string name = found ? found : "";
    source.error = 0;
    std::uint16_t number = 0;
    // The limit keeps new numbers at 0x7FFF or below, the largest the signed field holds as a
    // positive value. Beyond it a context becomes 0, as one not found in the source does.
    if (!name.empty() && running < 0x7FFF) {
        ++running;
        number = running;
        if (const int failed = CopyObject(name.c_str(), number)) {
            // The first failure is kept for Copy to return, and the walk goes on. The number
            // already taken is not given again.
            error = error ? error : failed;
            number = 0;
        }
    }
    // A 0 is recorded too, so a missing or failed context is not tried again for the next object
    // that names it.
    mapped[old] = number;
    return number;
}

int DGN_HELP_COPY::CopyObject(const char* name, std::uint16_t number) {
    VSK_STORAGE_OBJECT_READ_ONLY from(&source, HelpPath(name).c_str());
    if (from.error) {
        // Only the storage's error is cleared; the stream keeps its own, which is returned.
        source.error = 0;
        return from.error;
    }
    VSK_STORAGE_OBJECT to(&target, HelpPath(name).c_str(), number, STORAGE_WRITE | STORAGE_CREATE);
    if (to.error) {
        target.error = 0;
        return to.error;
    }
    std::vector<std::uint8_t> piece(COPY_PIECE);
    for (;;) {
        const int got = from.ReadBytes(piece.data(), 1, COPY_PIECE);
        // A short write may leave no error set, so a code is supplied: returning 0 would count as
        // success.
        if (got > 0 && to.WriteBytes(piece.data(), 1, got) != got)
            return to.error ? to.error : VSK_ERROR_INVALID;
        // A piece that is not full is the last: 2500 bytes are read as 1024, 1024 and 452. With
        // exactly 2048, a third read gets 0 and writes nothing.
        if (got < COPY_PIECE)
            break;
    }
    return 0;
}
