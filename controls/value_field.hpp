// UI_VALUE_FIELD, what the five data-entry fields (UIW_DATE, UIW_TIME, UIW_INTEGER, UIW_REAL,
// UIW_BIGNUM) share: a typed value behind the one-line text of UIW_STRING, the field flags,
// the range text and the class's message table; importing the text into the value and
// exporting it back, validation against the ranges with the report through the error system,
// stepping across range gaps, leaving the field, the stored fields after the string's and
// the data requests.
//
// Each field class says only how its value is read, written and moved (the hooks below).
//
// Invariants:
//   1. `value` is never null once construction ends; it is owned unless OF_STATIC_TEXT was
//      given with a value, and then it is the caller's.
//   2. The text holds at most FIELD_TEXT_LENGTH characters: every export is copied in bounded.
//   3. A refused value never stays the field's value: leaving the field puts the old value
//      back whenever validation refused. Cancel on a report of a code the class accepts on
//      Cancel is no refusal: the person knows the typed value is right, and it is taken.
#pragma once

#include "controls/field_range.hpp"
#include "controls/spin_control.hpp"
#include "controls/string.hpp"
#include "framework/error_system.hpp"
#include "framework/flag_request.hpp"
#include "framework/window_manager.hpp"
#include "intl/language.hpp"
#include "intl/message_tables.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

// The text of every data-entry field holds this many characters.
constexpr std::int32_t FIELD_TEXT_LENGTH = 64;
// Files before this format version hold texts and ranges in the current locale's form.
constexpr int NEUTRAL_FORM_VERSION = 400;

// The result codes of one field class (the numbers of its messages).
struct VALUE_FIELD_CODES {
    int outside; // outside the ranges
    int below;   // below the only bound
    int above;   // above the only bound
    int failure; // what Validate answers when the person confirms the report
    // Codes that Cancel accepts; unused places hold 0, which is never a refusal.
    std::array<int, 4> acceptedOnCancel;
    bool fallBack; // a missing message falls back to the table's first
};

template <typename VALUE> class UI_VALUE_FIELD : public UIW_STRING {
public:
    ~UI_VALUE_FIELD() override {
        if (messages)
            VSK_INTERNATIONAL::languageManager.Release(messages);
    }

    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    int Validate(bool report) override;
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;

    // Moves the value read from the text by `count` (up or down), across range gaps.
    void Step(bool up, std::int32_t count);
    // Exports `shown` with the field flags into the text.
    void ShowValue(VALUE& shown) {
        UIW_STRING::SetText(ExportValue(shown, fieldFlags, false).c_str());
    }

    // ---- members after UIW_STRING, in declared order
    std::uint16_t fieldFlags = 0;
    VALUE* value = nullptr;
    std::string range;
    VSK_LANGUAGE* messages = nullptr;

protected:
    UI_VALUE_FIELD(const UI_REGION& region, const char* rangeGiven, std::uint16_t fieldFlagsGiven,
                   std::uint16_t objectFlags, UI_USER_FUNCTION userFunction)
        : UIW_STRING(NO_LOAD_STRING{}), fieldFlags(fieldFlagsGiven),
          range(rangeGiven ? rangeGiven : "") {
        storedRegion = actualRegion = region;
        flags = objectFlags;
        callback = userFunction;
        ownsDisplayedText = true;
        maxLength = FIELD_TEXT_LENGTH;
        text = buffer.Allocate(maxLength);
    }
    // For the loading constructors: the value exists before the record is read.
    void TakeValue(VALUE* given) {
        if ((flags & OF_STATIC_TEXT) && given) {
            value = given;
            return;
        }
        ownedValue = std::make_unique<VALUE>();
        if (given)
            *ownedValue = *given;
        value = ownedValue.get();
    }
    // The body of a loading constructor: an owned value, then the record (read by the derived
    // class, whose constructor this runs in), then the initialization.
    void Load(const char* name, VSK_STORAGE_READ_ONLY* storage,
              VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users) {
        TakeValue(nullptr);
        this->LoadRecord(name, storage, stream, objects, users);
        Query(Q_INITIALIZE, nullptr, 0);
    }
    // The end of a plain constructor: the value, the initialization, the text.
    void Start(VALUE* given) {
        TakeValue(given);
        Query(Q_INITIALIZE, nullptr, 0);
        ShowValue(*value);
    }
    std::int32_t LengthLimit() const override { return FIELD_TEXT_LENGTH; }

    // ---- what each class says
    // Reads `source` into `target` with `importFlags`; `neutral` reads the "dgn" form. Answers
    // 0 or the class's invalid code (the value then unchanged, or blank for an ambiguous
    // month name).
    virtual int ImportValue(VALUE& target, const char* source, int importFlags, bool neutral) = 0;
    virtual std::string ExportValue(VALUE& source, int exportFlags, bool neutral) = 0;
    virtual void MoveValue(VALUE& target, std::int64_t count) = 0;
    virtual const VALUE_FIELD_CODES& Codes() const = 0;
    virtual int FieldClassNumber() const = 0;
    // The number fields' chains hold the number class after their own: (6, 9), (12, 9).
    virtual int FamilyClassNumber() const { return 0; }
    // Dates, times and big numbers store their text in the neutral form with these flags;
    // the others store it as shown (-1).
    virtual int StoredFlags() const { return -1; }
    // The flags an older file's range bounds were written with.
    virtual int OldRangeFlags() const { return 0; }
    // True when loading keeps the value the field started with (today, now).
    virtual bool KeepsValueOnLoad() const { return false; }
    // After a leave that kept the value: dates mark a blank value unanswered.
    virtual bool ValueIsBlank(const VALUE&) const { return false; }

private:
    bool PieceAccepts(const FIELD_RANGE_PIECE& piece, const VALUE& candidate);
    // A bound read in the neutral form into `bound`; false when it is empty or unreadable.
    bool ReadBound(const std::string& boundText, VALUE& bound);
    std::string BoundText(const std::string& boundText);
    bool AcceptedOnCancel(int code) const {
        const auto& accepted = Codes().acceptedOnCancel;
        return std::find(accepted.begin(), accepted.end(), code) != accepted.end();
    }
    bool WrapsInSpinControl() const;
    std::string OldRangesToNeutral(const std::string& old);
    EVENT_TYPE Leave(const UI_EVENT& event);

    std::unique_ptr<VALUE> ownedValue;
    // The text a load read and its value in the form the field stores.
    struct LOADED_TEXT {
        std::string read;
        std::string storedForm;
    };
    std::optional<LOADED_TEXT> loadedText;
};

