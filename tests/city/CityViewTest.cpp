// The city picture and its buildings, driven by injected touches: scrolling,
// which building a touch reaches, the function-open gate and the build hint,
// the construction road and the shop.
#include "CityFixture.h"

#include "commerce/ShopCenterCalls.h"
#include "widgets/MSliceAnimation.h"

using namespace citytest;

namespace {

// Where a building's animation shows on screen now.
eng::Rect onScreen(Building* b) {
    // The animation keeps a node for each frame, and the rectangle is that of the picture inside
    // the one shown now. Without an animation, a shown frame or a picture the result is an empty
    // rectangle.
    MSliceAnimation* a = b->getAnimation();
    const int shown = a ? a->shownFrameIndex() : -1;
    if (shown < 0) return eng::Rect();
    eng::Node* frame = a->getFrameSprites()[static_cast<size_t>(shown)];
    return frame->getChildren().empty() ? eng::Rect() : scenequery::worldRect(frame->getChildren().front());
}

eng::Vec2 centre(const eng::Rect& r) { return eng::Vec2(r.getMidX(), r.getMidY()); }

// The base set-up runs before the city is built. A test that builds the city again must fetch both
// ui and bottom anew, since building() and reach() go through bottom.
class CityViewTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        ui = buildCity();
        bottom = ui->getMainBottom();
        ASSERT_NE(bottom, nullptr);
    }
    Building* building(int type) { return bottom->getBuilding(type); }
    // Scrolls the building to the middle of the screen, clear of the
    // display's buttons, and gives the point to touch.
    eng::Vec2 reach(Building* b) {
        const eng::Vec2 c = centre(onScreen(b));
        // The screen is 800 x 480, so its middle is (400, 240), and a larger offset moves the
        // picture left. A building seen at x 600 with offset 113 asks for 313, is held at the
        // limit of 224, and ends at x 489.
        bottom->movedWithCamera(bottom->getOffsetX() + static_cast<int>(c.x) - 400,
                                bottom->getOffsetY() + static_cast<int>(c.y) - 240);
        // Measured again, because near the picture's edge the camera stops before the building
        // reaches the middle.
        return centre(onScreen(b));
    }
    MainUI* ui = nullptr;
    MainBottom* bottom = nullptr;
};

}  // namespace

TEST_F(CityViewTest, TheCityHoldsSevenBuildingsInHitOrderAndStartsAtItsFirstView) {
    ASSERT_EQ(bottom->getBuildings().size(), 7u);
    std::vector<int> types;
    for (Building* b : bottom->getBuildings()) types.push_back(b->getType());
    // The order is part of the behaviour: the first building in it that takes a touch keeps it,
    // and the main stadium, 1, comes last.
    EXPECT_EQ(types, (std::vector<int>{4, 2, 3, 6, 7, 5, 1}));
    EXPECT_EQ(bottom->getBackgroundWidth(), 1024);
    EXPECT_EQ(bottom->getBackgroundHeight(), 640);
    EXPECT_EQ(bottom->getOffsetX(), 113);
    EXPECT_EQ(bottom->getOffsetY(), 640 - 480);
    // The node's position is the offset with its sign turned. The vertical 160 is also the largest
    // offset a picture 640 high allows.
    EXPECT_EQ(bottom->getPosition(), eng::Vec2(-113, -160));
    EXPECT_NE(ui->getDeskController(), nullptr);
    EXPECT_NE(ui->getUserPanel(), nullptr);
    EXPECT_NE(ui->getUserButten(), nullptr);
}

