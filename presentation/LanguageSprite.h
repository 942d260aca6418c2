#pragma once
// LanguageSprite: an image whose picture carries words; it shows "Sprite/<language>/<key>"
// at its native size and swaps it when the language changes.
#include <map>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Sprite.h"

namespace scopa {

class LanguageSprite : public engine::Component<LanguageSprite> {
public:
    std::map<std::string, int> Langlist = {{"English", 1}, {"Italian", 2}};
    engine::Sprite lang;
    std::string key;

    static engine::Sprite GetSpriteByKey(const std::string& key);

    void Start() override;
    void OnDestroy() override;
    void OnLanguageChange();

private:
    engine::HeldToken token_;
};

}  // namespace scopa
