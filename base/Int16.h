// Checked 16- and 32-bit integers: arithmetic that leaves the range is failure 6 "Overflow"
// (docs/architecture.md lists the failure codes).
#pragma once

#include "base/Failure.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace plimbo {

// Truth values as the game stores them.
inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

[[noreturn]] void ThrowOverflow();

// A signed integer of the width of T whose + - * and conversions from wider values are
// checked. Widening (Int16 to Int32) is implicit; narrowing goes through From().
template <typename T> class CheckedInt {
public:
    using Raw = T;
    static constexpr T kMin = std::numeric_limits<T>::min();
    static constexpr T kMax = std::numeric_limits<T>::max();

    constexpr CheckedInt() = default;

    // Any built-in integer converts implicitly, checked, so literals and loop counters mix in.
    template <std::integral I> constexpr CheckedInt(I v) : v_(Narrow(static_cast<long long>(v))) {}

    // A narrower checked integer widens without a check.
    template <typename U>
    requires(sizeof(U) < sizeof(T)) constexpr CheckedInt(CheckedInt<U> v) : v_(v.Value()) {}

    // Any checked or built-in value, narrowed with a check (Int32 to Int16).
    template <typename U> static constexpr CheckedInt From(CheckedInt<U> v) {
        return CheckedInt(static_cast<long long>(v.Value()));
    }

    // Nearest integer, ties to even (how the game rounds a division or a half pixel).
    static CheckedInt Round(double v) {
        if (!std::isfinite(v)) {
            ThrowOverflow();
        }
        return FromWide(std::nearbyint(v));
    }
    // Largest integer not above v.
    static CheckedInt Floor(double v) {
        if (!std::isfinite(v)) {
            ThrowOverflow();
        }
        return FromWide(std::floor(v));
    }

    constexpr T Value() const { return v_; }
    constexpr bool IsTrue() const { return v_ != 0; }

    friend constexpr CheckedInt operator+(CheckedInt a, CheckedInt b) {
        return CheckedInt(static_cast<long long>(a.v_) + b.v_);
    }
    friend constexpr CheckedInt operator-(CheckedInt a, CheckedInt b) {
        return CheckedInt(static_cast<long long>(a.v_) - b.v_);
    }
    friend constexpr CheckedInt operator*(CheckedInt a, CheckedInt b) {
        return CheckedInt(static_cast<long long>(a.v_) * b.v_);
    }
    constexpr CheckedInt operator-() const { return CheckedInt(-static_cast<long long>(v_)); }
    constexpr CheckedInt& operator+=(CheckedInt b) { return *this = *this + b; }
    constexpr CheckedInt& operator-=(CheckedInt b) { return *this = *this - b; }
    constexpr CheckedInt& operator*=(CheckedInt b) { return *this = *this * b; }

    friend constexpr bool operator==(CheckedInt a, CheckedInt b) { return a.v_ == b.v_; }
    friend constexpr auto operator<=>(CheckedInt a, CheckedInt b) { return a.v_ <=> b.v_; }

private:
    static CheckedInt FromWide(double v) {
        if (v < static_cast<double>(kMin) || v > static_cast<double>(kMax)) {
            ThrowOverflow();
        }
        return CheckedInt(static_cast<long long>(v));
    }
    static constexpr T Narrow(long long v) {
        if (v < kMin || v > kMax) {
            ThrowOverflow();
        }
        return static_cast<T>(v);
    }

    T v_ = 0;
};

using Int16 = CheckedInt<std::int16_t>;
using Int32 = CheckedInt<std::int32_t>;

// The truth value of a condition, -1 or 0.
constexpr Int16 Truth(bool b) {
    return b ? Int16(kTrue) : Int16(kFalse);
}

// floor(a / b) for the exact quotient (-8 / 32 gives -1); b must not be 0.
template <typename T> constexpr CheckedInt<T> FloorDiv(CheckedInt<T> a, CheckedInt<T> b) {
    long long q = a.Value() / b.Value();
    if ((a.Value() % b.Value() != 0) && ((a.Value() < 0) != (b.Value() < 0))) {
        --q;
    }
    return CheckedInt<T>(q);
}

// a / b rounded to the nearest integer, ties to even; b must not be 0.
template <typename T> CheckedInt<T> RoundDiv(CheckedInt<T> a, CheckedInt<T> b) {
    return CheckedInt<T>::Round(static_cast<double>(a.Value()) / static_cast<double>(b.Value()));
}

} // namespace plimbo
