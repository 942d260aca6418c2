/*
 * Keeps the node's sprite on the chosen background, repainting at each change event until the
 * object is destroyed or the active scene changes.
 */
#include "progression/Background.h"

#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "presentation/CardViewCtrl.h"

namespace scopa {

void Background::Start() {
    Repaint();
    token_ = CardViewCtrl::onBackgroundChange().Subscribe([this] { Repaint(); });
    sceneToken_ = engine::SceneManager::activeSceneChanged().Subscribe([this] { OnDestroy(); });
}

void Background::OnDestroy() {
    if (token_) CardViewCtrl::onBackgroundChange().Unsubscribe(token_);
    if (sceneToken_) engine::SceneManager::activeSceneChanged().Unsubscribe(sceneToken_);
    // Zeroed because OnDestroy can run twice, first at the scene change and again at destruction;
    // the second run then unsubscribes nothing.
    token_ = sceneToken_ = 0;
}

void Background::Repaint() {
    node()->sprite = engine::Resources::LoadSprite(CardViewCtrl::BackgroundPath(CardViewCtrl::background_id()));
}

}  // namespace scopa
