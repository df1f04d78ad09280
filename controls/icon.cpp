/*
 * Keeps an image with a caption and turns it into either a drawn control or the icon of a
 * minimized window. Both constructors fill the fields and then send Q_INITIALIZE, which ends in
 * Initialize, where an image still lacking is loaded and a host picture is looked up when that
 * fails. IF_MINIMIZE_ICON splits the on-screen path: with it the cells become a display icon
 * handed to the parent, without it Paint draws them. Both routes prefer iconData over hostPicture
 * and share iconWidth and iconHeight, which describe whichever of the two is in use.
 */
#include "controls/icon.hpp"

#include "controls/control_image.hpp"
#include "controls/text_request.hpp"
#include "framework/display.hpp"
#include "framework/flag_request.hpp"
#include "framework/system_window.hpp"
#include "host/controls/icon_pictures.hpp"
#include "storage/object.hpp"

#include <algorithm>
#include <cstring>

const char UIW_ICON::_className[] = "UIW_ICON";

UIW_ICON::UIW_ICON(int left, int top, const char* iconNameGiven, const char* textGiven,
                   std::uint16_t iconFlagsGiven, std::uint16_t objectFlags,
                   UI_USER_FUNCTION userFunction)
    : UI_WINDOW_OBJECT(left, top, 0, 0, objectFlags, AF_NO_FLAGS), iconFlags(iconFlagsGiven) {
    callback = userFunction;
    // With OF_STATIC_TEXT the caller's pointer is kept as it is, so that string must outlive the
    // icon. Null becomes an empty string, because the drawing code reads *text without a check.
    if (flags & OF_STATIC_TEXT)
        text = const_cast<char*>(textGiven ? textGiven : "");
    else
        text = CopyInto(ownedText, textGiven);
    if (iconNameGiven && *iconNameGiven) {
        std::unique_ptr<char[]> name;
        iconName = CopyInto(name, iconNameGiven);
        // The buffer passes to the raw iconName member, which the destructor frees with delete[].
        name.release();
    }
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_ICON::UIW_ICON(const char* name, VSK_STORAGE_READ_ONLY* storage,
                   VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UI_WINDOW_OBJECT(NO_LOAD{}) {
    text = CopyInto(ownedText, "");
    // The record replaces this empty caption only if reading gets that far, so text is valid after
    // a failed read too.
    LoadRecord(name, storage, stream, objects, users);
    // A minimize icon is a support object.
    loadedFields.Read(*this);
    // Initialization may change fields, for example by adding OF_SUPPORT to flags, so loadedFields
    // reads them before this call and takes the derived values after it.
    Query(Q_INITIALIZE, nullptr, 0);
    loadedFields.Derived();
}

UIW_ICON::~UIW_ICON() {
    if (iconHandle && screenDisplay)
        screenDisplay->DestroyIcon(0, &iconHandle);
    delete[] iconName;
}

void UIW_ICON::Initialize() {
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_ICON));
    fontIndex = 0;
    SetAcceleratorFromText(text);
    // A record may already have brought its image from its own storage; defaultStorage is tried
    // only when there is still none.
    if (iconName && !iconData)
        LoadIcon(defaultStorage);
    // Must follow LoadIcon, since a host picture is sought only while iconData is null.
    FindHostPicture();
    if (iconFlags & IF_MINIMIZE_ICON)
        flags |= OF_SUPPORT;
}

