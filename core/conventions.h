#pragma once
// Conventions shared by every part of the game: rounding, flags and run-time errors.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace quelbrin {

// Flags are stored as True = -1 and False = 0 and are tested for equality with True.
inline constexpr int16_t kTrue = -1;
inline constexpr int16_t kFalse = 0;

// The nearest integer, halves going to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Every conversion of a real number to an integer in the game goes through here.
inline double NearestEven(double x) { return std::nearbyint(x); }  // default rounding mode is to-nearest-even
inline int64_t Nearest(double x) { return static_cast<int64_t>(std::nearbyint(x)); }
inline int32_t NearestInt(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

// The game's own errors use the object-error base plus a small number.
inline constexpr int32_t kObjectErrorBase = static_cast<int32_t>(0x80040000u);

// A run-time error: a number, a source and a description.
class GameError : public std::runtime_error {
public:
    GameError(int32_t number, std::string source, std::string description)
        : std::runtime_error(description), number_(number), source_(std::move(source)),
          description_(std::move(description)) {}
    int32_t Number() const { return number_; }
    const std::string& Source() const { return source_; }
    const std::string& Description() const { return description_; }

private:
    int32_t number_;
    std::string source_;
    std::string description_;
};

// Common error numbers raised by the run time itself.
inline constexpr int32_t kErrDivisionByZero = 11;
inline constexpr int32_t kErrOverflow = 6;
inline constexpr int32_t kErrSubscript = 9;
inline constexpr int32_t kErrObjectMissing = 91;
inline constexpr int32_t kErrFileNotFound = 53;

}  // namespace quelbrin
