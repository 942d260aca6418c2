/*
 * Builds the SDL window backend and turns a thrown failure into a null pointer plus a text, so
 * that RunGame can print advice and return a status instead of ending in Main's catch.
 */
#include "app/BackendFactory.h"

#include <stdexcept>

#include "engine/sdl/SdlBackend.h"

namespace scopa {

std::unique_ptr<engine::Backend> MakeWindowBackend(bool virtualClock, std::string& error) {
    try {
        engine::SdlBackend::Options o;
        o.title = "Scopa";
        o.appId = SCOPA_APP_ID;
        o.virtualClock = virtualClock;
        return std::make_unique<engine::SdlBackend>(o);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace scopa
