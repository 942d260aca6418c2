/*
 * Builds each address afresh on every call, so a changed preference or language takes effect at
 * the next one.
 */
#include "services/StoreListing.h"

#include <filesystem>

#include "engine/Resources.h"
#include "settings/GameSettings.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {

std::string StoreListing::ListingUrl() {
    return std::string("https://play.google.com/store/apps/details?id=") + kApplicationId;
}

std::string StoreListing::PrivacyUrl() {
    std::string stored = MPlayerPrefs::GetString(kPrivacyPref);
    if (!stored.empty()) return stored;
    std::error_code ec;
    // A file address needs an absolute path, and the error_code form reports a filesystem error
    // without throwing.
    std::filesystem::path root = std::filesystem::absolute(engine::Resources::root(), ec);
    const char* page = GameSettings::language() == "Italian" ? "it.html" : "en.html";
    return "file://" + (root / "privacy" / page).lexically_normal().string();
}

}  // namespace scopa