void UIW_ICON::FindHostPicture() {
    struct SYSTEM_ICON_NAME {
        const char* name;
        host::SystemIcon icon;
    };
    static constexpr SYSTEM_ICON_NAME SYSTEM_ICONS[] = {
        {"APPLICATION", host::SystemIcon::Application},
        {"ASTERISK", host::SystemIcon::Information},
        {"EXCLAMATION", host::SystemIcon::Warning},
        {"QUESTION", host::SystemIcon::Question},
    };
    hostPicture = nullptr;
    if (iconData || !iconName || !*iconName)
        return;
    host::IconPicture picture;
    // The match is exact and case-sensitive: "QUESTION" gives the system icon, while "question"
    // falls through to the host file lookup below.
    for (const SYSTEM_ICON_NAME& entry : SYSTEM_ICONS)
        if (std::strcmp(iconName, entry.name) == 0)
            picture = host::SystemIconPicture(entry.icon);
    if (!picture.cells && !host::FileIconPicture(iconName, &picture))
        return;
    hostPicture = picture.cells;
    // The picture's own size replaces the stored one, so that drawing and layout fit its cells.
    // When nothing is found the size is left alone.
    iconWidth = picture.width;
    iconHeight = picture.height;
}

void UIW_ICON::SetText(const char* newText) {
    text = SetLabel(ownedText, newText, (flags & OF_STATIC_TEXT) != 0);
    SetAcceleratorFromText(text);
}

void UIW_ICON::SetIcon(std::int32_t width, std::int32_t height, const std::uint8_t* data) {
    SetControlImage({iconWidth, iconHeight, iconData, ownedIcon}, data, width, height,
                    (iconFlags & IF_STATIC_ICON) != 0);
    // Drops the host picture if the icon now has its own image, or finds it again by iconName if
    // the image was taken away.
    FindHostPicture();
    // The display icon was made from the old image.
    if (iconHandle && screenDisplay)
        screenDisplay->DestroyIcon(0, &iconHandle);
    if ((iconFlags & IF_MINIMIZE_ICON) && parentObject)
        GiveMinimizedIcon();
}

bool UIW_ICON::LoadIcon(VSK_STORAGE_READ_ONLY* storage) {
    return LoadControlImage({iconWidth, iconHeight, iconData, ownedIcon}, storage,
                            CONTROL_ICON_DIRECTORY, iconName);
}

void UIW_ICON::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                          VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users) {
    UI_WINDOW_OBJECT::LoadRecord(name, storage, stream, objects, users);
    // Fields are read in the order StoreRecord writes them, and the first failure ends the reading
    // with the later members untouched.
    if ((state & ST_READ_ERROR) || !ReadField(this, stream, &iconFlags))
        return;
    char* caption = nullptr;
    if (!ReadField(this, stream, &caption))
        return;
    ownedText.reset(caption);
    text = caption ? caption : CopyInto(ownedText, "");
    char* image = nullptr;
    if (!ReadField(this, stream, &image))
        return;
    delete[] iconName;
    iconName = image;
    if (iconName)
        LoadIcon(storage);
}

int UIW_ICON::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                          UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return 0;
    // Lives until the function returns, so it covers both the base record and iconFlags.
    const UI_LOADED_FIELDS::STORING asLoaded(loadedFields);
    UI_WINDOW_OBJECT::StoreRecord(name, storage, stream, objects, users);
    stream->WriteUInt16(iconFlags);
    stream->WriteString(text);
    stream->WriteString(iconName);
    // Only iconData is tested, so a host picture is never written as if it were the icon's image.
    if (iconName && iconData && storage)
        if (const int code = WriteControlImage(storage, CONTROL_ICON_DIRECTORY, iconName,
                                               UI_ICON_OBJECT_ID, iconWidth, iconHeight, iconData))
            return code;
    return stream->error;
}

void* UIW_ICON::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_FLAGS:
    case Q_SET_FLAGS:
    case Q_CLEAR_FLAGS:
        // A flag request for another class number concerns the flags of the base class, not
        // iconFlags.
        if (classNumberWanted != ID_ICON)
            return UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
        return FlagWordRequest(request - Q_GET_FLAGS, iconFlags, data);
    case Q_GET_TEXT:
    case Q_SET_TEXT:
    case Q_COPY_TEXT:
        return TextRequest(*this, request, data);
    case Q_GET_BITMAP_WIDTH:
        // Returns the address of the member itself, so the caller sees later changes of size.
        return &iconWidth;
    case Q_GET_BITMAP_HEIGHT:
        return &iconHeight;
    case Q_GET_BITMAP_ARRAY:
        // Null while a host picture is shown, as that is not the icon's own image.
        return iconData;
    case Q_SET_BITMAP_ARRAY:
        if (data) {
            const auto* array = static_cast<const UI_BITMAP_ARRAY*>(data);
            SetIcon(array->width, array->height, array->data);
        } else {
            SetIcon(0, 0, nullptr);
        }
        return iconData;
    case Q_INITIALIZE:
        UI_WINDOW_OBJECT::Query(request, data, 0);
        Initialize();
        return nullptr;
    default:
        return UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
    }
}

