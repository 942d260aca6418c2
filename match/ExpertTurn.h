#pragma once
// ExpertTurn: the searches' decisions at the table, for the computer seats whose level searches
// (each with its level's settings) and, when the hint asks, for the human (with the expert's).
// It thinks ahead: each frame it gives a few milliseconds to the search
// of the seat that plays next (to every seat that wants one while a round is being dealt,
// since the first to play is drawn at its end), so that the decision is ready when the turn
// comes and no frame stalls; what is left of the budget is finished at the turn itself. The
// decision does not depend on how the work was spread: each search is seeded by its
// position alone (ExpertPlayer::SeedOf), so a seed replays the same match on any machine.
#include <array>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "rules/ExpertPlayer.h"

namespace scopa {

class Dealer;

class ExpertTurn : public engine::Component<ExpertTurn> {
public:
    static inline ExpertTurn* single = nullptr;
    engine::Ref<Dealer> dealer;

    // The search's play for `seat` in the match as it stands (finishing its search here).
    ExpertChoice Decide(int seat);
    // Thinks for the human's `seat` too, for the hint, until asked for another (-1: none).
    void Advise(int seat) { advised_ = seat; }
    // The decision for `seat` once its search of the position as it stands is finished.
    std::optional<ExpertChoice> Ready(int seat) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static constexpr double kSliceSeconds = 0.004;  // of the machine's time in each frame of 1/60 s

private:
    bool Wanted(int seat) const;
    // How `seat` searches: its level's settings for a computer seat, the expert's for the hint.
    SearchSettings SettingsFor(int seat) const;
    // The search of `seat` for the position as it stands, started afresh when it changed.
    ExpertSearch& SearchFor(int seat);
    std::array<std::optional<ExpertSearch>, 4> searches_;
    int advised_ = -1;
};

}  // namespace scopa
