#pragma once
// Loader: the loading screen. It loads the table scene in the background, reports
// connectivity, loads the card pictures and fills its bar; when the bar is full the table
// scene takes over (about 1.75 s, whatever the real loading time).
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"

namespace scopa {

class Loader : public engine::Component<Loader> {
public:
    engine::Ref<engine::Node> jindu;  // the bar, drawn filled to p
    std::shared_ptr<engine::AsyncOperation> async;
    float p = 0;

    void Start() override;
    void Update() override;
    void CheckNetWork();

private:
    engine::Routine Preload();
    engine::Routine Loading();
    engine::Routine WarmPictures();
};

}  // namespace scopa
