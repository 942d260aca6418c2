#pragma once
// CardViewCtrl: the chosen card deck and table background, their unlocks, and the picture
// cache of both decks. Changes are broadcast through onViewChange and onBackgroundChange.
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

    static inline const std::array<std::string, 2> cardview = {"卡牌1", "卡牌2"};
    static inline const std::array<std::string, 2> backview = {"卡背", "Back_NewTheme0"};
    static inline std::vector<std::string> cards;                                // "c1" … "s10"
    static inline std::unordered_map<std::string, engine::Sprite> cardsprDic;    // "0Td7" → face
    static inline std::vector<engine::Sprite> backsprDic;                        // by deck
    // The faces again, read without building a key: deck × 40 + suit (c d h s) × 10 + value − 1.
    static inline std::vector<engine::Sprite> faceTable;
    static inline bool isloaded = false;

    static int cardview_id();    // "CardView_ID", 0 when absent (and then stored)
    static int background_id();  // "Background_ID", 0 when absent (and then stored)
    static void InitBGData();
    static bool GetBGUnlock(int i);
    static void UnlockBG(int i);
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

    static constexpr int kDeckCount = 2;
    static constexpr int kBackgroundCount = 3;
};

}  // namespace scopa
