#pragma once
// BrowserStorage: the data folder of the web page. Before the game starts, the page mounts
// it from the browser's IndexedDB (web/pre.js); what the game writes there lives in memory
// until Persist asks the page to copy the changed files back. Copies do not overlap: one
// asked for while another runs follows it.
namespace scopa {

class BrowserStorage {
public:
    static constexpr const char* kDataDir = "/data";  // where web/pre.js mounts it
    static void Persist();
};

}  // namespace scopa
