// Arithmetic on the numbers that scripts and files hand in, which may lie anywhere in their type's range.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// The value, held to what the narrower type can hold.
template <class Narrow = int32_t>
constexpr Narrow Saturated(int64_t value) {
    return Narrow(std::clamp<int64_t>(value, std::numeric_limits<Narrow>::min(), std::numeric_limits<Narrow>::max()));
}

constexpr int32_t SaturatedProduct(int32_t a, int32_t b) { return Saturated<int32_t>(int64_t(a) * b); }
constexpr int32_t SaturatedSum(int32_t a, int32_t b) { return Saturated<int32_t>(int64_t(a) + b); }
