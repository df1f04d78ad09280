// Decoration sets: per library class and set name, numbered texts and small colour-index
// images that the class may draw in place of the host's own pictures. VSK_DECORATION is the
// "DECORATION" kind of international resource; VSK_DECORATION_MANAGER hands sets out and
// registers the built-in "US" set of a class.
//
// Drawing the images is the classes' business (the host draws radio buttons itself, so the
// built-in images are carried but not drawn).
#pragma once

#include "intl/i18n.hpp"

#include <cstdint>

// One text or image. An image is one block: width (1 byte), height (1 byte), then width x
// height colour indexes row by row (0 to 15 of the standard palette, 0xFF transparent).
// Built-in tables end with an entry whose `data` is null.
struct VSK_DECORATION_ENTRY {
    static constexpr int NAME_LENGTH = 32;

    const void* data = nullptr;
    std::int16_t number = -1;
    char name[NAME_LENGTH + 1] = {};
};

// The built-in "US" set of "UIW_BUTTON": radio-button images 3, 4 (13 x 13) and 7, 8 (16 x 16),
// each with its size bytes in front like a loaded image, so that the set can be stored.
extern const VSK_DECORATION_ENTRY VSK_BUTTON_TEXTS[];
extern const VSK_DECORATION_ENTRY VSK_BUTTON_IMAGES[];

class VSK_DECORATION : public VSK_I18N {
public:
    VSK_DECORATION();
    ~VSK_DECORATION() override;

    std::int32_t textCount = 0;
    const VSK_DECORATION_ENTRY* texts = nullptr;
    std::int32_t imageCount = 0;
    const VSK_DECORATION_ENTRY* images = nullptr;

    // The data of the first entry numbered `number`; when there is none, the first entry's
    // data if `firstIfMissing` is set, else null. Null for an empty list.
    const char* DecorationText(std::int16_t number, bool firstIfMissing = false) const;
    const std::uint8_t* DecorationImage(std::int16_t number, bool firstIfMissing = false) const;

    int LoadData(VSK_STORAGE_OBJECT_READ_ONLY* stream) override;
    int StoreData(VSK_STORAGE_OBJECT* stream) override;
    void AssignData(const VSK_I18N& other) override;
    void FreeData() override;
};

class VSK_DECORATION_MANAGER : public VSK_I18N_MANAGER {
public:
    VSK_I18N* CreateElement() override;

    VSK_DECORATION* Acquire(const char* className, const char* name = nullptr);

    // Registers the built-in "US" set of a class over static tables (once per class), making
    // "US" the current name when none is set. When the current name is another, the class's
    // set in that name becomes current if the international file has it; otherwise the
    // built-in set stays current, so a class always finds a set.
    void RegisterBuiltIn(const char* className, const VSK_DECORATION_ENTRY* texts,
                         const VSK_DECORATION_ENTRY* images);
};
