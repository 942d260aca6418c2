/*
 * Writes a mono clip as a 16-bit PCM WAV file, a 44-byte header followed by the samples. The sizes
 * come from the sample count up front, so the file is written in one forward pass. Put16 and Put32
 * send the low byte first, as RIFF needs, whatever the machine's own byte order.
 */
#include "Wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace soundgen {
namespace {

void Put32(std::ofstream& o, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    o.write(b, 4);
}

void Put16(std::ofstream& o, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    o.write(b, 2);
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream o(file, std::ios::binary);
    if (!o) return false;
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    o.write("RIFF", 4);
    // This size leaves out the first 8 bytes of the file, so 44 header bytes count as 36.
    Put32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    Put32(o, 16);
    Put16(o, 1);  // PCM
    Put16(o, 1);  // mono
    Put32(o, static_cast<std::uint32_t>(rate));
    Put32(o, static_cast<std::uint32_t>(rate * 2));
    Put16(o, 2);
    Put16(o, 16);
    o.write("data", 4);
    Put32(o, bytes);
    for (float s : samples) {
        // Clamping comes before the cast: 1.5 becomes 32767, where 49151 would wrap to a negative
        // sample.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(o, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return static_cast<bool>(o);
}

}  // namespace soundgen
