#include "engine/headless/HeadlessBackend.h"

namespace engine {

HeadlessBackend::HeadlessBackend() { Audio::SetBackend(&audio_); }
HeadlessBackend::~HeadlessBackend() { Audio::SetBackend(nullptr); }

}  // namespace engine
