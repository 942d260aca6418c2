#include "app/BrowserLoop.h"

#include <emscripten.h>

#include <string>

#include "app/BrowserServices.h"
#include "app/StateDump.h"
#include "platform/PrefStore.h"
#include "platform/web/BrowserStorage.h"

namespace scopa {

namespace {

struct Loop {
    std::unique_ptr<GameRun> run;
    uint64_t persistedRevision = 0;
};

Loop& L() {
    static Loop loop;
    return loop;
}

void PersistIfChanged() {
    uint64_t revision = PrefStore::Revision();
    if (revision == L().persistedRevision) return;
    L().persistedRevision = revision;
    BrowserStorage::Persist();
}

void OneFrame() {
    Loop& l = L();
    if (!l.run) return;
    bool goesOn = l.run->Frame();
    PersistIfChanged();
    if (goesOn) return;
    // Only a script or a time limit ends a run in a page.
    emscripten_cancel_main_loop();
    l.run->Finish();
    l.run.reset();
    RemoveBrowserServices();
    PrefStore::Close();
    BrowserStorage::Persist();
}

}  // namespace

void BrowserLoop::Start(std::unique_ptr<GameRun> run) {
    L().run = std::move(run);
    L().persistedRevision = 0;  // what the start wrote is copied after the first frame
    // 0: at the browser's own pace (requestAnimationFrame); false: main returns at once.
    emscripten_set_main_loop(OneFrame, 0, false);
}

}  // namespace scopa

extern "C" EMSCRIPTEN_KEEPALIVE const char* scopa_state() {
    static std::string text;
    text = scopa::L().run ? scopa::StateDump::Text(scopa::L().run->world()) : std::string("{}");
    return text.c_str();
}
