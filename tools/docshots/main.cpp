// docshots: draws the screenshots of the README (a game in progress, large cards, the capture
// choice, the results with the round's seed, the options, the profile with its sub-panels, the
// look of the table, the hint) offscreen, by
// playing the real table scene with the store of a player who has some matches behind them;
// then a new player's first start on an empty store: the deck choice, the offer of the guide
// and three of its steps; last, the regional decks: the theme panel's other pages and each
// deck on a table (the three tables, normal and large cards).
//   docshots OUTPUT_DIR
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/GameStatics.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/sdl/SdlBackend.h"
#include "match/Dealer.h"
#include "match/FairDealPanel.h"
#include "match/PlayerInfo.h"
#include "match/TableCards.h"
#include "platform/PrefStore.h"
#include "presentation/CardBase.h"
#include "presentation/CardViewCtrl.h"
#include "progression/HeadPanel.h"
#include "progression/Profile.h"
#include "progression/RankUpAnim.h"
#include "progression/ThemePanel.h"
#include "rules/ExpertPlayer.h"
#include "rules/GameConstants.h"
#include "scenes/Scenes.h"
#include "scoring/EndPanel.h"
#include "services/RatePanel.h"
#include "services/RewardCard.h"
#include "session/Option.h"
#include "session/SettingPanel.h"
#include "settings/GameSettings.h"
#include "settings/MPlayerPrefs.h"
#include "tutorial/GuideBanner.h"
#include "tutorial/GuideManager.h"

using namespace scopa;

namespace {

struct Shots {
    engine::SdlBackend backend;
    std::unique_ptr<engine::World> world;
    std::string dir;

