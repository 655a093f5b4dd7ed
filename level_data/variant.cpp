/*
 * Implements Variant, the tagged value of the data files. Each factory sets the type code and one
 * payload field, and every conversion switches on that code. Conversions from text go through
 * TextIsNumeric or Val, and both share the ReadRadix and DecimalPrefix scanners. Every failure is
 * thrown as a GameError by one of four small helpers. ShortestDecimal formats reals with
 * std::to_chars where the library has it, and otherwise by printing at more and more digits until
 * the text reads back as the same value.
 */
#include "level_data/variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/conventions.h"

namespace quelbrin {
namespace {

// Each helper throws and never returns, so a switch case that calls one needs no return or break
// after it.
[[noreturn]] void TypeMismatch() { throw GameError(kErrTypeMismatch, "Variant", "Type mismatch"); }
[[noreturn]] void Overflow() { throw GameError(kErrOverflow, "Variant", "Overflow"); }
[[noreturn]] void NullUse() { throw GameError(kErrInvalidUseOfNull, "Variant", "Invalid use of Null"); }
[[noreturn]] void Subscript() { throw GameError(kErrSubscript, "Variant", "Subscript out of range"); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads "&H..." or "&O..." at the start of s (blanks already removed); false when there is no prefix.
bool ReadRadix(std::string_view s, size_t& used, double& value) {
    // Both the '&' and the radix letter must be present; "&" alone, or "&X1", is not a radix
    // number and the caller goes on to decimal parsing.
    if (s.size() < 2 || s[0] != '&') return false;
    int radix;
    if (s[1] == 'H' || s[1] == 'h')
        radix = 16;
    else if (s[1] == 'O' || s[1] == 'o')
        radix = 8;
    else
        return false;
    // The value is built up as a double, so a long hex string grows without wrapping. Reading
    // stops at the first character that is not a digit of the radix: "&H1FZ" gives 31 with used 4.
    value = 0;
    size_t i = 2;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        // In octal the digits 8 and 9 are rejected here, so "&O78" stops after the 7.
        if (d >= radix) break;
        value = value * radix + d;
    }
    // used counts the two prefix characters, so "&H" with no digits gives used 2 and value 0;
    // TextIsNumeric relies on this to reject it.
    used = i;
    return true;
}

// Length of the decimal number at the start of s (sign, digits, point, exponent); 0 when none.
size_t DecimalPrefix(std::string_view s, std::string& normalized) {
    size_t i = 0;
    normalized.clear();
    // normalized collects only the characters strtod can read, so the exponent letter can be
    // rewritten below without touching the input.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) normalized += s[i++];
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') normalized += s[i++], ++digits;
    if (i < s.size() && s[i] == '.') {
        normalized += s[i++];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') normalized += s[i++], ++digits;
    }
    // A sign or point without any digit is no number: "+." and "." give 0.
    if (digits == 0) return 0;
    // A 'D' exponent is accepted and rewritten as 'e' for strtod: "1.5D3" becomes "1.5e3", which
    // is 1500. An exponent letter with no digits after it is left unread, so "2E" gives length 1
    // and the text "2".
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
        size_t expDigits = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') exp += s[j++], ++expDigits;
        if (expDigits > 0) {
            normalized += exp;
            i = j;
        }
    }
    return i;
}

double ParseNormalized(const std::string& normalized) { return std::strtod(normalized.c_str(), nullptr); }

}  // namespace

