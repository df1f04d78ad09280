// Locales: the built-in "US" and "dgn", the stored record (byte for byte, and damaged
// records), the manager, the platform's national settings applied to "US", and the POSIX
// reader of those settings, checked under de_DE.UTF-8 against Python's view of that locale.
#include "intl/locale.hpp"
#include "intl/national_settings.hpp"
#include "intl_test_support.hpp"

#include <gtest/gtest.h>

#include <locale.h>
#include <map>
#include <sstream>

namespace {

using namespace vesk::intltest;

// The parts of a "US" record a test may change; everything else is the built-in value.
struct US_RECORD {
    // Each default is the built-in value, so a test names just the field it damages. The texts
    // also mark field limits: the over-long cases replace them with strings one character more
    // than the loader accepts.
    std::string decimal = ".";
    std::string currency = "$";
    std::string intlCurrency = "USD ";
    int dateFlags = 1;
    // Kept apart from erasWritten so that a record can claim more eras than it holds.
    unsigned eraCount = 2; // the count written
    int erasWritten = 2;   // the eras that follow it
    std::string firstEraName = "AD";
    std::string firstEraPattern = "%EC %Ey";
};

// The record of the built-in "US" locale as the format describes it, written field by field.
Bytes UsRecord(const US_RECORD& r = {}) {
    // The grouping is ten raw bytes, the first 3 and the rest zero, and it goes into the record
    // twice without passing through Str.
    Bytes grouping(10, 0);
    grouping[0] = 3;
    Record record;
    // The order of the calls is the format itself: the fields carry no tags, so a field moved or
    // dropped here shifts everything after it and the byte comparison with a stored locale fails.
    record.Str(r.decimal).Str(".").Str(",").Str(",").Str(r.currency).Raw(grouping).Raw(grouping);
    record.Str(r.intlCurrency).I16(1).I16(1).I16(2).I16(2);
    record.Str("").I16(1).I16(0).Str("-").I16(1).I16(0);
    record.Str("(").Str(")").Str("%I:%M:%S %p").Str("%m/%d/%y").Str("%m/%d/%y %I:%M:%S %p");
    record.Str("%I:%M:%S %p").Str("0123456789").Str("0123456789");
    record.Str(":").Str("-").I16(r.dateFlags).I16(16).U32(2299160).U16(11).U16(r.eraCount);
    // An era is written as two 16-bit numbers, its first and last day, its name and its pattern.
    // The count just before is not derived from what is written here, so the two can disagree on
    // purpose.
    if (r.erasWritten > 0)
        record.U16(1)
            .U16(1)
            .U32(1721424)
            .U32(4294967295u)
            .Str(r.firstEraName)
            .Str(r.firstEraPattern);
    // The second era's last day, 1721423, is one less than the first era's first day, 1721424, so
    // the two meet without a gap or an overlap.
    if (r.erasWritten > 1)
        record.U16(0).U16(4713).U32(0).U32(1721423).Str("BC").Str("%Ey %EC");
    return record.bytes;
}

// Returns the manager's own pointer, or null when the name is refused. The tests never delete it.
VSK_LOCALE* NewBuiltIn(VSK_LOCALE_MANAGER& manager, const char* name, const VSK_LOCALE_DATA& data) {
    return manager.RegisterBuiltIn(name, data);
}

// ---- built-in locales and the manager

TEST(LocaleManager, BuiltInLocalesAndAcquire) {
    ScratchDir dir;
    auto file = CreateStorage(dir / "i18n.dat");
    // The scope holds a bare pointer to the file. Locals are destroyed in reverse order, so
    // declaring it after the file makes it end before the storage does; the manager, declared
    // last, goes first of all.
    I18nFileScope scope(file.get());
    VSK_LOCALE_MANAGER manager;
    EXPECT_EQ(manager.Acquire(), nullptr) << "no locale yet";
    // With nothing registered there is no current locale to fall back on, and the new file holds
    // no "US" either, so a lookup by name gives null too.
    EXPECT_EQ(manager.Acquire("US"), nullptr);
    VSK_LOCALE* us = NewBuiltIn(manager, "US", VSK_US_LOCALE);
    VSK_LOCALE* dgn = NewBuiltIn(manager, "dgn", VSK_DGN_LOCALE);
    ASSERT_NE(us, nullptr);
    ASSERT_NE(dgn, nullptr);
    EXPECT_STREQ(manager.currentName, "US") << "the first registered is current";
    EXPECT_TRUE(us->isCurrent);
    EXPECT_FALSE(dgn->isCurrent);
    // A built-in locale points straight at the constant data it was registered with, so it must
    // not claim to own the texts.
    EXPECT_FALSE(us->ownsData);
    EXPECT_STREQ(us->className, "LOCALE");
    EXPECT_STREQ(us->kindName, "LOCALE");
    EXPECT_EQ(manager.Acquire(), us);
    EXPECT_EQ(manager.Acquire("dgn"), dgn);
    EXPECT_EQ(manager.Acquire("FR"), us) << "a locale the file lacks: the current one";
    // The failed lookup of "FR" must not leave an entry behind, hence still two.
    EXPECT_EQ(manager.Count(), 2);
    // The tilde separates the parts of a storage path such as ~VSK_INTERNATIONAL~LOCALE~US~LOCALE,
    // so a name that contains one could not be stored under a single directory.
    EXPECT_EQ(NewBuiltIn(manager, "a~b", VSK_US_LOCALE), nullptr) << "not a name";

    // The neutral locale writes values that read back anywhere: no grouping, no currency.
    EXPECT_STREQ(dgn->thousandsSeparator, "");
    EXPECT_EQ(dgn->grouping[0], 0);
    EXPECT_STREQ(dgn->datePattern, "%Y-%m-%d");
    EXPECT_EQ(dgn->defaultDateFlags, 4);
    EXPECT_EQ(dgn->defaultTimeFlags, 32);
    EXPECT_EQ(dgn->eraCount, 0);
    ASSERT_EQ(us->eraCount, 2);
    // 4294967295 is the largest 32-bit unsigned value, so the current era has in effect no last
    // day.
    EXPECT_EQ(us->eras[0].lastDay + 0u, 4294967295u);
    EXPECT_EQ(us->eras[1].lastDay + 1, us->eras[0].firstDay) << "BC ends where AD begins";
    EXPECT_STREQ(us->eras[1].pattern, "%Ey %EC");
}

TEST(LocaleManager, ReleasingABuiltInLocaleKeepsIt) {
    ScratchDir dir;
    auto file = CreateStorage(dir / "i18n.dat");
    I18nFileScope scope(file.get());
    VSK_LOCALE_MANAGER manager;
    NewBuiltIn(manager, "US", VSK_US_LOCALE);
    VSK_LOCALE* dgn = NewBuiltIn(manager, "dgn", VSK_DGN_LOCALE);
    ASSERT_NE(dgn, nullptr);
    // The last use of a locale that is not current goes; a built-in one must stay, since the
    // neutral locale is named by a process-wide pointer.
    VSK_LOCALE* used = manager.Acquire("dgn");
    ASSERT_EQ(used, dgn);
    manager.Release(used);
    // The count alone would not show a locale dropped and made again, so the next checks also
    // compare the pointer and read a text through the one obtained before the release.
    EXPECT_EQ(manager.Count(), 2);
    EXPECT_EQ(manager.Acquire("dgn"), dgn);
    EXPECT_STREQ(dgn->datePattern, "%Y-%m-%d");
}

// The result is the length of the field when the text begins with it, and 0 otherwise: "EUR 5"
// against "EUR" gives 3, while "EU" is too short and gives 0. Null on either side also gives 0, so
// a caller cannot tell an empty field from a mismatch.
TEST(LocaleText, EmptyFieldsNeverMatch) {
    struct CASE {
        const char* text;
        const char* field;
        int length;
    };
    const CASE cases[] = {
        {"-12", "-", 1},     {"12", "-", 0},   {"1.234", "", 0},  {"", "", 0},
        {"EUR 5", "EUR", 3}, {"EU", "EUR", 0}, {nullptr, "-", 0}, {"-1", nullptr, 0},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(VSK_LOCALE::MatchText(c.text, c.field), c.length)
            << Text(c.text) << " / " << Text(c.field);
}

// ---- the record

class LocaleRecord : public ::testing::Test {
protected:
    // Loads `bytes` as the locale `name` of a file made for the purpose.
    int Load(VSK_LOCALE& locale, const Bytes& bytes) {
        // The storage lives only until this function returns, so whatever a test reads from the
        // locale afterwards must have been copied out of the file.
        auto storage = CreateStorage(dir / "load.dat");
        PutObject(*storage, "~VSK_INTERNATIONAL~LOCALE~XX", "LOCALE", bytes);
        // LoadI18N takes no name, so the locale must carry the one used in the object's path. This
        // renames the locale passed in, and a caller that stores it again has to set the name
        // back.
        locale.SetName("XX");
        return locale.LoadI18N(storage.get());
    }

    ScratchDir dir;
};

TEST_F(LocaleRecord, BuiltInUSStoresAsTheFormatSaysAndRoundTrips) {
    VSK_LOCALE_MANAGER manager;
    VSK_LOCALE* us = NewBuiltIn(manager, "US", VSK_US_LOCALE);
    auto storage = CreateStorage(dir / "store.dat");
    ASSERT_EQ(us->StoreI18N(storage.get()), 0);
    const Bytes stored = ObjectBytes(*storage, "~VSK_INTERNATIONAL~LOCALE~US~LOCALE");
    // UsRecord builds its bytes without the library's writer, so a mistake made alike in storing
    // and loading still shows up here, where a round trip alone would hide it.
    EXPECT_EQ(stored, UsRecord());

    VSK_LOCALE loaded;
    ASSERT_EQ(Load(loaded, stored), 0);
    EXPECT_TRUE(loaded.ownsData);
    EXPECT_STREQ(loaded.datePattern, "%m/%d/%y");
    // EXPECT_NE on two char pointers compares addresses, not characters. The text was checked just
    // before; this shows that it is a separate copy.
    EXPECT_NE(loaded.datePattern, VSK_US_LOCALE.datePattern) << "a loaded locale owns its texts";
    ASSERT_EQ(loaded.eraCount, 2);
    EXPECT_EQ(loaded.eras[1].firstYear, 4713);
    EXPECT_EQ(loaded.eras[0].lastDay, 4294967295u);
    // Load left the name "XX", under which the second store would write a different object and
    // leave the first one to be compared with itself.
    loaded.SetName("US");
    // Stored again (the directories exist now): the same bytes.
    ASSERT_EQ(loaded.StoreI18N(storage.get()), 0);
    EXPECT_EQ(ObjectBytes(*storage, "~VSK_INTERNATIONAL~LOCALE~US~LOCALE"), stored);
}

TEST_F(LocaleRecord, DateFlagsOfMinusOneSurvive) {
    US_RECORD changed;
    changed.dateFlags = -1;
    changed.decimal = ",";
    VSK_LOCALE locale;
    ASSERT_EQ(Load(locale, UsRecord(changed)), 0);
    // The field is a signed 16-bit number. A reader that took it as unsigned would give 65535 here
    // instead of -1.
    EXPECT_EQ(locale.defaultDateFlags, -1) << "the locale's pattern is to be used";
    EXPECT_STREQ(locale.decimalSeparator, ",");
}

TEST_F(LocaleRecord, EveryShortRecordFailsAndChangesNothing) {
    const Bytes whole = UsRecord();
    // Tries each prefix, from the empty record to the one that lacks just its last byte, so the
    // cut falls inside every field as well as between fields.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // A fresh manager and locale for each length keep one failed load from affecting the next,
        // and Load renames the locale it is given.
        VSK_LOCALE_MANAGER manager;
        VSK_LOCALE* us = NewBuiltIn(manager, "US", VSK_US_LOCALE);
        ASSERT_EQ(Load(*us, Bytes(whole.begin(), whole.begin() + static_cast<long>(length))),
                  VSK_ERROR_INVALID)
            << "cut at " << length;
        // This and the check of the eras compare addresses: the loader may not replace any pointer
        // until the whole record has been read, or a cut near the end would leave a mixture of old
        // and new data.
        EXPECT_EQ(us->datePattern, VSK_US_LOCALE.datePattern) << length;
        EXPECT_EQ(us->eras, VSK_US_LOCALE.eras) << length;
        EXPECT_STREQ(us->decimalSeparator, ".") << length;
        EXPECT_FALSE(us->ownsData) << length;
    }
}

TEST_F(LocaleRecord, OverLongFieldsFailTheLoad) {
    struct CASE {
        const char* what;
        US_RECORD record;
    };
    // Each case starts as a valid record and gets one fault, so a failure can be traced to that
    // field.
    std::vector<CASE> cases(7);
    cases[0] = {"a decimal separator of 4 characters", {}};
    cases[0].record.decimal = "....";
    cases[1] = {"a currency symbol of 8 characters", {}};
    cases[1].record.currency = "DOLLARSX";
    cases[2] = {"an international code of 5 characters", {}};
    cases[2].record.intlCurrency = "USD  ";
    cases[3] = {"an era name of 6 characters", {}};
    cases[3].record.firstEraName = "ANNODO";
    cases[4] = {"an era pattern of 8 characters", {}};
    cases[4].record.firstEraPattern = "%EC  %Ey";
    // The count says three and two eras follow, so the reader runs out of bytes at the third.
    cases[5] = {"more eras counted than stored", {}};
    cases[5].record.eraCount = 3;
    // 60000 fits the 16-bit count, but the record ends right after it. The load has to fail with
    // the ordinary error and leave no era table behind.
    cases[6] = {"an era count the object cannot hold", {}};
    cases[6].record.eraCount = 60000;
    cases[6].record.erasWritten = 0;
    for (const CASE& c : cases) {
        VSK_LOCALE locale;
        EXPECT_EQ(Load(locale, UsRecord(c.record)), VSK_ERROR_INVALID) << c.what;
        // The locale was empty before the load, so null pointers here mean that nothing from the
        // refused record was kept.
        EXPECT_EQ(locale.datePattern, nullptr) << c.what;
        EXPECT_EQ(locale.eras, nullptr) << c.what;
    }
    // Within their fields the same texts load.
    US_RECORD fits;
    fits.decimal = "...";
    fits.currency = "DOLLARS";
    fits.firstEraName = "ANNOD";
    fits.firstEraPattern = "%EC %Ey";
    VSK_LOCALE locale;
    // These texts sit exactly at the limits: 3 characters for the separator, 7 for the currency
    // symbol, 5 for the era name and 7 for its pattern. Together with the failures above they pin
    // each limit from both sides.
    EXPECT_EQ(Load(locale, UsRecord(fits)), 0);
    EXPECT_STREQ(locale.currencySymbol, "DOLLARS");
    EXPECT_STREQ(locale.eras[0].name, "ANNOD");
}

TEST_F(LocaleRecord, StoringNeedsAWritableFile) {
    VSK_LOCALE_MANAGER manager;
    VSK_LOCALE* us = NewBuiltIn(manager, "US", VSK_US_LOCALE);
    {
        auto storage = CreateStorage(dir / "ro.dat");
        // The file has to be saved and closed before it is opened again read-only, hence the inner
        // block.
        ASSERT_EQ(storage->Save(0), 0);
    }
    VSK_STORAGE_READ_ONLY readOnly((dir / "ro.dat").c_str());
    EXPECT_EQ(us->StoreI18N(&readOnly), VSK_ERROR_NOT_PERMITTED);
    // With no file in scope, StoreI18N without an argument has nowhere to write and reports the
    // same error as for a read-only file.
    I18nFileScope noFile(nullptr);
    EXPECT_EQ(us->StoreI18N(), VSK_ERROR_NOT_PERMITTED);
}

// ---- national settings

// The provider of the current case (a plain function pointer cannot capture).
VSK_NATIONAL_SETTINGS givenSettings;
bool givenResult = true;
// Copies the settings even when it is about to return false, so the caller must go by the result
// and not by what was filled in.
bool GivenSettings(VSK_NATIONAL_SETTINGS& settings) {
    settings = givenSettings;
    return givenResult;
}

// Starts the library in a child with `settings` from the platform and reports the current
// locale and the names chosen.
std::string StartWith(const VSK_NATIONAL_SETTINGS& settings, bool result) {
    // StartUp changes static members of the library. Running it in a child keeps those changes,
    // and the two globals set here, out of the other tests; only the report string comes back.
    return RunIsolated([&] {
        givenSettings = settings;
        givenResult = result;
        // The provider has to be in place before StartUp, which is where the settings are applied.
        ResetInternationalState(GivenSettings);
        // A path that does not exist leaves only the built-in locales, and clearing VESK_LANG
        // keeps the tester's own environment from influencing the language.
        VSK_INTERNATIONAL::i18nFileName = "/nonexistent/i18n.dat";
        unsetenv("VESK_LANG");
        VSK_INTERNATIONAL::StartUp();
        // Read through usLocale and not through the manager's current locale, so the report shows
        // that the built-in "US" itself was changed and renamed: for Germany both names read "DE".
        const VSK_LOCALE* l = VSK_INTERNATIONAL::usLocale;
        std::ostringstream out;
        out << "locale=" << VSK_INTERNATIONAL::localeManager.currentName << "/" << l->name
            << " language=" << VSK_INTERNATIONAL::languageManager.systemName
            << " dec=" << l->decimalSeparator << "|" << l->monetaryDecimalSeparator
            << " thou=" << l->thousandsSeparator << "|" << l->monetaryThousandsSeparator
            << " cur=" << l->currencySymbol << "|" << l->intlCurrencySymbol
            << " sep=" << l->dateSeparator << l->timeSeparator << " flags=" << l->defaultDateFlags
            << "," << l->defaultTimeFlags << " frac=" << l->fractionDigits << ","
            << l->intlFractionDigits << " pos=" << l->positiveSymbolSpaced
            << l->positiveSymbolPrecedes << l->positiveSignPosition
            << " neg=" << l->negativeSymbolSpaced << l->negativeSymbolPrecedes
            << l->negativeSignPosition;
        return out.str();
    });
}

TEST(NationalSettings, AppliedToTheBuiltInLocale) {
    // Begins with a space because it is appended directly to the language name.
    const std::string untouched = " dec=.|. thou=,|, cur=$|USD  sep=-: flags=1,16 frac=2,2 "
                                  "pos=011 neg=011";
    VSK_NATIONAL_SETTINGS germany;
    germany.country = 49;
    // The order of the date becomes a flag bit: 0 gives 1 and 1 gives 2. The clock works likewise,
    // 0 giving 16 and 1 giving 32, so Germany reports flags=2,32.
    germany.dateFormat = 1;
    germany.timeFormat = 1;
    // Format 3 puts the symbol after the amount with a space between, reported as 101: spaced, not
    // preceding, sign position unchanged at 1.
    germany.currencyFormat = 3;
    germany.decimals = 2;
    germany.currency = "EUR";
    germany.intlCurrency = "EUR ";
    germany.decimalSeparator = ",";
    germany.thousandsSeparator = ".";
    germany.dateSeparator = ".";
    germany.timeSeparator = ":";

    VSK_NATIONAL_SETTINGS escudo; // symbol in place of the decimal separator
    escudo.country = 351;
    escudo.currency = "Esc";
    // Format 4 moves the symbol into the monetary decimal separator and leaves the currency symbol
    // empty. As no international symbol is given, "Esc" is expected there too.
    escudo.currencyFormat = 4;

    VSK_NATIONAL_SETTINGS unknown; // a country the table lacks, and texts too long to keep
    unknown.country = 7;
    // Eight characters exceed the seven a currency symbol may have, so "$" stays; the
    // four-character thousands separator is dropped in the same way.
    unknown.currency = "ABCDEFGH";
    unknown.thousandsSeparator = "....";
    // Present but empty is not the same as absent: the empty text is applied, and the monetary
    // separator follows it because none was given separately.
    unknown.decimalSeparator = "";
    // An order outside the known ones leaves the date flags at 1, while the three decimals are
    // still taken over. One bad setting does not discard the rest.
    unknown.dateFormat = 5;
    unknown.decimals = 3;

    VSK_NATIONAL_SETTINGS money; // money separators apart from those of numbers
    money.country = 1;
    money.decimalSeparator = ".";
    money.monetaryDecimalSeparator = ",";
    money.monetaryThousandsSeparator = "\xA0";
    money.timeFormat = 0;

    struct CASE {
        const char* what;
        VSK_NATIONAL_SETTINGS settings;
        bool result;
        std::string report;
    };
    const CASE cases[] = {
        {"Germany", germany, true,
         "locale=DE/DE language=de dec=,|, thou=.|. cur=EUR|EUR  sep=.: flags=2,32 frac=2,2 "
         "pos=101 neg=101"},
        {"escudo", escudo, true,
         "locale=PT/PT language=pt dec=.|Esc thou=,|, cur=|Esc sep=-: flags=1,16 frac=2,2 "
         "pos=011 neg=011"},
        {"unknown country", unknown, true,
         "locale=US/US language= dec=| thou=,|, cur=$|USD  sep=-: flags=1,16 frac=3,3 "
         "pos=011 neg=011"},
        {"money apart", money, true,
         "locale=US/US language=en dec=.|, thou=,|\xA0 cur=$|USD  sep=-: flags=1,16 frac=2,2 "
         "pos=011 neg=011"},
        {"no settings", VSK_NATIONAL_SETTINGS{}, false, "locale=US/US language=en" + untouched},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(StartWith(c.settings, c.result), c.report) << c.what;
}

// ---- the POSIX reader

TEST(PosixSettings, FormatHelpers) {
    struct TERRITORY {
        const char* name;
        int country;
    };
    // The territory decides, not the language: de_DE gives 49 and de_CH gives 41. The code set
    // after the dot and the modifier after the at sign are ignored, and a territory without an
    // entry, such as AT, gives 0.
    const TERRITORY territories[] = {
        {"de_DE.UTF-8", 49}, {"de_CH", 41},       {"en_US.ISO-8859-1@euro", 1},
        {"pt_PT@euro", 351}, {"zh_TW.UTF-8", 88}, {"de_AT.UTF-8", 0},
        {"C.UTF-8", 0},      {"POSIX", 0},        {"", 0},
        {nullptr, 0},
    };
    for (const TERRITORY& t : territories)
        EXPECT_EQ(VSK_TerritoryCountry(t.name), t.country) << Text(t.name);

    struct DATE {
        const char* format;
        int order;
        const char* separator;
    };
    // The order is 0 for month, 1 for day and 2 for year first, and -1 when the format lacks a
    // full date. The separator is the text between the first two fields, so "%e. %B %Y" gives a
    // dot and a space, and %D and %F count as the formats they abbreviate.
    const DATE dates[] = {
        {"%m/%d/%Y", 0, "/"}, {"%d.%m.%Y", 1, "."},   {"%Y-%m-%d", 2, "-"}, {"%D", 0, "/"},
        {"%F", 2, "-"},       {"%e. %B %Y", 1, ". "}, {"%d/%m/%y", 1, "/"}, {"%Y%m%d", 2, ""},
        {"%a %d", -1, ""},    {"", -1, ""},
    };
    for (const DATE& d : dates) {
        std::string separator;
        EXPECT_EQ(VSK_DateOrder(d.format, &separator), d.order) << d.format;
        // Without a recognised order the separator has no meaning, so it is left unchecked.
        if (d.order >= 0) {
            EXPECT_EQ(separator, d.separator) << d.format;
        }
    }
    struct TIME {
        const char* format;
        int clock;
        const char* separator;
    };
    // The clock is 1 for 24 hours, 0 for 12 hours and -1 when the format has no hour. The
    // separator keeps its spaces, as in " h ".
    const TIME times[] = {
        {"%T", 1, ":"},          {"%r", 0, ":"},        {"%H.%M.%S", 1, "."},
        {"%I:%M:%S %p", 0, ":"}, {"%k h %M", 1, " h "}, {"%p", -1, ""},
    };
    for (const TIME& t : times) {
        std::string separator;
        EXPECT_EQ(VSK_TimeClock(t.format, &separator), t.clock) << t.format;
        if (t.clock >= 0) {
            EXPECT_EQ(separator, t.separator) << t.format;
        }
    }

    struct TEXT {
        const char* text;
        const char* codeSet;
        const char* latin1; // null: no ISO 8859-1 form
    };
    // One character without a Latin-1 form refuses the whole text, so "\xE9\xA4" fails in
    // ISO-8859-15 although its first byte alone converts. An unknown code set refuses even plain
    // ASCII.
    const TEXT texts[] = {
        {"\xC3\xA9t\xC3\xA9", "UTF-8", "\xE9t\xE9"},
        {"\xE2\x82\xAC", "UTF-8", nullptr}, // the euro sign
        {"\xE2\x80\xAF", "UTF-8", "\xA0"},  // narrow no-break space
        {"\xC3", "UTF-8", nullptr},         // cut short
        {"\xE9", "ISO-8859-1", "\xE9"},
        {"\xE9", "ANSI_X3.4-1968", nullptr},
        {"\xE9\xA4", "ISO-8859-15", nullptr}, // 0xA4 is the euro sign there
        {"\xE9", "ISO-8859-15", "\xE9"},
        {"abc", "NO-SUCH-CODESET", nullptr},
    };
    for (const TEXT& t : texts) {
        const std::optional<std::string> got = VSK_ToLatin1(t.text, t.codeSet);
        if (t.latin1) {
            // A fatal check, since the next line dereferences the optional.
            ASSERT_TRUE(got.has_value()) << t.codeSet << " " << t.text;
            EXPECT_EQ(*got, t.latin1);
        } else {
            EXPECT_FALSE(got.has_value()) << t.codeSet << " " << t.text;
        }
    }
}

TEST(PosixSettings, NeutralLocaleGivesNothing) {
    // LC_ALL overrides LANG and the other LC_ variables, so the result does not depend on the
    // tester's environment.
    EnvironmentScope all("LC_ALL", "C");
    VSK_NATIONAL_SETTINGS settings;
    EXPECT_FALSE(VSK_ReadPosixNationalSettings(settings));
    EXPECT_FALSE(settings.decimalSeparator.has_value());
    EXPECT_EQ(settings.country, 0);
}

class GermanPosixLocale : public ::testing::Test {
protected:
    // The environment members are constructed before SetUp runs. Skipping here also keeps the test
    // body from running.
    void SetUp() override {
        if (!GermanLocaleAvailable())
            GTEST_SKIP() << "de_DE.UTF-8 is not installed and localedef could not generate it";
    }
    EnvironmentScope all{"LC_ALL", "de_DE.UTF-8"};
    // LC_ALL takes precedence, so this contrary value catches a reader that looks at LANG first.
    EnvironmentScope lang{"LANG", "C"};
};

TEST_F(GermanPosixLocale, SettingsAgreeWithPython) {
    VSK_NATIONAL_SETTINGS settings;
    ASSERT_TRUE(VSK_ReadPosixNationalSettings(settings));
    EXPECT_EQ(settings.country, 49);
    EXPECT_EQ(settings.dateFormat, 1);
    // The "?" turns a missing value into an ordinary mismatch instead of an access to an empty
    // optional.
    EXPECT_EQ(settings.dateSeparator.value_or("?"), ".");
    EXPECT_EQ(settings.timeFormat, 1);
    EXPECT_EQ(settings.timeSeparator.value_or("?"), ":");
    EXPECT_EQ(settings.currency.value_or("?"), "EUR") << "the euro sign has no ISO 8859-1 form";

    std::string output;
    // Python prints the texts with repr, whose quotes keep empty strings and trailing spaces
    // visible in the line-based output, as in 'EUR '.
    const char* program = R"(
import locale
locale.setlocale(locale.LC_ALL, 'de_DE.UTF-8')
c = locale.localeconv()
for key in ('decimal_point', 'thousands_sep', 'mon_decimal_point', 'mon_thousands_sep',
            'int_curr_symbol'):
    print(key, repr(c[key]))
for key in ('frac_digits', 'p_cs_precedes', 'p_sep_by_space'):
    print(key, c[key])
)";
    if (!RunPython(program, &output))
        GTEST_SKIP() << "python3 cannot read de_DE.UTF-8";
    std::map<std::string, std::string> python;
    std::istringstream lines(output);
    std::string key, value;
    // The first word is the key; std::ws skips the gap after it and getline takes the rest of the
    // line, spaces included.
    while (lines >> key && std::getline(lines >> std::ws, value))
        python[key] = value;
    // Adds the same quotes as repr. A missing setting becomes None without quotes, which cannot
    // equal any quoted text.
    const auto quoted = [](const std::optional<std::string>& text) {
        return text ? "'" + *text + "'" : std::string("None");
    };
    EXPECT_EQ(quoted(settings.decimalSeparator), python["decimal_point"]);
    EXPECT_EQ(quoted(settings.thousandsSeparator), python["thousands_sep"]);
    EXPECT_EQ(quoted(settings.monetaryDecimalSeparator), python["mon_decimal_point"]);
    EXPECT_EQ(quoted(settings.monetaryThousandsSeparator), python["mon_thousands_sep"]);
    EXPECT_EQ(quoted(settings.intlCurrency), python["int_curr_symbol"]);
    EXPECT_EQ(std::to_string(settings.decimals), python["frac_digits"]);
    // A key that Python did not print would read as an empty string here, and std::stoi would
    // throw.
    const int precedes = std::stoi(python["p_cs_precedes"]);
    const int spaced = std::stoi(python["p_sep_by_space"]);
    // Rebuilds the format from its two parts: 2 for a space and 1 for a symbol after the amount. A
    // symbol that follows with a space gives 2 + 1 = 3, the format used for Germany above.
    EXPECT_EQ(settings.currencyFormat, (spaced ? 2 : 0) + (precedes ? 0 : 1));
}

TEST_F(GermanPosixLocale, StartUpGivesGermanSeparatorsAndCountry49) {
    const std::string report = RunIsolated([] {
        // Uses the real POSIX reader as the provider, so this covers the whole path from the
        // environment to the current locale.
        ResetInternationalState(VSK_ReadPosixNationalSettings);
        VSK_INTERNATIONAL::i18nFileName = "/nonexistent/i18n.dat";
        unsetenv("VESK_LANG");
        VSK_INTERNATIONAL::StartUp();
        const VSK_LOCALE* current = VSK_INTERNATIONAL::localeManager.Acquire();
        return std::string(current->name) + " " + VSK_INTERNATIONAL::languageManager.systemName +
               " " + current->decimalSeparator + " " + current->thousandsSeparator + " " +
               std::to_string(current->defaultDateFlags) + " " + current->dateSeparator;
    });
    // The 2 is the flag for day-first order, and the final dot is the date separator read from the
    // platform's date format.
    EXPECT_EQ(report, "DE de , . 2 .");
}

} // namespace
