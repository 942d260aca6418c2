#pragma once
// 16-bit PCM mono WAV output.
#include <filesystem>
#include <vector>

namespace soundgen {

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate);

}  // namespace soundgen
