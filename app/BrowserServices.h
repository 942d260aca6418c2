#pragma once
// The web page's outside services: the event file in the data folder (kept small, since the
// page copies every changed file to IndexedDB) for the three analytics services, the local
// advertising client, and new tabs for web pages. No web request leaves the page.
#include <string>

namespace scopa {

void InstallBrowserServices(const std::string& dataDir);
void RemoveBrowserServices();

}  // namespace scopa
