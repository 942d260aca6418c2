#pragma once
// CardViewCtrl: the chosen card deck and table background, their unlocks, and the picture
// cache of the six decks. Changes are broadcast through onViewChange and onBackgroundChange.
// Deck 0 is the Italian deck, 1 the French ("English") one, 2–5 the regional Italian-suited
// decks (Napoletane, Piacentine, Siciliane, Trevigiane); 4 and 5 open with the reward card.
// The cache indexes every picture by its file header only; a deck's pixels are decoded when
// it is first drawn (the loading screen warms the chosen one).
#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Event.h"
#include "engine/Sprite.h"

namespace scopa {

class CardViewCtrl {
public:
    static engine::Event<>& onViewChange();
    static engine::Event<>& onBackgroundChange();

    static constexpr int kDeckCount = 6;
    static inline const std::array<std::string, kDeckCount> cardview = {"卡牌1", "卡牌2", "卡牌3",
                                                                        "卡牌4", "卡牌5", "卡牌6"};
    static inline const std::array<std::string, kDeckCount> backview = {
        "卡背", "Back_NewTheme0", "Back_Napoletane", "Back_Piacentine", "Back_Siciliane", "Back_Trevigiane"};
    static inline std::vector<std::string> cards;                                // "c1" … "s10"
    static inline std::unordered_map<std::string, engine::Sprite> cardsprDic;    // "0Td7" → face
    static inline std::vector<engine::Sprite> backsprDic;                        // by deck
    // The faces again, read without building a key: deck × 40 + suit (c d h s) × 10 + value − 1.
    static inline std::vector<engine::Sprite> faceTable;
    static inline bool isloaded = false;

    // "CardView_ID", 0 when absent (and then stored), and 0 for anything but a deck's number.
    static int cardview_id();
    static int background_id();  // "Background_ID", 0 when absent (and then stored)
    static void InitBGData();
    static bool GetBGUnlock(int i);
    static void UnlockBG(int i);
    // Decks 4 and 5 wait for the reward card, under "UnlockCardView_" + the deck's number
    // (written false on first read); the others are always open.
    static bool DeckIsFree(int deck);
    static bool GetViewUnlock(int deck);
    static void UnlockView(int deck);
    // Whether the chosen deck shows the French suits and figures (diamonds, J Q K), which the
    // texts that name cards follow; every other deck is Italian-suited.
    static bool FrenchSuits();
    // The deck's back: "CardTexture/" + its folder + "/" + its back name.
    static std::string BackPath(int deck);
    static void SetBackgoundID(int i);
    static void SetViewID(int i);
    static void OnClickView0() { SetViewID(0); }
    static void OnClickView1() { SetViewID(1); }

    static engine::Event<>::Token AddViewChangeCallback(std::function<void()> callback);
    static void RemoveCallback(engine::Event<>::Token token);

    static void LoadSprite();
    static engine::Sprite GetCardSprite(const std::string& type, int value);
    static engine::Sprite GetBackSprite();
    static std::string BackgroundPath(int id);  // "bg/底1" …

    static void ResetStatics();

    static constexpr int kBackgroundCount = 3;
};

}  // namespace scopa
