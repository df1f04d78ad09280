// Message tables: the table record, named tables in resource files, and the language manager.
//
// Record layout (both in the international file and in "~UI_MESSAGE"):
//
// | Field        | Encoding                          |
// |--------------|-----------------------------------|
// | count        | 16-bit unsigned                   |
// | per entry    | number (16-bit signed),           |
// |              | constant name (string, at most 32)|
// |              | text (string)                     |
//
// A constant name longer than its field, a count beyond what the object holds, or an object
// that ends inside an entry fails the whole load with error 9.
#include "intl/language.hpp"

#include "intl/i18n_stream.hpp"
#include "intl/international.hpp"
#include "storage/object.hpp"
#include "storage/path.hpp"

#include <cstring>
#include <memory>

namespace {
// Smallest stored entry: a number and two empty strings.
constexpr std::uint32_t ENTRY_MINIMUM = 2 + 2 + 2;

void FreeTexts(const VSK_MESSAGE_ENTRY* entries, int count) {
    for (int i = 0; i < count; ++i)
        delete[] entries[i].text;
}

// The parts of a table reference.
struct TABLE_REFERENCE {
    std::string file;      // host path of the storage file, extension ".dat"
    std::string directory; // "~" path inside the file, or empty
    std::string object;    // object name (the file's name when the reference has none)
};

bool SplitReference(const char* reference, TABLE_REFERENCE* parts) {
    if (!reference || !*reference)
        return false;
    std::string directory, fileName;
    SplitFileName(reference, &directory, &fileName, &parts->object, &parts->directory);
    if (fileName.empty())
        return false;
    if (parts->object.empty())
        parts->object = fileName;
    parts->file = JoinFileName(directory, fileName, ".dat");
    return true;
}
} // namespace

// ---- construction

VSK_LANGUAGE::VSK_LANGUAGE() : VSK_I18N(nullptr, "LANGUAGE") {}

VSK_LANGUAGE::VSK_LANGUAGE(const char* reference, VSK_STORAGE_READ_ONLY* storage,
                           VSK_STORAGE_OBJECT_READ_ONLY* stream)
    : VSK_LANGUAGE() {
    LoadTable(reference, storage, stream);
}

VSK_LANGUAGE::~VSK_LANGUAGE() {
    FreeData();
}

const char* VSK_LANGUAGE::MessageText(VSK_NUMBERID number, bool fallBack) const {
    for (int i = 0; i < messageCount; ++i)
        if (messages[i].number == number)
            return messages[i].text;
    return fallBack && messageCount > 0 ? messages[0].text : nullptr;
}

void VSK_LANGUAGE::UseStaticEntries(const VSK_MESSAGE_ENTRY* entries) {
    FreeData();
    int count = 0;
    while (entries && entries[count].text)
        ++count;
    messages = count > 0 ? entries : nullptr;
    messageCount = count;
}

// ---- the record

int VSK_LANGUAGE::ReadEntries(VSK_STORAGE_OBJECT_READ_ONLY* stream, bool emptyAsNull) {
    VSK_I18N_READER in(stream);
    std::uint16_t count = 0;
    in.UInt16(&count);
    in.CheckCount(count, ENTRY_MINIMUM);
    std::unique_ptr<VSK_MESSAGE_ENTRY[]> entries;
    int read = 0;
    if (!in.Error() && count > 0) {
        entries = std::make_unique<VSK_MESSAGE_ENTRY[]>(count);
        for (; read < count; ++read) {
            VSK_MESSAGE_ENTRY& entry = entries[static_cast<std::size_t>(read)];
            char* text = nullptr;
            if (!in.Int16(&entry.number) ||
                !in.Text(entry.constantName, VSK_MESSAGE_ENTRY::CONSTANT_NAME_LENGTH) ||
                !in.NewText(&text, emptyAsNull))
                break;
            entry.text = text;
        }
    }
    if ((error = in.Error()) != 0) {
        if (entries)
            FreeTexts(entries.get(), read);
        return error;
    }
    FreeData();
    messages = entries.release();
    messageCount = count;
    ownsData = true;
    return 0;
}

int VSK_LANGUAGE::WriteEntries(VSK_STORAGE_OBJECT* stream) {
    VSK_I18N_WRITER out(stream);
    out.Count(messageCount);
    for (int i = 0; i < messageCount && !out.Error(); ++i) {
        out.Int16(messages[i].number);
        out.Text(messages[i].constantName);
        out.Text(messages[i].text);
    }
    error = out.Error();
    return error;
}

int VSK_LANGUAGE::LoadData(VSK_STORAGE_OBJECT_READ_ONLY* stream) {
    return ReadEntries(stream, false);
}

int VSK_LANGUAGE::StoreData(VSK_STORAGE_OBJECT* stream) {
    return WriteEntries(stream);
}

void VSK_LANGUAGE::AssignData(const VSK_I18N& other) {
    if (const auto* language = dynamic_cast<const VSK_LANGUAGE*>(&other)) {
        messageCount = language->messageCount;
        messages = language->messages;
    }
}

