/*
 * Keeps the chosen deck, the background and their unlocks in the preferences, and serves card
 * pictures from a cache. The first request for a face or back loads the entries of every deck, so
 * changing decks afterwards only changes which entries are read. The setters store the new choice
 * and then raise an event, on which listeners fetch their pictures again. Preference getters write
 * a default when a key is absent, so reading can also store.
 */
#include "presentation/CardViewCtrl.h"

#include "engine/Resources.h"
#include "platform/CachedPref.h"
#include "rules/GameConstants.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {

namespace {
constexpr const char* kViewKey = "CardView_ID";
constexpr const char* kBackgroundKey = "Background_ID";
const std::string kUnlockPrefix = "UnlockBackground_";
const std::string kViewUnlockPrefix = "UnlockCardView_";
constexpr int kFirstRewardDeck = 4;  // Siciliane and Trevigiane

bool IsDeck(int id) { return id >= 0 && id < CardViewCtrl::kDeckCount; }

// A face's place in its deck's part of faceTable, or -1 for a name the decks do not have.
int FaceIndex(const std::string& suit, int value) {
    // This order must match the suit order in LoadSprite, which fills the table. For h3 the place
    // is 2 × 10 + 3 − 1 = 22.
    static constexpr char kSuits[] = "cdhs";
    if (suit.size() != 1 || value < 1 || value > 10) return -1;
    for (int i = 0; i < 4; ++i)
        if (suit[0] == kSuits[i]) return i * 10 + value - 1;
    return -1;
}
}  // namespace

engine::Event<>& CardViewCtrl::onViewChange() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& CardViewCtrl::onBackgroundChange() {
    static engine::Event<> e;
    return e;
}

int CardViewCtrl::cardview_id() {
    // Read for every card face and back drawn.
    static CachedPref<int> cached;
    return cached.Get([] {
        if (!MPlayerPrefs::HasKey(kViewKey)) MPlayerPrefs::SetInt(kViewKey, 0);
        int id = MPlayerPrefs::GetInt(kViewKey);
        // A stored number outside 0 to 5 reads as deck 0, so callers can index the deck arrays
        // with the result; the stored number is left as it is.
        return IsDeck(id) ? id : 0;
    });
}

int CardViewCtrl::background_id() {
    if (!MPlayerPrefs::HasKey(kBackgroundKey)) MPlayerPrefs::SetInt(kBackgroundKey, 0);
    return MPlayerPrefs::GetInt(kBackgroundKey);
}

void CardViewCtrl::InitBGData() {
    // The results are dropped: the calls are made for the defaults they store.
    for (int i = 0; i < kBackgroundCount; ++i) GetBGUnlock(i);
    for (int deck = 0; deck < kDeckCount; ++deck) GetViewUnlock(deck);
}

bool CardViewCtrl::GetBGUnlock(int i) {
    std::string key = kUnlockPrefix + std::to_string(i);
    // Only the first background starts open.
    if (!MPlayerPrefs::HasKey(key)) MPlayerPrefs::SetBool(key, i == 0);
    return MPlayerPrefs::GetBool(key);
}

void CardViewCtrl::UnlockBG(int i) { MPlayerPrefs::SetBool(kUnlockPrefix + std::to_string(i), true); }

bool CardViewCtrl::DeckIsFree(int deck) { return deck < kFirstRewardDeck; }

bool CardViewCtrl::GetViewUnlock(int deck) {
    // The range test must come first, because DeckIsFree is also true for negative numbers.
    if (!IsDeck(deck)) return false;
    if (DeckIsFree(deck)) return true;
    std::string key = kViewUnlockPrefix + std::to_string(deck);
    if (!MPlayerPrefs::HasKey(key)) MPlayerPrefs::SetBool(key, false);
    return MPlayerPrefs::GetBool(key);
}

void CardViewCtrl::UnlockView(int deck) {
    // Nothing is stored for a free deck, whose key GetViewUnlock does not read.
    if (IsDeck(deck) && !DeckIsFree(deck)) MPlayerPrefs::SetBool(kViewUnlockPrefix + std::to_string(deck), true);
}

