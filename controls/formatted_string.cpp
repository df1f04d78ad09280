// UIW_FORMATTED_STRING: the mask arithmetic (pure functions), construction, the stored record.
//
// Mask letters: 'X' printable ASCII (32 to 126), 'N' a digit, 'A' a letter (Latin-1 letters
// included) or a blank, 'C' a digit, letter or blank, 'L' a literal position. The capital forms
// turn an accepted character into a capital; only the capital 'L' marks a literal.
#include "controls/string.hpp"

#include "intl/map_chars.hpp"
#include "storage/object.hpp"

#include <algorithm>
#include <cstring>

const char UIW_FORMATTED_STRING::_className[] = "UIW_FORMATTED_STRING";

namespace {

// A text cut to the masks' length.
std::string Cut(const char* text) {
    return text ? std::string(text, strnlen(text, FORMAT_MASK_LENGTH)) : std::string();
}

// Checks no size: target must hold the text and its terminator. Cut bounds what comes from
// outside, and FormatCompress yields at most one character for each mask position.
void CopyMask(char* target, const std::string& text) {
    std::memcpy(target, text.data(), text.size());
    target[text.size()] = '\0';
}

} // namespace

// The case of the mask letter plays no part in what is accepted. 'L' and any letter outside the
// four kinds accept nothing.
bool FormatFits(char mask, unsigned char c) {
    switch (mask) {
    case 'X':
    case 'x':
        return c >= 32 && c <= 126;
    case 'N':
    case 'n':
        return VSK_MAP_CHARS::IsDigit(c) != 0;
    case 'A':
    case 'a':
        return c == ' ' || VSK_MAP_CHARS::IsAlpha(c) != 0;
    case 'C':
    case 'c':
        return c == ' ' || VSK_MAP_CHARS::IsAlphaNumeric(c) != 0;
    default:
        return false;
    }
}

// The result is as long as editMask. With editMask "NNNLNNNN" and a literal mask holding '-' at
// index 3, "5551234" becomes "555-1234". When the compressed text runs out, the remaining entry
// positions show their literal-mask character; characters beyond the last entry position are
// dropped.
std::string FormatExpand(const std::string& compressed, const std::string& editMask,
                         const std::string& literalMask) {
    std::string shown;
    std::size_t next = 0;
    for (std::size_t i = 0; i < editMask.size(); ++i) {
        if (editMask[i] != 'L' && next < compressed.size())
            shown.push_back(compressed[next++]);
        else
            shown.push_back(i < literalMask.size() ? literalMask[i] : ' ');
    }
    return shown;
}

// The inverse of FormatExpand, tolerant of input without its literals: under "NNNLNNNN" both
// "555-1234" and "5551234" give "5551234", because an 'L' position consumes a character only when
// it is the expected literal. Characters that do not fit an entry position are skipped until one
// does.
std::string FormatCompress(const std::string& input, const std::string& editMask,
                           const std::string& literalMask) {
    std::string compressed;
    std::size_t at = 0;
    for (std::size_t i = 0; i < editMask.size() && at < input.size(); ++i) {
        const char literal = i < literalMask.size() ? literalMask[i] : ' ';
        if (editMask[i] == 'L') {
            if (input[at] == literal)
                ++at;
            continue;
        }
        while (at < input.size()) {
            const auto c = static_cast<unsigned char>(input[at++]);
            // The literal-mask character is kept as the mark of an unfilled position, so later
            // characters hold their places. "55 -1234" gives "55 1234"; without the blank it would
            // be "551234", which expands to "551-234 ".
            if (FormatFits(editMask[i], c) || c == static_cast<unsigned char>(literal)) {
                // An unfilled position's literal keeps its case, since FormatDelete recognizes
                // such a position by comparing it with the literal mask.
                const bool capital = editMask[i] >= 'A' && editMask[i] <= 'Z' &&
                                     c != static_cast<unsigned char>(literal);
                compressed.push_back(static_cast<char>(capital ? VSK_MAP_CHARS::ToUpper(c) : c));
                break;
            }
        }
    }
    return compressed;
}

