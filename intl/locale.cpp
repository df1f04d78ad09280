// Locales: the element's record (load, store, assign, free) and the locale manager.
//
// Record layout (object "LOCALE" in ~VSK_INTERNATIONAL / LOCALE / name), in field order:
//
// | Fields                          | Encoding                                          |
// |---------------------------------|---------------------------------------------------|
// | decimal and thousands separators| 4 strings of at most 3 characters                 |
// | currencySymbol                  | string, at most 7                                 |
// | grouping, monetaryGrouping      | 10 bytes each                                     |
// | intlCurrencySymbol              | string, at most 4                                 |
// | symbol precedes (2), fraction   | 16-bit signed each                                |
// | digits (2)                      |                                                   |
// | positiveSign                    | string, at most 3                                 |
// | positive position, spaced       | 16-bit signed each                                |
// | negativeSign                    | string, at most 3                                 |
// | negative position, spaced       | 16-bit signed each                                |
// | parentheses, four patterns,     | 8 strings of any length                           |
// | digits, alternateDigits         |                                                   |
// | time and date separators        | 2 strings of at most 3                            |
// | default date and time flags     | 16-bit signed each                                |
// | gregorianStart                  | 32-bit unsigned                                   |
// | gregorianShift, eraCount        | 16-bit unsigned each                              |
// | per era                         | direction, first year (16-bit unsigned each),     |
// |                                 | first and last day (32-bit unsigned each), name   |
// |                                 | (string, at most 5), pattern (string, at most 7)  |
//
// A string longer than its field, or an object that ends early, fails the whole load with
// error 9 and the locale keeps what it had.
#include "intl/locale.hpp"

#include "intl/i18n_stream.hpp"

#include <cstring>
#include <memory>

namespace {
// The owned texts of a locale, in record order.
constexpr int OWNED_TEXTS = 8;

const char** OwnedTexts(VSK_LOCALE_DATA& data, int index) {
    const char** texts[OWNED_TEXTS] = {
        &data.openParenthesis, &data.closeParenthesis, &data.timePattern, &data.datePattern,
        &data.dateTimePattern, &data.time12Pattern,    &data.digits,      &data.alternateDigits};
    return texts[index];
}

bool ReadInt(VSK_I18N_READER& in, std::int32_t* value) {
    std::int16_t stored = 0;
    if (!in.Int16(&stored))
        return false;
    *value = stored;
    return true;
}

// Smallest stored era: four numbers and two empty strings.
constexpr std::uint32_t ERA_RECORD_MINIMUM = 2 + 2 + 4 + 4 + 2 + 2;
} // namespace

VSK_LOCALE::VSK_LOCALE() : VSK_I18N("LOCALE", "LOCALE") {}

VSK_LOCALE::~VSK_LOCALE() {
    FreeData();
}

int VSK_LOCALE::MatchText(const char* text, const char* field) {
    if (!text || !field || !*field)
        return 0;
    const std::size_t length = std::strlen(field);
    return std::strncmp(text, field, length) == 0 ? static_cast<int>(length) : 0;
}

// ---- the record

int VSK_LOCALE::LoadData(VSK_STORAGE_OBJECT_READ_ONLY* stream) {
    VSK_I18N_READER in(stream);
    VSK_LOCALE_DATA data;
    std::unique_ptr<char[]> texts[OWNED_TEXTS];
    std::unique_ptr<VSK_ERA[]> eraTable;
    // The reader is sticky: after the first failure every read does nothing.
    constexpr int S = SEPARATOR_LENGTH;
    in.Text(data.decimalSeparator, S);
    in.Text(data.monetaryDecimalSeparator, S);
    in.Text(data.thousandsSeparator, S);
    in.Text(data.monetaryThousandsSeparator, S);
    in.Text(data.currencySymbol, CURRENCY_LENGTH);
    in.Bytes(data.grouping, GROUPING_SIZE);
    in.Bytes(data.monetaryGrouping, GROUPING_SIZE);
    in.Text(data.intlCurrencySymbol, INTL_CURRENCY_LENGTH);
    ReadInt(in, &data.positiveSymbolPrecedes);
    ReadInt(in, &data.negativeSymbolPrecedes);
    ReadInt(in, &data.fractionDigits);
    ReadInt(in, &data.intlFractionDigits);
    in.Text(data.positiveSign, S);
    ReadInt(in, &data.positiveSignPosition);
    ReadInt(in, &data.positiveSymbolSpaced);
    in.Text(data.negativeSign, S);
    ReadInt(in, &data.negativeSignPosition);
    ReadInt(in, &data.negativeSymbolSpaced);
    for (int i = 0; i < OWNED_TEXTS; ++i) {
        char* text = nullptr;
        if (in.NewText(&text)) {
            texts[i].reset(text);
            *OwnedTexts(data, i) = text;
        }
    }
    in.Text(data.timeSeparator, S);
    in.Text(data.dateSeparator, S);
    ReadInt(in, &data.defaultDateFlags);
    ReadInt(in, &data.defaultTimeFlags);
    in.UInt32(&data.gregorianStart);
    in.UInt16(&data.gregorianShift);
    in.UInt16(&data.eraCount);
    if (in.CheckCount(data.eraCount, ERA_RECORD_MINIMUM) && data.eraCount > 0) {
        eraTable = std::make_unique<VSK_ERA[]>(data.eraCount);
        for (int i = 0; i < data.eraCount; ++i) {
            VSK_ERA& era = eraTable[static_cast<std::size_t>(i)];
            std::uint16_t direction = 0, firstYear = 0;
            in.UInt16(&direction);
            in.UInt16(&firstYear);
            in.UInt32(&era.firstDay);
            in.UInt32(&era.lastDay);
            in.Text(era.name, VSK_ERA::NAME_LENGTH);
            in.Text(era.pattern, VSK_ERA::PATTERN_LENGTH);
            era.direction = static_cast<std::int16_t>(direction);
            era.firstYear = static_cast<std::int16_t>(firstYear);
        }
    }
    if ((error = in.Error()) != 0)
        return error;
    FreeData();
    static_cast<VSK_LOCALE_DATA&>(*this) = data;
    for (auto& text : texts)
        text.release();
    eras = eraTable.release();
    ownsData = true;
    return 0;
}