// Each factory fills only its own payload field and leaves the others at zero or empty, which lets
// operator== compare i_ for every integer-like type.
Variant Variant::Null() {
    Variant v;
    v.type_ = VarType::Null;
    return v;
}
Variant Variant::Integer(int16_t x) {
    Variant v;
    v.type_ = VarType::Integer;
    v.i_ = x;
    return v;
}
Variant Variant::Long(int32_t x) {
    Variant v;
    v.type_ = VarType::Long;
    v.i_ = x;
    return v;
}
Variant Variant::Single(float x) {
    Variant v;
    v.type_ = VarType::Single;
    v.f_ = x;
    return v;
}
Variant Variant::Double(double x) {
    Variant v;
    v.type_ = VarType::Double;
    v.d_ = x;
    return v;
}
Variant Variant::Currency(int64_t x) {
    Variant v;
    v.type_ = VarType::Currency;
    v.i_ = x;
    return v;
}
Variant Variant::Date(double serial) {
    Variant v;
    v.type_ = VarType::Date;
    v.d_ = serial;
    return v;
}
Variant Variant::String(std::string utf8) {
    Variant v;
    v.type_ = VarType::String;
    v.s_ = std::move(utf8);
    return v;
}
Variant Variant::Boolean(bool x) {
    Variant v;
    v.type_ = VarType::Boolean;
    v.i_ = x ? kTrue : kFalse;
    return v;
}
Variant Variant::Byte(uint8_t x) {
    Variant v;
    v.type_ = VarType::Byte;
    v.i_ = x;
    return v;
}
Variant Variant::Object() {
    Variant v;
    v.type_ = VarType::Object;
    return v;
}
// A negative highest index still gives one element: List(-5) has size 1 and UBound 0.
Variant Variant::List(int32_t highestIndex) {
    Variant v;
    v.type_ = VarType::List;
    v.list_.resize(static_cast<size_t>(highestIndex < 0 ? 0 : highestIndex) + 1);
    return v;
}

// Boolean and Date count as numbers; a String never does, even when its text is numeric.
bool Variant::IsNumber() const {
    switch (type_) {
        case VarType::Integer: case VarType::Long: case VarType::Single: case VarType::Double:
        case VarType::Currency: case VarType::Date: case VarType::Byte: case VarType::Boolean:
            return true;
        default:
            return false;
    }
}

int32_t Variant::UBound() const {
    if (type_ != VarType::List) return -1;
    return static_cast<int32_t>(list_.size()) - 1;
}

const Variant& Variant::At(int32_t index) const {
    if (type_ != VarType::List || index < 0 || index > UBound()) Subscript();
    return list_[static_cast<size_t>(index)];
}

Variant& Variant::At(int32_t index) {
    if (type_ != VarType::List || index < 0 || index > UBound()) Subscript();
    return list_[static_cast<size_t>(index)];
}

std::string Variant::ToText() const {
    switch (type_) {
        case VarType::Empty:
        case VarType::Null:
            return {};
        case VarType::Integer: case VarType::Long: case VarType::Byte:
            return std::to_string(i_);
        case VarType::Boolean:
            return i_ != 0 ? "True" : "False";
        case VarType::Single:
            return ShortestDecimal(f_);
        case VarType::Double:
        case VarType::Date:
            return ShortestDecimal(d_);
        // For -12345, the magnitude is 12345, the whole part gives "-1" and the fraction 2345
        // gives "-1.2345"; for 15000 the result is "1.5". The magnitude is taken in unsigned
        // arithmetic so that the most negative amount can be negated too.
        case VarType::Currency: {
            // Exact: the whole part, then the fraction without trailing zeros.
            const bool negative = i_ < 0;
            const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(i_) : static_cast<uint64_t>(i_);
            std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10000);
            uint64_t frac = magnitude % 10000;
            if (frac != 0) {
                std::string digits = std::to_string(frac);
                // The fraction is padded back to four places before trailing zeros are cut: an
                // amount of 5 gives "0005", then "0.0005".
                digits.insert(0, 4 - digits.size(), '0');
                while (digits.back() == '0') digits.pop_back();
                text += "." + digits;
            }
            return text;
        }
        case VarType::String:
            return s_;
        default:
            TypeMismatch();
    }
}

