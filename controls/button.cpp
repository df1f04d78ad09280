// UIW_BUTTON: construction, style rules, the stored record with its bitmap image record, and
// the data requests.
//
// Stored record after the common record:
//
//   | # | Field       | Encoding         |
//   |---|-------------|------------------|
//   | 1 | buttonFlags | 16-bit unsigned  |
//   | 2 | value       | 16-bit signed    |
//   | 3 | depth       | 16-bit signed    |
//   | 4 | text        | string           |
//   | 5 | bitmapName  | string           |
//
// The image itself is the object `bitmapName` of "~UI_BITMAP" (identifier 4000): 16-bit
// width, 16-bit height, width x height colour indexes.
#include "controls/button.hpp"

#include "controls/control_image.hpp"
#include "controls/text_request.hpp"
#include "framework/display.hpp"
#include "framework/event_manager.hpp"
#include "framework/event_map.hpp"
#include "framework/flag_request.hpp"
#include "intl/decoration.hpp"
#include "storage/object.hpp"

#include <cstring>

// Turns flags, text, a value and an optional image into a push button, check box or radio button,
// and turns its selection into a queued event. The constructor from arguments and the one from
// storage both end in Query(Q_INITIALIZE), which runs the base class and then Initialize, where
// decorations, class chain, accelerator, image and style are settled. Later changes arrive through
// Query, which passes on what it does not handle itself. The text pointer leads either into
// ownedText or to memory of the caller, and bitmapCells remembers how many cells the image data
// holds, as a limit for later reshaping.
const char UIW_BUTTON::_className[] = "UIW_BUTTON";

// The result is never null: null text gives a one-byte empty string. The old content of the store
// is freed before the bytes are copied, so text must not point into the same store; SetLabel
// passes a fresh one for that reason.
char* CopyInto(std::unique_ptr<char[]>& store, const char* text) {
    const std::size_t length = text ? std::strlen(text) : 0;
    store = std::make_unique<char[]>(length + 1);
    if (length)
        std::memcpy(store.get(), text, length);
    store[length] = '\0';
    return store.get();
}

char* SetLabel(std::unique_ptr<char[]>& store, const char* text, bool callersText) {
    if (!callersText) {
        // Copied before the old copy goes: the new text may be a piece of it.
        std::unique_ptr<char[]> copy;
        char* label = CopyInto(copy, text);
        // The move frees the old copy but keeps the new allocation where it is, so label stays
        // valid.
        store = std::move(copy);
        return label;
    }
    // From here the label is the caller's memory, which must outlive its use by the button; null
    // becomes an empty literal, so the label must not be written through.
    store.reset();
    return const_cast<char*>(text ? text : "");
}

// ---- construction

