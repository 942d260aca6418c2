#pragma once
// Ogg Vorbis output (libvorbis), mono: the music and the longer jingles take a tenth of their
// size as PCM.
#include <filesystem>
#include <vector>

namespace soundgen {

bool WriteOgg(const std::filesystem::path& file, const std::vector<float>& samples, int rate);

}  // namespace soundgen