// ---- requests

template <typename VALUE>
void* UI_VALUE_FIELD<VALUE>::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_FLAGS:
    case Q_SET_FLAGS:
    case Q_CLEAR_FLAGS:
        if (classNumberWanted != FieldClassNumber())
            return UIW_STRING::Query(request, data, classNumberWanted);
        return FlagWordRequest(request - Q_GET_FLAGS, fieldFlags, data);
    case Q_FLAGS_CHANGED:
        UIW_STRING::Query(request, data, classNumberWanted);
        if (value)
            ShowValue(*value);
        return nullptr;
    case Q_SET_TEXT:
        if (data && value) {
            ImportValue(*value, static_cast<const char*>(data), fieldFlags, false);
            ShowValue(*value);
        }
        return text;
    case Q_SET_MAX_LENGTH:
        // The text's length is fixed.
        return &maxLength;
    case Q_GET_VALUE:
        ReadBack();
        ImportValue(*value, text, fieldFlags, false);
        if (!data)
            return value;
        *static_cast<VALUE*>(data) = *value;
        return data;
    case Q_SET_VALUE:
        if (data)
            *value = *static_cast<const VALUE*>(data);
        else
            *value = VALUE();
        ShowValue(*value);
        return value;
    case Q_INCREMENT:
    case Q_DECREMENT:
        if (data)
            Step(request == Q_INCREMENT, *static_cast<const std::int32_t*>(data));
        return value;
    case Q_INITIALIZE:
        UIW_STRING::Query(request, data, 0);
        if (FamilyClassNumber())
            AddClassNumber(FamilyClassNumber());
        classNumber = static_cast<std::int16_t>(AddClassNumber(FieldClassNumber()));
        if (!messages)
            messages = VSK_AcquireMessages(TypeName());
        return nullptr;
    default:
        return UIW_STRING::Query(request, data, classNumberWanted);
    }
}

// ---- validation

template <typename VALUE>
bool UI_VALUE_FIELD<VALUE>::ReadBound(const std::string& boundText, VALUE& bound) {
    return !boundText.empty() && ImportValue(bound, boundText.c_str(), 0, true) == 0;
}

template <typename VALUE>
std::string UI_VALUE_FIELD<VALUE>::BoundText(const std::string& boundText) {
    VALUE bound(*value);
    return ReadBound(boundText, bound) ? ExportValue(bound, fieldFlags, false) : boundText;
}

