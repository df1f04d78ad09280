// UIW_ICON: an image with a caption, or a window's minimized icon. This module keeps its
// members and flags, its stored record, the image record it names in "~UI_ICON" and the data
// requests (flags, text, image).
//
// On screen it is drawn by its window through the display: the image with the caption under
// it. Without a stored image the names "APPLICATION", "ASTERISK", "EXCLAMATION" and
// "QUESTION" show the host's system icons, and any other name is taken as a host file name
// whose host icon is shown; neither is an image of the icon's own, so neither is stored.
#pragma once

#include "controls/button.hpp"
#include "framework/loaded_fields.hpp"

// ---- icon flags (iconFlags)
constexpr std::uint16_t IF_NO_FLAGS = 0x0000;
constexpr std::uint16_t IF_MINIMIZE_ICON = 0x0002;
constexpr std::uint16_t IF_STATIC_ICON = 0x0400;

// Record after the common record: iconFlags (16-bit unsigned), text (string), iconName
// (string). The image is the object `iconName` of "~UI_ICON" (identifier 4001), read and
// written exactly like a button's bitmap.
class UIW_ICON : public UI_WINDOW_OBJECT {
public:
    static const char _className[];

    UIW_ICON(int left, int top, const char* iconNameGiven, const char* textGiven = nullptr,
             std::uint16_t iconFlagsGiven = IF_NO_FLAGS, std::uint16_t objectFlags = OF_NO_FLAGS,
             UI_USER_FUNCTION userFunction = nullptr);
    UIW_ICON(const char* name, VSK_STORAGE_READ_ONLY* storage, VSK_STORAGE_OBJECT_READ_ONLY* stream,
             UI_ITEM* objects, UI_ITEM* users);
    ~UIW_ICON() override;

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_ICON(name, storage, stream, objects, users);
    }

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    EVENT_TYPE Paint(const UI_EVENT& event, EVENT_TYPE ccode) override;

    void SetText(const char* newText);
    // Replaces the image (copied unless IF_STATIC_ICON); a size that is no image, or null data,
    // leaves the icon without one.
    void SetIcon(std::int32_t width, std::int32_t height, const std::uint8_t* data);
    // Reads the image `iconName` of "~UI_ICON": false, and no image, when missing or malformed.
    bool LoadIcon(VSK_STORAGE_READ_ONLY* storage);

    // ---- members, in declared order
    std::uint16_t iconFlags = 0;
    // What initialization derived on load from fields read otherwise; stored as read.
    UI_LOADED_FIELDS loadedFields;
    // The caption; owned unless OF_STATIC_TEXT, never null.
    char* text = nullptr;
    char* iconName = nullptr;
    std::int32_t iconWidth = 32;
    std::int32_t iconHeight = 32;
    // iconWidth x iconHeight colour indexes, or null; owned unless IF_STATIC_ICON.
    std::uint8_t* iconData = nullptr;
    std::uint32_t iconHandle = 0;

    // The host picture shown in place of a stored image, or null (see above).
    const std::uint8_t* HostPicture() const { return hostPicture; }

private:
    void Initialize();
    void FindHostPicture();
    // With IF_MINIMIZE_ICON: makes the display icon and gives it to the window.
    void GiveMinimizedIcon();
    const std::uint8_t* hostPicture = nullptr;
    std::unique_ptr<char[]> ownedText;
    std::vector<std::uint8_t> ownedIcon;
};