// ---- on screen

void UIW_ICON::GiveMinimizedIcon() {
    const std::uint8_t* cells = iconData ? iconData : hostPicture;
    if (!screenDisplay || !parentObject || !cells)
        return;
    // An existing handle is reused, which is why SetIcon destroys the old one before calling here.
    if (!iconHandle)
        screenDisplay->ArrayToIcon(DrawingWindow(this), iconWidth, iconHeight, cells, nullptr,
                                   &iconHandle);
    if (iconHandle)
        parentObject->Query(Q_SET_ICON, &iconHandle, 0);
}

EVENT_TYPE UIW_ICON::HandleEvent(const UI_EVENT& event) {
    const EVENT_TYPE answer = UI_WINDOW_OBJECT::HandleEvent(event);
    // The region set here is empty: its edges are inclusive, so 0 to -1 gives a width of -1 - 0 +
    // 1 = 0.
    if (event.type == EV_CREATE && (iconFlags & IF_MINIMIZE_ICON)) {
        // A window's minimized icon takes no room in its client.
        actualRegion = clipRegion = {0, 0, -1, -1};
        GiveMinimizedIcon();
    }
    if (event.type == EV_CREATE && screenDisplay && !(iconFlags & IF_MINIMIZE_ICON)) {
        // The image and its caption give the size, not the cells of the region.
        const UI_SCREEN_ID screen = DrawingWindow(this);
        const int captionWidth = *text ? screenDisplay->TextWidth(text, screen, fontIndex) : 0;
        const int captionHeight = *text ? screenDisplay->TextHeight(text, screen, fontIndex) : 0;
        // Edges are inclusive, hence the -1: a 32-pixel image over a 50-pixel caption gives right
        // = left + 49. The minimum of 1 keeps the region from being empty when there is neither
        // image nor caption.
        actualRegion.right = actualRegion.left + std::max({iconWidth, captionWidth, 1}) - 1;
        actualRegion.bottom = actualRegion.top + std::max(iconHeight + captionHeight, 1) - 1;
        clipRegion = actualRegion;
    }
    return answer;
}

EVENT_TYPE UIW_ICON::Paint(const UI_EVENT&, EVENT_TYPE ccode) {
    // A minimized icon is the window's picture when minimized, not part of its client.
    if (!screenDisplay || (iconFlags & IF_MINIMIZE_ICON))
        return ccode;
    const UI_SCREEN_ID screen = DrawingWindow(this);
    const UI_REGION& r = actualRegion;
    const int width = r.right - r.left + 1;
    if (const std::uint8_t* cells = iconData ? iconData : hostPicture;
        cells && iconWidth > 0 && iconHeight > 0)
        screenDisplay->DrawBitmap(screen, r.left + (width - iconWidth) / 2, r.top, iconWidth,
                                  iconHeight, cells, nullptr, nullptr, nullptr, nullptr);
    if (*text) {
        const int captionWidth = screenDisplay->TextWidth(text, screen, fontIndex);
        // The caption starts right below the image, matching the height that HandleEvent reserved
        // as iconHeight + captionHeight.
        screenDisplay->DrawText(screen, r.left + (width - captionWidth) / 2, r.top + iconHeight,
                                text, PaletteFor(ccode, 0), -1, false, false, nullptr, fontIndex);
    }
    return ccode;
}