template <typename VALUE>
bool UI_VALUE_FIELD<VALUE>::PieceAccepts(const FIELD_RANGE_PIECE& piece, const VALUE& candidate) {
    VALUE bound(*value);
    // An unreadable bound refuses: a damaged range never lets a value through.
    if (!piece.low.empty() && (!ReadBound(piece.low, bound) || !(bound <= candidate)))
        return false;
    if (!piece.high.empty() && (!ReadBound(piece.high, bound) || !(candidate <= bound)))
        return false;
    return true;
}

template <typename VALUE> int UI_VALUE_FIELD<VALUE>::Validate(bool report) {
    const VALUE_FIELD_CODES& codes = Codes();
    ReadBack();
    VALUE candidate(*value);
    int code = ImportValue(candidate, text, fieldFlags, false);
    std::string description;
    const std::vector<FIELD_RANGE_PIECE> pieces = ParseFieldRanges(range.c_str());
    const FIELD_RANGE_PIECE* lastTried = nullptr;
    int tried = 0;
    if (code == 0 && !pieces.empty()) {
        code = codes.outside;
        for (const FIELD_RANGE_PIECE& piece : pieces) {
            if (PieceAccepts(piece, candidate)) {
                code = 0;
                break;
            }
            ++tried;
            lastTried = &piece;
            if (report) {
                if (!description.empty())
                    description += ", ";
                if (!piece.low.empty())
                    description += BoundText(piece.low);
                description += "..";
                if (!piece.high.empty())
                    description += BoundText(piece.high);
            }
        }
    }
    state &= static_cast<std::uint16_t>(~ST_INVALID);
    if (code == 0) {
        ShowValue(candidate);
        return 0;
    }
    if (!errorReporter) {
        ShowValue(*value);
        return code;
    }
    if (!report)
        return code;
    if (code == codes.outside && tried == 1) {
        if (!lastTried->low.empty() && lastTried->high.empty()) {
            code = codes.below;
            description = BoundText(lastTried->low);
        } else if (lastTried->low.empty() && !lastTried->high.empty()) {
            code = codes.above;
            description = BoundText(lastTried->high);
        }
    }
    const char* message = messages ? messages->MessageText(code, codes.fallBack) : nullptr;
    if (!message)
        return code;
    state |= ST_INVALID;
    const bool wasBusy = state & ST_BUSY;
    state |= ST_BUSY;
    const std::string typed = text;
    UI_WINDOW_OBJECT* owner = rootManager ? static_cast<UI_WINDOW_OBJECT*>(rootManager) : Root();
    const int answer = errorReporter->ReportErrorFormatted(
        owner, UI_ERROR_SYSTEM::OK_CANCEL, message, {typed.c_str(), description.c_str()});
    if (!wasBusy)
        state &= static_cast<std::uint16_t>(~ST_BUSY);
    if (answer == UI_ERROR_SYSTEM::ANSWER_OK)
        return codes.failure;
    // Cancel keeps the typed text; leaving then takes what it imported (invariant 3). An
    // invalid text imported nothing, so the old value shows again.
    return AcceptedOnCancel(code) ? 0 : code;
}

// ---- stepping

template <typename VALUE> bool UI_VALUE_FIELD<VALUE>::WrapsInSpinControl() const {
    if (!parentObject || !parentObject->IsA(ID_SPIN_CONTROL))
        return false;
    std::uint16_t windowFlags = 0;
    parentObject->Query(Q_GET_FLAGS, &windowFlags, ID_WINDOW);
    return !(windowFlags & WF_NO_WRAP);
}

template <typename VALUE> void UI_VALUE_FIELD<VALUE>::Step(bool up, std::int32_t count) {
    ReadBack();
    VALUE old(*value);
    ImportValue(old, text, fieldFlags, false);
    *value = old;
    MoveValue(*value, up ? static_cast<std::int64_t>(count) : -static_cast<std::int64_t>(count));
    ShowValue(*value);
    if (Validate(false) == 0)
        return;
    // Refused: the nearest bound beyond the old value in the stepping direction, else (in a
    // spin control that wraps, when every piece has that bound) the farthest bound of all.
    bool haveNear = false, haveWrap = false, everyPiece = true;
    VALUE nearest(*value), wrapTarget(*value), bound(*value);
    for (const FIELD_RANGE_PIECE& piece : ParseFieldRanges(range.c_str())) {
        if (!ReadBound(up ? piece.low : piece.high, bound)) {
            everyPiece = false;
            continue;
        }
        if (up ? old < bound : bound < old)
            if (!haveNear || (up ? bound < nearest : nearest < bound)) {
                nearest = bound;
                haveNear = true;
            }
        if (!haveWrap || (up ? bound < wrapTarget : wrapTarget < bound)) {
            wrapTarget = bound;
            haveWrap = true;
        }
    }
    if (haveNear)
        *value = nearest;
    else if (haveWrap && everyPiece && WrapsInSpinControl())
        *value = wrapTarget;
    else
        *value = old;
    ShowValue(*value);
}