    explicit Shots(std::string d) : backend(Options()), dir(std::move(d)) { Start(); }
    // Starts the app anew on what the store holds.
    void Start() {
        world.reset();
        world = std::make_unique<engine::World>();
        world->onTeardown.push_back(ResetGameStatics);
        RegisterScenes();
        engine::SceneManager::LoadScene("Main");
        Frame();
    }
    engine::Node* Find(const std::string& path) { return world->FindNode(path); }
    static engine::SdlBackend::Options Options() {
        engine::SdlBackend::Options o;
        o.virtualClock = true;
        o.windowWidth = 720;
        o.windowHeight = 1260;
        return o;
    }
    void Frame() {
        world->Frame(1.0 / 60.0);
        backend.Render(*world);
    }
    void RunFor(double s) {
        double end = engine::Time::time + s;
        while (engine::Time::time < end) Frame();
    }
    bool RunUntil(const std::function<bool()>& f, double limit = 300) {
        double end = engine::Time::time + limit;
        while (!f() && engine::Time::time < end) Frame();
        if (!f()) std::fprintf(stderr, "docshots: a wait ran out at %.1f s\n", engine::Time::time);
        return f();
    }
    void Tap(engine::Node* n) {
        if (!n) {
            std::fprintf(stderr, "docshots: nothing to tap at %.1f s\n", engine::Time::time);
            return;
        }
        engine::Input::PointerDown(n->position().xy());
        engine::Input::PointerUp(n->position().xy());
        Frame();
        Frame();
    }
    // A press on the felt, where nothing takes it.
    void TapFelt() {
        engine::Input::PointerDown({-200, 260});
        engine::Input::PointerUp({-200, 260});
        Frame();
    }
    // A key, and the frame after it, in which the ring has moved.
    void Key(engine::Key k) {
        engine::Input::KeyDown(k);
        Frame();
        Frame();
    }
    void Save(const char* name) {
        std::string file = dir + "/" + name;
        std::string error;
        if (!backend.SaveScreenshot(*world, file, error))
            std::fprintf(stderr, "docshots: cannot write %s: %s\n", file.c_str(), error.c_str());
        else std::printf("%s\n", file.c_str());
    }
};

// A player some weeks in: two-player matches mostly, a few avatars unlocked.
void SeedProfile() {
    auto set = [](const std::string& key, int v) { MPlayerPrefs::SetInt(key, v); };
    MPlayerPrefs::SetString("Install Version", "1.0.0");
    const std::pair<const char*, int> twoPlayers[] = {
        {"GamesStart", 23}, {"GamesWon", 14}, {"RoundsCompleted", 81}, {"TotalPoint", 352}, {"MaxPointOfRounds", 9},
        {"Scopa", 47},      {"Stebello", 38}, {"Rebello", 12},         {"Napola", 5},       {"LastWin", 1},
        {"LastWinCount", 3}, {"MaxWinCount", 5}};
    for (auto [field, v] : twoPlayers) set(std::string("2Player_") + field, v);
    set("3Player_GamesStart", 4);
    set("3Player_GamesWon", 1);
    set("3Player_RoundsCompleted", 9);
    set("Player_EXP", 820);
    set("RankingPoint", 13);
    set("MaxRankingPoint", 14);
    for (int i = 0; i < 12; ++i) MPlayerPrefs::SetBool("UnlockHeadIcon_" + std::to_string(i), i == 0 || i == 3 || i == 6);
    set("HeadIcon_ID", 0);
    MPlayerPrefs::SetBool("UnlockBackground_0", true);
    MPlayerPrefs::SetBool("UnlockBackground_1", true);  // the blue table was unlocked by an advert
    MPlayerPrefs::SetBool("UnlockBackground_2", false);  // the avatar changes before the profile shots, so the deals stay those of a new store
}

// Shows the banner variant `b` in place of the one on screen (the split test's other groups).
void ShowBanner(GuideBanner* b) {
    GuideManager* guide = GuideManager::single;
    guide->Hide();
    guide->guideBanner = b;
    guide->Show();
}

// The lifted copy of a card during a guide step.
engine::Node* Lifted(const std::string& name) {
    for (auto& c : GuideManager::single->highlightTarget)
        if (c && c->activeInHierarchy() && c->name == name) return c.get();
    return nullptr;
}

// A new player's first start: the deck choice over the scripted deal, the offer, then steps 1,
// 3 and 5 of the guide, each on one of the three banners.
void FirstStart(Shots& s) {
    PrefStore::Close();  // an empty store
    engine::Random::InitState(20261223);
    s.Start();
    s.RunFor(2.6);
    s.Save("first_deck.png");
    s.Tap(s.Find("Canvas/StartTheme/body/confirm"));
    s.RunFor(2.4);
    s.Save("first_offer.png");
    GuideManager* guide = GuideManager::single;
    s.Tap(s.Find("Canvas/Guide/guideBanner_def/buttons/yes"));
    auto shows = [&](int step) {
        return guide->mask->activeSelf() && guide->guideBanner->text->text->text == guide->GetGuideText(step);
    };
    auto play = [&](const char* card) {
        if (engine::Node* n = Lifted(card)) s.Tap(n);
    };
    s.RunUntil([&] { return shows(1); }, 20);
    ShowBanner(guide->guideBanner_3d.get());
    s.RunFor(0.8);
    s.Save("guide_step1.png");
    play("d6");
    s.RunUntil([&] { return shows(2); }, 20);
    s.RunFor(0.6);
    play("c4");
    s.RunUntil([&] { return shows(3); }, 20);
    ShowBanner(guide->guideBanner_head.get());
    s.RunFor(0.8);
    s.Save("guide_step3.png");
    play("d9");
    s.RunUntil([&] { return shows(4); }, 20);
    s.RunFor(0.3);
    s.Tap(s.Find("Canvas/Guide/mask"));
    s.RunUntil([&] { return shows(5); }, 20);
    ShowBanner(guide->guideBanner_def.get());
    s.RunFor(0.8);
    s.Save("guide_step5.png");
}

// The theme panel's pages of regional decks (Siciliane and Trevigiane locked, as for a new
// player), then a match with each regional deck, each on its own table and card size.
void RegionalDecks(Shots& s) {
    PrefStore::Close();
    engine::Random::InitState(20261224);
    SeedProfile();
    s.Start();
    Dealer* d = Dealer::single;
    s.Tap(s.Find("Canvas/TopUI/settingBtn"));
    s.RunFor(0.4);
    s.Tap(s.Find("Canvas/SettingPanel/body/changeLook"));
    s.RunFor(0.6);
    s.Tap(s.Find("Canvas/ThemePanel/body/pages/nextPage"));
    s.Tap(s.Find("Canvas/ThemePanel/body/view_2"));
    s.RunFor(0.2);
    s.Save("themes_regional.png");
    s.Tap(s.Find("Canvas/ThemePanel/body/pages/nextPage"));
    s.RunFor(0.2);
    s.Save("themes_reward.png");
    ThemePanel::single->Close();
    s.RunFor(0.4);
    SettingPanel::single->Close();
    s.RunFor(0.4);
    for (int deck : {4, 5}) CardViewCtrl::UnlockView(deck);  // as the reward card would
    CardViewCtrl::UnlockBG(2);
    struct Table {
        int deck, background, players;
        bool large;
        const char* file;
    };
    const Table tables[] = {{2, 0, 2, false, "table_napoletane.png"},
                            {3, 1, 3, false, "table_piacentine.png"},
                            {4, 2, 2, true, "table_siciliane.png"},
                            {5, 0, 4, true, "table_trevigiane.png"}};
    for (const Table& t : tables) {
        CardViewCtrl::SetViewID(t.deck);
        CardViewCtrl::SetBackgoundID(t.background);
        GameSettings::SetLargeCards(t.large);
        d->player_main->isAi = true;
        d->NewGame(t.players, "Point11");
        s.RunUntil([&] { return d->match().baseCard.size() <= 20 && d->GetTableCardCount() >= 4; }, 60);
        d->player_main->isAi = false;
        s.RunUntil([&] { return d->player_main->myTurn; });
        s.RunFor(0.6);
        s.Save(t.file);
    }
    GameSettings::SetLargeCards(false);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: docshots OUTPUT_DIR\n");
        return 2;
    }
    engine::Resources::SetRoot(engine::Resources::DefaultRoot());
    PrefStore::Close();
    engine::Random::InitState(20261223);
    SeedProfile();
    Shots s(argv[1]);
    Dealer* d = Dealer::single;