UIW_BUTTON::UIW_BUTTON(int left, int top, int width, const char* textGiven,
                       std::uint16_t buttonFlagsGiven, std::uint16_t objectFlags,
                       UI_USER_FUNCTION userFunction, std::int32_t valueGiven,
                       const char* bitmapNameGiven)
    : UI_WINDOW_OBJECT(left, top, width, 1, objectFlags, AF_NO_FLAGS),
      buttonFlags(buttonFlagsGiven), value(valueGiven) {
    // Set before Q_INITIALIZE, because ApplyStyle installs Message only when there is no callback
    // yet.
    callback = userFunction;
    if (flags & OF_STATIC_TEXT)
        text = const_cast<char*>(textGiven ? textGiven : "");
    else
        text = CopyInto(ownedText, textGiven);
    if (bitmapNameGiven && *bitmapNameGiven) {
        std::unique_ptr<char[]> name;
        bitmapName = CopyInto(name, bitmapNameGiven);
        // Ownership passes to the raw pointer bitmapName, which the destructor frees with
        // delete[].
        name.release();
    }
    // Comes last because Initialize reads the text, the bitmap name, the flags and the callback.
    // Called from a constructor, it reaches no override in a derived class.
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_BUTTON::UIW_BUTTON(const char* name, VSK_STORAGE_READ_ONLY* storage,
                       VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UIW_BUTTON(NO_LOAD_BUTTON{}) {
    LoadRecord(name, storage, stream, objects, users);
    // Runs even after a failed read; the delegated constructor has already supplied a default
    // region and a non-null text to work on.
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_BUTTON::UIW_BUTTON(NO_LOAD_BUTTON) : UI_WINDOW_OBJECT(NO_LOAD{}) {
    storedRegion = actualRegion = {0, 0, 15, 1};
    text = CopyInto(ownedText, "");
}

UIW_BUTTON::~UIW_BUTTON() {
    // A button deleted while held (its user function may delete it) must not leave the mouse
    // captured by a window that is about to go.
    EndPress();
    if (screenDisplay && (bitmapHandle || maskHandle))
        screenDisplay->DestroyBitmap(0, &bitmapHandle, &maskHandle);
    if (decorations)
        VSK_INTERNATIONAL::decorationManager.Release(decorations);
    delete[] bitmapName;
}

// ---- style

void ApplyButtonChain(UI_WINDOW_OBJECT* object, std::uint16_t styleFlags) {
    // Check box wins when both bits are set. The number is added on top of the button's own, so
    // the object still counts as a button.
    if (styleFlags & (BF_CHECK_BOX | BF_RADIO_BUTTON)) {
        object->AddClassNumber((styleFlags & BF_CHECK_BOX) ? ID_CHECK_BOX : ID_RADIO_BUTTON);
        return;
    }
    // For a plain button the first button-like entry becomes ID_BUTTON and later ones become
    // ID_WINDOW_OBJECT, so no old mark or duplicate remains. For example, check box, button,
    // window object turns into button, window object, window object.
    bool first = true;
    for (std::int16_t& entry : object->classChain)
        if (entry == ID_BUTTON || entry == ID_CHECK_BOX || entry == ID_RADIO_BUTTON) {
            entry = first ? ID_BUTTON : ID_WINDOW_OBJECT;
            first = false;
        }
}

void UIW_BUTTON::ApplyStyle() {
    if (buttonFlags & (BF_CHECK_BOX | BF_RADIO_BUTTON)) {
        flags &= static_cast<std::uint16_t>(~OF_CENTERED);
        buttonFlags &= static_cast<std::uint16_t>(~(BF_NO_TOGGLE | 0x0020));
        // Forces the depth computed below to 0 for check boxes and radio buttons.
        buttonFlags |= BF_FLAT;
        // A button that was a check box and becomes a radio button loses the old mark first.
        for (std::int16_t& entry : classChain)
            if (entry == ID_CHECK_BOX || entry == ID_RADIO_BUTTON)
                entry = ID_BUTTON;
    }
    ApplyButtonChain(this, buttonFlags);
    // Depth follows from the flags alone, so a depth read from a record lasts only until this runs
    // during initialization.
    depth = (buttonFlags & BF_FLAT) ? 0 : 2;
    if ((buttonFlags & BF_SEND_MESSAGE) && !callback)
        callback = Message;
}

void UIW_BUTTON::Initialize() {
    // Acquired once however often initialization is repeated, to match the single Release in the
    // destructor.
    if (!decorations) {
        VSK_INTERNATIONAL::decorationManager.RegisterBuiltIn(_className, VSK_BUTTON_TEXTS,
                                                             VSK_BUTTON_IMAGES);
        decorations = VSK_INTERNATIONAL::decorationManager.Acquire(_className);
    }
    // Must come before ApplyStyle, which looks for the ID_BUTTON entry in the class chain.
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_BUTTON));
    SetAcceleratorFromText(text);
    // Reached with a name but no image when the button was built from arguments, or when its own
    // storage did not supply the image; the default storage is then tried.
    if (bitmapName && !bitmapData && !bitmapHandle)
        LoadBitmap(defaultStorage);
    ApplyStyle();
}

// ---- text and bitmap

void UIW_BUTTON::SetText(const char* newText) {
    text = SetLabel(ownedText, newText, (flags & OF_STATIC_TEXT) != 0);
    SetAcceleratorFromText(text);
}

void UIW_BUTTON::SetBitmap(std::int32_t width, std::int32_t height, const std::uint8_t* data) {
    SetControlImage({bitmapWidth, bitmapHeight, bitmapData, ownedBitmap}, data, width, height,
                    (buttonFlags & BF_STATIC_BITMAP) != 0);
    // Computed after the call, from the size it left behind, and widened before multiplying so
    // that the product is not formed in 32 bits.
    bitmapCells = static_cast<std::size_t>(bitmapWidth) * static_cast<std::size_t>(bitmapHeight);
}

bool UIW_BUTTON::LoadBitmap(VSK_STORAGE_READ_ONLY* storage) {
    // Loaded cells always belong to the button, whatever BF_STATIC_BITMAP says.
    if (!LoadControlImage({bitmapWidth, bitmapHeight, bitmapData, ownedBitmap}, storage,
                          CONTROL_BITMAP_DIRECTORY, bitmapName))
        return false;
    bitmapCells = static_cast<std::size_t>(bitmapWidth) * static_cast<std::size_t>(bitmapHeight);
    return true;
}

// Changes only how the existing cells are divided into rows. With 16 x 16 = 256 cells, width 32
// would need 512 and is refused, while width 8 is accepted; bitmapCells stays 256, so height 32
// then fits as well.
bool UIW_BUTTON::ReshapeBitmap(std::int32_t width, std::int32_t height) {
    // Painting and storing read width x height cells: never more than the data holds.
    if (!bitmapData || !IsImageSize(width, height) ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > bitmapCells)
        return false;
    bitmapWidth = width;
    bitmapHeight = height;
    return true;
}

// ---- persistence

void UIW_BUTTON::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                            VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                            UI_ITEM* users) {
    UI_WINDOW_OBJECT::LoadRecord(name, storage, stream, objects, users);
    // The fields below follow the common record in the stream, so they are read only once that
    // part has succeeded.
    if (state & ST_READ_ERROR)
        return;
    std::int16_t value16 = 0;
    std::int16_t depth16 = 0;
    if (!ReadField(this, stream, &buttonFlags) || !ReadField(this, stream, &value16) ||
        !ReadField(this, stream, &depth16))
        return;
    value = value16;
    depth = depth16;
    char* label = nullptr;
    if (!ReadField(this, stream, &label))
        return;
    ownedText.reset(label);
    // A null string in the record becomes an empty label, keeping text non-null.
    text = label ? label : CopyInto(ownedText, "");
    char* image = nullptr;
    if (!ReadField(this, stream, &image))
        return;
    // The old name goes only after the new one has been read, so a failed read leaves it in place.
    delete[] bitmapName;
    bitmapName = image;
    if (bitmapName)
        LoadBitmap(storage);
}

