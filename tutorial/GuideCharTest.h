#pragma once
// GuideCharTest: the split test of the guide's banner. Every new installation is put once,
// at random, into one of three groups, each shown its own banner variant; the group is
// reported with the drawing, every completed round and every rewarded advert.
#include <string>

namespace scopa {

class GuideCharTest {
public:
    static constexpr const char* key = "TestGuideCharacter";  // the stored group number
    static constexpr const char* def = "Default";              // group 0: the default banner
    static constexpr const char* Girl3D = "3DGirl";            // group 1: the teacher in full
    static constexpr const char* Girl3D_Head = "3DGirl_Head";  // group 2: the teacher's head

    static bool hasTest();
    static int id();
    static std::string GetType();
    // Draws the group unless one is stored; called once by the first-run set-up.
    static void InitTest();

    static void Report_TestID();
    static void Report_RoundEnd();
    static void Report_VideoAds();

    static constexpr int kGroups = 3;
};

}  // namespace scopa