// ---- leaving the field

template <typename VALUE> EVENT_TYPE UI_VALUE_FIELD<VALUE>::Leave(const UI_EVENT& event) {
    VALUE kept(*value);
    ReadBack();
    ImportValue(*value, text, fieldFlags, false);
    EVENT_TYPE result;
    if (event.type == EV_NON_CURRENT) {
        UI_WINDOW_OBJECT::HandleEvent(event);
        result = CallUser(event, EV_NON_CURRENT);
    } else {
        result = CallUser(event, EV_SELECT);
    }
    if (result == -1) {
        *value = kept;
    } else if (ValueIsBlank(*value)) {
        state |= ST_UNANSWERED;
    } else {
        state &= static_cast<std::uint16_t>(~ST_UNANSWERED);
    }
    ShowValue(*value);
    return event.type;
}

template <typename VALUE> EVENT_TYPE UI_VALUE_FIELD<VALUE>::HandleEvent(const UI_EVENT& event) {
    if ((event.type == EV_NON_CURRENT || event.type == EV_SELECT) && !(state & ST_BUSY))
        return Leave(event);
    return UIW_STRING::HandleEvent(event);
}

// ---- persistence

template <typename VALUE>
std::string UI_VALUE_FIELD<VALUE>::OldRangesToNeutral(const std::string& old) {
    std::string converted;
    for (const FIELD_RANGE_PIECE& piece : ParseFieldRanges(old.c_str())) {
        auto neutral = [&](const std::string& bound) {
            VALUE read(*value);
            if (bound.empty() || ImportValue(read, bound.c_str(), OldRangeFlags(), false) != 0)
                return bound;
            return ExportValue(read, 0, true);
        };
        if (!converted.empty())
            converted += "/";
        const std::string low = neutral(piece.low);
        const std::string high = neutral(piece.high);
        converted += low == high ? low : low + ".." + high;
    }
    return converted;
}

template <typename VALUE>
void UI_VALUE_FIELD<VALUE>::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                       VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                       UI_ITEM* users) {
    UIW_STRING::LoadRecord(name, storage, stream, objects, users);
    char* rangeText = nullptr;
    if ((state & ST_READ_ERROR) || !ReadField(this, stream, &fieldFlags) ||
        !ReadField(this, stream, &rangeText))
        return;
    range = rangeText ? rangeText : "";
    delete[] rangeText;
    const std::string textRead = text;
    // A stored length below the fixed one would leave too small a buffer for every later
    // export: the field takes its own length back.
    UIW_STRING::SetText(nullptr, FIELD_TEXT_LENGTH);
    const bool neutral = !storage || storage->FormatVersion() >= NEUTRAL_FORM_VERSION;
    if (!neutral && StoredFlags() >= 0)
        range = OldRangesToNeutral(range);
    if (!KeepsValueOnLoad())
        ImportValue(*value, text, 0, neutral && StoredFlags() >= 0);
    ShowValue(*value);
    // A neutral text may give its value in another form than the field writes (fewer
    // fraction digits): it is stored as read for as long as the value is the one read.
    loadedText.reset();
    if (neutral && StoredFlags() >= 0)
        loadedText = {textRead, ExportValue(*value, StoredFlags(), true)};
}

template <typename VALUE>
int UI_VALUE_FIELD<VALUE>::StoreRecord(const char* name, VSK_STORAGE* storage,
                                       VSK_STORAGE_OBJECT* stream, UI_ITEM* objects,
                                       UI_ITEM* users) {
    if (!stream)
        return 0;
    const int storedFlags = StoredFlags();
    if (storedFlags >= 0) {
        // What was typed becomes the value first, so the neutral text is the one shown.
        ReadBack();
        if (!(state & ST_UNANSWERED))
            ImportValue(*value, text, fieldFlags, false);
        std::string stored = ExportValue(*value, storedFlags, true);
        if (loadedText && stored == loadedText->storedForm)
            stored = loadedText->read;
        UIW_STRING::SetText(stored.c_str());
    }
    UIW_STRING::StoreRecord(name, storage, stream, objects, users);
    stream->WriteUInt16(fieldFlags);
    stream->WriteString(range.c_str());
    if (storedFlags >= 0)
        ShowValue(*value);
    return stream->error;
}
