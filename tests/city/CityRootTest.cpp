// The city bound into the root layer: the staged load builds it from its
// slot with its tables read, the game state's setters reach its panel and
// the level rise reaches the banner and the prompt queue through the root
// layer's hooks, and the city's buttons open the navigator's rows.
#include <gtest/gtest.h>

#include "city/CBuildingConfigData.h"
#include "city/CityHooks.h"
#include "city/DeskController.h"
#include "city/FuncLevelLimit.h"
#include "city/FunctionButtons.h"
#include "city/MainUI.h"
#include "city/OpenFuncConfig.h"
#include "city/UserPanel.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "support/RootWorld.h"
#include "support/TapControls.h"
#include "widgets/MLabel.h"

namespace {

class CityRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([this](eng::LogLevel level, const std::string&, const std::string& text) {
            if (level >= eng::LogLevel::Warn) warnings.push_back(text);
        });
        rootworld::reset();
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/city/res");
        city::bindToRoot();
        eng::Director::getInstance()->runWithScene(MainScene::share());
        ml = MainLayer::share();
        ml->setPumpHooks(MainLayer::PumpHooks());  // nothing goes on the wire
        MNetData::share()->mUserInfo.lv = 4;
    }
    void TearDown() override {
        NetQueue::share()->clear();
        while (MyDatabase::share()->getOpenRequests() > 0) MyDatabase::share()->NetRequestEnd();
        rootworld::reset();
        OpenFuncConfig::destroy();
        CBuildingConfigData::destroy();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::FileUtils::resetForTests();
        eng::setLogSink(nullptr);
    }
    void enterCity() {
        ml->gotoMainUI(1);
        for (int i = 0; i < 100 && ml->isLoading(); ++i) eng::Director::getInstance()->step(1);
        eng::Director::getInstance()->step(1);
    }
    bool warned(const std::string& fragment) const {
        for (const std::string& w : warnings)
            if (w.find(fragment) != std::string::npos) return true;
        return false;
    }
    MainLayer* ml = nullptr;
    std::vector<std::string> warnings;
};

}  // namespace

TEST_F(CityRootTest, TheLoadReadsTheCityTablesAndBuildsTheCityFromItsSlot) {
    enterCity();
    EXPECT_TRUE(OpenFuncConfig::share()->isLoaded());
    EXPECT_TRUE(CBuildingConfigData::share()->isLoaded());
    ASSERT_NE(ml->getMainUI(), nullptr);
    EXPECT_EQ(ml->getDeskController(), ml->getMainUI()->getDeskController());
    EXPECT_NE(ml->getUserPanel(), nullptr);
    EXPECT_NE(ml->getUserButten(), nullptr);
}

TEST_F(CityRootTest, SettersReachThePanelAndALevelRiseTheBannerAndTheQueue) {
    enterCity();
    MLanguage::share()->recordLocalLang("c_mll_level8", "Next: level 8");
    DeskController* desk = ml->getDeskController();
    ASSERT_NE(desk, nullptr);
    FuncLevelLimit* banner = FuncLevelLimit::create();
    desk->addChild(banner, 0, DeskController::kTagFuncLevelLimit);

    MNetData::share()->setQiuBi(4321);
    MNetData::share()->setExp(0, 5);  // a level row exists for 5
    eng::Director::getInstance()->step(2);
    EXPECT_EQ(ml->getUserPanel()->label(UserPanel::kTagQiuBi)->getString(), "4321");
    EXPECT_EQ(banner->getLabel()->getString(), "Next: level 8");
    EXPECT_EQ(ml->getPromptQueueSize(), 1u);
}

TEST_F(CityRootTest, AButtonOfAFeatureNotBuiltWarnsAndOpensNothing) {
    enterCity();
    // The city's first request, queued with no wire, holds touches back
    // until it is answered: taken off as its answer would.
    NetQueue::share()->clear();
    tapcontrols::endOpenRequests();
    const size_t children = ml->getChildrenCount();
    ASSERT_TRUE(tapcontrols::tapShowing(ml->getUserButten(), "desk_btn_message_up.png"));
    eng::Director::getInstance()->step(1);
    EXPECT_TRUE(warned("screen not built: CMailSystem"));
    EXPECT_EQ(ml->getChildrenCount(), children);
}
