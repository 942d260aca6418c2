#include "session/OptionBtn.h"

#include "match/Dealer.h"
#include "presentation/AudioManager.h"
#include "session/Option.h"

namespace scopa {

void OptionBtn::OnClick() {
    if (Dealer::single && Dealer::single->sendingcard) return;
    AudioManager::PlayClick();
    if (Option::single) Option::single->Open();
}

}  // namespace scopa