// ---- overwrite editing

std::size_t FormatNextEntry(const std::string& editMask, std::size_t position) {
    while (position < editMask.size() && editMask[position] == 'L')
        ++position;
    // Without a further entry position the answer is the mask's length, also for a position
    // already past the end.
    return std::min(position, editMask.size());
}

// A refused character leaves both the text and the caret as they were. An accepted one moves the
// caret past any literals: under "NNNLNNNN" a digit typed at 2 leaves it at 4.
bool FormatType(std::string& shown, const std::string& editMask, std::size_t* caret,
                unsigned char c) {
    const std::size_t at = FormatNextEntry(editMask, *caret);
    if (at >= editMask.size() || at >= shown.size() || !FormatFits(editMask[at], c))
        return false;
    const bool capital = editMask[at] >= 'A' && editMask[at] <= 'Z';
    shown[at] = static_cast<char>(capital ? VSK_MAP_CHARS::ToUpper(c) : c);
    *caret = FormatNextEntry(editMask, at + 1);
    return true;
}

void FormatClear(std::string& shown, const std::string& editMask, const std::string& literalMask,
                 std::size_t start, std::size_t end) {
    // The end is exclusive and is held to the shorter of text and mask, so callers may pass a
    // range that runs past either.
    end = std::min({end, shown.size(), editMask.size()});
    for (std::size_t i = start; i < end; ++i)
        if (editMask[i] != 'L')
            shown[i] = i < literalMask.size() ? literalMask[i] : ' ';
}

// Clears the first filled position at or after the caret, without shifting what follows or moving
// the caret, so repeated calls eat forward. In "55 -1234" with the caret at 2, the blank and the
// '-' are passed over and the '1' is cleared, giving "55 - 234".
void FormatDelete(std::string& shown, const std::string& editMask, const std::string& literalMask,
                  std::size_t* caret) {
    const std::size_t end = std::min(shown.size(), editMask.size());
    std::size_t at = *caret;
    while (at < end &&
           (editMask[at] == 'L' || shown[at] == (at < literalMask.size() ? literalMask[at] : ' ')))
        ++at;
    if (at < end)
        FormatClear(shown, editMask, literalMask, at, at + 1);
}

// Steps back over literals to the entry position before them: in "555-1234" a caret at 4 goes to
// 2, giving "55 -1234". False, with the caret unmoved, means no entry position lies before it.
bool FormatBackspace(std::string& shown, const std::string& editMask,
                     const std::string& literalMask, std::size_t* caret) {
    std::size_t at = std::min(*caret, editMask.size());
    while (at > 0 && editMask[at - 1] == 'L')
        --at;
    if (at == 0)
        return false;
    --at;
    FormatClear(shown, editMask, literalMask, at, at + 1);
    *caret = at;
    return true;
}

// ---- construction

UIW_FORMATTED_STRING::UIW_FORMATTED_STRING(int left, int top, int width,
                                           const char* compressedGiven, const char* editMaskGiven,
                                           const char* literalMaskGiven, std::uint16_t objectFlags,
                                           UI_USER_FUNCTION userFunction)
    : UIW_STRING(NO_LOAD_STRING{}) {
    storedRegion = actualRegion = {left, top, left + width - 1, top};
    flags = objectFlags;
    callback = userFunction;
    ownsDisplayedText = true;
    maxLength = FORMAT_MASK_LENGTH;
    text = buffer.Allocate(maxLength);
    const std::string mask = Cut(editMaskGiven);
    std::string literal = Cut(literalMaskGiven);
    // Padding gives every edit position a literal character, a blank where the caller named none.
    if (literal.size() < mask.size())
        literal.append(mask.size() - literal.size(), ' ');
    CopyMask(editMask, mask);
    CopyMask(literalMask, literal);
    // OF_STATIC_TEXT applies to the compressed text here; the displayed text stays in the field's
    // own buffer. Recompress and SetText write through this pointer, so the caller's buffer must
    // be writable, with room for one character per entry position and the terminator.
    compressedText = (flags & OF_STATIC_TEXT) && compressedGiven
                         ? const_cast<char*>(compressedGiven)
                         : ownedCompressed;
    if (compressedText == ownedCompressed)
        CopyMask(ownedCompressed, Cut(compressedGiven));
    Query(Q_INITIALIZE, nullptr, 0);
    ShowCompressed();
}

