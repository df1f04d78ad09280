// The common machinery of the three kinds of international resource (message tables, locales,
// decoration sets): VSK_I18N, one resource of one class in one name, loaded from and stored to
// the international layout of a storage file, and VSK_I18N_MANAGER, the cache that hands
// elements out by class and name and switches the current name.
//
// The kind's own data and its byte format belong to the derived classes (language.hpp,
// locale.hpp, decoration.hpp). Nothing here opens the international file; StartUp does.
#pragma once

#include "base/list.hpp"

#include <cstdint>
#include <string>
#include <vector>

class VSK_STORAGE_READ_ONLY;
class VSK_STORAGE_OBJECT_READ_ONLY;
class VSK_STORAGE_OBJECT;

// Directory of the international resources in a storage file.
inline constexpr const char* VSK_I18N_DIRECTORY = "~VSK_INTERNATIONAL";

// Invariants of an element:
//   1. `name` always holds a terminated text of at most NAME_LENGTH characters.
//   2. With `ownsData` clear the kind data points at static data and is never freed.
//   3. `className` and `kindName` stay valid for the element's life.
//   4. A `builtIn` element lives as long as its manager: releasing it never deletes it, since
//      process-wide pointers (the "US" and "dgn" locales, fall-back tables) name it.
class VSK_I18N : public UI_ELEMENT {
public:
    static constexpr int NAME_LENGTH = 11;

    VSK_I18N(const char* className, const char* kindName);
    // Derived destructors call their own FreeData: from here only the base's would be reached.
    ~VSK_I18N() override = default;
    VSK_I18N(const VSK_I18N&) = delete;
    VSK_I18N& operator=(const VSK_I18N&) = delete;

    const char* className = nullptr;
    const char* kindName = nullptr;
    char name[NAME_LENGTH + 1] = {};
    std::int32_t useCount = 0;
    // 0 after a successful load; otherwise the storage error, 1 (not found) or 9 (damaged).
    std::int32_t error = 0;
    bool ownsData = false;
    bool isCurrent = false;
    bool builtIn = false;

    // ---- kind data
    // The base versions do nothing. LoadData and StoreData set `error` and answer it; a
    // LoadData that succeeds replaces the data (freeing the old when owned) and sets
    // `ownsData`, one that fails leaves the data as it was.
    virtual int LoadData(VSK_STORAGE_OBJECT_READ_ONLY* stream);
    virtual int StoreData(VSK_STORAGE_OBJECT* stream);
    // Takes over the other element's data pointers (no copy of what they point at).
    virtual void AssignData(const VSK_I18N& other);
    // Frees the kind data when `ownsData` is set and leaves the element empty.
    virtual void FreeData();

    // ---- the international layout
    // Loads from VSK_I18N_DIRECTORY / kindName / name / className. No storage means
    // VSK_INTERNATIONAL::i18nStorage; a given stream is read as it is. Answers `error`.
    int LoadI18N(VSK_STORAGE_READ_ONLY* storage = nullptr,
                 VSK_STORAGE_OBJECT_READ_ONLY* stream = nullptr);
    // Stores to the same place, making the directories that are missing (existing ones are
    // used as they are). The storage must be writable (error 6 otherwise); saving it is the
    // caller's. Answers `error`.
    int StoreI18N(VSK_STORAGE_READ_ONLY* storage = nullptr, VSK_STORAGE_OBJECT* stream = nullptr);

    // Copies `source` into `target` (NAME_LENGTH + 1 bytes) when it has at most NAME_LENGTH
    // characters; a longer or null one leaves `target` as it was.
    static void CopyName(char* target, const char* source);

    // Copies `text` into `name`; false (and `name` unchanged) when it is not a usable name.
    bool SetName(const char* text);
    // Keeps a private copy, so that a class name from a caller's buffer cannot dangle.
    void SetClassName(const char* text);

    // A usable element or class name: not empty, at most `length` characters, no "~" (which
    // would make a path of it), and not "." or "..".
    static bool IsValidName(const char* text, int length = NAME_LENGTH);

private:
    std::string classNameCopy;
};

// Invariants of a manager:
//   1. Every element is of the managed kind; for each class name at most one is current once
//      start-up is over, and a current element is never deleted by Release.
//   2. `currentName` holds a terminated text of at most VSK_I18N::NAME_LENGTH characters.
class VSK_I18N_MANAGER : public UI_LIST {
public:
    static constexpr int NAME_BUFFER = 16;

    VSK_I18N_MANAGER() = default;
    ~VSK_I18N_MANAGER() override = default;

    // Also forgets which classes registered built-in resources.
    void DestroyAll() override;

    // The name handed out when a class asks without a name; empty at first.
    char currentName[NAME_BUFFER] = {};
    // The name the environment or the system settings gave at start-up (kept, never read).
    char systemName[NAME_BUFFER] = {};
    std::int32_t enabled = 1;

    // A new empty element of the managed kind.
    virtual VSK_I18N* CreateElement() = 0;

    // The element of `className` named `name` (the class's current element when `name` is
    // null), loaded from the international file when it is not in the list yet. When the load
    // fails the class's current element is answered instead (null when it has none). Null when
    // the manager is not enabled. The answer carries one more use.
    VSK_I18N* Acquire(const char* className, const char* name = nullptr);
    // Gives one use back; an element that is not current is deleted with its last use.
    void Release(VSK_I18N* element);
    // One more use of an element of this manager.
    void AddReference(VSK_I18N* element);
    // Makes `name` current and reloads every current element in it. Elements that fail to load
    // keep their data; with an empty list the name is taken only when the international file
    // has a directory for it.
    void SelectName(const char* name);

    // The first element of `className` named `name`, or null; no use is taken.
    VSK_I18N* Find(const char* className, const char* name) const;
    // The class's current element, or null; no use is taken.
    VSK_I18N* FindCurrent(const char* className) const;

protected:
    bool Holds(const VSK_I18N* element) const;
    // Copies a usable name into `currentName`.
    void SetCurrentName(const char* name);
    // Records that `className` has registered its built-in resource; false when it had
    // already. (Its element cannot tell: a name switch reloads it in place.)
    bool NoteBuiltIn(const char* className);

private:
    std::vector<std::string> builtInClasses;
};