TEST_F(CityViewTest, MovesUnderFivePointsAreTapsLargerOnesScrollOneAxis) {
    const struct {
        float dx, dy;
        int steps;
        int offX, offY;  // from (113, 80)
        bool opensBuilding;
    } cases[] = {
        {4, 4, 3, 113, 80, true},      // never scrolls, the touch-up still opens
        {6, 0, 2, 101, 80, false},     // x only
        {0, -7, 2, 113, 94, false},    // y only
        {5, 5, 2, 113, 80, false},     // equal axes: moved, not scrolled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // The vertical offset starts at 80, not at the first view's 160, which is the limit: from
        // there the downward drag couldn't raise it and the y case would show nothing.
        bottom->movedWithCamera(113, 80);
        opened.clear();
        // Taken after the camera was set, as the stadium's place on screen depends on the offset.
        const eng::Vec2 at = centre(onScreen(building(1)));  // the main stadium, always built
        touchinjector::begin(at.x, at.y);
        eng::Vec2 p = at;
        for (int i = 0; i < c.steps; ++i) {
            p = p + eng::Vec2(c.dx, c.dy);
            touchinjector::move(p.x, p.y);
        }
        touchinjector::end(p.x, p.y);
        EXPECT_EQ(bottom->getOffsetX(), c.offX);
        EXPECT_EQ(bottom->getOffsetY(), c.offY);
        EXPECT_EQ(bottom->isMoved(), !c.opensBuilding);
        EXPECT_EQ(opened.size(), c.opensBuilding ? 1u : 0u);
        if (c.opensBuilding) {
            EXPECT_EQ(opened[0].tag, city::kTagMainStadium);
        }
        // The stadium is back in its built look whether the touch ended as a tap or as a scroll.
        EXPECT_EQ(building(1)->getAnimation()->getCurrentAction(), Building::kActBuilt);
    }
}

TEST_F(CityViewTest, TheCameraClampsToThePictureAndANarrowPictureEndsNegative) {
    bottom->movedWithCamera(-50, 9999);
    EXPECT_EQ(bottom->getOffsetX(), 0);
    EXPECT_EQ(bottom->getOffsetY(), 160);
    bottom->movedWithCamera(9999, -1);
    EXPECT_EQ(bottom->getOffsetX(), 1024 - 800);
    EXPECT_EQ(bottom->getOffsetY(), 0);

    eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/city/narrow");
    // The sizes are reset after the root changes and before the picture is created, so that the
    // narrow picture is measured and not the earlier one.
    eng::Image::resetSizeManifest();
    MainBottom* narrow = MainBottom::create();  // 600 x 400, smaller than the screen
    scene->addChild(narrow);
    narrow->movedWithCamera(10, 10);
    // The upper limit wins over the lower limit of 0: 10 is cut to 600 - 800 = -200. The position
    // is then +200, which sets the picture's right edge at 200 + 600 = 800, the screen's edge.
    EXPECT_EQ(narrow->getOffsetX(), 600 - 800);
    EXPECT_EQ(narrow->getOffsetY(), 400 - 480);
    EXPECT_EQ(narrow->getPosition(), eng::Vec2(200, 80));
}

TEST_F(CityViewTest, OfTwoBuildingsUnderAFingerTheEarlierInHitOrderTakesIt) {
    // The main stadium is asked last: move the logistics centre (first) over it.
    Building* logistics = building(4);
    Building* stadium = building(1);
    // Moving the animation alone is enough, since touches are matched against where it shows.
    logistics->getAnimation()->setPosition(stadium->getAnimation()->getPosition());
    const eng::Vec2 at = centre(onScreen(stadium));
    touchinjector::tap(at.x, at.y);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].tag, city::kTagLogisticsCenter);
    EXPECT_EQ(Building::mCurrentBuildingId, 105);
}

TEST_F(CityViewTest, TheGateDecidesLookTouchesAndHintAndTheHintComesOnTheFrameOfTheLevel) {
    // Level 10: the business centre (102, opens at 10) is not built but may be;
    // the tactics department (106, opens at 14) may not.
    Building* business = building(6);
    Building* tactics = building(5);
    EXPECT_FALSE(business->isBuilt());
    // The hint marks a building that may be built and isn't yet; its title stays hidden until it
    // is.
    EXPECT_NE(business->getBuildHint(), nullptr);
    EXPECT_FALSE(business->getTitle()->isVisible());
    EXPECT_EQ(tactics->getBuildHint(), nullptr);
    EXPECT_EQ(tactics->getAnimation()->getCurrentAction(), Building::kActNotBuilt);

    const eng::Vec2 at = reach(tactics);
    touchinjector::begin(at.x, at.y);
    EXPECT_EQ(tactics->getAnimation()->getCurrentAction(), Building::kActNotBuilt);  // not taken
    touchinjector::end(at.x, at.y);
    EXPECT_TRUE(queuedCalls().empty());

    // The level is written straight into the data, with no setter to announce it, so the building
    // has to notice it in its own frame. Level 13 is one short of the row, and 14 brings the hint
    // after a single frame.
    MNetData::share()->mUserInfo.lv = 13;
    frames(1);
    EXPECT_EQ(tactics->getBuildHint(), nullptr);
    MNetData::share()->mUserInfo.lv = 14;
    frames(1);
    EXPECT_NE(tactics->getBuildHint(), nullptr);
}

