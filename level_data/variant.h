#pragma once
// Variant: the dynamically typed value held by the data files, the field bags and the settings.
// A value carries a type code and its payload; a list holds Variants at indexes 0 to n, with index 0
// left empty by every writer of the game.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelbrin {

// The type codes as the data files store them.
enum class VarType : uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,   // 16-bit
    Long = 3,      // 32-bit
    Single = 4,
    Double = 5,
    Currency = 6,  // 64-bit amount times 10,000
    Date = 7,      // days since 30 December 1899, the fraction being the time of day
    String = 8,
    Object = 9,    // cannot be stored
    Boolean = 11,
    Byte = 17,
    List = 8204,   // list of Variants
};

// Run-time error numbers raised by the conversions.
inline constexpr int32_t kErrTypeMismatch = 13;
inline constexpr int32_t kErrInvalidUseOfNull = 94;

class Variant {
public:
    Variant() = default;  // empty

    static Variant Null();
    static Variant Integer(int16_t v);
    static Variant Long(int32_t v);
    static Variant Single(float v);
    static Variant Double(double v);
    static Variant Currency(int64_t amountTimes10000);
    static Variant Date(double serial);
    static Variant String(std::string utf8);
    static Variant Boolean(bool v);
    static Variant Byte(uint8_t v);
    static Variant Object();  // stands for an object reference; fields and files refuse it
    // A list with indexes 0 to highestIndex, every element empty.
    static Variant List(int32_t highestIndex);

    VarType Type() const { return type_; }
    bool IsEmpty() const { return type_ == VarType::Empty; }
    bool IsNull() const { return type_ == VarType::Null; }
    bool IsList() const { return type_ == VarType::List; }
    bool IsObject() const { return type_ == VarType::Object; }
    bool IsNumber() const;  // Integer, Long, Single, Double, Currency, Date, Byte or Boolean

    // Raw payloads (meaningful for the matching type only).
    int64_t RawInteger() const { return i_; }  // Integer, Long, Byte, Currency (scaled), Boolean (-1/0)
    float RawSingle() const { return f_; }
    double RawDouble() const { return d_; }  // Double, Date
    const std::string& RawString() const { return s_; }
    bool RawBoolean() const { return i_ != 0; }

    // Lists: the highest index (-1 for anything that is not a list), and the elements.
    int32_t UBound() const;
    std::vector<Variant>& Items() { return list_; }
    const std::vector<Variant>& Items() const { return list_; }
    // Element at an index; raises "Subscript out of range" (9) when the value is not a list or the
    // index lies outside it.
    const Variant& At(int32_t index) const;
    Variant& At(int32_t index);

    // Conversions the readers use. They raise GameError: 13 type mismatch (a text that is not a number,
    // a list, an object), 6 overflow (out of range), 94 for a null value.
    std::string ToText() const;  // texts as they are, whole numbers in decimal, True/False, shortest reals
    double ToDouble() const;
    float ToSingle() const;
    int16_t ToInteger() const;   // nearest, halves to even
    int32_t ToLong() const;      // nearest, halves to even
    bool ToBoolean() const;
    // The numeric value of the value's text: the number at the start of the text, 0 when there is none.
    double NumericValueOfText() const;
    // True when the value is numerically equal to n; a value that is not a number is not equal.
    bool EqualsNumber(double n) const;

    // Same type code and same payload (lists element by element).
    bool operator==(const Variant& other) const;

private:
    VarType type_ = VarType::Empty;
    int64_t i_ = 0;
    float f_ = 0;
    double d_ = 0;
    std::string s_;
    std::vector<Variant> list_;
};

// The number at the start of a text: blanks are skipped, then an optional sign, digits, a decimal
// point and an exponent are read until a character that does not fit; "&H" and "&O" prefixes read
// hexadecimal and octal. A text without a number gives 0.
double Val(std::string_view text);

// True when the whole text (blanks around it aside) reads as a number; the number is stored in *out.
bool TextIsNumeric(std::string_view text, double* out = nullptr);

// The shortest decimal text that reads back as exactly this value ("0.1", "1E+20").
std::string ShortestDecimal(double v);
std::string ShortestDecimal(float v);
// The same text found by printing and reading back, for standard libraries without std::to_chars for
// floating point (the browser version's): the one ShortestDecimal uses there.
std::string ShortestDecimalByPrinting(double v);
std::string ShortestDecimalByPrinting(float v);

}  // namespace quelbrin