int UIW_BUTTON::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                            UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return 0;
    UI_WINDOW_OBJECT::StoreRecord(name, storage, stream, objects, users);
    stream->WriteUInt16(buttonFlags);
    // The record holds 16 bits, so only values from -32768 to 32767 come back unchanged.
    stream->WriteInt16(static_cast<std::int16_t>(value));
    stream->WriteInt16(static_cast<std::int16_t>(depth));
    stream->WriteString(text);
    stream->WriteString(bitmapName);
    // The image is a separate object, written only when there are a name, cells and a storage; its
    // error code takes precedence over the stream's.
    if (bitmapName && bitmapData && storage)
        if (const int code =
                WriteControlImage(storage, CONTROL_BITMAP_DIRECTORY, bitmapName,
                                  UI_BITMAP_OBJECT_ID, bitmapWidth, bitmapHeight, bitmapData))
            return code;
    return stream->error;
}

// ---- requests

void* UIW_BUTTON::Query(int request, void* data, int classNumberWanted) {
    const bool mine = classNumberWanted == 0 || classNumberWanted == ID_BUTTON;
    switch (request) {
    case Q_GET_FLAGS:
    case Q_SET_FLAGS:
    case Q_CLEAR_FLAGS:
        if (!mine)
            return UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
        // The distance from Q_GET_FLAGS selects get, set or clear, so the three request numbers
        // must keep their order.
        return FlagWordRequest(request - Q_GET_FLAGS, buttonFlags, data);
    case Q_FLAGS_CHANGED:
        UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
        ApplyStyle();
        return nullptr;
    case Q_GET_STATE:
    case Q_SET_STATE:
    case Q_CLEAR_STATE:
        // Unlike the flag requests, class number 0 goes to the base class here; buttonStatus is
        // reached only by naming ID_BUTTON.
        if (classNumberWanted != ID_BUTTON)
            return UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
        return FlagWordRequest(request - Q_GET_STATE, buttonStatus, data);
    case Q_REDISPLAY:
        SetAcceleratorFromText(text);
        return UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
    case Q_GET_TEXT:
    case Q_SET_TEXT:
    case Q_COPY_TEXT:
        return TextRequest(*this, request, data);
    case Q_GET_VALUE:
        if (data)
            *static_cast<std::int32_t*>(data) = value;
        // Without data the caller gets a pointer to the live field rather than a copy.
        return data ? data : &value;
    case Q_SET_VALUE:
        if (data)
            value = *static_cast<const std::int32_t*>(data);
        return data;
    case Q_INITIALIZE:
        UI_WINDOW_OBJECT::Query(request, data, 0);
        Initialize();
        return nullptr;
    case Q_GET_BITMAP_WIDTH:
        return &bitmapWidth;
    case Q_SET_BITMAP_WIDTH:
        // A refused size changes nothing; the returned pointer shows the width in force.
        if (data)
            ReshapeBitmap(*static_cast<const std::int32_t*>(data), bitmapHeight);
        return &bitmapWidth;
    case Q_GET_BITMAP_HEIGHT:
        return &bitmapHeight;
    case Q_SET_BITMAP_HEIGHT:
        if (data)
            ReshapeBitmap(bitmapWidth, *static_cast<const std::int32_t*>(data));
        return &bitmapHeight;
    case Q_GET_BITMAP_ARRAY:
        return bitmapData;
    case Q_SET_BITMAP_ARRAY:
        if (data) {
            const auto* array = static_cast<const UI_BITMAP_ARRAY*>(data);
            SetBitmap(array->width, array->height, array->data);
        } else {
            SetBitmap(0, 0, nullptr);
        }
        return bitmapData;
    default:
        return UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
    }
}