TEST_F(CityViewTest, ABuildingWithoutAFunctionOpenRowIsNotGated) {
    OpenFuncConfig::destroy();  // no rows at all
    // The old city goes before the new one is built, so that only the new one can answer the tap.
    scene->removeChild(ui, true);
    MNetData::share()->mUserInfo.lv = 1;
    ui = buildCity();
    bottom = ui->getMainBottom();
    Building* tactics = building(5);
    const eng::Vec2 at = reach(tactics);
    touchinjector::tap(at.x, at.y);
    // At level 1 a closed gate would have held the tap back, so the request proves that the
    // missing row let it through.
    EXPECT_EQ(queuedCalls(), (std::vector<std::string>{"build/lvup"}));
    EXPECT_EQ(tactics->getBuildHint(), nullptr);  // the hint needs a row
}

TEST_F(CityViewTest, ItsOwnConstructionAnswerAnimatesThenFilesTheLevelAndPrompts) {
    Building* business = building(6);  // 102, not listed by init/main
    const eng::Vec2 at = reach(business);
    touchinjector::tap(at.x, at.y);
    EXPECT_TRUE(business->isConstructionPending());
    EXPECT_EQ(Building::mCurrentBuildingId, 102);
    const std::string url = lastUrl();
    EXPECT_NE(url.find("c=build/lvup&sid="), std::string::npos) << url;
    EXPECT_EQ(url.substr(url.size() - 7), "&id=102");

    dropQueue();
    // The answer's data is parsed first and the buildings are told afterwards, so the new level is
    // already there when they hear of it.
    MyDatabase::share()->ParseBuildingLevelUp(R"({"code":0,"data":{"lv":1}})");
    answer(PT_BuildingLevelUp);
    EXPECT_FALSE(business->isConstructionPending());
    ASSERT_NE(business->getConstructionSprite(), nullptr);
    EXPECT_TRUE(business->getConstructionSprite()->isVisible());
    EXPECT_NE(business->getConstructionSprite()->getActionByTag(Building::kConstructionActionTag), nullptr);
    EXPECT_EQ(guidings, 1);
    // The answer alone doesn't make it built: the level is filed when the construction animation
    // ends.
    EXPECT_FALSE(business->isBuilt());

    // At 60 frames a second 1.5 s is 90 frames, with two more for the end of the action to take
    // effect.
    frames(60 * 3 / 2 + 2);  // 1.5 s
    EXPECT_FALSE(business->getConstructionSprite()->isVisible());
    EXPECT_TRUE(business->isBuilt());
    EXPECT_EQ(MNetData::share()->getBuildingLevelByID(102), 1);
    EXPECT_EQ(business->getAnimation()->getCurrentAction(), Building::kActBuilt);
    EXPECT_TRUE(business->getTitle()->isVisible());
    EXPECT_EQ(business->getBuildHint(), nullptr);
    ASSERT_EQ(prompts.size(), 1u);
    // The prompt's text is the building's id and its new level, joined by an underscore.
    EXPECT_EQ(prompts[0], std::make_pair(6, std::string("102_1")));
    // Nothing else moved.
    EXPECT_EQ(building(2)->getConstructionSprite(), nullptr);
}

TEST_F(CityViewTest, AFailedConstructionThenAnotherBuildingsAnswerChangesNothingHere) {
    // Erased before the city is rebuilt, so that two buildings can ask for construction, one after
    // the other.
    MNetData::share()->city.buildings.erase(103);  // the scout centre is not built either
    scene->removeChild(ui, true);
    ui = buildCity();
    bottom = ui->getMainBottom();
    Building* business = building(6);
    Building* scout = building(2);
    touchinjector::tap(reach(business));
    ASSERT_TRUE(business->isConstructionPending());
    // The server refuses it.
    dropQueue();
    // A refusal has two marks to clear: the building's own, here, and the shared pending build, in
    // the next call. If the first stayed set, the scout centre's answer below would start this
    // building too.
    business->NetCmdFailed(PT_BuildingLevelUp);
    citycalls::dropPendingBuild();
    EXPECT_FALSE(business->isConstructionPending());

    touchinjector::tap(reach(scout));
    ASSERT_TRUE(scout->isConstructionPending());
    dropQueue();
    MyDatabase::share()->ParseBuildingLevelUp(R"({"code":0,"data":{"lv":1}})");
    answer(PT_BuildingLevelUp);
    // Longer than the 90 frames of a construction, so one wrongly begun would have finished and
    // filed its level by now.
    frames(100);
    EXPECT_EQ(business->getConstructionSprite(), nullptr);
    EXPECT_FALSE(business->isBuilt());
    EXPECT_EQ(MNetData::share()->getBuildingLevelByID(102), 0);
    EXPECT_TRUE(scout->isBuilt());
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].second, "103_1");
}

