/*
 * Loads the picture for a key from the current language's folder, at start and again on each
 * language change, through a subscription held from Start to OnDestroy.
 */
#include "presentation/LanguageSprite.h"

#include "engine/Node.h"
#include "engine/Resources.h"
#include "settings/GameSettings.h"

namespace scopa {

engine::Sprite LanguageSprite::GetSpriteByKey(const std::string& key) {
    return engine::Resources::LoadSprite("Sprite/" + GameSettings::language() + "/" + key);
}

void LanguageSprite::Start() {
    token_ = GameSettings::onLanguageChange().Subscribe([this] { OnLanguageChange(); });
    OnLanguageChange();
}

void LanguageSprite::OnDestroy() {
    if (token_) GameSettings::onLanguageChange().Unsubscribe(token_);
    token_ = 0;
}

void LanguageSprite::OnLanguageChange() {
    lang = GetSpriteByKey(key);
    node()->sprite = lang;
    // Comes after the sprite is assigned, so the size follows the new picture.
    node()->SetNativeSize();
}

}  // namespace scopa
