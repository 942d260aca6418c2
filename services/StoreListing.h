#pragma once
// The game's addresses: its page in the app store, built from the one application
// identifier, and the privacy page — a page shipped with the game unless a preference
// points elsewhere.
#include <string>

namespace scopa {

class StoreListing {
public:
    static constexpr const char* kApplicationId = SCOPA_APP_ID;  // the build's one application id
    static std::string ListingUrl();

    static constexpr const char* kPrivacyPref = "PrivacyPolicyUrl";
    // The preference, else the shipped page in the current language ("file://…/privacy/en.html").
    static std::string PrivacyUrl();
};

}  // namespace scopa
