#pragma once
// BitCast: std::bit_cast, which not every standard library has (libc++ 13 lacks it); both
// compilers have the builtin behind it.
#include <type_traits>

namespace engine {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "a bit cast keeps the size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}

}  // namespace engine