// Empty reads as 0 and Null raises. A String must be numeric as a whole, blanks around it aside,
// or this raises a type mismatch. Currency is scaled down by 10,000.
double Variant::ToDouble() const {
    switch (type_) {
        case VarType::Empty:
            return 0;
        case VarType::Null:
            NullUse();
        case VarType::Integer: case VarType::Long: case VarType::Byte: case VarType::Boolean:
            return static_cast<double>(i_);
        case VarType::Single:
            return f_;
        case VarType::Double:
        case VarType::Date:
            return d_;
        case VarType::Currency:
            return static_cast<double>(i_) / 10000.0;
        case VarType::String: {
            double v;
            if (TextIsNumeric(s_, &v)) return v;
            TypeMismatch();
        }
        default:
            TypeMismatch();
    }
}

// Infinities and NaN pass through unchanged; only a finite value beyond the float range, such as
// 3.5e38, raises Overflow.
float Variant::ToSingle() const {
    if (type_ == VarType::Single) return f_;
    const double v = ToDouble();
    if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) Overflow();
    return static_cast<float>(v);
}

int16_t Variant::ToInteger() const {
    if (type_ == VarType::Integer || type_ == VarType::Byte || type_ == VarType::Boolean ||
        type_ == VarType::Long) {
        // Integer-like payloads are range-checked directly; a Long of 40000 raises Overflow.
        if (i_ < INT16_MIN || i_ > INT16_MAX) Overflow();
        return static_cast<int16_t>(i_);
    }
    // Other types are rounded to the nearest whole number, halves going to even. The negated range
    // test also sends NaN to Overflow.
    const double v = NearestEven(ToDouble());
    if (!(v >= INT16_MIN && v <= INT16_MAX)) Overflow();
    return static_cast<int16_t>(v);
}

int32_t Variant::ToLong() const {
    // A Long payload already fits in 32 bits, so integer-like types need no range check here.
    if (type_ == VarType::Integer || type_ == VarType::Byte || type_ == VarType::Boolean ||
        type_ == VarType::Long)
        return static_cast<int32_t>(i_);
    const double v = NearestEven(ToDouble());
    if (!(v >= INT32_MIN && v <= INT32_MAX)) Overflow();
    return static_cast<int32_t>(v);
}

bool Variant::ToBoolean() const {
    if (type_ == VarType::String) {
        const std::string folded = [&] {
            std::string t;
            for (char c : s_)
                if (!IsBlank(c)) t += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            return t;
        }();
        if (folded == "true") return true;
        if (folded == "false") return false;
    }
    return ToDouble() != 0;
}

// ToText raises for a list or an object, so those never reach Val.
double Variant::NumericValueOfText() const { return Val(ToText()); }

// This never raises. Empty equals 0. Null, lists, objects and non-numeric texts all compare
// unequal.
bool Variant::EqualsNumber(double n) const {
    if (IsEmpty()) return n == 0;
    if (IsNumber()) return ToDouble() == n;
    if (type_ == VarType::String) {
        double v;
        return TextIsNumeric(s_, &v) && v == n;
    }
    return false;
}

// Reals are compared bit for bit, so a NaN equals an identical NaN while 0.0 and -0.0 differ. The
// default branch covers Empty, Null, Object and the integer-like types through i_.
bool Variant::operator==(const Variant& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case VarType::Single:
            return std::memcmp(&f_, &other.f_, sizeof f_) == 0;
        case VarType::Double:
        case VarType::Date:
            return std::memcmp(&d_, &other.d_, sizeof d_) == 0;
        case VarType::String:
            return s_ == other.s_;
        case VarType::List:
            return list_ == other.list_;
        default:
            return i_ == other.i_;
    }
}

double Val(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    // Blanks are removed everywhere in the text, not only in front: "1 2 3" reads as 123.
    for (char c : text)
        if (!IsBlank(c)) compact += c;
    double value;
    size_t used;
    // A radix prefix takes precedence. "&HFF" gives 255 and "&H" gives 0.
    if (ReadRadix(compact, used, value)) return value;
    std::string normalized;
    // "12abc" reads 12; "abc" gives 0.
    if (DecimalPrefix(compact, normalized) == 0) return 0;
    return ParseNormalized(normalized);
}

