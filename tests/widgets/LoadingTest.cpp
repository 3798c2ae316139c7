#include "widgets/Loading.h"

#include "WidgetFixture.h"
#include "eng/SceneDump.h"
#include "widgets/MLabel.h"

namespace {

class LoadingTest : public wtest::SceneTest {
protected:
    void TearDown() override {
        Loading::destroy();
        SceneTest::TearDown();
    }
};

TEST_F(LoadingTest, BarPlacesTheFootballAndTheFigure) {
    Loading* l = Loading::share();
    scene->addChild(l, 10003, 1000);
    LoadingBar* bar = l->getBar();
    ASSERT_NE(bar, nullptr);
    // 800 wide: the bar starts at 56.5, 687 long, 30 high, at y 25.
    EXPECT_EQ(bar->getBarRect(), eng::Rect(56.5f, 25, 687, 30));
    EXPECT_EQ(bar->getBackground()->getPercentage(), 100.f);
    EXPECT_EQ(bar->getFigure()->getPosition(), eng::Vec2(56.5f, 25 + 30));
    EXPECT_EQ(bar->getIcon()->getPosition(), eng::Vec2(56.5f, 25 + 16));
    EXPECT_EQ(bar->getPercentLabel()->getPosition(), eng::Vec2(400, 40 - 5));

    l->setProgress(50);
    EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 50);
    EXPECT_FLOAT_EQ(bar->getFigure()->getPercentage(), 50);
    EXPECT_EQ(bar->getIcon()->getPosition(), eng::Vec2(56.5f + 343.5f, 41));
    EXPECT_FLOAT_EQ(bar->getIcon()->getRotation(), 540);
    EXPECT_EQ(bar->getPercentLabel()->getString(), "50%");

    for (float bad : {100.5f, -1.f}) {
        l->setProgress(bad);
        EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 50);
        EXPECT_EQ(bar->getPercentLabel()->getString(), "50%");
    }
    l->setProgress(99.9f);
    EXPECT_EQ(bar->getPercentLabel()->getString(), "99%");
    l->setProgress(100);
    EXPECT_FLOAT_EQ(bar->getIcon()->getRotation(), 1080);
}

TEST_F(LoadingTest, ShowResetsHideKeepsState) {
    Loading* l = Loading::share();
    scene->addChild(l);
    l->setProgress(70);
    l->show();  // already visible: nothing
    EXPECT_FLOAT_EQ(l->getProgress(), 70);
    l->hide();
    EXPECT_FALSE(l->isVisible());
    l->show();
    EXPECT_TRUE(l->isVisible());
    EXPECT_FLOAT_EQ(l->getProgress(), 0);

    // Removed by its parent, it stays the same instance with its state.
    l->setProgress(30);
    l->removeFromParent();
    frames(1);
    EXPECT_EQ(Loading::share(), l);
    EXPECT_FLOAT_EQ(l->getProgress(), 30);
}

TEST_F(LoadingTest, NewTipEveryThreeSecondsEvenWhenHidden) {
    Loading* l = Loading::share();  // no tips loaded yet
    scene->addChild(l);
    ASSERT_NE(l->getTipLabel(), nullptr);
    EXPECT_EQ(l->getTipLabel()->getString(), "");
    EXPECT_EQ(l->getTipLabel()->getPosition(), eng::Vec2(400, 250));
    frames(200);
    EXPECT_EQ(l->getTipLabel()->getString(), "");  // stays empty without tips

    MLanguage::share()->readTipsLang();
    l->hide();
    frames(150);  // 3.33 s + 2.5 s: the next change is at 6 s
    EXPECT_EQ(l->getTipLabel()->getString(), "");
    frames(30);
    EXPECT_EQ(l->getTipLabel()->getString(), "Train every day.");
}

// The root layer's account switch removes every child with cleanup, which
// stops actions; the one loading screen is added again for the next load and
// its tips must go on changing.
TEST_F(LoadingTest, TipsKeepChangingAfterCleanupAndReadding) {
    MLanguage::share()->readTipsLang();
    Loading* l = Loading::share();
    scene->addChild(l);
    l->removeFromParentAndCleanup(true);
    frames(1);
    scene->addChild(l);
    l->getTipLabel()->setString("");
    frames(181);
    EXPECT_EQ(l->getTipLabel()->getString(), "Train every day.");
    // Entering again does not start a second cycle.
    l->removeFromParent();
    scene->addChild(l);
    EXPECT_EQ(l->getNumberOfRunningActions(), 1);
}

TEST_F(LoadingTest, DescriptionAndHintAroundTheBar) {
    LoadingBar* bar = LoadingBar::create(nullptr, "loading/ld_loading_up.pvr.ccz", nullptr, nullptr,
                                         eng::Rect(100, 50, 400, 20), false);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getBackground(), nullptr);
    EXPECT_EQ(bar->getIcon(), nullptr);
    bar->setProgress(20);  // missing pictures are simply left out
    bar->setDescription(nullptr);
    EXPECT_EQ(bar->getDescriptionLabel(), nullptr);
    bar->setDescription("Downloading");
    MLabel* d = bar->getDescriptionLabel();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getPosition(), eng::Vec2(300, 65));
    EXPECT_EQ(d->getAnchorPoint(), eng::Vec2(0.5f, 0));
    EXPECT_TRUE(d->isShadowOn());
    bar->setDescription("Unpacking");
    EXPECT_EQ(bar->getDescriptionLabel(), d);
    EXPECT_EQ(d->getString(), "Unpacking");
    bar->setHint("2 MB");
    EXPECT_EQ(bar->getHintLabel()->getPosition(), eng::Vec2(300, 50));
    EXPECT_EQ(bar->getHintLabel()->getAnchorPoint(), eng::Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(bar->getHintLabel()->getFontSize(), 16);
}

}  // namespace
