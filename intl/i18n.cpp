// International resources: loading and storing an element in the international layout, and
// the manager's cache (Acquire, Release, SelectName).
#include "intl/i18n.hpp"

#include "intl/international.hpp"
#include "storage/format.hpp"
#include "storage/object.hpp"

#include <cstring>
#include <memory>

// ---- VSK_I18N

VSK_I18N::VSK_I18N(const char* classText, const char* kindText)
    : className(classText), kindName(kindText) {}

int VSK_I18N::LoadData(VSK_STORAGE_OBJECT_READ_ONLY*) {
    return error;
}
int VSK_I18N::StoreData(VSK_STORAGE_OBJECT*) {
    return error;
}
void VSK_I18N::AssignData(const VSK_I18N&) {}
void VSK_I18N::FreeData() {}

bool VSK_I18N::IsValidName(const char* text, int length) {
    if (!text || !*text || std::strchr(text, '~') || std::strcmp(text, ".") == 0 ||
        std::strcmp(text, "..") == 0)
        return false;
    return std::strlen(text) <= static_cast<std::size_t>(length);
}

void VSK_I18N::CopyName(char* target, const char* source) {
    if (!target || !source)
        return;
    const std::size_t length = strnlen(source, NAME_LENGTH + 1);
    if (length <= static_cast<std::size_t>(NAME_LENGTH))
        std::memcpy(target, source, length + 1);
}

bool VSK_I18N::SetName(const char* text) {
    if (!IsValidName(text))
        return false;
    std::strcpy(name, text);
    return true;
}

void VSK_I18N::SetClassName(const char* text) {
    classNameCopy = text ? text : "";
    className = classNameCopy.c_str();
}

namespace {
// Enters VSK_I18N_DIRECTORY / kind / name. Answers 0, or 1 when a directory is missing (a
// missing directory is "not there", not damage, whatever the storage's state).
int EnterDirectory(VSK_STORAGE_READ_ONLY& storage, const char* kind, const char* name) {
    if (storage.ChangeDirectory(VSK_I18N_DIRECTORY) != 0 || storage.ChangeDirectory(kind) != 0 ||
        storage.ChangeDirectory(name) != 0)
        return VSK_ERROR_NOT_FOUND;
    return 0;
}

// Makes `path` in the current directory unless it is there, then enters it.
int MakeAndEnter(VSK_STORAGE& storage, const char* path) {
    if (storage.ChangeDirectory(path) == 0)
        return 0;
    if (storage.error)
        return storage.error;
    if (storage.MakeDirectory(path) != 0 || storage.ChangeDirectory(path) != 0) {
        const int failed = storage.error ? storage.error : VSK_ERROR_NOT_FOUND;
        storage.error = 0;
        return failed;
    }
    return 0;
}
} // namespace

int VSK_I18N::LoadI18N(VSK_STORAGE_READ_ONLY* storage, VSK_STORAGE_OBJECT_READ_ONLY* stream) {
    if (!stream) {
        if (!storage)
            storage = VSK_INTERNATIONAL::i18nStorage;
        // A class or element name that is not a plain name would walk elsewhere in the file.
        if (!storage || storage->error || !IsValidName(name) ||
            !IsValidName(className, vesk::format::MAX_NAME_LENGTH) || !kindName) {
            error = VSK_ERROR_NOT_FOUND;
            return error;
        }
        if ((error = EnterDirectory(*storage, kindName, name)) != 0)
            return error;
        VSK_STORAGE_OBJECT_READ_ONLY opened(storage, className);
        if ((error = opened.error) != 0)
            return error;
        return LoadData(&opened);
    }
    // LoadData takes ownership itself, and only of what it read whole: a failed load must not
    // leave static data marked as owned.
    return LoadData(stream);
}

int VSK_I18N::StoreI18N(VSK_STORAGE_READ_ONLY* storage, VSK_STORAGE_OBJECT* stream) {
    if (!stream) {
        if (!storage)
            storage = VSK_INTERNATIONAL::i18nStorage;
        VSK_STORAGE* writable = storage ? storage->Writable() : nullptr;
        if (!writable || writable->error) {
            error = writable ? writable->error : VSK_ERROR_NOT_PERMITTED;
            return error;
        }
        if (!IsValidName(name) || !IsValidName(className, vesk::format::MAX_NAME_LENGTH) ||
            !kindName) {
            error = VSK_ERROR_INVALID;
            return error;
        }
        // Each directory is made only when missing, so storing into a file that has them
        // already works.
        if ((error = MakeAndEnter(*writable, VSK_I18N_DIRECTORY)) != 0 ||
            (error = MakeAndEnter(*writable, kindName)) != 0 ||
            (error = MakeAndEnter(*writable, name)) != 0)
            return error;
        VSK_STORAGE_OBJECT made(writable, className, 0, STORAGE_WRITE | STORAGE_CREATE);
        if ((error = made.error) != 0)
            return error;
        return StoreData(&made);
    }
    return StoreData(stream);
}

