#pragma once
// GuideCharTest: the guide-variant split test. Not built yet; its reports do nothing.
namespace scopa {

class GuideCharTest {
public:
    static void Report_RoundEnd() {}
    static void InitTest() {}
    static void Report_VideoAds() {}
};

}  // namespace scopa
