// The one-line text fields: UIW_STRING, and UIW_FORMATTED_STRING, whose characters must fit an
// edit mask with fixed literal positions. This module keeps their members and flags, how a text
// and a largest length are set, the expanding and compressing of masked texts, their stored
// records and their data requests.
//
// On screen each field is the host's entry field (string_event.cpp): typed characters are
// filtered before the control takes them, the formatted string edits its mask positions in
// overwrite mode itself, and the text is read back from the control before it is answered,
// stored or validated. Drawing is the entry field's.
#pragma once

#include "controls/field_text.hpp"
#include "controls/requests.hpp"
#include "framework/window_object.hpp"
#include "host/window_class.hpp"

#include <string>

// ---- string flags (stringFlags)
constexpr std::uint16_t STRING_NO_FLAGS = 0x0000;
constexpr std::uint16_t STRING_BLANKS_TO_UNDERSCORES = 0x0001;
constexpr std::uint16_t STRING_FORCE_SMALL = 0x0002;
constexpr std::uint16_t STRING_FORCE_CAPITAL = 0x0004;
constexpr std::uint16_t STRING_HIDDEN = 0x0008;

// Record after the common record: stringFlags (16-bit unsigned), maxLength (16-bit signed;
// negative is a read error), text (string of at most maxLength characters).
class UIW_STRING : public UI_WINDOW_OBJECT {
public:
    static const char _className[];

    // A `maxLengthGiven` of -1 means the length of the text, or `width` without a text.
    UIW_STRING(int left, int top, int width, const char* textGiven,
               std::int32_t maxLengthGiven = -1, std::uint16_t stringFlagsGiven = STRING_NO_FLAGS,
               std::uint16_t objectFlags = OF_FRAMED, UI_USER_FUNCTION userFunction = nullptr);
    UIW_STRING(const char* name, VSK_STORAGE_READ_ONLY* storage,
               VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_STRING(name, storage, stream, objects, users);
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
    int Validate(bool processed) override;

    // Sets the text (null: keeps it) and, with `newLength` 0 or more, the largest length; a
    // field on screen shows the new text at once.
    virtual void SetText(const char* newText, std::int32_t newLength = -1);
    const char* Text() const { return text; }
    // Takes the text the user typed from the host control into `text` (no host control: no
    // change).
    void ReadBack();

    // ---- members, in declared order
    std::uint16_t stringFlags = 0;
    // Set to 1 at initialization; never stored.
    std::uint32_t workingWord = 0;
    std::int32_t maxLength = 0;
    // The text; owned unless OF_STATIC_TEXT, never null.
    char* text = nullptr;

protected:
    struct NO_LOAD_STRING {};
    explicit UIW_STRING(NO_LOAD_STRING);
    // The largest stored maxLength this class reads.
    virtual std::int32_t LengthLimit() const { return FIELD_MAX_LENGTH; }
    // True when the object's text is its own whatever OF_STATIC_TEXT says (the formatted
    // string keeps the caller's compressed text instead).
    bool ownsDisplayedText = false;
    UI_FIELD_TEXT buffer;
    // The entry field's own procedure, which the filtered keys are handed to.
    host::WindowProcedure platformProcedure = nullptr;

    // Puts `text` into the host control and the caret at the start (or selects it all).
    void ShowInControl();
    // The character a typed ISO 8859-1 character becomes under the string flags.
    unsigned char FilterCharacter(unsigned char c) const;
};

// ---- UIW_FORMATTED_STRING

// Masks and the compressed text hold at most this many characters.
constexpr int FORMAT_MASK_LENGTH = 64;

// The displayed text of `compressed` under the masks: at each position a compressed character
// when the mask letter is not 'L' and one remains, else the literal-mask character.
std::string FormatExpand(const std::string& compressed, const std::string& editMask,
                         const std::string& literalMask);
// The compressed text of `input` (displayed or typed) under the masks; characters that fit
// no position are dropped, capital mask letters make capitals.
std::string FormatCompress(const std::string& input, const std::string& editMask,
                           const std::string& literalMask);
// True when `c` may stand at a position of mask letter `mask`.
bool FormatFits(char mask, unsigned char c);

// Overwrite editing of a displayed text under the masks. Positions are indexes into `shown`
// (as long as the edit mask); an entry position is one whose mask letter is not 'L'.
// The first entry position at or after `position`, or the mask length when none.
std::size_t FormatNextEntry(const std::string& editMask, std::size_t position);
// Types `c` at the first entry position at or after `*caret`: when it fits it replaces the
// character there (a capital under a capital mask letter) and the caret goes to the next entry
// position; otherwise nothing changes. Answers whether it was taken.
bool FormatType(std::string& shown, const std::string& editMask, std::size_t* caret,
                unsigned char c);
// Puts the literal-mask characters back over [start, end) at entry positions.
void FormatClear(std::string& shown, const std::string& editMask, const std::string& literalMask,
                 std::size_t start, std::size_t end);
// Deletes at the caret: skips the positions already showing their literal-mask character (and
// literal positions), then puts the literal back at the first that does not. The caret stays.
void FormatDelete(std::string& shown, const std::string& editMask, const std::string& literalMask,
                  std::size_t* caret);
// Moves back to the entry position before the caret and puts its literal back; false at the
// first entry position.
bool FormatBackspace(std::string& shown, const std::string& editMask,
                     const std::string& literalMask, std::size_t* caret);

// Record: the UIW_STRING fields (text = the displayed text, compressed and expanded again
// first), then compressedText, editMask, literalMask (strings of at most 64 characters).
class UIW_FORMATTED_STRING : public UIW_STRING {
public:
    static const char _className[];

    // Masks and the compressed text are cut to 64 characters; the literal mask is padded with
    // blanks to the length of the edit mask.
    UIW_FORMATTED_STRING(int left, int top, int width, const char* compressedGiven,
                         const char* editMaskGiven, const char* literalMaskGiven,
                         std::uint16_t objectFlags = OF_FRAMED,
                         UI_USER_FUNCTION userFunction = nullptr);
    UIW_FORMATTED_STRING(const char* name, VSK_STORAGE_READ_ONLY* storage,
                         VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_FORMATTED_STRING(name, storage, stream, objects, users);
    }

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;
    // Compresses the given text into `compressedText` and shows it expanded.
    void SetText(const char* newText, std::int32_t newLength = -1) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // The characters entered, without the literal positions; with OF_STATIC_TEXT the caller's
    // buffer of FORMAT_MASK_LENGTH + 1 bytes.
    char* compressedText = nullptr;
    char editMask[FORMAT_MASK_LENGTH + 1] = {};
    char literalMask[FORMAT_MASK_LENGTH + 1] = {};

protected:
    std::int32_t LengthLimit() const override { return FORMAT_MASK_LENGTH; }

private:
    // Compressed text from the displayed one, then the displayed text from that.
    void Recompress();
    // An editing key over the mask positions; EV_NOT_HANDLED for keys the control keeps.
    EVENT_TYPE EditKey(const UI_EVENT& event);
    void ShowCompressed();
    char ownedCompressed[FORMAT_MASK_LENGTH + 1] = {};
};
