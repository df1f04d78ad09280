// UIW_BUTTON: the push button, check box, radio button and bitmap button, and the base of the
// decorations (decoration_buttons.hpp) and the menu items (menus.hpp). This module keeps the
// button's members, flags, class chain and style rules, its stored record and its bitmap image
// record in "~UI_BITMAP", and the data requests of Query (flags, status, text, value, bitmap).
//
// Its behaviour and drawing are in button_event.cpp: each button is a host button control (the
// plain push-button look, or owner-drawn through the display for check boxes, radio buttons,
// bitmaps and flat buttons) whose mouse and key messages reach HandleEvent first.
#pragma once

#include "controls/requests.hpp"
#include "framework/window.hpp"

#include <cstdint>
#include <memory>
#include <vector>

class VSK_DECORATION;

// ---- button flags (buttonFlags)
constexpr std::uint16_t BF_NO_FLAGS = 0x0000;
constexpr std::uint16_t BF_NO_TOGGLE = 0x0001;
constexpr std::uint16_t BF_DOWN_CLICK = 0x0002;
constexpr std::uint16_t BF_AUTO_REPEAT = 0x0008;
constexpr std::uint16_t BF_DOUBLE_CLICK = 0x0010;
constexpr std::uint16_t BF_FLAT = 0x0040;
constexpr std::uint16_t BF_CHECK_BOX = 0x0080;
constexpr std::uint16_t BF_RADIO_BUTTON = 0x0100;
constexpr std::uint16_t BF_SEND_MESSAGE = 0x0200;
constexpr std::uint16_t BF_STATIC_BITMAP = 0x0400;
constexpr std::uint16_t BF_DEFAULT = 0x0800;

// ---- buttonStatus (never stored)
constexpr std::uint16_t BS_PRESSED = 0x0001;
constexpr std::uint16_t BS_DEFAULT = 0x0002;

// Object identifiers of the image records buttons and icons name.
constexpr std::uint16_t UI_BITMAP_OBJECT_ID = 4000;
constexpr std::uint16_t UI_ICON_OBJECT_ID = 4001;

// The image request 505 takes: a size and `width` x `height` colour indexes row by row.
struct UI_BITMAP_ARRAY {
    std::int32_t width = 0;
    std::int32_t height = 0;
    const std::uint8_t* data = nullptr;
};

class UIW_BUTTON : public UI_WINDOW_OBJECT {
public:
    static const char _className[];
    // ---- construction
    UIW_BUTTON(int left, int top, int width, const char* text,
               std::uint16_t buttonFlagsGiven = BF_NO_FLAGS,
               std::uint16_t objectFlags = OF_NO_FLAGS, UI_USER_FUNCTION userFunction = nullptr,
               std::int32_t valueGiven = 0, const char* bitmapNameGiven = nullptr);
    UIW_BUTTON(const char* name, VSK_STORAGE_READ_ONLY* storage,
               VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);
    ~UIW_BUTTON() override;

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_BUTTON(name, storage, stream, objects, users);
    }

    // ---- slots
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

    // ---- behaviour
    // Hundredths of a second between the selections of a held BF_AUTO_REPEAT button.
    static int repeatDelay;
    // Selects the button (CallUser with EV_SELECT) and shows the new state. Derived classes
    // (menu items) override it to change what a selection does.
    virtual EVENT_TYPE Select(const UI_EVENT& event);
    // Whether the button is drawn by the host's plain push-button look rather than by Paint.
    bool PlainPushButton() const;

    // ---- data
    // Copies `newText` unless OF_STATIC_TEXT (then the caller's pointer is kept) and derives
    // the hot key from it.
    void SetText(const char* newText);
    const char* Text() const { return text; }
    // Replaces the bitmap (copied unless BF_STATIC_BITMAP). A size that is no image, or null
    // data, leaves the button without a bitmap.
    void SetBitmap(std::int32_t width, std::int32_t height, const std::uint8_t* data);
    // Reads the image `bitmapName` of "~UI_BITMAP" from `storage`: false, and no bitmap, when
    // the record is missing or malformed.
    bool LoadBitmap(VSK_STORAGE_READ_ONLY* storage);
    // Requests 501 and 503: a new width and height over the same cells. Refused (false, the
    // sizes kept) unless they are an image of at most the cells the data was given with.
    bool ReshapeBitmap(std::int32_t width, std::int32_t height);
    // The style rules: check-box and radio styles, the class chain, `depth`, the sender.
    void ApplyStyle();

    // The user function BF_SEND_MESSAGE installs: posts an event whose type is `value`.
    static EVENT_TYPE Message(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE ccode);

    // ---- members, in declared order
    std::uint16_t buttonFlags = 0;
    std::int32_t value = 0;
    std::uint16_t buttonStatus = 0;
    std::int32_t depth = 2;
    // The label ('&' or '~' marks the hot key); owned unless OF_STATIC_TEXT, never null.
    char* text = nullptr;
    char* bitmapName = nullptr;
    std::int32_t bitmapWidth = 0;
    std::int32_t bitmapHeight = 0;
    // bitmapWidth x bitmapHeight colour indexes, or null; owned unless BF_STATIC_BITMAP.
    std::uint8_t* bitmapData = nullptr;
    std::uint32_t bitmapHandle = 0;
    std::uint32_t maskHandle = 0;
    VSK_DECORATION* decorations = nullptr;

protected:
    // For derived loading constructors: members at their defaults, nothing read.
    struct NO_LOAD_BUTTON {};
    explicit UIW_BUTTON(NO_LOAD_BUTTON);
    // The button's part of Q_INITIALIZE, run after the base's: decorations, class chain, hot
    // key, the bitmap from the default storage, the style rules.
    void Initialize();

    // The mouse half of HandleEvent: press, moves while held (auto-repeat), release, double
    // click. Answers EV_NOT_HANDLED so that the host control also sees the message.
    EVENT_TYPE MouseEvent(const UI_EVENT& event);
    // Ends a press: clears BS_PRESSED, stops the repeat timer and gives up the mouse capture
    // when the button holds it.
    void EndPress();
    // The repeat timer of a held BF_AUTO_REPEAT button: selects it again while the pointer is
    // on it; ends the press when the capture went elsewhere.
    void RepeatTimer(const UI_EVENT& event);
    // The default-button emphasis as focus comes (`gaining`) or goes.
    void MoveDefaultEmphasis(bool gaining);

private:
    // What the button allocated itself: `text` and `bitmapData` point into these when owned,
    // so a loaded record is freed even when its stored flags say the caller owns the text.
    std::unique_ptr<char[]> ownedText;
    std::vector<std::uint8_t> ownedBitmap;
    // How many cells `bitmapData` holds: width x height as the data was set or loaded.
    std::size_t bitmapCells = 0;
};

// The class chain entries a button's style puts in front: 25 for a check box, 26 for a radio
// button, else 2 (and later such entries become 18).
void ApplyButtonChain(UI_WINDOW_OBJECT* object, std::uint16_t buttonFlags);

// A text copied into `store` (an empty text for null), answered as its pointer.
char* CopyInto(std::unique_ptr<char[]>& store, const char* text);
// A control's label: with `callersText` (OF_STATIC_TEXT) the caller's text itself, which must
// outlive the control, else a copy in `store`. Answers the text to point at ("" for null).
char* SetLabel(std::unique_ptr<char[]>& store, const char* text, bool callersText);
