/*
 * Feeds queued setups to a single Toast: Update starts the entry at index once the view has
 * stopped pushing, and the callback at the fade's end advances index.
 */
#include "presentation/ToastManager.h"

namespace scopa {

void ToastManager::AddToast(const std::string& title, const std::string& shuoming, const engine::Sprite& icon,
                            int point, int target, float) {
    setups.push_back({title, shuoming, icon, point, target});
}

void ToastManager::Update() {
    if (!toast || index >= static_cast<int>(setups.size()) || toast->pushing) return;
    toast->SetToast(setups[static_cast<size_t>(index)], kLife);
    engine::Ref<ToastManager> self = this;
    toast->Push([self] {
        if (self) ++self->index;
    });
}

}  // namespace scopa
