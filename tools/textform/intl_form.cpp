/*
 * Turns a stored locale record into JSON fields and back, using the library's own LoadData and
 * StoreData for the byte layout. Decoding runs the bytes through a scratch storage into a
 * VSK_LOCALE, then lets VisitLocale and VisitEra copy its fields into the form. Encoding runs the
 * same walks with a visitor that fills the locale from the form, then stores it and reads the
 * bytes back. The encoding visitors share one error text, so the first bad field silences the
 * rest, and one store of texts, which must outlive the locale's use of them.
 */
#include "tools/textform/intl_form.hpp"

#include "intl/i18n.hpp"
#include "intl/locale.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"
#include "tools/textform/window_record.hpp"

#include <cstring>
#include <deque>
#include <limits>

namespace vesk::textform {

using nlohmann::json;

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Runs a record's reader over a stream holding `bytes` (a scratch storage in memory).
template <typename READ> bool ReadThrough(const std::vector<std::uint8_t>& bytes, READ read) {
    // The null name goes with STORAGE_MEMORY: the storage exists only for this call and serves to
    // give the reader the stream type it expects.
    VSK_STORAGE scratch(nullptr,
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    const int size = static_cast<int>(bytes.size());
    {
        // The inner block ends the writing object before the same name is opened for reading.
        // Empty input still creates the object, so the reader meets an empty stream and decides
        // for itself.
        VSK_STORAGE_OBJECT out(&scratch, "o", 0, STORAGE_WRITE | STORAGE_CREATE);
        if (out.error || (size > 0 && out.WriteBytes(bytes.data(), 1, size) != size))
            return false;
    }
    VSK_STORAGE_OBJECT_READ_ONLY in(&scratch, "o");
    return !in.error && read(in);
}

// The bytes a record's writer gives.
template <typename WRITE> bool WriteThrough(WRITE write, std::vector<std::uint8_t>* bytes) {
    VSK_STORAGE scratch(nullptr,
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    {
        // As in ReadThrough, the writing object must be gone before "o" is opened again to fetch
        // what was written.
        VSK_STORAGE_OBJECT out(&scratch, "o", 0, STORAGE_WRITE | STORAGE_CREATE);
        if (out.error || !write(out))
            return false;
    }
    VSK_STORAGE_OBJECT_READ_ONLY in(&scratch, "o");
    bytes->assign(in.Size(), 0);
    // A short read counts as failure, so true means that every byte the writer stored is in
    // `bytes`.
    return !in.error &&
           (bytes->empty() || in.ReadBytes(bytes->data(), 1, static_cast<int>(bytes->size())) ==
                                  static_cast<int>(bytes->size()));
}

// ---- the locale's fields, in record order
// One walk serves both directions: the visitor either writes each field into the form or
// takes it from there.
template <typename DATA, typename VISITOR> void VisitLocale(DATA& d, VISITOR& v) {
    // The names are the form's keys, used in both directions: renaming one makes existing forms
    // fail with a missing field. The order also decides which of several bad fields is reported.
    v.Text("decimalSeparator", d.decimalSeparator);
    v.Text("monetaryDecimalSeparator", d.monetaryDecimalSeparator);
    v.Text("thousandsSeparator", d.thousandsSeparator);
    v.Text("monetaryThousandsSeparator", d.monetaryThousandsSeparator);
    v.Text("currencySymbol", d.currencySymbol);
    // The groupings go through Bytes, not Text, because they are numbers in which a zero is a
    // value and not the end of a text.
    v.Bytes("grouping", d.grouping);
    v.Bytes("monetaryGrouping", d.monetaryGrouping);
    v.Text("intlCurrencySymbol", d.intlCurrencySymbol);
    v.Int16("positiveSymbolPrecedes", d.positiveSymbolPrecedes);
    v.Int16("negativeSymbolPrecedes", d.negativeSymbolPrecedes);
    v.Int16("fractionDigits", d.fractionDigits);
    v.Int16("intlFractionDigits", d.intlFractionDigits);
    v.Text("positiveSign", d.positiveSign);
    v.Int16("positiveSignPosition", d.positiveSignPosition);
    v.Int16("positiveSymbolSpaced", d.positiveSymbolSpaced);
    v.Text("negativeSign", d.negativeSign);
    v.Int16("negativeSignPosition", d.negativeSignPosition);
    v.Int16("negativeSymbolSpaced", d.negativeSymbolSpaced);
    // These members are pointers, not arrays inside the locale, so the encoding visitor must keep
    // the texts alive elsewhere.
    v.Owned("openParenthesis", d.openParenthesis);
    v.Owned("closeParenthesis", d.closeParenthesis);
    v.Owned("timePattern", d.timePattern);
    v.Owned("datePattern", d.datePattern);
    v.Owned("dateTimePattern", d.dateTimePattern);
    v.Owned("time12Pattern", d.time12Pattern);
    v.Owned("digits", d.digits);
    v.Owned("alternateDigits", d.alternateDigits);
    v.Text("timeSeparator", d.timeSeparator);
    v.Text("dateSeparator", d.dateSeparator);
    v.Int16("defaultDateFlags", d.defaultDateFlags);
    v.Int16("defaultTimeFlags", d.defaultTimeFlags);
    v.Unsigned("gregorianStart", d.gregorianStart);
    v.Unsigned("gregorianShift", d.gregorianShift);
}

// Name and pattern are arrays within the era itself, so an era can be moved in memory without
// leaving pointers behind.
template <typename ERA, typename VISITOR> void VisitEra(ERA& era, VISITOR& v) {
    v.Signed("direction", era.direction);
    v.Signed("firstYear", era.firstYear);
    v.Unsigned("firstDay", era.firstDay);
    v.Unsigned("lastDay", era.lastDay);
    v.Text("name", era.name);
    v.Text("pattern", era.pattern);
}

// Fields into the form.
struct TO_FORM {
    json& form;

    template <std::size_t N> void Text(const char* name, const char (&field)[N]) {
        form[name] = Latin1ToUtf8(field);
    }
    // A null pointer is written as an empty text. Encoding that form gives a pointer to an empty
    // text, not null.
    void Owned(const char* name, const char* text) { form[name] = Latin1ToUtf8(text ? text : ""); }
    template <std::size_t N> void Bytes(const char* name, const std::uint8_t (&field)[N]) {
        // All N bytes are listed, zeros included, because encoding asks for exactly N numbers.
        form[name] = json(std::vector<int>(field, field + N));
    }
    void Int16(const char* name, std::int32_t value) { form[name] = value; }
    template <typename T> void Signed(const char* name, T value) { form[name] = value; }
    template <typename T> void Unsigned(const char* name, T value) { form[name] = value; }
};

// Fields out of the form; the first bad field is reported in `error` and the rest skipped.
struct FROM_FORM {
    const json& form;
    std::string& error;
    // Texts the owned pointers point into; a deque, so earlier texts never move.
    std::deque<std::string>& texts;

    // Keeps the first message and drops later ones; the constant false lets a caller report and
    // return in one statement.
    bool Fail(const char* name, const std::string& what) {
        if (error.empty())
            error = std::string("\"") + name + "\" must be " + what;
        return false;
    }
    const json* Field(const char* name) {
        const auto found = form.find(name);
        // Once an error is set, each later field gets null here and is left alone, so the walks
        // need no checks between their calls.
        if (!error.empty())
            return nullptr;
        if (found == form.end()) {
            if (error.empty())
                error = std::string("\"") + name + "\" is missing";
            return nullptr;
        }
        return &*found;
    }
    bool Latin1(const char* name, std::string* text, std::size_t limit) {
        const json* field = Field(name);
        if (!field)
            return false;
        // The limit applies to the converted text: "é" takes two bytes in the form's UTF-8 but
        // counts as one character.
        if (!field->is_string() || !Utf8ToLatin1(field->get<std::string>(), text) ||
            text->size() > limit)
            return Fail(name, "a Latin-1 text of at most " + std::to_string(limit) + " characters");
        return true;
    }
    // Takes its bounds as long long so that one test serves the signed and the unsigned members;
    // `value` is written only when the number lies within them.
    template <typename T> bool Integer(const char* name, T* value, long long low, long long high) {
        const json* field = Field(name);
        if (!field)
            return false;
        if (!field->is_number_integer() || field->get<long long>() < low ||
            field->get<long long>() > high)
            return Fail(name,
                        "an integer from " + std::to_string(low) + " to " + std::to_string(high));
        *value = static_cast<T>(field->get<long long>());
        return true;
    }

    template <std::size_t N> void Text(const char* name, char (&field)[N]) {
        std::string text;
        // The limit of N - 1 leaves room for the closing zero, which the size + 1 copies along: a
        // field of 8 takes at most 7 characters.
        if (Latin1(name, &text, N - 1))
            std::memcpy(field, text.c_str(), text.size() + 1);
    }
    void Owned(const char* name, const char*& field) {
        std::string text;
        if (Latin1(name, &text, 0x7FFF))
            field = texts.emplace_back(std::move(text)).c_str();
    }
    template <std::size_t N> void Bytes(const char* name, std::uint8_t (&field)[N]) {
        const json* list = Field(name);
        if (!list)
            return;
        // The length must match exactly, so no element of the field keeps an old value.
        if (!list->is_array() || list->size() != N)
            return void(Fail(name, "a list of " + std::to_string(N) + " numbers from 0 to 255"));
        for (std::size_t i = 0; i < N; ++i) {
            const json& item = (*list)[i];
            if (!item.is_number_integer() || item.get<int>() < 0 || item.get<int>() > 255)
                return void(
                    Fail(name, "a list of " + std::to_string(N) + " numbers from 0 to 255"));
            field[i] = static_cast<std::uint8_t>(item.get<int>());
        }
    }
    // 32-bit members that the record keeps in 16 bits.
    void Int16(const char* name, std::int32_t& field) { Integer(name, &field, -32768, 32767); }
    template <typename T> void Signed(const char* name, T& field) {
        // The bounds come from the member's own type, so a 16-bit member accepts -32768 to 32767
        // and widening it widens the accepted range.
        Integer(name, &field, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    }
    template <typename T> void Unsigned(const char* name, T& field) {
        // For a 32-bit member the upper bound is 4294967295, which long long holds without loss.
        Integer(name, &field, 0, static_cast<long long>(std::numeric_limits<T>::max()));
    }
};

} // namespace

bool IsLanguagePath(const std::string& path) {
    // The closing tilde leaves out the "~LANGUAGE" directory itself and names that merely begin
    // the same way.
    return StartsWith(path, std::string(VSK_I18N_DIRECTORY) + "~LANGUAGE~");
}

bool IsLocalePath(const std::string& path) {
    return StartsWith(path, std::string(VSK_I18N_DIRECTORY) + "~LOCALE~");
}

bool DecodeLocale(const std::vector<std::uint8_t>& bytes, json* form) {
    VSK_LOCALE locale;
    if (!ReadThrough(bytes,
                     [&](VSK_STORAGE_OBJECT_READ_ONLY& in) { return locale.LoadData(&in) == 0; }))
        return false;
    json fields = json::object();
    TO_FORM out{fields};
    // The cast to const selects the const form of the walk, whose fields TO_FORM only reads.
    VisitLocale(static_cast<const VSK_LOCALE_DATA&>(locale), out);
    json eras = json::array();
    for (int i = 0; i < locale.eraCount; ++i) {
        json era = json::object();
        TO_FORM eraOut{era};
        VisitEra(locale.eras[i], eraOut);
        eras.push_back(std::move(era));
    }
    // The list is written even when there are no eras, because EncodeLocale refuses a form without
    // it.
    fields["eras"] = std::move(eras);
    *form = std::move(fields);
    return true;
}

// Fills a locale from the form, attaches the eras and stores it. Each field is required; the first
// one missing or out of range ends the work with its message in `error`, before `bytes` is
// touched.
bool EncodeLocale(const json& form, std::vector<std::uint8_t>* bytes, std::string* error) {
    if (!form.is_object()) {
        *error = "\"locale\" must be an object of fields";
        return false;
    }
    VSK_LOCALE locale;
    std::deque<std::string> texts;
    std::string why;
    FROM_FORM in{form, why, texts};
    VisitLocale(static_cast<VSK_LOCALE_DATA&>(locale), in);
    const auto eraList = form.find("eras");
    std::vector<VSK_ERA> eras;
    // An era list over 0xFFFF is refused because eraCount is 16 bits wide. After this test an
    // empty `why` also means that eraList points at a real list, which the loop below relies on.
    if (why.empty() && (eraList == form.end() || !eraList->is_array() || eraList->size() > 0xFFFF))
        why = "\"eras\" must be a list";
    for (std::size_t i = 0; why.empty() && i < eraList->size(); ++i) {
        if (!(*eraList)[i].is_object()) {
            why = "each of \"eras\" must be an object of fields";
            break;
        }
        FROM_FORM eraIn{(*eraList)[i], why, texts};
        // Growing the vector may move earlier eras; that does no harm, as the locale takes their
        // address only after the loop.
        VisitEra(eras.emplace_back(), eraIn);
    }
    if (!why.empty()) {
        *error = why;
        return false;
    }
    // The texts and eras stay the form's: the locale only points at them while it stores.
    locale.eras = eras.empty() ? nullptr : eras.data();
    // The cast loses nothing, since longer lists were refused above.
    locale.eraCount = static_cast<std::uint16_t>(eras.size());
    bytes->clear();
    if (!WriteThrough([&](VSK_STORAGE_OBJECT& out) { return locale.StoreData(&out) == 0; },
                      bytes)) {
        *error = "the locale cannot be written";
        return false;
    }
    locale.eras = nullptr;
    locale.eraCount = 0;
    return true;
}

} // namespace vesk::textform
