// The stored records of the number, date and time fields, byte for byte from the record tables
// (common record, the string's fields, then fieldFlags and range), over the flags that change
// what is stored: neutral texts for dates, times and big numbers, texts as shown for integers
// and reals. Each case also loads back, goes through the text form and fails when cut; then
// the loading rules and hostile lengths.
#include "tests/controls/record_checks.hpp"
#include "tests/intl/value_test_support.hpp"

#include <cstdio>
#include <fstream>

namespace {

// The fields after the common record.
Bytes FieldRecord(const std::string& text, std::uint16_t fieldFlags, const std::string& range,
                  std::uint16_t stringFlags = 0, std::int16_t maxLength = 64) {
    // The bytes do not follow the order of the parameters: string flags and length come first,
    // then the text, then the field's flags and range. The length is written as 16 bits, so a test
    // passing -1 stores 0xFFFF.
    return Bytes()
        .U16(stringFlags)
        .U16(static_cast<std::uint16_t>(maxLength))
        .Str(text)
        .U16(fieldFlags)
        .Str(range);
}

// The expected text comes from the C library's own formatting, so it has the same exponent and
// rounding style as the platform. A value of 1234.5 with "%e" gives "1.234500e+03".
std::string Printed(const char* format, double value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The field built with OF_STATIC_TEXT works on the caller's integer, so this must outlive the
// builder that creates the field. A local variable would be gone before the record is stored.
std::int32_t callersInteger = -7;

std::vector<STORED_CASE> NumberCases() {
    return {
        {"integer with ranges",
         [] {
             // This value ends when the builder returns, before the field is stored, so the field
             // has to hold its own copy. The same goes for the other local values in these cases.
             std::int32_t value = 42;
             return new UIW_INTEGER(1, 2, 10, &value, "1..10/20..30", 0x0003);
         },
         CommonRecord(0, OF_FRAMED, 0, 1, 2, 10, 2).Append(FieldRecord("42", 3, "1..10/20..30"))},
        {"integer with the caller's value",
         [] {
             return new UIW_INTEGER(0, 0, 8, &callersInteger, nullptr, 0,
                                    OF_STATIC_TEXT | OF_RIGHT_ALIGNED);
         },
         CommonRecord(0, OF_STATIC_TEXT | OF_RIGHT_ALIGNED, 0, 0, 0, 7, 0)
             .Append(FieldRecord("-7", 0, ""))},
        {"integer without a value starts at 0", [] { return new UIW_INTEGER(0, 0, 5, nullptr); },
         CommonRecord(0, OF_FRAMED, 0, 0, 0, 4, 0).Append(FieldRecord("0", 0, ""))},
        {"real in exponent form",
         [] {
             // The range has no lower end and is stored just as it was given, while the number's
             // text takes the exponent form.
             double value = 1234.5;
             return new UIW_REAL(0, 0, 12, &value, "..1e6", NUMBER_EXPONENT);
         },
         CommonRecord(0, OF_FRAMED, 0, 0, 0, 11, 0)
             .Append(FieldRecord(Printed("%e", 1234.5), NUMBER_EXPONENT, "..1e6"))},
        {"real with three significant digits",
         [] {
             // The high byte of the flags gives the number of significant digits: 0x0300 asks for
             // 3, so 3.14159 is stored as "3.14" and the digits after that are lost.
             double value = 3.14159;
             return new UIW_REAL(0, 0, 12, &value, nullptr, 0x0300);
         },
         CommonRecord(0, OF_FRAMED, 0, 0, 0, 11, 0).Append(FieldRecord("3.14", 0x0300, ""))},
        {"real in the general form",
         [] {
             double value = 0.5;
             return new UIW_REAL(0, 0, 12, &value);
         },
         CommonRecord(0, OF_FRAMED, 0, 0, 0, 11, 0).Append(FieldRecord("0.5", 0, ""))},
        {"real asking for more digits than the text holds gets the most that fit",
         [] {
             // The flags ask for 255 digits, and the text is held to 56. With the sign, the
             // leading zero and the point it then stays within the field's length of 64. The flags
             // themselves are stored unchanged.
             double value = -1.0 / 3.0;
             return new UIW_REAL(0, 0, 12, &value, nullptr, 0xFF00);
         },
         CommonRecord(0, OF_FRAMED, 0, 0, 0, 11, 0)
             .Append(FieldRecord(Printed("%.56g", -1.0 / 3.0), 0xFF00, ""))},
        {"big number stored with eight fraction digits and no grouping",
         [] {
             // Grouping shows only in the stored flags. The text has no separators, and .5 is
             // filled out to eight fraction digits.
             VSK_BIGNUM value("1234567.5");
             return new UIW_BIGNUM(0, 0, 20, &value, "0..99999999", NUMBER_GROUPING);
         },
         CommonRecord(0, OF_FRAMED, 0, 0, 0, 19, 0)
             .Append(FieldRecord("1234567.50000000", NUMBER_GROUPING, "0..99999999"))},
        {"date stored as year-month-day whatever its flags",
         [] {
             // The text ignores both flags, so the month and day have no leading zeros. The date
             // also lies outside its 1995 range and is stored all the same.
             VSK_DATE value(1996, 3, 1);
             return new UIW_DATE(2, 1, 15, &value, "1995-1-1..1995-12-31",
                                 DATE_ORDER_MDY | DATE_PAD_ZEROS);
         },
         CommonRecord(0, OF_FRAMED, 0, 2, 1, 16, 1)
             .Append(
                 FieldRecord("1996-3-1", DATE_ORDER_MDY | DATE_PAD_ZEROS, "1995-1-1..1995-12-31"))},
        {"unanswered date stores no text",
         [] {
             // The date passed in does not reach the record: with OF_UNANSWERED_AT_START the text
             // is empty.
             VSK_DATE value(2001, 12, 24);
             return new UIW_DATE(0, 0, 15, &value, nullptr, 0, OF_UNANSWERED_AT_START);
         },
         CommonRecord(0, OF_UNANSWERED_AT_START, 0, 0, 0, 14, 0).Append(FieldRecord("", 0, ""))},
        {"time stored as hour:minute",
         [] {
             // The minute keeps two digits and the hour does not. TIME_WITH_SECONDS is stored as a
             // flag but adds nothing to the text.
             VSK_TIME value(9, 5, 0, 0);
             return new UIW_TIME(0, 0, 10, &value, "8:00..17:30", TIME_WITH_SECONDS);
         },
         CommonRecord(0, OF_FRAMED, 0, 0, 0, 9, 0)
             .Append(FieldRecord("9:05", TIME_WITH_SECONDS, "8:00..17:30"))},
    };
}

class NumberRecords : public ::testing::Test {
protected:
    // This runs once, before the first fixture of the suite is built, so the international data is
    // ready for every case.
    static void SetUpTestSuite() { vesk::test::StartInternational(); }
    MetricsScope scope;
    std::vector<UI_ITEM> table = VSK_CopyObjectTable();

    // A stored record loaded through the object table.
    std::unique_ptr<UI_WINDOW_OBJECT> Load(std::int16_t classNumber, const Bytes& record) {
        // The stream ends with this function while the object goes on to the caller, who owns it.
        StreamOf in(AsChild(classNumber, record.data));
        return std::unique_ptr<UI_WINDOW_OBJECT>(UI_WINDOW_OBJECT::CreateFromStorage(
            nullptr, &in.storage, &in.stream, table.data(), nullptr));
    }
};

TEST_F(NumberRecords, StoreLoadRoundTripAndFailWhenCut) {
    for (const STORED_CASE& c : NumberCases())
        CheckStoredCase(c, table.data());
}

TEST_F(NumberRecords, ClassChainsEndInTheNumberClass) {
    struct CHAIN {
        // A builder is kept in place of an object, so each field is made and destroyed within its
        // own turn of the loop.
        std::function<UI_WINDOW_OBJECT*()> make;
        std::vector<std::int16_t> chain;
    } chains[] = {
        {[] { return new UIW_INTEGER(0, 0, 5, nullptr); }, {ID_INTEGER, ID_NUMBER, ID_STRING}},
        {[] { return new UIW_REAL(0, 0, 5, nullptr); }, {ID_REAL, ID_NUMBER, ID_STRING}},
        {[] { return new UIW_BIGNUM(0, 0, 5, nullptr); }, {ID_BIGNUM, ID_NUMBER, ID_STRING}},
        {[] { return new UIW_DATE(0, 0, 5, nullptr); }, {ID_DATE, ID_STRING}},
        {[] { return new UIW_TIME(0, 0, 5, nullptr); }, {ID_TIME, ID_STRING}},
    };
    for (const CHAIN& c : chains) {
        std::unique_ptr<UI_WINDOW_OBJECT> field(c.make());
        SCOPED_TRACE(field->TypeName());
        EXPECT_EQ(field->classNumber, c.chain[0]);
        for (std::size_t i = 0; i < c.chain.size(); ++i)
            EXPECT_EQ(field->classChain[i], c.chain[i]);
    }
}

TEST_F(NumberRecords, ATimeLosesItsSecondsAndADateCanComeBackAsToday) {
    VSK_TIME time(9, 5, 30, 0);
    UIW_TIME stored(0, 0, 10, &time, nullptr, TIME_WITH_SECONDS);
    const std::vector<std::uint8_t> bytes = RecordBytes(&stored, table.data());
    Bytes record;
    record.data = bytes;
    auto loaded = Load(ID_TIME, record);
    ASSERT_NE(loaded, nullptr);
    // The request returns a pointer to the value and not a copy, so it is read while the loaded
    // field still exists. The 30 seconds are gone because the record held only "9:05".
    auto* back = static_cast<VSK_TIME*>(loaded->Query(Q_GET_VALUE, nullptr, 0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Hour(), 9);
    EXPECT_EQ(back->Minute(), 5);
    EXPECT_EQ(back->Second(), 0);

    const VSK_DATE today;
    // The stored text is a valid date and not empty, yet with DATE_TODAY_WHEN_EMPTY the field
    // loads as today. The second load, without that flag, keeps 1980-1-2.
    auto date = Load(ID_DATE, CommonRecord(0, 0, 0, 0, 0, 14, 0)
                                  .Append(FieldRecord("1980-1-2", DATE_TODAY_WHEN_EMPTY, "")));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(static_cast<VSK_DATE*>(date->Query(Q_GET_VALUE, nullptr, 0))->dayNumber,
              today.dayNumber);
    auto plain = Load(
        ID_DATE,
        CommonRecord(0, 0, 0, 0, 0, 14, 0).Append(FieldRecord("1980-1-2", DATE_ORDER_YMD, "")));
    ASSERT_NE(plain, nullptr);
    const auto* value = static_cast<VSK_DATE*>(plain->Query(Q_GET_VALUE, nullptr, 0));
    EXPECT_EQ(value->Year(), 1980);
    EXPECT_EQ(value->Day(), 2);
}

// A stored length sizes the text buffer: beyond the fixed 64 it is refused; below it the field
// keeps its own length, so that no later value is cut short.
TEST_F(NumberRecords, StoredLengthsAreBoundedOrTakenBack) {
    // 65 is the first length over the limit, -1 checks the sign and 0x7FFF is the largest 16-bit
    // positive. A refused length still gives an object, marked with ST_READ_ERROR.
    for (std::int16_t length : {std::int16_t{65}, std::int16_t{-1}, std::int16_t{0x7FFF}}) {
        auto field =
            Load(ID_INTEGER,
                 CommonRecord(0, 0, 0, 0, 0, 9, 0).Append(FieldRecord("5", 0, "", 0, length)));
        ASSERT_NE(field, nullptr);
        EXPECT_NE(field->state & ST_READ_ERROR, 0) << length;
    }
    auto shortField =
        Load(ID_INTEGER, CommonRecord(0, 0, 0, 0, 0, 9, 0).Append(FieldRecord("", 0, "", 0, 0)));
    ASSERT_NE(shortField, nullptr);
    EXPECT_EQ(shortField->state & ST_READ_ERROR, 0);
    // The lowest 32-bit value has the longest text, 11 characters, so it would be cut if the
    // stored length of 0 had been kept. It is written as a subtraction because 2147483648 alone
    // does not fit in 32 bits.
    std::int32_t big = -2147483647 - 1;
    shortField->Query(Q_SET_VALUE, &big, 0);
    EXPECT_STREQ(static_cast<const char*>(shortField->Query(Q_GET_TEXT, nullptr, 0)),
                 "-2147483648");
    EXPECT_EQ(*static_cast<std::int32_t*>(shortField->Query(Q_GET_MAX_LENGTH, nullptr, 0)), 64);
}

// Files before format 4.0 wrote texts in the current locale and ranges in an older form:
// month-first dates (with dashes: '/' separates the pieces), times with seconds and hundredths.
// They are read that way and come back in the neutral form.
TEST_F(NumberRecords, OlderFilesAreReadInTheCurrentLocaleAndTheirRangesMadeNeutral) {
    FrameworkTempDir dir;
    const std::string file = dir / "old.dat";
    const Bytes date = Bytes().U16(ID_DATE).Append(
        CommonRecord(0, 0, 0, 0, 0, 14, 0)
            .Append(FieldRecord("3/1/1996", DATE_ORDER_YMD, "1-1-1995..12-31-1996/7-4-1997")));
    const Bytes time =
        Bytes().U16(ID_TIME).Append(CommonRecord(0, 0, 0, 0, 0, 9, 0)
                                        .Append(FieldRecord("9:05", 0, "8:00:00.00..17:30:00.00")));
    {
        // The inner block closes the storage before the file is patched. Both records go into one
        // object, one behind the other, so they must be loaded in the same order, date first.
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        VSK_STORAGE_OBJECT stream(&storage, "o", 1, STORAGE_WRITE | STORAGE_CREATE);
        Bytes both = date;
        both.Append(time);
        stream.WriteBytes(both.data.data(), 1, static_cast<int>(both.data.size()));
        ASSERT_EQ(storage.Save(0), 0);
    }
    {
        // Format 3.2: the superblock's major and minor version bytes.
        std::fstream patch(file, std::ios::in | std::ios::out | std::ios::binary);
        // Only two bytes are overwritten; opening for reading and writing keeps the rest of the
        // file. Major 3 and minor 2 read back as 302, and the check below stops the test if the
        // patch missed its place.
        patch.seekp(64);
        patch.put(3).put(2);
    }
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    ASSERT_EQ(storage.FormatVersion(), 302);
    VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, "o");
    std::unique_ptr<UI_WINDOW_OBJECT> loadedDate(
        UI_WINDOW_OBJECT::CreateFromStorage(nullptr, &storage, &stream, table.data(), nullptr));
    std::unique_ptr<UI_WINDOW_OBJECT> loadedTime(
        UI_WINDOW_OBJECT::CreateFromStorage(nullptr, &storage, &stream, table.data(), nullptr));
    ASSERT_NE(loadedDate, nullptr);
    ASSERT_NE(loadedTime, nullptr);
    auto* dateField = static_cast<UIW_DATE*>(loadedDate.get());
    // Each piece turns from month-day-year to year-month-day, so "12-31-1996" becomes
    // "1996-12-31", and the slash still separates the pieces. The text "3/1/1996" is read as 1
    // March although the field's flags ask for year-first order.
    EXPECT_EQ(dateField->range, "1995-1-1..1996-12-31/1997-7-4");
    EXPECT_EQ(dateField->value->Year(), 1996);
    EXPECT_EQ(dateField->value->Month(), 3);
    EXPECT_EQ(dateField->value->Day(), 1);
    EXPECT_EQ(static_cast<UIW_TIME*>(loadedTime.get())->range, "8:00..17:30");
}

} // namespace
