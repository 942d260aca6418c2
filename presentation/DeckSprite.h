#pragma once
// DeckSprite: a picture that shows a card of the deck in use (the logo's fan, the guide's
// settebello); it shows `picture`, or `picture` + "_french" with the French deck, and swaps it
// when the deck changes.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace scopa {

class DeckSprite : public engine::Component<DeckSprite> {
public:
    std::string picture;

    void Start() override;
    void OnDestroy() override;
    void OnViewChange();
    static std::string PictureFor(const std::string& picture);

private:
    engine::Event<>::Token token_ = 0;
};

}  // namespace scopa