    // A four-player match to 11, some plays in.
    d->player_main->isAi = true;
    d->NewGame(4, "Point11");
    s.RunUntil([&] { return d->match().baseCard.size() <= 12 && d->GetTableCardCount() >= 3; }, 60);
    d->player_main->isAi = false;
    s.RunUntil([&] { return d->player_main->myTurn; });
    s.RunFor(0.6);
    s.Save("table.png");
    // The keyboard's focus on the hand, one card to the right of where the turn put it.
    s.Key(engine::Key::Right);
    s.RunFor(0.2);
    s.Save("keys_hand.png");
    s.TapFelt();  // the pointer hides the ring again

    // Large cards at three players, some plays in.
    GameSettings::SetLargeCards(true);
    d->player_main->isAi = true;
    d->NewGame(3, "Point11");
    s.RunUntil([&] { return d->match().baseCard.size() <= 18 && d->GetTableCardCount() >= 4; }, 60);
    d->player_main->isAi = false;
    s.RunUntil([&] { return d->player_main->myTurn; });
    s.RunFor(0.8);
    s.Save("large_cards.png");
    GameSettings::SetLargeCards(false);

    // The capture choice: table 1, 4, 2, 3 and the human's 5.
    d->NewGame(2, "OneRound");
    s.RunUntil([&] { return d->player_main->myTurn || d->playerAI_up->myTurn; });
    s.RunUntil([&] { return d->player_main->myTurn; });
    s.RunFor(0.5);
    d->TableCard->InitTable();
    d->round.Edit().tableCards = {"c-1", "h-4", "s-2", "d-3"};
    d->TableCard->SetTableCard(d->match().tableCards);
    d->player_main->InitPlayer();
    d->player_main->state().cardlist = {"h-5", "c-9", "s-7"};
    d->player_main->SetHandCard(d->player_main->state().cardlist);
    d->player_main->SetMyTurn(true);
    d->TableCard->UpdatePosition(0, -1);
    s.RunFor(0.6);
    s.Tap(s.Find("Canvas/player_main/handTrans/h5"));
    s.RunFor(0.6);
    s.Save("choice.png");
    s.Key(engine::Key::Right);
    s.RunFor(0.2);
    s.Save("keys_choice.png");
    s.TapFelt();
    s.Tap(s.Find("Canvas/choseBanner/layout/group_0"));

    // A round played out to the results.
    d->player_main->isAi = true;
    Option::SetNapola(true);
    Option::SetRebello(true);
    d->NewGame(3, "Point11");
    s.RunUntil([&] { return EndPanel::single && EndPanel::single->node()->activeInHierarchy(); }, 600);
    s.RunFor(3.5);
    s.Save("results.png");
    // The round's seed revealed, with its deal code, from the foot of the results.
    s.Tap(s.Find("Canvas/EndPanel/dealSeed/chip"));
    s.RunFor(0.6);
    s.Save("deal_seed.png");
    FairDealPanel::single->Close();
    s.RunFor(0.4);

