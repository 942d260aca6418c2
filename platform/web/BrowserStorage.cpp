#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

namespace scopa {

void BrowserStorage::Persist() {
    // Module.scopaPersist comes with the page (web/pre.js).
    EM_ASM({
        if (Module.scopaPersist) Module.scopaPersist();
    });
}

}  // namespace scopa
