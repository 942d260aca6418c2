/*
 * Hashes a byte string in one pass through nettle and can spell the result as text, keeping no
 * state between calls.
 */
#include "platform/Sha256.h"

#include <nettle/sha2.h>

namespace scopa {

std::array<uint8_t, Sha256::kDigestBytes> Sha256::Digest(std::string_view bytes) {
    static_assert(kDigestBytes == SHA256_DIGEST_SIZE);
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    std::array<uint8_t, kDigestBytes> out{};
    sha256_digest(&ctx, out.size(), out.data());
    return out;
}

std::string Sha256::Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : Digest(bytes)) {
        // The high four bits come first, so the byte 0xAF gives "a" and then "f".
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

}  // namespace scopa
