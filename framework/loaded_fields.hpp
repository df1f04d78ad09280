// The fields of a loaded window object that its class's initialization derives again from
// other fields: a reserved number and name given to a system-command item or a support scroll
// bar, a flag that a kind of object always has. The object works with the derived values; a
// store writes each field as it was read while it still holds what initialization made of it,
// so that an object loaded and stored unchanged gives back the bytes it was loaded from. A
// field changed since is stored as it is. The stored meaning is the same either way: loading
// derives the same values again.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class UI_WINDOW_OBJECT;

class UI_LOADED_FIELDS {
    struct WORD;
    struct NAME;

public:
    UI_LOADED_FIELDS() = default;
    // The fields are those of one object: a copy of the object keeps none of them.
    UI_LOADED_FIELDS(const UI_LOADED_FIELDS&) {}
    UI_LOADED_FIELDS& operator=(const UI_LOADED_FIELDS&);

    // Before initialization: the number, name, object and advanced flags of `object` and the
    // words `classWords` of its class's own record, as the record held them.
    void Read(UI_WINDOW_OBJECT& object, std::initializer_list<std::uint16_t*> classWords = {});
    // After initialization: only the fields it changed are kept.
    void Derived();

    // For as long as it lives, every kept field that still holds its derived value holds the
    // value read instead.
    class STORING {
    public:
        explicit STORING(UI_LOADED_FIELDS& fields);
        ~STORING();
        STORING(const STORING&) = delete;
        STORING& operator=(const STORING&) = delete;

    private:
        UI_LOADED_FIELDS& owner;
        std::vector<std::pair<std::uint16_t*, std::uint16_t>> words;
        bool name = false;
    };

private:
    struct WORD {
        std::uint16_t* field;
        std::uint16_t read;
        std::uint16_t derived;
    };
    // The advanced flags an edit-mode object stores are its designed ones: the word to store.
    std::uint16_t* Stored(const WORD& word) const;

    UI_WINDOW_OBJECT* object = nullptr;
    std::vector<WORD> words;
    // The name is written back no longer than it was read, so it fits the field it came from.
    bool nameKept = false;
    std::string nameRead;
    std::string nameDerived;
};