// ---- VSK_I18N_MANAGER

namespace {
VSK_I18N* AsI18N(UI_ELEMENT* element) {
    return static_cast<VSK_I18N*>(element);
}

bool SameText(const char* a, const char* b) {
    return a && b && std::strcmp(a, b) == 0;
}
} // namespace

void VSK_I18N_MANAGER::DestroyAll() {
    UI_LIST::DestroyAll();
    builtInClasses.clear();
}

bool VSK_I18N_MANAGER::NoteBuiltIn(const char* classText) {
    for (const std::string& known : builtInClasses)
        if (known == classText)
            return false;
    builtInClasses.emplace_back(classText);
    return true;
}

bool VSK_I18N_MANAGER::Holds(const VSK_I18N* element) const {
    return element && IndexOf(element) >= 0;
}

void VSK_I18N_MANAGER::SetCurrentName(const char* text) {
    if (VSK_I18N::IsValidName(text))
        std::strcpy(currentName, text);
}

VSK_I18N* VSK_I18N_MANAGER::Find(const char* classText, const char* nameText) const {
    for (UI_ELEMENT* at = first; at; at = at->Next())
        if (SameText(AsI18N(at)->className, classText) && SameText(AsI18N(at)->name, nameText))
            return AsI18N(at);
    return nullptr;
}

VSK_I18N* VSK_I18N_MANAGER::FindCurrent(const char* classText) const {
    for (UI_ELEMENT* at = first; at; at = at->Next())
        if (SameText(AsI18N(at)->className, classText) && AsI18N(at)->isCurrent)
            return AsI18N(at);
    return nullptr;
}

VSK_I18N* VSK_I18N_MANAGER::Acquire(const char* classText, const char* nameText) {
    if (!enabled || !classText)
        return nullptr;
    VSK_I18N* fallback = nullptr;
    for (UI_ELEMENT* at = first; at; at = at->Next()) {
        VSK_I18N* element = AsI18N(at);
        if (!SameText(element->className, classText))
            continue;
        if (element->isCurrent)
            fallback = element;
        if (nameText ? SameText(element->name, nameText) : element->isCurrent) {
            ++element->useCount;
            return element;
        }
    }
    std::unique_ptr<VSK_I18N> loaded(CreateElement());
    loaded->SetClassName(classText);
    if (!nameText || !loaded->SetName(nameText) || loaded->LoadI18N() != 0) {
        if (fallback)
            ++fallback->useCount;
        return fallback;
    }
    loaded->ownsData = true;
    loaded->useCount = 1;
    if (SameText(nameText, currentName)) {
        // One current element per class: a table loaded in the current name takes over.
        if (fallback)
            fallback->isCurrent = false;
        loaded->isCurrent = true;
    }
    Add(loaded.get());
    return loaded.release();
}

void VSK_I18N_MANAGER::Release(VSK_I18N* element) {
    if (!Holds(element))
        return;
    // A use that was never taken is not given back (a built-in element starts with none).
    if (element->useCount <= 0)
        return;
    if (--element->useCount == 0 && !element->isCurrent && !element->builtIn) {
        Remove(element);
        delete element;
    }
}

void VSK_I18N_MANAGER::AddReference(VSK_I18N* element) {
    if (Holds(element))
        ++element->useCount;
}

void VSK_I18N_MANAGER::SelectName(const char* nameText) {
    if (!VSK_I18N::IsValidName(nameText) || std::strcmp(nameText, currentName) == 0)
        return;
    if (!first) {
        const std::unique_ptr<VSK_I18N> probe(CreateElement());
        // With nothing to reload, a name is taken only when the file has a directory for it.
        VSK_STORAGE_READ_ONLY* storage = VSK_INTERNATIONAL::i18nStorage;
        if (storage && !storage->error && storage->ChangeDirectory(VSK_I18N_DIRECTORY) == 0 &&
            storage->ChangeDirectory(probe->kindName) == 0 &&
            storage->ChangeDirectory(nameText) == 0)
            SetCurrentName(nameText);
        return;
    }
    for (UI_ELEMENT* at = first; at; at = at->Next()) {
        VSK_I18N* element = AsI18N(at);
        if (!element->isCurrent)
            continue;
        std::unique_ptr<VSK_I18N> fresh(CreateElement());
        fresh->SetClassName(element->className);
        fresh->SetName(nameText);
        if (fresh->LoadI18N() == 0) {
            // The element stays the same object, so every holder sees the new name at once.
            element->FreeData();
            element->SetName(nameText);
            element->ownsData = true;
            element->error = 0;
            element->AssignData(*fresh);
            SetCurrentName(nameText);
        }
        fresh->ownsData = false;
    }
}
