#pragma once
// The desktop's outside services: the event file in the data folder for the three analytics
// services, the local advertising client, libcurl for web requests (built without it, each
// request fails at once), and the system browser (through SDL) for web pages — but only when
// a window is shown, so that a headless or offscreen run never starts a browser.
#include <string>

namespace scopa {

void InstallDesktopServices(const std::string& dataDir, bool visibleWindow);
void RemoveDesktopServices();

}  // namespace scopa
