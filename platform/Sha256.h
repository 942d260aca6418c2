#pragma once
// Sha256: the SHA-256 digest of some bytes, from the system's nettle library.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace scopa {

class Sha256 {
public:
    static constexpr int kDigestBytes = 32;
    static std::array<uint8_t, kDigestBytes> Digest(std::string_view bytes);
    // The digest as 64 lower-case hexadecimal digits.
    static std::string Hex(std::string_view bytes);
};

}  // namespace scopa
