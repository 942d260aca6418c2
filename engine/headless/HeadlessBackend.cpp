#include "engine/headless/HeadlessBackend.h"

#include "engine/Application.h"

namespace engine {

HeadlessBackend::HeadlessBackend() { Audio::SetBackend(&audio_); }

HeadlessBackend::~HeadlessBackend() {
    Application::SetPaused(false);  // what this backend reported goes with it
    Audio::SetBackend(nullptr);
}

bool HeadlessBackend::PumpEvents() {
    if (pendingAway_) Application::SetPaused(*pendingAway_);
    pendingAway_.reset();
    return true;
}

}  // namespace engine
