/*
 * Tests the Variant value type's conversions, the free Val parser, the two shortest-decimal
 * formatters, and the Windows-1252 text helpers. Each test feeds fixed values of one kind and
 * compares the results or the GameError numbers raised. The formatter test sets
 * ShortestDecimalByPrinting against ShortestDecimal on chosen edge values and on 20000
 * pseudo-random bit patterns. Each pattern is read both as a double and, from its low 32 bits, as
 * a float.
 */
#include "level_data/variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "level_data/text_codepage.h"
#include "core/conventions.h"

namespace quelbrin {
namespace {

TEST(Variant, TextAsTheSettingsReturnIt) {
    const std::pair<Variant, const char*> cases[] = {
        {Variant::String("Guest"), "Guest"},   {Variant::Integer(-1700), "-1700"},
        {Variant::Long(362500), "362500"},     {Variant::Boolean(true), "True"},
        {Variant::Boolean(false), "False"},    {Variant::Single(0.1f), "0.1"},
        {Variant::Double(2.5), "2.5"},         {Variant::Single(1e20f), "1E+20"},
        {Variant::Currency(-12500), "-1.25"},  {Variant::Currency(30000), "3"},
        {Variant::Byte(7), "7"},               {Variant(), ""},
    };
    // ToText gives no trailing zeros and capitalised True and False. Large Singles come out in
    // exponent form such as 1E+20. Currency is stored scaled by 10000, so -12500 reads as -1.25
    // and 30000 as 3.
    for (const auto& [value, text] : cases) EXPECT_EQ(value.ToText(), text);
    // A list has no text form, so ToText raises.
    EXPECT_THROW(Variant::List(1).ToText(), GameError);
}

TEST(Variant, NumericValueOfText) {
    const std::pair<const char*, double> cases[] = {
        {"12", 12}, {" 1 2 abc", 12}, {"-3.5x", -3.5}, {"abc", 0}, {"", 0}, {"1E2", 100}, {"2.5e", 2.5}, {"&H1F", 31}, {"&O17", 15},
    };
    // Val reads leading characters while they form a number and skips spaces inside it, so " 1 2
    // abc" gives 12. It stops at the first other character, so a trailing "e" with no digits is
    // ignored. &H and &O prefixes read as hexadecimal and octal: &H1F is 31, &O17 is 15. Text with
    // no number gives 0.
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(Val(text), value) << text;
    EXPECT_DOUBLE_EQ(Variant::Integer(4).NumericValueOfText(), 4);
    EXPECT_DOUBLE_EQ(Variant::Boolean(true).NumericValueOfText(), 0);  // the text "True" holds no number
}

TEST(Variant, RoundingToIntegerAndLongTakesHalvesToEven) {
    // Halves round to the even neighbour: 2.5 goes to 2, 3.5 to 4, and -2.5 to -2.
    EXPECT_EQ(Variant::Double(2.5).ToInteger(), 2);
    EXPECT_EQ(Variant::Double(3.5).ToInteger(), 4);
    EXPECT_EQ(Variant::Single(-2.5f).ToLong(), -2);
    // Text is parsed first, with surrounding spaces allowed, and then rounded the same way.
    EXPECT_EQ(Variant::String(" 3.5 ").ToInteger(), 4);
    // True converts to -1.
    EXPECT_EQ(Variant::Boolean(true).ToInteger(), -1);
    // An empty Variant converts to 0, whereas Null raises below.
    EXPECT_EQ(Variant().ToLong(), 0);
    // Runs f and returns the number of the GameError it raised, or 0 if it raised none.
    auto number = [](auto f) {
        try {
            f();
        } catch (const GameError& e) {
            return e.Number();
        }
        return 0;
    };
    // 40000 is beyond Integer's range and 3e9 beyond Long's, so both raise overflow. Text that is
    // not a number raises a type mismatch instead.
    EXPECT_EQ(number([] { Variant::Long(40000).ToInteger(); }), kErrOverflow);
    EXPECT_EQ(number([] { Variant::Double(3e9).ToLong(); }), kErrOverflow);
    EXPECT_EQ(number([] { Variant::String("abc").ToLong(); }), kErrTypeMismatch);
    EXPECT_EQ(number([] { Variant::Null().ToLong(); }), kErrInvalidUseOfNull);
}

TEST(Variant, BooleansAndEqualityWithOne) {
    // Text converts only as "True" or "False", in any case, and other text raises. A number is
    // true when it is non-zero, including 0.5, and an empty Variant is false.
    EXPECT_TRUE(Variant::String("True").ToBoolean());
    EXPECT_FALSE(Variant::String("false").ToBoolean());
    EXPECT_TRUE(Variant::Integer(-1).ToBoolean());
    EXPECT_TRUE(Variant::Single(0.5f).ToBoolean());
    EXPECT_FALSE(Variant().ToBoolean());
    EXPECT_THROW(Variant::String("maybe").ToBoolean(), GameError);

    // EqualsNumber compares after numeric conversion, so the text "1" and 1.0 match. Text that is
    // not a number never matches, and neither does an empty Variant.
    EXPECT_TRUE(Variant::Integer(1).EqualsNumber(1));
    EXPECT_TRUE(Variant::String("1").EqualsNumber(1));
    EXPECT_TRUE(Variant::Double(1.0).EqualsNumber(1));
    EXPECT_FALSE(Variant::Boolean(true).EqualsNumber(1));  // True is -1
    EXPECT_FALSE(Variant::String("one").EqualsNumber(1));
    EXPECT_FALSE(Variant().EqualsNumber(1));
}

// Where the standard library has no std::to_chars for floating point (the browser version's), the
// shortest text is found by printing and reading back; it must be the very text to_chars gives, or the
// settings file would differ between the two builds.
TEST(Variant, ShortestDecimalByPrintingIsToCharsText) {
    // These values sit around the switch between fixed and exponent notation (1e15 to 1e17, 1e20
    // to 1e22). There are also subnormal and extreme doubles, fractions with long expansions, a
    // value past 2^53, and both signed zeros.
    const double doubles[] = {0.1, 1e20, 1e21, 1e22, 123456789012345678.0, 1.5e-7, 0.001, 0.0001, 100, 1234.5,
                              -2.5, 5e-324, 1.7976931348623157e308, 2.2250738585072014e-308, 1.0 / 3, 2.0 / 3,
                              9007199254740993.0, 0.30000000000000004, -0.0, 0.0, 16.393442622950818, 1e-5,
                              123456.0, 1e15, 1e16, 1e17};
    for (const double d : doubles) EXPECT_EQ(ShortestDecimalByPrinting(d), ShortestDecimal(d)) << d;
    // The float cases cover the largest finite float, the smallest normal float, a subnormal, and
    // whole numbers near where exponent form may begin.
    const float floats[] = {0.1f, 1e20f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, -0.75f, 1.0f / 3, 61.0f, 16.39f,
                            1e7f, 1e8f, 12345678.0f, 0.0f};
    for (const float f : floats) EXPECT_EQ(ShortestDecimalByPrinting(f), ShortestDecimal(f)) << f;
    // A sweep of values of every size, from a fixed sequence.
    uint64_t bits = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 20000; ++i) {
        // An xorshift step with shifts 13, 7 and 17 gives the same sequence on every run, so a
        // failure repeats; the failing bits are printed.
        bits ^= bits << 13;
        bits ^= bits >> 7;
        bits ^= bits << 17;
        double d;
        // memcpy reinterprets the bits without undefined behaviour. Infinities and NaNs are
        // skipped, since they have no decimal text to compare.
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) {
            ASSERT_EQ(ShortestDecimalByPrinting(d), ShortestDecimal(d)) << bits;
        }
        // The low 32 bits give a second, unrelated pattern from the same draw.
        const auto low = static_cast<uint32_t>(bits);
        float f;
        std::memcpy(&f, &low, sizeof f);
        if (std::isfinite(f)) {
            ASSERT_EQ(ShortestDecimalByPrinting(f), ShortestDecimal(f)) << low;
        }
    }
}

TEST(CodePage, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // All 256 bytes go to UTF-8 and back unchanged, so every byte has a mapping both ways.
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
    // FoldCase lowercases ASCII letters and accented UTF-8 letters alike.
    EXPECT_EQ(FoldCase("LEVELNUMBER \xC3\x89t\xC3\xA9 \xC5\x92"), "levelnumber \xC3\xA9t\xC3\xA9 \xC5\x93");
    EXPECT_EQ(Utf8ToWindows1252("\xFF\xC3"), "??");  // broken UTF-8
}

}  // namespace
}  // namespace quelbrin
