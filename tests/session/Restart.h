#pragma once
// The app closed and started again, for the tests of the saved match: a new world whose store
// holds only what the game keeps of a match, the record and the seed of its round.
#include <memory>
#include <string>

#include "engine/SceneManager.h"
#include "match/RoundSeed.h"
#include "rules/DataSaver.h"
#include "scenario/GameFixture.h"
#include "settings/MPlayerPrefs.h"

namespace scenario {

// `seed` as the store would hold it; none when empty.
inline std::unique_ptr<GameFixture> RestartWith(std::unique_ptr<GameFixture> old, const std::string& record,
                                                const std::string& seed) {
    old.reset();
    auto g = std::make_unique<GameFixture>(99, false);
    scopa::MPlayerPrefs::SetString(scopa::DataSaver::kKey, record);
    if (!seed.empty()) scopa::MPlayerPrefs::SetString(scopa::RoundSeed::kKey, seed);
    engine::SceneManager::LoadScene("Main");
    g->Step();
    return g;
}

// With the seed the store holds now.
inline std::unique_ptr<GameFixture> Restart(std::unique_ptr<GameFixture> old, const std::string& record) {
    const std::string seed = scopa::MPlayerPrefs::GetString(scopa::RoundSeed::kKey);
    return RestartWith(std::move(old), record, seed);
}

}  // namespace scenario
