// soundgen: synthesises every sound of the game.
//   soundgen --out DIR [--masters DIR2]
// writes DIR/Sound/<name>.wav for the short effects and DIR/Sound/<name>.ogg (Ogg Vorbis) for
// the music and the jingles; DIR2/Sound/<name>.wav keeps those uncompressed, for their tests.
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "Clips.hpp"
#include "Ogg.hpp"
#include "Wav.hpp"

namespace {
// Longer than this, a clip is worth compressing; the effects stay PCM, ready at once.
constexpr double kCompressAfterSeconds = 0.5;
}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out, masters;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--masters" && i + 1 < argc) masters = argv[++i];
        else {
            std::fprintf(stderr, "usage: soundgen --out DIR [--masters DIR]\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: soundgen --out DIR [--masters DIR]\n");
        return 2;
    }
    // The music takes longest; render it alongside the effects.
    soundgen::Clip music;
    std::thread t([&] { music = soundgen::Music(); });
    auto clips = soundgen::Effects();
    t.join();
    clips.push_back(std::move(music));
    bool ok = true;
    for (const auto& c : clips) {
        bool compress = static_cast<double>(c.samples.size()) > kCompressAfterSeconds * c.rate;
        bool written = compress ? soundgen::WriteOgg(out / "Sound" / (c.name + ".ogg"), c.samples, c.rate)
                                : soundgen::WriteWav(out / "Sound" / (c.name + ".wav"), c.samples, c.rate);
        // A build folder made before a clip changed format must not keep the old file.
        std::error_code ec;
        std::filesystem::remove(out / "Sound" / (c.name + (compress ? ".wav" : ".ogg")), ec);
        if (compress && !masters.empty())
            written = written && soundgen::WriteWav(masters / "Sound" / (c.name + ".wav"), c.samples, c.rate);
        if (!written) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", c.name.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
