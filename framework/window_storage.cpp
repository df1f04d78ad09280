// Loading and storing a whole window by resource name, and the objects a store of a named
// top-level window writes for the code generator ("~UI_HPP" and "~UI_CPP").
//
// Stored layout of a window object (identifier 1007): the four mini-cell scale values as
// 32-bit signed integers (x numerator, x denominator, y numerator, y denominator), then the
// window's record (window.cpp). A scale value of 0 or less is a read error: every later
// conversion divides by these values.
#include "framework/window.hpp"

#include "storage/object.hpp"

#include <memory>

// Loads and stores a window as an object in a storage file, with both directions starting from one
// name that is split into file path, storage directory and object name. Each direction works on
// the caller's storage or, when given none, opens the named file itself for the length of the
// call. A load checks the scale values before handing the rest of the stream to LoadRecord. A
// store writes scale and record first, then for a named window without a parent the code
// generator's objects, and saves last. Storage errors are cleared along the way so that one failed
// step does not block the next.
UI_RESOURCE_NAME SplitResourceName(const char* name) {
    UI_RESOURCE_NAME result;
    const std::string text = name ? name : "";
    // For "forms/app.x~UI_A~MAIN" the slash splits off "forms/", the text before the first tilde
    // gives "app.x", the directory becomes "~UI_A" and the object "MAIN". The file path is
    // "forms/app.dat", since an extension in the name is replaced.
    const std::size_t slash = text.find_last_of("/:");
    const std::string hostDirectory = slash == std::string::npos ? "" : text.substr(0, slash + 1);
    const std::string rest = slash == std::string::npos ? text : text.substr(slash + 1);
    const std::size_t firstTilde = rest.find('~');
    std::string fileName = rest.substr(0, firstTilde);
    if (firstTilde != std::string::npos) {
        const std::size_t lastTilde = rest.rfind('~');
        // With a single tilde, as in "app~MAIN", both positions are equal, so the directory gets
        // no text here and the default below applies.
        result.directory = rest.substr(firstTilde, lastTilde - firstTilde);
        result.objectName = rest.substr(lastTilde + 1);
    }
    const std::size_t dot = fileName.rfind('.');
    const std::string base = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    result.filePath = hostDirectory + base + ".dat";
    if (result.directory.empty())
        result.directory = UI_WINDOW_DIRECTORY;
    if (result.objectName.empty())
        result.objectName = base;
    return result;
}

void UIW_WINDOW::LoadByName(const char* name, VSK_STORAGE_READ_ONLY* storage,
                            UI_ITEM* objectTableUsed, UI_ITEM* userTableUsed) {
    const UI_RESOURCE_NAME resource = SplitResourceName(name);
    // Declared before the stream so that it is destroyed after it: the stream reads from this
    // storage until the function returns.
    std::unique_ptr<VSK_STORAGE_READ_ONLY> opened;
    if (!storage) {
        opened = std::make_unique<VSK_STORAGE_READ_ONLY>(resource.filePath.c_str());
        if (opened->error) {
            FailLoad(MSG_FILE_NOT_FOUND, resource.filePath);
            return;
        }
        storage = opened.get();
    }
    if (storage->error) {
        // A storage in error refuses to open anything. Its error is the caller's to see and to
        // clear (creation by name answers no window for it), so the load leaves it alone.
        FailLoad(MSG_OBJECT_NOT_FOUND, resource.objectName);
        return;
    }
    // A directory that cannot be entered is not fatal: the object is looked for in the default
    // window directory instead, and the object open below decides whether the load fails.
    if (storage->ChangeDirectory(resource.directory.c_str()) != 0) {
        storage->error = 0;
        storage->ChangeDirectory(UI_WINDOW_DIRECTORY);
        storage->error = 0;
    }
    VSK_STORAGE_OBJECT_READ_ONLY stream(storage, resource.objectName.c_str(), UI_WINDOW_OBJECT_ID);
    // The stream keeps its own error for the test below, so clearing the storage's leaves a
    // caller's storage usable after a missing object.
    storage->error = 0;
    if (stream.error || stream.IsDirectory()) {
        FailLoad(MSG_OBJECT_NOT_FOUND, resource.objectName);
        return;
    }
    UI_DISPLAY_METRICS::MINI_SCALE scale{};
    for (std::int32_t& value : scale.values)
        if (!ReadField(this, &stream, &value))
            return;
    // All four values are checked before SetMiniScale, so a bad object leaves the display's scale
    // as it was.
    for (std::int32_t value : scale.values)
        if (value <= 0) {
            MarkReadError();
            return;
        }
    screenDisplay->SetMiniScale(scale);
    LoadRecord(nullptr, storage, &stream, objectTableUsed, userTableUsed);
}