bool CardViewCtrl::FrenchSuits() { return cardview_id() == 1; }

std::string CardViewCtrl::BackPath(int deck) {
    if (!IsDeck(deck)) deck = 0;
    return "CardTexture/" + cardview[static_cast<size_t>(deck)] + "/" + backview[static_cast<size_t>(deck)];
}

void CardViewCtrl::SetBackgoundID(int i) {
    // Choosing the current background again raises no event, so listeners do not reload for
    // nothing.
    if (i == background_id()) return;
    MPlayerPrefs::SetInt(kBackgroundKey, i);
    onBackgroundChange().Raise();
}

void CardViewCtrl::SetViewID(int i) {
    if (!IsDeck(i) || i == cardview_id()) return;
    // Stored before the event is raised, because listeners ask for the deck id again in their
    // callbacks.
    MPlayerPrefs::SetInt(kViewKey, i);
    onViewChange().Raise();
}

engine::Event<>::Token CardViewCtrl::AddViewChangeCallback(std::function<void()> callback) {
    return onViewChange().Subscribe(std::move(callback));
}

void CardViewCtrl::RemoveCallback(engine::Event<>::Token token) { onViewChange().Unsubscribe(token); }

void CardViewCtrl::LoadSprite() {
    // Everything is emptied first so that a second load starts afresh; otherwise the appended
    // names and backs would pile up and shift the positions used as indexes.
    isloaded = false;
    cards.clear();
    cardsprDic.clear();
    backsprDic.clear();
    faceTable.assign(static_cast<size_t>(kDeckCount * kDeckSize), engine::Sprite());
    for (const char* suit : {"c", "d", "h", "s"})
        for (int v = 1; v <= 10; ++v) cards.push_back(std::string(suit) + std::to_string(v));
    for (size_t k = 0; k < cards.size(); ++k)
        for (int deck = 0; deck < kDeckCount; ++deck) {
            const std::string& name = cards[k];
            engine::Sprite face = engine::Resources::LoadSprite("CardTexture/" + cardview[static_cast<size_t>(deck)] + "/" + name);
            cardsprDic[std::to_string(deck) + "T" + name] = face;
            // `k` runs in the same order as FaceIndex: d7 is at 16, so in deck 2 it lands at 2 ×
            // 40 + 16 = 96.
            faceTable[static_cast<size_t>(deck * kDeckSize) + k] = face;
        }
    for (int deck = 0; deck < kDeckCount; ++deck) backsprDic.push_back(engine::Resources::LoadSprite(BackPath(deck)));
    isloaded = true;
}

engine::Sprite CardViewCtrl::GetCardSprite(const std::string& type, int value) {
    if (!isloaded) LoadSprite();
    int deck = cardview_id();
    // Every card the game deals; anything else is looked up by its name, as always.
    if (int i = FaceIndex(type, value); i >= 0 && faceTable.size() == static_cast<size_t>(kDeckCount * kDeckSize))
        return faceTable[static_cast<size_t>(deck * kDeckSize + i)];
    auto it = cardsprDic.find(std::to_string(deck) + "T" + type + std::to_string(value));
    // A name with no picture gives an empty sprite, and find() adds no entry for it.
    return it == cardsprDic.end() ? engine::Sprite() : it->second;
}

engine::Sprite CardViewCtrl::GetBackSprite() {
    if (!isloaded) LoadSprite();
    return backsprDic[static_cast<size_t>(cardview_id())];
}

std::string CardViewCtrl::BackgroundPath(int id) {
    // background_id() returns the stored number unchecked, so one outside 0 to 2 falls back to the
    // first picture here. File names count from 1: id 2 gives "bg/底3".
    if (id < 0 || id >= kBackgroundCount) id = 0;
    return "bg/底" + std::to_string(id + 1);
}

void CardViewCtrl::ResetStatics() {
    onViewChange().Clear();
    onBackgroundChange().Clear();
    cards.clear();
    cardsprDic.clear();
    backsprDic.clear();
    faceTable.clear();
    // With the flag down, the next request for a face or back loads the cache again.
    isloaded = false;
}

}  // namespace scopa
