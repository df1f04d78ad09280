// The fields of a loaded window object that its class's initialization derives again from
// other fields: a reserved number and name given to a system-command item or a support scroll
// bar, a flag that a kind of object always has. The object works with the derived values; a
// store writes each field as it was read while it still holds what initialization made of it,
// so that an object loaded and stored unchanged gives back the bytes it was loaded from. A
// field changed since is stored as it is. The stored meaning is the same either way: loading
// derives the same values again.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

class UI_LOADED_FIELDS {
    struct WORD;
    struct NAME;

public:
    UI_LOADED_FIELDS() = default;
    // The fields point into their object: a copy of the object keeps none of them.
    UI_LOADED_FIELDS(const UI_LOADED_FIELDS&) {}
    UI_LOADED_FIELDS& operator=(const UI_LOADED_FIELDS&) {
        words.clear();
        names.clear();
        return *this;
    }

    // Before initialization: the words and names as the record held them.
    void Read(std::initializer_list<std::uint16_t*> wordFields,
              std::initializer_list<char*> nameFields = {}) {
        for (std::uint16_t* field : wordFields)
            words.push_back({field, *field, 0});
        for (char* field : nameFields)
            names.push_back({field, field, {}});
    }
    // After initialization: only the fields it changed are kept.
    void Derived() {
        std::erase_if(words, [](WORD& word) {
            word.derived = *word.field;
            return word.derived == word.read;
        });
        std::erase_if(names, [](NAME& name) {
            name.derived = name.field;
            return name.derived == name.read;
        });
    }

    // For as long as it lives, every kept field that still holds its derived value holds the
    // value read instead.
    class STORING {
    public:
        explicit STORING(UI_LOADED_FIELDS& fields) : owner(fields) {
            for (WORD& word : owner.words)
                if (*word.field == word.derived) {
                    *word.field = word.read;
                    swappedWords.push_back(&word);
                }
            for (NAME& name : owner.names)
                if (name.field == name.derived) {
                    std::strcpy(name.field, name.read.c_str());
                    swappedNames.push_back(&name);
                }
        }
        ~STORING() {
            for (WORD* word : swappedWords)
                *word->field = word->derived;
            for (NAME* name : swappedNames)
                std::strcpy(name->field, name->derived.c_str());
        }
        STORING(const STORING&) = delete;
        STORING& operator=(const STORING&) = delete;

    private:
        UI_LOADED_FIELDS& owner;
        std::vector<WORD*> swappedWords;
        std::vector<NAME*> swappedNames;
    };

private:
    struct WORD {
        std::uint16_t* field;
        std::uint16_t read;
        std::uint16_t derived;
    };
    // A name is written back no longer than it was read, so it fits the field it came from.
    struct NAME {
        char* field;
        std::string read;
        std::string derived;
    };
    std::vector<WORD> words;
    std::vector<NAME> names;
};