void VSK_LANGUAGE::FreeData() {
    if (ownsData && messages) {
        FreeTexts(messages, messageCount);
        delete[] messages;
    }
    messages = nullptr;
    messageCount = 0;
    ownsData = false;
}

// ---- named tables

int VSK_LANGUAGE::LoadTable(const char* reference, VSK_STORAGE_READ_ONLY* storage,
                            VSK_STORAGE_OBJECT_READ_ONLY* stream) {
    if (stream) {
        if (ReadEntries(stream, true) != 0)
            FreeData();
        return error;
    }
    TABLE_REFERENCE parts;
    if (!SplitReference(reference, &parts)) {
        error = VSK_ERROR_NOT_FOUND;
        return error;
    }
    std::unique_ptr<VSK_STORAGE_READ_ONLY> opened;
    if (!storage) {
        opened = std::make_unique<VSK_STORAGE_READ_ONLY>(parts.file.c_str());
        storage = opened.get();
    }
    const bool entered = !storage->error && !parts.directory.empty() &&
                         storage->ChangeDirectory(parts.directory.c_str()) == 0;
    if (storage->error) {
        error = storage->error;
    } else if (!entered && storage->ChangeDirectory(VSK_MESSAGE_DIRECTORY) != 0) {
        error = VSK_ERROR_NOT_FOUND;
    } else {
        VSK_STORAGE_OBJECT_READ_ONLY object(storage, parts.object.c_str());
        error = object.error ? object.error : ReadEntries(&object, true);
    }
    if (error)
        FreeData();
    return error;
}

int VSK_LANGUAGE::StoreTable(const char* reference, VSK_STORAGE_READ_ONLY* storage,
                             VSK_STORAGE_OBJECT* stream) {
    if (stream)
        return WriteEntries(stream);
    TABLE_REFERENCE parts;
    if (!SplitReference(reference, &parts)) {
        error = VSK_ERROR_NOT_FOUND;
        return error;
    }
    std::unique_ptr<VSK_STORAGE> opened;
    if (!storage) {
        opened = std::make_unique<VSK_STORAGE>(parts.file.c_str(), STORAGE_OPEN_OR_CREATE);
        storage = opened.get();
    }
    VSK_STORAGE* target = storage->Writable();
    if (!target || target->error) {
        error = target ? target->error : VSK_ERROR_NOT_PERMITTED;
        return error;
    }
    const bool entered =
        !parts.directory.empty() && target->ChangeDirectory(parts.directory.c_str()) == 0;
    // "~UI_MESSAGE" is made only when missing, so a file that has it already takes the table.
    if (!entered && target->ChangeDirectory(VSK_MESSAGE_DIRECTORY) != 0 &&
        (target->MakeDirectory(VSK_MESSAGE_DIRECTORY) != 0 ||
         target->ChangeDirectory(VSK_MESSAGE_DIRECTORY) != 0)) {
        error = target->error ? target->error : VSK_ERROR_NOT_FOUND;
        target->error = 0;
        return error;
    }
    {
        VSK_STORAGE_OBJECT object(target, parts.object.c_str(), VSK_MESSAGE_TABLE_ID,
                                  STORAGE_WRITE | STORAGE_CREATE);
        if ((error = object.error) != 0 || WriteEntries(&object) != 0) {
            target->error = 0;
            return error;
        }
    }
    // A file opened here is saved here: without it the table would be dropped with the
    // working copy, and a save that fails must say so.
    if (opened && opened->Save(0) != 0) {
        error = opened->error ? opened->error : VSK_ERROR_NOT_PERMITTED;
        return error;
    }
    return 0;
}

// ---- the manager

VSK_I18N* VSK_LANGUAGE_MANAGER::CreateElement() {
    return new VSK_LANGUAGE;
}

VSK_LANGUAGE* VSK_LANGUAGE_MANAGER::Acquire(const char* classText, const char* nameText) {
    return static_cast<VSK_LANGUAGE*>(VSK_I18N_MANAGER::Acquire(classText, nameText));
}

void VSK_LANGUAGE_MANAGER::RegisterBuiltIn(const char* classText,
                                           const VSK_MESSAGE_ENTRY* entries) {
    if (!enabled || !classText || !entries)
        return;
    if (!NoteBuiltIn(classText))
        return; // registered already
    if (!*currentName)
        SetCurrentName("en");
    auto builtIn = std::make_unique<VSK_LANGUAGE>();
    builtIn->SetClassName(classText);
    builtIn->SetName("en");
    builtIn->UseStaticEntries(entries);
    builtIn->builtIn = true;
    builtIn->isCurrent = true;
    Add(builtIn.release());
    if (std::strcmp(currentName, "en") != 0) {
        // A translation in the current language takes over as the class's current table
        // (Acquire moves the flag); the use it took is the registration's, given back here.
        VSK_LANGUAGE* translated = Acquire(classText, currentName);
        if (translated)
            Release(translated);
    }
}
