/*
 * Stores one handler per event under a mutex and runs a copy after unlocking, so a handler may
 * itself call On without deadlock.
 */
#include "platform/AdClient.h"

namespace scopa {

void AdClient::On(AdEvent e, std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(handlersMutex_);
    handlers_[static_cast<size_t>(e)] = std::move(handler);
}

void AdClient::Raise(AdEvent e) {
    std::function<void()> handler;
    {
        std::lock_guard<std::mutex> lock(handlersMutex_);
        handler = handlers_[static_cast<size_t>(e)];
    }
    if (handler) handler();
}

}  // namespace scopa