TEST_F(CityViewTest, AnAnswerForABuildingThatDidNotAskChangesNothing) {
    Building* business = building(6);
    // The shared id names the business centre, but the building itself never asked. It goes by its
    // own mark, so the answer leaves it alone.
    MNetData::share()->block<CityBuildState>().pendingId = 102;
    MyDatabase::share()->ParseBuildingLevelUp(R"({"code":0,"data":{"lv":1}})");
    answer(PT_BuildingLevelUp);  // another screen's request: no building is pending
    frames(100);
    EXPECT_EQ(business->getConstructionSprite(), nullptr);
    EXPECT_TRUE(prompts.empty());
}

TEST_F(CityViewTest, AClickWhileAConstructionIsOnItsWayIsRefused) {
    // At 14 both buildings may be built, so the level gate can't be what stops the second tap.
    MNetData::share()->mUserInfo.lv = 14;
    frames(1);
    Building* business = building(6);
    Building* tactics = building(5);
    touchinjector::tap(reach(business));
    touchinjector::tap(reach(tactics));
    EXPECT_EQ(queuedCalls(), (std::vector<std::string>{"build/lvup"}));
    EXPECT_TRUE(business->isConstructionPending());
    EXPECT_FALSE(tactics->isConstructionPending());
    // The answer carries a level but no building id, so the id kept from the request decides where
    // that level is filed. A second click that replaced 102 with 106 would credit the wrong
    // building.
    EXPECT_EQ(MNetData::share()->block<CityBuildState>().pendingId, 102);
    EXPECT_EQ(Building::mCurrentBuildingId, 102);
}

TEST_F(CityViewTest, TheShopOpensAtOnceWithGoodsAndAsksForThemWithout) {
    Building* shop = building(7);
    touchinjector::tap(reach(shop));
    EXPECT_EQ(queuedCalls(), (std::vector<std::string>{"shop/getShop"}));
    EXPECT_TRUE(opened.empty());
    // Tapping the shop doesn't make it the current building.
    EXPECT_EQ(Building::mCurrentBuildingId, 0);

    dropQueue();
    // One blank entry will do: it is enough that the list isn't empty.
    MNetData::share()->purchase.shopGoods[0].push_back(ShopCenterSellItemInfo());
    touchinjector::tap(reach(shop));
    EXPECT_TRUE(queuedCalls().empty());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (Opened{city::kTagShopCenter, 0}));
}

TEST_F(CityViewTest, TheGoodsAnswerOpensTheBuyPanelTheOpenCentreOrTheCentre) {
    ShopCenterState& s = MNetData::share()->block<ShopCenterState>();
    // A missing item comes first: the buy panel opens for it even though no centre is open.
    s.lackItemId = 1001;
    answer(PT_ShopCenterGetGoodsList);
    ASSERT_EQ(opened.size(), 1u);  // only the shop acts on it
    EXPECT_EQ(opened[0], (Opened{city::kTagShopBuyPanel, 1001}));
    // Cleared once used, or the next goods answer would open the buy panel again.
    EXPECT_EQ(s.lackItemId, 0);

    // With the centre already open the answer redraws it, and the count of opened screens stays at
    // one.
    openScreens = {city::kTagShopCenter};
    answer(PT_ShopCenterGetGoodsList);
    EXPECT_EQ(refreshed, (std::vector<int>{city::kTagShopCenter}));
    EXPECT_EQ(opened.size(), 1u);

    openScreens.clear();
    MNetData::share()->purchase.shopType = 3;
    answer(PT_ShopCenterGetGoodsList);
    ASSERT_EQ(opened.size(), 2u);
    // The centre opens on the shop type held in the purchase data, here 3.
    EXPECT_EQ(opened[1], (Opened{city::kTagShopCenter, 3}));
}
