#pragma once
// StartTheme: the new player's first choice of card deck, before the first game, among the
// free decks (a locked one would ask a new player for an advert before the first card). Each
// tap switches the deck at once, so the cards already dealt show the choice; confirming lets
// the first game go on with the offer of the guide.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace scopa {

class Panel;
class ViewSelection;

class StartTheme : public engine::Component<StartTheme> {
public:
    static inline StartTheme* single = nullptr;
    static constexpr int kOffered = 4;                   // decks 0–3, the free ones
    std::vector<engine::Ref<ViewSelection>> selections;  // one per deck offered
    int id = 0;                                          // the deck picked
    engine::Ref<Panel> panelBehaviour;

    void Awake() override { single = this; }
    void OnDestroy() override;
    void OnEnable() override;

    void Open();
    void OnClickView(int deck);
    void Confirm();
    void Close();
    // The first deck choice was confirmed while the first deal waits: the guide's offer follows.
    static engine::Event<>& onConfirmed();
    static void ResetStatics() { onConfirmed().Clear(); }
};

}  // namespace scopa
