// The position of `scopa --decide` as outside input: any text is read without a crash; a
// position that is accepted holds the whole deck, is written and read again as the same
// match, and gets a play from the seat's own hand from the rules and from a short search.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/DecidePosition.h"
#include "rules/ExpertPlayer.h"
#include "rules/LevelPlayer.h"

namespace {
[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s:\n%s\n", what, text.c_str());
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace scopa;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto position = DecidePosition::Read(text, error);
    if (!position) {
        if (error.empty() || error.find('\n') != std::string::npos) Fail("a refusal without its one line", text);
        return 0;
    }
    std::string problem;
    if (!MatchRules::CardsAccountedFor(position->match, problem)) Fail(problem.c_str(), text);
    const std::string written = DecidePosition::Write(position->match, position->seat);
    auto back = DecidePosition::Read(written, error);
    if (!back || !(back->match == position->match) || back->seat != position->seat)
        Fail(("the position does not read back as written: " + error).c_str(), written);

    const PublicView view = PublicView::Of(position->match, position->seat);
    const auto& hand = view.hand();
    auto check = [&](const ExpertChoice& play) {
        if (std::find(hand.begin(), hand.end(), play.id) == hand.end()) Fail("a play of a card not in the hand", written);
        for (int slot : play.taken)
            if (slot < 0 || slot >= static_cast<int>(view.table().size())) Fail("a play that takes no table card", written);
    };
    check(LevelPlayer::Choose(OpponentLevel::Beginner, view, ExpertPlayer::SourceFor(view)));
    check(LevelPlayer::Choose(OpponentLevel::Classic, view, ExpertPlayer::SourceFor(view)));
    // A few playouts only: the search's paths, not its strength.
    check(ExpertPlayer::Choose(view, ExpertPlayer::SourceFor(view), SearchSettings{.playouts = 6}));
    return 0;
}