UIW_FORMATTED_STRING::UIW_FORMATTED_STRING(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                           VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                           UI_ITEM* users)
    : UIW_STRING(NO_LOAD_STRING{}) {
    storedRegion = actualRegion = {0, 0, 10, 1};
    ownsDisplayedText = true;
    // Set before loading, so the pointer is valid even when LoadRecord returns early on a read
    // error.
    compressedText = ownedCompressed;
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

void UIW_FORMATTED_STRING::ShowCompressed() {
    const std::string shown = FormatExpand(Cut(compressedText), editMask, literalMask);
    // The base version is named on purpose: this class's SetText calls ShowCompressed and would
    // recurse without end.
    UIW_STRING::SetText(shown.c_str(), FORMAT_MASK_LENGTH);
}

void UIW_FORMATTED_STRING::Recompress() {
    ReadBack();
    // Compressing and expanding again also tidies the display: characters the mask rejects
    // disappear and the literals return to their places.
    CopyMask(compressedText, FormatCompress(text, editMask, literalMask));
    ShowCompressed();
}

// The length argument is ignored, and a null text changes nothing. The text may be given with or
// without its literals.
void UIW_FORMATTED_STRING::SetText(const char* newText, std::int32_t) {
    if (!newText)
        return;
    CopyMask(compressedText, FormatCompress(Cut(newText), editMask, literalMask));
    ShowCompressed();
}

// ---- persistence

void UIW_FORMATTED_STRING::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                      VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                      UI_ITEM* users) {
    UIW_STRING::LoadRecord(name, storage, stream, objects, users);
    if (state & ST_READ_ERROR)
        return;
    // The order must match the writes in StoreRecord: compressed text, edit mask, literal mask,
    // after the base record. A failed string is emptied and ends the load.
    for (char* field : {ownedCompressed, editMask, literalMask})
        if (stream->ReadString(field, FORMAT_MASK_LENGTH) < 2) {
            field[0] = '\0';
            MarkReadError();
            return;
        }
    compressedText = ownedCompressed;
}

int UIW_FORMATTED_STRING::StoreRecord(const char* name, VSK_STORAGE* storage,
                                      VSK_STORAGE_OBJECT* stream, UI_ITEM* objects,
                                      UI_ITEM* users) {
    if (!stream)
        return 0;
    // Brings the compressed text up to date with the displayed one before either is written.
    Recompress();
    UIW_STRING::StoreRecord(name, storage, stream, objects, users);
    stream->WriteString(compressedText);
    stream->WriteString(editMask);
    stream->WriteString(literalMask);
    return stream->error;
}

void* UIW_FORMATTED_STRING::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_SET_TEXT:
        ReadBack();
        SetText(static_cast<const char*>(data));
        return text;
    case Q_SET_MAX_LENGTH:
        // The masks fix the length.
        return &maxLength;
    case Q_INITIALIZE:
        UIW_STRING::Query(request, data, 0);
        // Comes after the base call, so that this class's number is the one that remains.
        classNumber = static_cast<std::int16_t>(AddClassNumber(ID_FORMATTED_STRING));
        return nullptr;
    default:
        return UIW_STRING::Query(request, data, classNumberWanted);
    }
}
