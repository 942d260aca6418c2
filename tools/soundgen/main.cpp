// soundgen: synthesises every sound of the game.
//   soundgen --out DIR   writes DIR/Sound/<name>.wav
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "Clips.hpp"
#include "Wav.hpp"

int main(int argc, char** argv) {
    std::filesystem::path out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) out = argv[++i];
        else {
            std::fprintf(stderr, "usage: soundgen --out DIR\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: soundgen --out DIR\n");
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
        if (!soundgen::WriteWav(out / "Sound" / (c.name + ".wav"), c.samples, c.rate)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", c.name.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