int VSK_LOCALE::StoreData(VSK_STORAGE_OBJECT* stream) {
    VSK_I18N_WRITER out(stream);
    // Like the reader, the writer does nothing after its first failure.
    const auto int16 = [&out](std::int32_t value) { out.Int16(static_cast<std::int16_t>(value)); };
    out.Text(decimalSeparator);
    out.Text(monetaryDecimalSeparator);
    out.Text(thousandsSeparator);
    out.Text(monetaryThousandsSeparator);
    out.Text(currencySymbol);
    out.Bytes(grouping, GROUPING_SIZE);
    out.Bytes(monetaryGrouping, GROUPING_SIZE);
    out.Text(intlCurrencySymbol);
    int16(positiveSymbolPrecedes);
    int16(negativeSymbolPrecedes);
    int16(fractionDigits);
    int16(intlFractionDigits);
    out.Text(positiveSign);
    int16(positiveSignPosition);
    int16(positiveSymbolSpaced);
    out.Text(negativeSign);
    int16(negativeSignPosition);
    int16(negativeSymbolSpaced);
    for (int i = 0; i < OWNED_TEXTS; ++i)
        out.Text(*OwnedTexts(*this, i));
    out.Text(timeSeparator);
    out.Text(dateSeparator);
    int16(defaultDateFlags);
    int16(defaultTimeFlags);
    out.UInt32(gregorianStart);
    out.UInt16(gregorianShift);
    out.UInt16(eras ? eraCount : 0);
    for (int i = 0; eras && i < eraCount; ++i) {
        const VSK_ERA& era = eras[i];
        out.UInt16(static_cast<std::uint16_t>(era.direction));
        out.UInt16(static_cast<std::uint16_t>(era.firstYear));
        out.UInt32(era.firstDay);
        out.UInt32(era.lastDay);
        out.Text(era.name);
        out.Text(era.pattern);
    }
    error = out.Error();
    return error;
}

void VSK_LOCALE::AssignData(const VSK_I18N& other) {
    if (const auto* locale = dynamic_cast<const VSK_LOCALE*>(&other))
        static_cast<VSK_LOCALE_DATA&>(*this) = *locale;
}

void VSK_LOCALE::FreeData() {
    if (ownsData) {
        for (int i = 0; i < OWNED_TEXTS; ++i) {
            delete[] * OwnedTexts(*this, i);
            *OwnedTexts(*this, i) = nullptr;
        }
        delete[] eras;
        eras = nullptr;
        eraCount = 0;
    }
    ownsData = false;
}

// ---- the manager

VSK_I18N* VSK_LOCALE_MANAGER::CreateElement() {
    return new VSK_LOCALE;
}

VSK_LOCALE* VSK_LOCALE_MANAGER::Acquire(const char* localeName) {
    if (!first)
        return nullptr;
    return static_cast<VSK_LOCALE*>(VSK_I18N_MANAGER::Acquire("LOCALE", localeName));
}

VSK_LOCALE* VSK_LOCALE_MANAGER::RegisterBuiltIn(const char* localeName,
                                                const VSK_LOCALE_DATA& data) {
    auto locale = std::make_unique<VSK_LOCALE>();
    if (!locale->SetName(localeName))
        return nullptr;
    static_cast<VSK_LOCALE_DATA&>(*locale) = data;
    locale->builtIn = true;
    if (!first) {
        locale->isCurrent = true;
        SetCurrentName(localeName);
    }
    Add(locale.get());
    return locale.release();
}
