#pragma once
// Opens the SDL2 window backend; null with a reason when no window can be opened.
#include <memory>
#include <string>

#include "engine/Backend.h"

namespace scopa {

std::unique_ptr<engine::Backend> MakeWindowBackend(bool virtualClock, std::string& error);

}  // namespace scopa