namespace {

// Enters `path`, making it first when it is missing. 0 or the storage's error.
int EnterDirectory(VSK_STORAGE* storage, const std::string& path) {
    if (storage->ChangeDirectory(path.c_str()) == 0)
        return 0;
    storage->error = 0;
    if (storage->MakeDirectory(path.c_str()) != 0 || storage->ChangeDirectory(path.c_str()) != 0) {
        // The code is taken before the error is cleared, and VSK_ERROR_INVALID stands in when the
        // storage reports none, so a failure cannot come back as 0.
        const int code = storage->error ? storage->error : VSK_ERROR_INVALID;
        storage->error = 0;
        return code;
    }
    return 0;
}

// Closes `stream` and answers the first error it met.
int Finish(std::unique_ptr<VSK_STORAGE_OBJECT>& stream) {
    // Read before the reset, which destroys the stream and its error with it.
    const int code = stream->error;
    stream.reset();
    return code;
}

} // namespace

int UIW_WINDOW::StoreByName(const char* name, VSK_STORAGE* storage, UI_ITEM* objectTableUsed,
                            UI_ITEM* userTableUsed) {
    const UI_RESOURCE_NAME resource = SplitResourceName(name);
    std::unique_ptr<VSK_STORAGE> opened;
    if (!storage) {
        opened = std::make_unique<VSK_STORAGE>(resource.filePath.c_str(),
                                               STORAGE_WRITE | STORAGE_OPEN_OR_CREATE);
        if (opened->error)
            return opened->error;
        storage = opened.get();
    }
    // Only the default window directory is made when missing. Another directory that cannot be
    // entered is not created, and the window goes into the default one.
    if (storage->ChangeDirectory(resource.directory.c_str()) != 0) {
        storage->error = 0;
        if (const int code = EnterDirectory(storage, UI_WINDOW_DIRECTORY))
            return code;
    }
    StringID(resource.objectName.c_str());
    UI_ITEM* table = objectTableUsed ? objectTableUsed : objectTable;
    int code = 0;
    {
        auto stream = std::make_unique<VSK_STORAGE_OBJECT>(storage, resource.objectName.c_str(),
                                                           UI_WINDOW_OBJECT_ID,
                                                           STORAGE_WRITE | STORAGE_CREATE);
        if (stream->error) {
            code = Finish(stream);
            storage->error = 0;
            return code;
        }
        for (std::int32_t value : screenDisplay->MiniScale().values)
            stream->WriteInt32(value);
        // StoreCodeObjects later lists the rows of this table whose flags are set, so marks from
        // an earlier store have to go before the record is written.
        ClearItemMarks(table);
        StoreRecord(nullptr, storage, stream.get(), table, userTableUsed);
        code = Finish(stream);
    }
    if (!code && !parentObject && objectName[0])
        code = StoreCodeObjects(storage, table);
    // Only a storage opened here is saved, and only when every step before succeeded. A caller
    // that passes its own storage has to save it itself.
    if (!code && opened && opened->Save(0) != 0)
        code = opened->error ? opened->error : VSK_ERROR_INVALID;
    return code;
}

// Runs after the record is stored, because the table's flags must be final by then. It stops at
// the first error and, on success, leaves the storage in the window's own directory under
// "~UI_CPP".
int UIW_WINDOW::StoreCodeObjects(VSK_STORAGE* storage, UI_ITEM* table) {
    const std::string name = objectName;
    if (const int code = EnterDirectory(storage, "~UI_HPP"))
        return code;
    auto stream = std::make_unique<VSK_STORAGE_OBJECT>(storage, name.c_str(), UI_WINDOW_OBJECT_ID,
                                                       STORAGE_WRITE | STORAGE_CREATE);
    QueryChildren(Q_WRITE_CONSTANTS, stream.get());
    stream->WriteString("");
    // Finish closes the stream, so each object is closed before the next directory is entered or
    // the next object is made.
    if (const int code = Finish(stream))
        return code;

    if (const int code = EnterDirectory(storage, "~UI_CPP"))
        return code;
    if (const int code = EnterDirectory(storage, "~UI_CPP~" + name))
        return code;
    if (table) {
        stream = std::make_unique<VSK_STORAGE_OBJECT>(storage, "OBJECTID", 0,
                                                      STORAGE_WRITE | STORAGE_CREATE);
        // The table must end in a row with ID_END, the loop's only stop. Values are written as 16
        // bits, and a 0 ends the stored list.
        for (const UI_ITEM* row = table; row->value != ID_END; ++row)
            if (row->flags)
                stream->WriteInt16(static_cast<std::int16_t>(row->value));
        stream->WriteInt16(0);
        if (const int code = Finish(stream))
            return code;
    }
    stream = std::make_unique<VSK_STORAGE_OBJECT>(storage, "USER_FUNCTION", 0,
                                                  STORAGE_WRITE | STORAGE_CREATE);
    Query(Q_WRITE_CALLBACK_NAMES, stream.get(), 0);
    stream->WriteString("");
    if (const int code = Finish(stream))
        return code;
    stream = std::make_unique<VSK_STORAGE_OBJECT>(storage, "COMPARE_FUNCTION", 0,
                                                  STORAGE_WRITE | STORAGE_CREATE);
    Query(Q_WRITE_COMPARE_NAMES, stream.get(), 0);
    stream->WriteString("");
    return Finish(stream);
}