bool TextIsNumeric(std::string_view text, double* out) {
    // Unlike Val, only the blanks around the text are trimmed, so "1 2" is not numeric.
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    const std::string_view core = text.substr(b, e - b);
    if (core.empty()) return false;
    double value;
    size_t used;
    if (ReadRadix(core, used, value)) {
        // The radix digits must cover the whole text, and at least one must follow the prefix:
        // "&HFF" passes, while "&H" and "&HFG" fail.
        if (used != core.size() || used == 2) return false;
    } else {
        std::string normalized;
        // The decimal prefix must span the whole text: "1e" stops at length 1 of 2 and fails.
        if (DecimalPrefix(core, normalized) != core.size()) return false;
        value = ParseNormalized(normalized);
    }
    if (out) *out = value;
    return true;
}

namespace {

std::string WithCapitalE(std::string text) {
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

// What std::to_chars(first, last, v) writes: the fewest significant digits that read back as v (the
// nearest of them to v), in fixed or scientific notation, whichever is shorter (fixed on a tie).
template <class T>
std::string ShortestByPrinting(T v) {
    // Non-finite values and zero are named directly; the digit search below needs a finite,
    // non-zero value.
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    char buf[64];
    // The loop tries 1, 2, 3 and more significant digits. max_digits10 always reads back exactly,
    // so buf ends with the shortest exact form: for the double 0.1, "1e-01" already reads back and
    // the loop stops at one digit.
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(v));
        const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(buf, nullptr))
                                                  : static_cast<T>(std::strtod(buf, nullptr));
        if (back == v) break;
    }
    // buf is [-]d[.ddd]e(+|-)xx: its digits and the power of ten of the first.
    const std::string printed = buf;
    const bool negative = printed[0] == '-';
    const size_t e = printed.find('e');
    std::string mantissa;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (printed[i] != '.') mantissa += printed[i];
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    // For "1.25e+03", the mantissa is "125" and the exponent 3.
    const int exponent = std::atoi(printed.c_str() + e + 1);
    const std::string sign = negative ? "-" : "";

    std::string scientific = sign + mantissa.substr(0, 1);
    if (mantissa.size() > 1) scientific += "." + mantissa.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    scientific += power;

    std::string fixed = sign;
    const int count = static_cast<int>(mantissa.size());
    // A negative exponent puts zeros after the point: the mantissa "1" with exponent -3 gives
    // "0.001".
    if (exponent < 0) {
        fixed += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
    } else if (exponent + 1 >= count) {
        // A whole number is written with all its digits, as exact as the value is (1056890432, not
        // 1056890430), in as many characters as the shortest digits padded with zeros.
        char whole[400];
        // %.0f prints every digit of the whole value, so the fixed text may be longer than the
        // shortest digits, though never a different length.
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(v)));
        fixed += whole;
    } else {
        // A point inside the digits: the mantissa "125" with exponent 1 gives "12.5".
        fixed += mantissa.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                 mantissa.substr(static_cast<size_t>(exponent + 1));
    }
    // For 1e20, the fixed text has 21 characters and the scientific text "1e+20" has 5, so the
    // scientific form wins and later becomes "1E+20".
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

template <class T>
std::string Shortest(T v) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes a lower-case 'e', so it is raised here to match the fallback's output.
    return WithCapitalE(std::string(buf, res.ptr));
#else
    return WithCapitalE(ShortestByPrinting(v));
#endif
}

}  // namespace

std::string ShortestDecimal(double v) { return Shortest(v); }
std::string ShortestDecimal(float v) { return Shortest(v); }
// The printing path is also reachable where to_chars exists, so the two paths can be compared on
// the same values.
std::string ShortestDecimalByPrinting(double v) { return WithCapitalE(ShortestByPrinting(v)); }
std::string ShortestDecimalByPrinting(float v) { return WithCapitalE(ShortestByPrinting(v)); }

}  // namespace quelbrin
