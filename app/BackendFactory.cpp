#include "app/BackendFactory.h"

namespace scopa {

std::unique_ptr<engine::Backend> MakeWindowBackend(bool, std::string& error) {
    error = "the SDL backend is not built yet";
    return nullptr;
}

}  // namespace scopa