// ---- the message sender

namespace {

bool IsWindowCommand(std::int32_t type) {
    return type == EV_MOVE_WINDOW || type == EV_SIZE_WINDOW || type == EV_RESTORE ||
           type == EV_CLOSE || type == EV_MAXIMIZE || type == EV_MINIMIZE;
}

} // namespace

EVENT_TYPE UIW_BUTTON::Message(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE ccode) {
    if (ccode == EV_DROP_DEFAULT || ccode == EV_DRAG_DEFAULT ||
        (ccode >= EV_DROP_COPY && ccode <= EV_DRAG_MOVE))
        return EV_NOT_HANDLED;
    if (!object || (object->state & ST_EDIT_MODE) ||
        (ccode != EV_SELECT && ccode != EV_DOUBLE_CLICK))
        return 0;
    std::uint16_t buttonFlags = 0;
    // Asked through Query rather than read from a field, since the function receives only a
    // general window object.
    object->Query(Q_GET_FLAGS, &buttonFlags, ID_BUTTON);
    if ((buttonFlags & BF_DOUBLE_CLICK) && ccode == EV_SELECT) {
        // Only a selection that the object's own event map calls one is sent.
        const auto* map = static_cast<const UI_EVENT_MAP*>(object->eventMap);
        if (MapEvent(map ? map : _eventMapTable, event, object->classChain,
                     UI_WINDOW_OBJECT::CHAIN_LENGTH) != EV_SELECT)
            return ccode;
    }
    std::int32_t type = 0;
    object->Query(Q_GET_VALUE, &type, 0);
    UI_WINDOW_OBJECT* target = object;
    if (IsWindowCommand(type)) {
        // Window commands go to the nearest enclosing window that is not a menu, not to the
        // button. If there is none, the event is still queued, with a null target.
        target = nullptr;
        for (UI_WINDOW_OBJECT* outer = object->parentObject; outer; outer = outer->parentObject)
            if (outer->IsA(ID_WINDOW) && !outer->IsA(ID_MENU)) {
                target = outer;
                break;
            }
    }
    // The event waits behind those already queued, so it is not handled inside this call.
    if (eventQueue)
        eventQueue->Put(UI_EVENT(type, 0, static_cast<void*>(target)), Q_END);
    return ccode;
}
