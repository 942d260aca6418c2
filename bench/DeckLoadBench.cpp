// What a card deck costs to load: the index of every deck's pictures that CardViewCtrl builds
// at start-up (file headers only), and the decoding of one deck's 40 faces and back, which
// happens when that deck is first drawn (the loading screen warms the chosen one).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/sdl/PictureDecoder.h"
#include "presentation/CardViewCtrl.h"

namespace scopa {
namespace {

void BM_DeckIndex(benchmark::State& state) {
    engine::Resources::SetRoot(engine::Resources::DefaultRoot());
    for (auto _ : state) {
        engine::Resources::ClearCache();
        CardViewCtrl::LoadSprite();
    }
    CardViewCtrl::ResetStatics();
}
BENCHMARK(BM_DeckIndex)->Unit(benchmark::kMillisecond);

// Arg 0: the deck; arg 1: 1 for the software renderer's pictures, 0 for textures.
void BM_DeckDecode(benchmark::State& state) {
    const int deck = static_cast<int>(state.range(0));
    const bool soft = state.range(1) != 0;
    const std::string folder = engine::Resources::DefaultRoot() + "/CardTexture/" +
                               CardViewCtrl::cardview[static_cast<size_t>(deck)] + "/";
    std::vector<std::string> files = {folder + CardViewCtrl::backview[static_cast<size_t>(deck)] + ".png"};
    for (const char* suit : {"c", "d", "h", "s"})
        for (int v = 1; v <= 10; ++v) files.push_back(folder + suit + std::to_string(v) + ".png");
    for (auto _ : state)
        for (const std::string& f : files) {
            engine::PictureDecoder::Decoded d = engine::PictureDecoder::Decode(f, soft);
            if (d.width == 0) {
                state.SkipWithError(("cannot decode " + f).c_str());
                return;
            }
            benchmark::DoNotOptimize(d.width);
        }
}
BENCHMARK(BM_DeckDecode)
    ->ArgNames({"deck", "soft"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1}})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace scopa
