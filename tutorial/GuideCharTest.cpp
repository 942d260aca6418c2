/*
 * Stores a random group number once and translates it into the name sent with each report; the
 * presence of the stored key decides both whether to draw and whether to report.
 */
#include "tutorial/GuideCharTest.h"

#include "engine/Random.h"
#include "services/FlurryMsg.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {

namespace {
// Every report names the group; an installation without one reports nothing.
void ReportGroup(const char* parameter) {
    if (GuideCharTest::hasTest()) FlurryMsg::Report(GuideCharTest::key, parameter, GuideCharTest::GetType());
}
}  // namespace

bool GuideCharTest::hasTest() { return MPlayerPrefs::HasKey(key); }

int GuideCharTest::id() { return MPlayerPrefs::GetInt(key); }

std::string GuideCharTest::GetType() {
    switch (id()) {
        case 1: return Girl3D;
        case 2: return Girl3D_Head;
        // Group 0 lands here, as does any number other than 1 or 2.
        default: return def;
    }
}

void GuideCharTest::InitTest() {
    if (hasTest()) return;
    // Stored before reporting, because ReportGroup sends nothing until the key exists.
    MPlayerPrefs::SetInt(key, engine::Random::Range(0, kGroups));
    Report_TestID();
}

void GuideCharTest::Report_TestID() { ReportGroup("Group"); }
void GuideCharTest::Report_RoundEnd() { ReportGroup("RoundPlayed"); }
void GuideCharTest::Report_VideoAds() { ReportGroup("VideoAds"); }

}  // namespace scopa
