#include "match/ExpertTurn.h"

#include <algorithm>
#include <chrono>

#include "match/ChoseBanner.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"

namespace scopa {

namespace {
constexpr int kStep = 8;  // playouts between two looks at the clock

// The seats that may play next: the one whose turn it is; between two turns the next in
// order; while a round is dealt every seat, for the first to play is drawn at the end.
// Asked every frame: no allocation.
struct Seats {
    int seat[4] = {};
    int count = 0;
};
Seats SeatsAhead(const Dealer& d) {
    int n = std::min(static_cast<int>(d.players.size()), 4);
    Seats s;
    if (d.sendingcard) {
        for (int i = 0; i < n; ++i) s.seat[s.count++] = i;
        return s;
    }
    for (int i = 0; i < n; ++i)
        if (d.players[static_cast<size_t>(i)] && d.players[static_cast<size_t>(i)]->myTurn) {
            s.seat[s.count++] = i;
            return s;
        }
    if (n > 0) s.seat[s.count++] = (d.match().turn + 1) % n;
    return s;
}
}  // namespace

void ExpertTurn::Awake() { single = this; }

void ExpertTurn::OnDestroy() {
    if (single == this) single = nullptr;
}

bool ExpertTurn::Wanted(int seat) const {
    Dealer* d = dealer.get();
    if (!d || seat < 0 || seat >= static_cast<int>(d->players.size())) return false;
    PlayerInfo* p = d->players[static_cast<size_t>(seat)].get();
    if (!p || p->state().cardlist.empty()) return false;
    return p->isAi ? OpponentLevels::Searches(p->level) : seat == advised_;
}

SearchSettings ExpertTurn::SettingsFor(int seat) const {
    Dealer* d = dealer.get();
    bool seated = d && seat >= 0 && seat < static_cast<int>(d->players.size());
    PlayerInfo* p = seated ? d->players[static_cast<size_t>(seat)].get() : nullptr;
    return OpponentLevels::Search(p && p->isAi ? p->level : OpponentLevel::Expert);
}

ExpertSearch& ExpertTurn::SearchFor(int seat) {
    PublicView view = PublicView::Of(dealer->match(), seat);
    SearchSettings settings = SettingsFor(seat);
    auto& slot = searches_[static_cast<size_t>(seat)];
    // The search draws from a source of its own: the game's draws stay as they are.
    if (!slot || !(slot->view() == view) || !(slot->settings() == settings))
        slot.emplace(view, ExpertPlayer::SourceFor(view), settings);
    return *slot;
}

void ExpertTurn::Update() {
    Dealer* d = dealer.get();
    if (!d || Dealer::state_guide || !Dealer::state_gaming || d->players.empty()) return;
    // While the human chooses a capture the position is not yet known.
    if (d->choseBanner && d->choseBanner->isOpen()) return;
    // No searching seat and no hint asked for: nothing to think about (asked every frame).
    bool anySearch = advised_ >= 0;
    for (auto& p : d->players) anySearch = anySearch || (p && p->isAi && OpponentLevels::Searches(p->level));
    if (!anySearch) return;
    Seats ahead = SeatsAhead(*d);
    Seats wanted;
    for (int i = 0; i < ahead.count; ++i)
        if (Wanted(ahead.seat[i])) wanted.seat[wanted.count++] = ahead.seat[i];
    if (wanted.count == 0) return;  // no search at the table: not even a look at the clock
    // A budget of the machine's time, not of game time: the decision does not depend on it.
    auto start = std::chrono::steady_clock::now();
    auto spent = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    for (int i = 0; i < wanted.count; ++i) {
        ExpertSearch& search = SearchFor(wanted.seat[i]);
        while (!search.Done() && spent() < kSliceSeconds) search.Run(kStep);
    }
}

ExpertChoice ExpertTurn::Decide(int seat) {
    if (!dealer || seat < 0 || seat >= static_cast<int>(searches_.size())) return {};
    ExpertSearch& search = SearchFor(seat);
    int budget = std::max(1, search.settings().playouts);
    while (!search.Run(budget)) {
    }
    ExpertChoice choice = search.Result();
    searches_[static_cast<size_t>(seat)].reset();
    return choice;
}

std::optional<ExpertChoice> ExpertTurn::Ready(int seat) const {
    if (!dealer || seat < 0 || seat >= static_cast<int>(searches_.size())) return std::nullopt;
    const auto& slot = searches_[static_cast<size_t>(seat)];
    if (!slot || !slot->Done() || !(slot->view() == PublicView::Of(dealer->match(), seat)) ||
        !(slot->settings() == SettingsFor(seat)))
        return std::nullopt;
    return slot->Result();
}

}  // namespace scopa