    // The options panel.
    EndPanel::single->Close();
    s.RunFor(0.2);
    Option::single->Open();
    s.RunFor(0.6);
    s.Save("options.png");
    // The focus starts on Play; Up goes to the row above it.
    s.Key(engine::Key::Up);
    s.Key(engine::Key::Up);
    s.RunFor(0.2);
    s.Save("keys_options.png");
    s.TapFelt();

    // The profile from the avatar, and its sub-panels.
    Option::single->Close();
    s.RunFor(0.4);
    HeadPanel::single->SetHeadID(3);
    Profile::single->Open();
    s.RunFor(0.6);
    s.Tap(s.Find("Canvas/ProfilePanel/body/history/tabs/B_0"));
    s.RunFor(0.2);
    s.Save("profile.png");
    const std::pair<const char*, const char*> subPanels[] = {
        {"rankBtn", "ranks.png"}, {"targetBtn", "targets.png"}, {"headBtn", "avatars.png"}};
    for (auto [button, file] : subPanels) {
        s.Tap(s.Find(std::string("Canvas/ProfilePanel/body/") + button));
        s.RunFor(1.2);
        s.Save(file);
        Profile::single->OnClickMask();
        s.RunFor(0.4);
    }
    Profile::single->Close();
    s.RunFor(0.4);

    // The look of the table, from the settings panel; then the French deck on the blue table.
    s.Tap(s.Find("Canvas/TopUI/settingBtn"));
    s.RunFor(0.4);
    s.Save("settings.png");
    s.Tap(s.Find("Canvas/SettingPanel/body/changeLook"));
    s.RunFor(0.6);
    s.Save("themes.png");
    s.Tap(s.Find("Canvas/ThemePanel/body/view_1"));
    s.Tap(s.Find("Canvas/ThemePanel/body/bg_1"));
    ThemePanel::single->Close();
    s.RunFor(0.4);
    SettingPanel::single->Close();
    s.RunFor(0.4);
    d->player_main->isAi = true;
    d->NewGame(2, "Point11");
    s.RunUntil([&] { return d->match().baseCard.size() <= 22 && d->GetTableCardCount() >= 4; }, 60);
    d->player_main->isAi = false;
    s.RunUntil([&] { return d->player_main->myTurn; });
    s.RunFor(0.6);
    s.Save("table_french.png");

    // The desktop's reward card two seconds in, and the rating prompt with four stars.
    auto* card = s.Find("Canvas/RewardCard")->GetComponent<RewardCard>();
    card->Present([](bool) {});
    s.RunFor(2.2);
    s.Save("reward.png");
    card->OnClickClose();
    s.RunFor(0.3);
    MPlayerPrefs::SetInt("GameEnd_Count", 1);
    RatePanel::single->Open();
    s.RunFor(0.5);
    s.Tap(s.Find("Canvas/RatePanel/body/star_4"));
    s.RunFor(0.3);
    s.Save("rating.png");
    RatePanel::single->CloseRatePanel();
    s.RunFor(0.4);

    // The hint, at the first turn of the human's where the expert would take something.
    d->player_main->isAi = true;
    d->NewGame(2, "Point11");
    d->player_main->isAi = false;
    for (int turn = 0; turn < 18; ++turn) {
        s.RunUntil([&] { return d->player_main->myTurn && !d->sendingcard && !d->IsInvoking(Dealer::kNextPlayer); });
        s.RunFor(0.4);
        PublicView view = PublicView::Of(d->match(), 0);
        if (!ExpertPlayer::Choose(view, ExpertPlayer::SourceFor(view)).taken.empty()) break;
        d->player_main->isAi = true;  // the computer plays this turn for the human
        d->player_main->AutoPlay();
        d->player_main->isAi = false;
    }
    s.Tap(s.Find("Canvas/hint_expert/hintBtn"));
    s.RunFor(1.0);
    s.Save("hint.png");

    // A new rank, over the results of a round won (as the debug panel forces it).
    MPlayerPrefs::SetInt("RankingPoint", 1);
    MPlayerPrefs::SetInt("MaxRankingPoint", 1);
    Dealer::Save(GameState::ROUND_END);
    d->CancelInvoke(Dealer::kNextPlayer);
    d->Finish(1);
    s.RunUntil([&] { return EndPanel::single->rankupAnim->node()->activeSelf(); }, 20);
    s.RunFor(1.2);
    s.Save("rank_up.png");
    s.RunFor(3);

    FirstStart(s);
    RegionalDecks(s);
    return 0;
}
