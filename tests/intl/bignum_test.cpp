// Big numbers: imports and exports under the built-in locales and under conventions that
// exercise every sign position and grouping, the range errors, and arithmetic and rounding
// checked against python3's decimal module over many random operands.
#include "intl/bignum.hpp"

#include "tests/intl/value_test_support.hpp"

#include <cerrno>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace vesk;
using decimal::Digits;

namespace {

// Plain text of a value straight from its groups, without the export code under test.
std::string Plain(const Digits& value) {
    // Groups 0 to 3 hold the integer part, eight decimal digits each, highest first; group 4 holds
    // the fraction. The zeros from %08u matter between groups: 1 followed by 23 must read
    // 100000023 and not 123.
    std::string integer;
    for (int g = 0; g < 4; ++g) {
        char group[16];
        std::snprintf(group, sizeof group, "%08u", static_cast<unsigned>(value.groups[g]));
        integer += group;
    }
    // Leading zeros go, but one digit stays: for 32 zeros find_first_not_of returns npos, and the
    // minimum cuts that to 31.
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    char fraction[16];
    std::snprintf(fraction, sizeof fraction, "%08u", static_cast<unsigned>(value.groups[4]));
    // The minus depends on the sign field alone, so a zero left with a NEGATIVE sign would show as
    // -0.00000000. An expected "0.00000000" therefore checks the sign of zero too.
    return (value.sign == decimal::NEGATIVE ? "-" : "") + integer + "." + fraction;
}

Digits Parse(const char* text) {
    Digits value;
    // The text is read under the conventions of VSK_DGN_LOCALE, so operands do not depend on the
    // conventions a test is changing.
    decimal::NumberConventions neutral = intl::NumberConventionsOf(VSK_DGN_LOCALE);
    EXPECT_EQ(decimal::ImportNumber(&value, text, neutral), NUMBER_OK) << text;
    return value;
}

class BignumTest : public test::ValueTest {
protected:
    // The locale is set before the import because it decides how separators and signs in the text
    // are read. The checks are EXPECT because the function returns a value.
    static VSK_BIGNUM Number(const char* text, const char* locale = test::DGN) {
        VSK_BIGNUM number;
        EXPECT_TRUE(number.UseLocale(locale));
        EXPECT_EQ(number.Import(text), NUMBER_OK) << text;
        return number;
    }
};

// ---- import

TEST_F(BignumTest, ImportUnderUS) {
    struct Case {
        std::string text;
        // A null separator or sign leaves the locale's own in use. A given one replaces it: with
        // "dr" as the negative sign, the minus in "1234-" no longer counts and the value is
        // positive.
        const char* decimalSeparator;
        const char* negativeSign;
        int result;
        std::string expected;
    };
    // Thirty integer digits are the most an import accepts, though the groups have room for 32.
    // Digits after the point do not count towards this: 31 of them are cut to eight without an
    // error.
    const std::string thirty(30, '9');
    const std::string thirtyOne(31, '1');
    const Case cases[] = {
        {"(1,234.50)", nullptr, nullptr, NUMBER_OK, "-1234.50000000"},
        {"12.345.678,9", ",", nullptr, NUMBER_OK, "12345678.90000000"},
        {"0.123456789", nullptr, nullptr, NUMBER_OK, "0.12345678"},
        {"$1,234.56", nullptr, nullptr, NUMBER_OK, "1234.56000000"},
        {"-0", nullptr, nullptr, NUMBER_OK, "0.00000000"},
        {"1-", nullptr, nullptr, NUMBER_OK, "-1.00000000"},
        {"1.2.3", nullptr, nullptr, NUMBER_OK, "1.23000000"},
        {"1234 dr", nullptr, "dr", NUMBER_OK, "-1234.00000000"},
        {"1234-", nullptr, "dr", NUMBER_OK, "1234.00000000"},
        {"no digits", nullptr, nullptr, NUMBER_OK, "0.00000000"},
        {thirty, nullptr, nullptr, NUMBER_OK, thirty + ".00000000"},
        {thirtyOne, nullptr, nullptr, NUMBER_TOO_LONG, "0.00000000"},
        {thirtyOne + ".5", nullptr, nullptr, NUMBER_TOO_LONG, "0.00000000"},
        {"0." + thirtyOne, nullptr, nullptr, NUMBER_OK, "0.11111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The number starts as 7 so that an import which left the old value in place could not
        // pass for one that gives zero. This matters for "no digits" and for the texts that are
        // too long, which must clear the value.
        VSK_BIGNUM number(7);
        ASSERT_TRUE(number.UseLocale(test::US));
        EXPECT_EQ(number.Import(c.text.c_str(), c.decimalSeparator, c.negativeSign), c.result);
        EXPECT_EQ(Plain(number), c.expected);
    }
    // A null text makes the number BLANK, which exports as an empty string, whereas "no digits"
    // above gives a plain zero.
    VSK_BIGNUM blank(7);
    EXPECT_EQ(blank.Import(nullptr), NUMBER_OK);
    EXPECT_EQ(blank.sign, decimal::BLANK);
    EXPECT_EQ(blank.Export(), "");
}

// An empty string is a prefix of any text, so a plain prefix test would find a sign or separator
// at each position. Here the point in "12.5" is skipped as an unknown character and the digits run
// together to 125.
TEST_F(BignumTest, EmptySignsAndSeparatorsNeverMatch) {
    decimal::NumberConventions quiet = intl::NumberConventionsOf(VSK_US_LOCALE);
    quiet.negativeSign = "";
    quiet.decimalSeparator = "";
    quiet.monetaryDecimalSeparator = "";
    Digits value;
    ASSERT_EQ(decimal::ImportNumber(&value, "12.5", quiet), NUMBER_OK);
    EXPECT_EQ(Plain(value), "125.00000000");
    ASSERT_EQ(decimal::ImportNumber(&value, "12.5", quiet, "", ""), NUMBER_OK);
    EXPECT_EQ(Plain(value), "125.00000000");
}

// ---- export

TEST_F(BignumTest, ExportUnderTheBuiltInLocales) {
    struct Case {
        const char* locale;
        const char* value;
        // The high byte of the flags is the number of decimal places plus one: 0x0300 gives two
        // places, 0x0100 none and 0x0C00 eleven. When it is zero the result has eight places, or
        // two with NUMBER_CURRENCY. Surplus digits are cut, not rounded, so 2.99 becomes 2.
        int flags;
        const char* expected;
    };
    const Case cases[] = {
        {test::US, "-1234567.891", NUMBER_CURRENCY | NUMBER_GROUPING, "-$1,234,567.89"},
        {test::US, "-1234567.891", NUMBER_CURRENCY | NUMBER_GROUPING | NUMBER_PARENTHESES,
         "($1,234,567.89)"},
        {test::US, "-1234567.891", 0x0400 | NUMBER_PERCENT, "-1234567.891%"},
        {test::US, "1234567.891", NUMBER_CURRENCY | NUMBER_PARENTHESES, "$1234567.89"},
        {test::US, "0", 0, "0.00000000"},
        {test::US, "0.5", 0x0300, "0.50"},
        {test::US, "2.99", 0x0100, "2"},
        {test::US, "-2.99", 0x0100, "-2"},
        {test::US, "1.5", 0x0C00, "1.50000000000"},
        {test::US, "1234567", NUMBER_GROUPING | 0x0100, "1,234,567"},
        {test::US, "123", NUMBER_GROUPING | 0x0100, "123"},
        {test::DGN, "-1.5", NUMBER_PARENTHESES | 0x0200, "-1.5"}, // empty parentheses
        {test::DGN, "1234567", NUMBER_GROUPING | NUMBER_CURRENCY, "1234567.00"},
    };
    for (const Case& c : cases) {
        VSK_BIGNUM number = Number(c.value, c.locale);
        EXPECT_EQ(number.Export(c.flags), c.expected) << c.value << " " << c.flags;
    }
}

TEST_F(BignumTest, SignPositionsCurrencyPlacesAndGroupings) {
    decimal::NumberConventions c = intl::NumberConventionsOf(VSK_US_LOCALE);
    Digits negative = Parse("-1234.5");
    Digits positive = Parse("1234567890");
    // The lambda holds c by reference, so each change below acts on the next call. The changes add
    // up, and the order of the steps is part of the expected texts.
    auto money = [&](const Digits& value) {
        return decimal::ExportNumber(value, NUMBER_CURRENCY | NUMBER_GROUPING, c);
    };
    c.negativeSignPosition = 2;
    EXPECT_EQ(money(negative), "$1,234.50-");
    // Positions 3 and 4 both set the sign against the number, 3 in front of it and 4 behind it,
    // while position 2 puts it after number and symbol together. The difference between 2 and 4
    // shows once the symbol follows the number.
    c.negativeSignPosition = 3;
    EXPECT_EQ(money(negative), "$-1,234.50");
    c.negativeSignPosition = 4;
    EXPECT_EQ(money(negative), "$1,234.50-");
    c.negativeSymbolPrecedes = 0;
    c.negativeSymbolSpaced = 1;
    EXPECT_EQ(money(negative), "1,234.50- $");
    c.negativeSignPosition = 2;
    EXPECT_EQ(money(negative), "1,234.50 $-");
    c.negativeSignPosition = 0;
    EXPECT_EQ(money(negative), "(1,234.50 $)");
    c.negativeSign = "";
    c.negativeSignPosition = 1;
    EXPECT_EQ(money(negative), "-1,234.50 $"); // a negative value always shows a sign
    // Successful calls do not clear errno, so it is zeroed before each check that expects an
    // error.
    errno = 0;
    c.negativeSign = "-";
    // A negative sign position out of range sets EINVAL, and the value is still written, with the
    // sign in front as for position 1.
    c.negativeSignPosition = 7;
    EXPECT_EQ(money(negative), "-1,234.50 $");
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    c.positiveSign = "+";
    // For a positive value a position out of range also sets EINVAL, but here the "+" is left out
    // altogether.
    c.positiveSignPosition = 9;
    EXPECT_EQ(money(positive), "$1,234,567,890.00");
    EXPECT_EQ(errno, EINVAL);
    c.positiveSignPosition = 1;
    c.positiveSymbolSpaced = 1;
    EXPECT_EQ(money(positive), "+$ 1,234,567,890.00");

    decimal::NumberConventions g = intl::NumberConventionsOf(VSK_US_LOCALE);
    auto grouped = [&](std::initializer_list<std::uint8_t> sizes) {
        // The old sizes are cleared first, since a shorter list would otherwise keep the tail of
        // the one before it.
        std::fill(std::begin(g.grouping), std::end(g.grouping), 0);
        std::copy(sizes.begin(), sizes.end(), g.grouping);
        return decimal::ExportNumber(positive, NUMBER_GROUPING | 0x0100, g);
    };
    // Sizes apply from the right and the last one repeats: {3, 2} takes 890, then 67, 45 and 23,
    // and leaves 1. A zero in front, as in {0, 3}, means no grouping, and the 3 after it is not
    // reached.
    EXPECT_EQ(grouped({3, 2}), "1,23,45,67,890");
    EXPECT_EQ(grouped({2}), "12,34,56,78,90");
    EXPECT_EQ(grouped({1, 2, 3}), "1,234,567,89,0");
    EXPECT_EQ(grouped({3, 127}), "1234567,890"); // a size past every digit ends grouping
    EXPECT_EQ(grouped({0, 3}), "1234567890");
}

TEST_F(BignumTest, ExportIsBoundedByItsBuffer) {
    VSK_BIGNUM number = Number("-1234.5");
    // The buffer starts with other text so that the check after the failed export proves it was
    // emptied.
    char text[16] = "untouched";
    EXPECT_EQ(number.Export(text, 14, 0), -1); // "-1234.50000000" needs 15 bytes
    EXPECT_STREQ(text, "");
    // The size includes the terminating zero and the returned length does not: 15 bytes are just
    // enough for 14 characters.
    EXPECT_EQ(number.Export(text, 15, 0), 14);
    EXPECT_STREQ(text, "-1234.50000000");
    EXPECT_EQ(number.Export(text, 0, 0), -1);
    // 254 fraction digits are more than any buffer of 128 bytes holds.
    char small[128];
    EXPECT_EQ(number.Export(small, sizeof small, 0xFF00), -1);
    // The overload that returns a string has no such limit: "-1234" is 5 characters, then come the
    // point and 254 places.
    EXPECT_EQ(number.Export(0xFF00).size(), 5u + 1u + 254u);
}

// ---- arithmetic

TEST_F(BignumTest, EdgeCasesOfArithmeticAndRounding) {
    // Halves round away from zero on both sides, so -2.345 becomes -2.35. Negative places count to
    // the left of the point: -2 keeps whole hundreds, and 1250 rounds to 1300.
    EXPECT_EQ(Plain(Number("2.345").Round(2)), "2.35000000");
    EXPECT_EQ(Plain(Number("-2.345").Round(2)), "-2.35000000");
    EXPECT_EQ(Plain(Number("2.344").Round(2)), "2.34000000");
    EXPECT_EQ(Plain(Number("1234").Truncate(-2)), "1200.00000000");
    EXPECT_EQ(Plain(Number("1250").Round(-2)), "1300.00000000");
    EXPECT_EQ(Plain(Number("-1.5").Floor()), "-2.00000000");
    EXPECT_EQ(Plain(Number("-1.5").Ceiling()), "-1.00000000");
    // A negative value that rounds to zero must lose its sign, or Plain would print a minus.
    EXPECT_EQ(Plain(Number("-0.5").Ceiling()), "0.00000000");
    EXPECT_EQ(Plain(Number("1.5").Floor()), "1.00000000");
    EXPECT_EQ(Plain(Number("-0.004").Round(2)), "0.00000000");
    EXPECT_EQ(Plain(Number("1.23456789").Round(8)), "1.23456789");
    EXPECT_EQ(Plain(Number("-3").Abs()), "3.00000000");
    // The conversion drops the fraction and keeps the lowest eight integer digits with the sign:
    // 1234 56789012 leaves 56789012.
    EXPECT_EQ(static_cast<std::int32_t>(Number("-123456789012.75")), -56789012);

    VSK_BIGNUM big;
    // This is the largest integer part, 32 nines. Adding 1 carries out of the top group, which
    // wraps the value to zero and sets ERANGE.
    big.groups[0] = big.groups[1] = big.groups[2] = big.groups[3] = 99999999;
    errno = 0;
    VSK_BIGNUM wrapped = big + VSK_BIGNUM(1);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_EQ(Plain(wrapped), "0.00000000");
    errno = 0;
    // The subtraction runs first, so the sum comes back to the limit without passing it and errno
    // stays 0.
    VSK_BIGNUM sum = big - VSK_BIGNUM(1) + VSK_BIGNUM(1);
    EXPECT_EQ(errno, 0);
    EXPECT_TRUE(sum == big);
    errno = 0;
    (void)(big * VSK_BIGNUM(2));
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    (void)big.Ceiling();
    EXPECT_EQ(errno, 0);

    // Counting from -1 up to 1 and back crosses zero in both directions; the first step must turn
    // the sign to POSITIVE at zero.
    VSK_BIGNUM counter(-1);
    ++counter;
    EXPECT_EQ(counter.sign, decimal::POSITIVE);
    ++counter;
    --counter;
    --counter;
    EXPECT_EQ(Plain(counter), "-1.00000000");
    EXPECT_TRUE(VSK_BIGNUM(-2) < VSK_BIGNUM(-1));
    EXPECT_TRUE(Number("0.00000001") > VSK_BIGNUM(0));
    EXPECT_TRUE(Number("-0") == VSK_BIGNUM(0));
    // The three numbers are the results for greater, less and equal, in that order; 3 against 2
    // gives the first.
    EXPECT_EQ(VSK_BIGNUM::Compare(VSK_BIGNUM(3), VSK_BIGNUM(2), 10, 20, 30), 10);
}

TEST_F(BignumTest, ProductsRoundAtExactlyHalfAUnit) {
    // A product is exact to 16 places and rounded once to 8, half away from zero.
    const struct {
        const char *a, *b, *product;
    } cases[] = {
        {"0.00000001", "0.5", "0.00000001"},         {"-0.00000001", "0.5", "-0.00000001"},
        {"0.00000001", "0.49999999", "0.00000000"},  {"0.00000003", "0.5", "0.00000002"},
        {"1.00000001", "0.5", "0.50000001"},         {"0.00000001", "0.50000001", "0.00000001"},
        {"0.00000001", "-0.49999999", "0.00000000"},
    };
    // The first product is exactly 0.000000005, half of the last place, and goes up to 0.00000001;
    // with 0.49999999 it falls just short and becomes zero. The last case is negative before
    // rounding and must come out as zero without a minus.
    for (const auto& c : cases)
        EXPECT_EQ(Plain(Number(c.a) * Number(c.b)), c.product) << c.a << " * " << c.b;
}

// Random operands of every size against python3's decimal module: sums, differences,
// products (rounded half away from zero to 8 places), rounding and truncation to places from
// -34 to 9, floor, ceiling and comparison, overflow included.
TEST_F(BignumTest, ArithmeticAgreesWithPythonDecimal) {
    // The fixed seed repeats the same operands from run to run, so a failure can be reproduced
    // with the same library.
    std::mt19937 random(777);
    auto operand = [&]() {
        Digits value;
        int digits = std::uniform_int_distribution<int>(0, 40)(random);
        for (int k = 0; k < digits; ++k) {
            std::uint32_t digit = std::uniform_int_distribution<std::uint32_t>(0, 9)(random);
            // Digits fill the value from the lowest fraction digit up, eight to a group: k = 10
            // lands in groups[3] at power 2, the hundreds. Forty digits fill the five groups, and
            // a count of zero gives the value zero.
            value.groups[4 - k / 8] += digit * decimal::POWERS_OF_TEN[k % 8];
        }
        // Shift the digits up so that large integer parts are common, not just long fractions.
        int shift = std::uniform_int_distribution<int>(0, 4)(random);
        for (int s = 0; s < shift; ++s) {
            // One shift multiplies by 100000000: each group takes the one below it, the top group
            // is lost and the fraction becomes zero.
            for (int g = 0; g < 4; ++g)
                value.groups[g] = value.groups[g + 1];
            value.groups[4] = 0;
        }
        // Zero is kept positive, because Plain would otherwise send "-0" to the script.
        value.sign =
            random() % 2 && !decimal::IsZero(value) ? decimal::NEGATIVE : decimal::POSITIVE;
        return value;
    };
    const char* operations[] = {"add", "sub", "mul", "round", "trunc", "floor", "ceil", "cmp"};
    std::string input;
    std::vector<std::string> ours;
    for (int i = 0; i < 8000; ++i) {
        std::string op = operations[i % 8];
        Digits a = operand();
        Digits b = operand();
        // The range goes past both ends of the number: -34 lies beyond the 32 integer digits, and
        // 9 beyond the 8 fraction places.
        int places = std::uniform_int_distribution<int>(-34, 9)(random);
        errno = 0;
        Digits result;
        std::string line = op + " " + Plain(a);
        if (op == "add")
            result = decimal::Add(a, b);
        else if (op == "sub")
            result = decimal::Subtract(a, b);
        else if (op == "mul")
            result = decimal::Multiply(a, b);
        else if (op == "round")
            result = decimal::Round(a, places);
        else if (op == "trunc")
            result = decimal::Truncate(a, places);
        else if (op == "floor")
            result = decimal::Floor(a);
        else if (op == "ceil")
            result = decimal::Ceiling(a);
        // The line has the form the script splits: the operation, the first operand, then either
        // the second operand or the places. Floor and ceiling take nothing more.
        if (op == "add" || op == "sub" || op == "mul" || op == "cmp")
            line += " " + Plain(b);
        if (op == "round" || op == "trunc")
            line += " " + std::to_string(places);
        input += line + "\n";
        if (op == "cmp")
            ours.push_back(std::to_string(decimal::Compare(a, b, 1, -1, 0)));
        else
            ours.push_back((errno == ERANGE ? "ERANGE " : "") + Plain(result));
    }
    // A precision of 200 keeps products of two 40-digit operands exact until their one rounding to
    // eight places. show() copies the overflow rule: from 10 to the power 32 upwards the value is
    // reduced by that modulus, keeps its sign and gets the ERANGE prefix. It replaces a zero
    // result by a fresh one to drop a minus sign, as Plain's values have none. One line is printed
    // for each line read, and the comparison below depends on that.
    const char* script = R"(
import sys
from decimal import Decimal, getcontext, ROUND_HALF_UP, ROUND_DOWN, ROUND_FLOOR, ROUND_CEILING
getcontext().prec = 200
LIMIT = Decimal(10) ** 32
EIGHT = Decimal('1E-8')
def show(r):
    prefix = ''
    if abs(r) >= LIMIT:
        prefix = 'ERANGE '
        r = (abs(r) % LIMIT).copy_sign(r)
    r = r.quantize(EIGHT)
    if r == 0:
        r = Decimal(0).quantize(EIGHT)
    return prefix + '{:f}'.format(r)
for line in sys.stdin:
    op, *args = line.split()
    a = Decimal(args[0])
    if op == 'cmp':
        b = Decimal(args[1])
        print((a > b) - (a < b))
        continue
    if op == 'add':
        r = a + Decimal(args[1])
    elif op == 'sub':
        r = a - Decimal(args[1])
    elif op == 'mul':
        r = (a * Decimal(args[1])).quantize(EIGHT, rounding=ROUND_HALF_UP)
    elif op in ('round', 'trunc'):
        p = int(args[1])
        mode = ROUND_HALF_UP if op == 'round' else ROUND_DOWN
        r = a if p >= 8 else a.quantize(Decimal(1).scaleb(-p), rounding=mode)
    elif op == 'floor':
        r = a.to_integral_value(rounding=ROUND_FLOOR)
    else:
        r = a.to_integral_value(rounding=ROUND_CEILING)
    print(show(r))
)";
    // Without python3 this test is skipped, not failed; the edge cases in the tests above still
    // run.
    std::optional<std::string> output = test::RunPython(script, input);
    if (!output)
        GTEST_SKIP() << "python3 is not available";
    std::istringstream lines(*output);
    // The input is read again in step with the output, so that a mismatch is reported with the
    // operation and operands behind it.
    std::istringstream cases(input);
    int overflows = 0;
    for (const std::string& mine : ours) {
        std::string expected;
        std::string line;
        // If the script stops early, its output runs out here and the test fails instead of
        // passing on fewer cases.
        ASSERT_TRUE(std::getline(lines, expected));
        std::getline(cases, line);
        ASSERT_EQ(mine, expected) << line;
        // rfind with position 0 can match just at the start, so this adds 1 for a result with the
        // ERANGE prefix.
        overflows += mine.rfind("ERANGE", 0) == 0;
    }
    EXPECT_GT(overflows, 50); // the operands reach the range errors, not only easy sums
}

} // namespace
