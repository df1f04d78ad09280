/*
 * Records field values on both sides of an object's initialization and swaps the earlier ones back
 * in while a STORING lives. Read has to run before initialization and Derived after it, since
 * until then the derived values are mere placeholders. The records point into the object itself,
 * so they are good only as long as it exists.
 */
#include "framework/loaded_fields.hpp"

#include "framework/window_object.hpp"

#include <algorithm>
#include <cstring>

UI_LOADED_FIELDS& UI_LOADED_FIELDS::operator=(const UI_LOADED_FIELDS&) {
    object = nullptr;
    words.clear();
    nameKept = false;
    return *this;
}

void UI_LOADED_FIELDS::Read(UI_WINDOW_OBJECT& loaded,
                            std::initializer_list<std::uint16_t*> classWords) {
    object = &loaded;
    words.clear();
    for (std::uint16_t* field : {&loaded.objectNumber, &loaded.flags, &loaded.advancedFlags})
        words.push_back({field, *field, 0});
    for (std::uint16_t* field : classWords)
        words.push_back({field, *field, 0});
    nameRead = loaded.objectName;
    nameKept = true;
}

void UI_LOADED_FIELDS::Derived() {
    // The test also records the new value: a word read as 0x10 and now 0x30 stays with both, an
    // unchanged one is dropped.
    std::erase_if(words, [](WORD& word) {
        word.derived = *word.field;
        return word.derived == word.read;
    });
    if (object)
        nameDerived = object->objectName;
    nameKept = object && nameDerived != nameRead;
}

std::uint16_t* UI_LOADED_FIELDS::Stored(const WORD& word) const {
    if (word.field == &object->advancedFlags && (object->state & ST_EDIT_MODE))
        return &object->designAdvancedFlags;
    return word.field;
}

UI_LOADED_FIELDS::STORING::STORING(UI_LOADED_FIELDS& fields) : owner(fields) {
    for (const WORD& word : owner.words) {
        std::uint16_t* stored = owner.Stored(word);
        // A field changed since initialization fails this test, so it is neither swapped here nor
        // overwritten by the destructor.
        if (*stored == word.derived) {
            words.emplace_back(stored, word.derived);
            *stored = word.read;
        }
    }
    if (owner.nameKept && owner.nameDerived == owner.object->objectName) {
        std::strcpy(owner.object->objectName, owner.nameRead.c_str());
        name = true;
    }
}

UI_LOADED_FIELDS::STORING::~STORING() {
    for (const auto& [field, derived] : words)
        *field = derived;
    if (name)
        std::strcpy(owner.object->objectName, owner.nameDerived.c_str());
}
