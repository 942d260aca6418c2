#pragma once
// Helpers for the counts the profile keeps in the preference store. The store is outside
// input (a hand-edited file can hold anything), so a count read back is checked, and every
// increment saturates instead of overflowing.
#include <climits>
#include <string>

namespace scopa::stored {

// a + b, held at the int range instead of wrapping.
constexpr int SaturatingAdd(int a, int b) {
    long long s = static_cast<long long>(a) + b;
    if (s > INT_MAX) return INT_MAX;
    if (s < INT_MIN) return INT_MIN;
    return static_cast<int>(s);
}

// A count that can never be negative: a negative stored value reads as 0 with a warning.
int NonNegative(int value, const std::string& key);

}  // namespace scopa::stored
