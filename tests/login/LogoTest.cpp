// The start logos and the about panel.
#include <gtest/gtest.h>

#include "LoginWorld.h"
#include "framework/MLanguage.h"
#include "support/Layout.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"

namespace {

// The tests drive the main layer through the fixture's frameStep and find each screen by its child
// tag, so a screen counts as open or gone only by what the layer holds under that tag.
class LogoTest : public LoginWorld {};

TEST_F(LogoTest, TheUpdateScreenOpensOnceTheLogoHasShownThreeSeconds) {
    installShell();
    startRoot();
    auto* logo = dynamic_cast<Logo*>(ml->getChildByTag(MainLayer::kTagLogo));
    ASSERT_NE(logo, nullptr);
    ASSERT_EQ(logo->getLogos().size(), 1u);
    int frame = 0;
    // The limit of 400 frames ends the loop even if the download screen never opens; the check on
    // the frame count then fails and the test does not hang.
    while (!ml->getChildByTag(MainLayer::kTagDownload) && frame < 400) {
        frameStep();
        ++frame;
        if (frame == 1) {
            EXPECT_TRUE(logo->getLogos()[0]->isVisible());
        }
    }
    // 3 s at 1/60 s a frame, give or take the float sum of the steps.
    EXPECT_GE(frame, 180);
    // 3 s times 60 frames is 180. One more frame is allowed for a float sum that lands just short
    // of 3 after 180 steps.
    EXPECT_LE(frame, 181);
    EXPECT_EQ(ml->getChildByTag(MainLayer::kTagLogo), nullptr);
}

TEST_F(LogoTest, TwoLogosAreShownOneAtATimeForThreeSecondsEach) {
    installShell();
    startRoot();
    auto* logo = dynamic_cast<Logo*>(ml->getChildByTag(MainLayer::kTagLogo));
    ASSERT_NE(logo, nullptr);
    logo->addPlatformLogo();
    // The extra reference keeps the pointer valid after the main layer drops the logo node; the
    // release at the end of the test pairs with it.
    logo->retain();
    std::vector<int> shownAt(2, -1);
    for (int frame = 1; frame <= 400 && ml->getChildByTag(MainLayer::kTagLogo); ++frame) {
        frameStep();
        if (!ml->getChildByTag(MainLayer::kTagLogo)) break;
        const auto& logos = logo->getLogos();
        // Two booleans that differ mean exactly one of the two logos is visible in this frame.
        EXPECT_NE(logos[0]->isVisible(), logos[1]->isVisible()) << frame;
        for (int i = 0; i < 2; ++i)
            if (logos[i]->isVisible() && shownAt[i] < 0) shownAt[i] = frame;
    }
    EXPECT_EQ(shownAt[0], 1);
    EXPECT_NEAR(shownAt[1], 181, 1);
    EXPECT_NE(ml->getChildByTag(MainLayer::kTagDownload), nullptr);
    logo->release();
}

TEST_F(LogoTest, TheAboutPanelShowsTheVersionAndClosesOnATouch) {
    startRoot();
    ml->goOutLogo();
    ml->gotoGameAbout();
    eng::Node* about = ml->getChildByTag(1007);
    ASSERT_NE(about, nullptr);
    EXPECT_NE(scenequery::findByText(about, "1.0.3"), nullptr);
    EXPECT_NE(scenequery::findByText(about, "c_appname: "), nullptr);
    touchinjector::tap(10, 10);
    frameStep();
    EXPECT_EQ(ml->getChildByTag(1007), nullptr);
}

// A disclaimer long enough to wrap over several lines pushes the version
// row below it: no row prints over another.
TEST_F(LogoTest, AWrappedDisclaimerLeavesTheVersionRowClear) {
    startRoot();
    ml->goOutLogo();
    MLanguage::share()->recordLocalLang("c_mianze_des",
                                        "A long disclaimer that runs over more than one line of the about panel, "
                                        "as a real one does, and then over a third line too.");
    ml->gotoGameAbout();
    eng::Node* about = ml->getChildByTag(1007);
    ASSERT_NE(about, nullptr);
    ASSERT_NE(scenequery::findByText(about, "1.0.3"), nullptr);
    const std::vector<std::string> over = layout::overprints(about);
    // The text after << is evaluated only when the check fails, which means the list has an entry
    // for front() to return.
    EXPECT_TRUE(over.empty()) << over.front();
}

}  // namespace
