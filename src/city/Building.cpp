/*
 * Draws one building of the city picture and carries its taps and server answers. CreateLayer
 * reads the building's row in kRows, and mBuilt, worked out from its level, then picks the idle or
 * pressed art and what a tap does. A tap runs from clickDown through clickUp to click_building,
 * which opens the screen of a finished building or asks the server to construct an unfinished one.
 * mPending marks that request until an answer or failure comes; a matching answer starts the
 * construction animation, and AfterAni files the new level and redraws the building.
 */
#include "city/Building.h"

#include "city/CityArt.h"
#include "city/CityCalls.h"
#include "city/CityHooks.h"
#include "city/OpenFuncConfig.h"
#include "commerce/ShopCenterCalls.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Animation.h"
#include "eng/Log.h"
#include "eng/SpriteFrame.h"
#include "eng/Touch.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "net/MyDatabase.h"
#include "widgets/DialogOps.h"
#include "widgets/MSliceAnimation.h"

namespace {

constexpr int kTypeMainStadium = 1;
constexpr int kTypeShop = 7;
constexpr const char* kTitleAniSheet = "mainui/apertureanimation/buildingtitle_ani.plist";
constexpr const char* kArrowSheet = "mainui/building_arrow_plist.plist";
constexpr const char* kBuildAniSheet = "mainui/apertureanimation/buildingbuild_ani.plist";

// Rows are found by their type field, so row() does not depend on their order. The two ungated
// rows, types 1 and 7, are also the ones CreateLayer and updateBuilding count as built whatever
// their level.
const BuildingRow kRows[] = {
    {1, 109, "mainui/mainstadium.xml", 410, 110, "t_title_mainstadium.png", 0, 138, false, city::kTagMainStadium},
    {2, 103, "mainui/scoutcenter.xml", 200, 205, "t_title_scoutcenter.png", 0, 105, true, city::kTagScoutCenter},
    {3, 101, "mainui/trainingcenter.xml", 570, 228, "t_title_trainingfield.png", 0, 145, true, city::kTagTrainGround},
    {4, 105, "mainui/logisticscenter.xml", 375, 270, "t_title_logisticscenter.png", -20, 113, true,
     city::kTagLogisticsCenter},
    {5, 106, "mainui/tacticscenter.xml", 668, 77, "t_title_tacticscenter.png", -30, 135, true,
     city::kTagTacticsDepartment},
    {6, 102, "mainui/businesscenter.xml", 727, 175, "t_title_businesscenter.png", 0, 110, true,
     city::kTagBusinessCenter},
    {7, 0, "mainui/shop.xml", 495, -10, "t_title_shop.png", -18, 120, false, city::kTagShopCenter},
};

// Adding and removing both resolve the path through getResPath, so a sheet is removed under the
// same file name it was added with.
void addSheet(const char* plist) {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(ResManager::share()->getResPath(plist));
}
void removeSheet(const char* plist) {
    eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(ResManager::share()->getResPath(plist));
}

int managerLevel() { return MNetData::share()->mUserInfo.lv; }

}  // namespace

int Building::mCurrentBuildingId = 0;

// The count may be null when the caller wants just the table. The table is static, so the pointers
// handed out here and by row() stay valid.
const BuildingRow* Building::rows(int* count) {
    if (count) *count = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));
    return kRows;
}

const BuildingRow* Building::row(int type) {
    for (const BuildingRow& r : kRows)
        if (r.type == type) return &r;
    return nullptr;
}

Building::Building(int type) : mType(type) { setBuildId(); }

// An unknown type gets id 0, the same id the shop's row carries, so tell the shop by type and not
// by id.
void Building::setBuildId() {
    const BuildingRow* r = row(mType);
    mId = r ? r->id : 0;
}

Building* Building::create(int type) {
    auto* b = new Building(type);
    if (b->init()) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

Building::~Building() {
    removeSheet(kBuildAniSheet);
    removeSheet(kArrowSheet);
}

// A type without a row leaves mAnimation and mTitle null, which is why the click and update
// methods test them before use.
void Building::CreateLayer() {
    addSheet(kTitleAniSheet);
    addSheet(kArrowSheet);
    const BuildingRow* r = row(mType);
    if (!r) return;
    mAnimation = MSliceAnimation::create();
    mAnimation->loadFromXml(r->xml, kSheet);
    mAnimation->setPosition(r->x, r->y);
    // The tag lets the construction callback find this node again by building id.
    mAnimation->setTag(mId);
    // Title offsets count from the animation's position: the main stadium's title lands at (410 +
    // 0, 110 + 138) = (410, 248). The build hint uses the same spot.
    mTitlePos = eng::Vec2(r->x + r->titleDx, r->y + r->titleDy);
    mTitle = cityart::frame(r->title);
    if (r->gated) {
        // Without a function-open row mOpenLevel stays -1: nothing gates the building then, and no
        // build hint is made for it.
        if (const OpenFunc* f = OpenFuncConfig::share()->getOpenFunc(mId)) mOpenLevel = f->level;
    }
    addChild(mAnimation);

    mLevel = MNetData::share()->getBuildingLevelByID(mId);
    // mBuilt must be settled before clear_Click_State, which chooses between the two idle actions
    // by it.
    mBuilt = mLevel > 0 ? 1 : 0;
    if (mType == kTypeMainStadium || mType == kTypeShop) mBuilt = 1;
    clear_Click_State();
    mAnimation->play(1);

    mTitle->setPosition(mTitlePos);
    mTitle->setVisible(mBuilt != 0);
    addChild(mTitle, kTitleZ);
    if (mType == kTypeMainStadium) {
        eng::Sprite* light = eng::Sprite::create();
        light->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        light->setPosition(mTitlePos);
        light->runAction(eng::RepeatForever::create(DialogOps::createAnimateForFrameAni(7, 0.1f, "bn_ani_")));
        addChild(light, kTitleZ);
        eng::Sprite* arrow = cityart::frame("mainUI_jump_arrow.png");
        arrow->setAnchorPoint(eng::Vec2(0.5f, 0));
        arrow->setPosition(mTitlePos.x + 30, mTitlePos.y + 50);
        arrow->setRotation(-90);
        arrow->setScale(0.6f);
        // The jump has no sideways distance, so the arrow bounces 15 high and lands where it
        // began; repeating it never makes it drift.
        eng::JumpBy* jump = eng::JumpBy::create(0.7f, eng::Vec2(), 15, 1);
        arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(jump, jump->reverse())));
        // Shown from manager level 6 on, judged when the layer is made.
        arrow->setVisible(managerLevel() > 5);
        addChild(arrow, 10);
    }
    addRemoveIcon();
    // Starts the per-frame update, which calls addRemoveIcon again so that the hint can appear
    // while the city is on screen.
    scheduleUpdate();
}

bool Building::gatedOut() const { return mOpenLevel >= 0 && managerLevel() < mOpenLevel; }

void Building::clear_Click_State() {
    if (mAnimation) mAnimation->setAction(mBuilt ? kActBuilt : kActNotBuilt);
}

// The hit test is left to the slice animation; before CreateLayer has made one, no touch hits.
bool Building::containsTouchLocation(eng::Touch* touch) const {
    return mAnimation && mAnimation->isClicked(touch->getLocation());
}

// Returns true when the press is taken. A gated building neither takes it nor shows its pressed
// art.
bool Building::clickDown(eng::Touch* touch) {
    if (gatedOut() || !containsTouchLocation(touch)) return false;
    mAnimation->setAction(mBuilt ? kActBuiltPressed : kActNotBuiltPressed);
    return true;
}

bool Building::clickUp(eng::Touch* touch) {
    if (gatedOut()) return false;
    // The idle art comes back before the hit test, so a finger that slides off and lifts elsewhere
    // does not leave the building looking pressed.
    clear_Click_State();
    if (!containsTouchLocation(touch)) return false;
    click_building();
    return true;
}

void Building::click_building() {
    const BuildingRow* r = row(mType);
    if (!r) return;
    if (mBuilt) {
        if (mType == kTypeShop) {
            mCurrentBuildingId = 0;
            AudioManager::share()->playEffectClickButton();
            MNetData* d = MNetData::share();
            d->purchase.shopType = 0;
            // With no goods held for shop type 0 the list is requested first, and
            // NetCmd_ShopCenter_GetGoods_List_Callback opens the centre; otherwise it opens at
            // once.
            if (d->getShopTypeItemInfo(0).empty())
                MyDatabase::share()->RShopCenterGetGoodsListPacket(0);  // the centre opens on the answer
            else
                city::open(city::kTagShopCenter, 0);
            return;
        }
        AudioManager::share()->playEffectClickButton();
        city::open(r->opensTag);
        mCurrentBuildingId = mId;
        return;
    }
    if (gatedOut()) return;
    if (!MyDatabase::share()->RBuildingLevelUpPacket(mId)) return;  // one construction at a time
    // Set once the request has been accepted for sending, so an answer that arrives with mPending
    // false is not taken as this building's.
    mPending = true;
    mCurrentBuildingId = mId;
}

// Runs every frame, so the tests must let it through just once: mHint stops a second icon. With an
// open level of 10, a manager at 9 sees nothing, and the frame after reaching 10 the hint appears.
void Building::addRemoveIcon() {
    if (mBuilt || mHint || mOpenLevel < 0 || managerLevel() < mOpenLevel) return;
    mHint = cityart::frame("t_icon_remove_over.png");
    // The two moves cancel out, +6 then -6, so the loop stays around the title's position.
    mHint->setPosition(mTitlePos);
    mHint->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(0.8f, eng::Vec2(0, 6)), eng::MoveBy::create(0.8f, eng::Vec2(0, -6)))));
    addChild(mHint);
}

void Building::NetCmdReceived(MProtocolType type, void*) {
    // The work is wrapped in an action on this node, so it runs with the node's actions and not
    // inside the network dispatch.
    if (type == PT_BuildingLevelUp)
        runAction(eng::CallFunc::create([this] { NetCmd_Building_LevelUp_Callback(); }));
    else if (type == PT_ShopCenterGetGoodsList)
        runAction(eng::CallFunc::create([this] { NetCmd_ShopCenter_GetGoods_List_Callback(); }));
}

// Clearing mPending alone is not enough: the pending build kept by citycalls is dropped as well.
void Building::NetCmdFailed(MProtocolType type) {
    if (type != PT_BuildingLevelUp) return;
    mPending = false;
    citycalls::dropPendingBuild();
}

void Building::NetCmd_Building_LevelUp_Callback() {
    // Only the building that asked, and only for its own answer: a failed
    // construction of another building leaves nothing to act on here.
    const bool mine = mPending && MNetData::share()->block<CityBuildState>().answeredId == mId;
    mPending = false;
    if (!mine) return;
    city::guiding();
    eng::Node* ani = getChildByTag(mId);
    if (!ani) return;
    const eng::Vec2 at = ani->getPosition();
    addSheet(kBuildAniSheet);
    // The sprite is made at the first construction and kept; AfterAni just hides it, and later
    // runs move it and show it again.
    if (!mConstruction) {
        mConstruction = eng::Sprite::create();
        mConstruction->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        mConstruction->setScale(2.f);
        addChild(mConstruction);
        eng::Sprite* tools = cityart::frame("buildingUptools.png");
        tools->setAnchorPoint(eng::Vec2(0, 0));
        tools->setPosition(-30, 50);
        // Half size under a parent scaled by 2 brings the tools out at their natural size.
        tools->setScale(0.5f);
        eng::RotateBy* rock = eng::RotateBy::create(0.2f, -60);
        tools->runAction(eng::RepeatForever::create(eng::Sequence::create(rock, rock->reverse())));
        mConstruction->addChild(tools);
    }
    mConstruction->setPosition(at.x, at.y + 70);
    mConstruction->setVisible(true);
    eng::Action* make = eng::RepeatForever::create(DialogOps::createAnimateForFrameAni(6, 0.1f, "make_"));
    make->setTag(kConstructionActionTag);
    // Stops the loop of an earlier run, which carries the same tag; the new one is not running
    // yet, so it is untouched.
    mConstruction->stopActionByTag(kConstructionActionTag);
    mConstruction->runAction(make);
    scheduleOnce(schedule_selector(Building::AfterAni), kConstructionSeconds);
}

void Building::AfterAni(float) {
    if (mConstruction) {
        mConstruction->stopActionByTag(kConstructionActionTag);
        mConstruction->setVisible(false);
    }
    MNetData* d = MNetData::share();
    const int level = d->city.buildingLevelReached;
    // Filed even when init/main did not list the building, so it shows as built.
    d->city.buildings[mId] = level;
    // Must follow the filing above, because updateBuilding reads the level back from the shared
    // data.
    updateBuilding();
    // The prompt takes id and level as one text: building 103 reaching level 1 gives "103_1".
    city::prompt(6, std::to_string(mId) + "_" + std::to_string(level));
}

void Building::updateBuilding() {
    mLevel = MNetData::share()->getBuildingLevelByID(mId);
    mBuilt = mLevel > 0 ? 1 : 0;
    if (mType == kTypeMainStadium || mType == kTypeShop) mBuilt = 1;
    clear_Click_State();
    if (mTitle) mTitle->setVisible(true);
    // The pointer is cleared with the node, since addRemoveIcon takes a non-null mHint for a
    // living icon.
    if (mHint) {
        mHint->stopAllActions();
        mHint->removeFromParentAndCleanup(true);
        mHint = nullptr;
    }
}

void Building::NetCmd_ShopCenter_GetGoods_List_Callback() {
    // The goods list answer matters to the shop building alone; the others leave it.
    if (mType != kTypeShop) return;
    ShopCenterState& s = MNetData::share()->block<ShopCenterState>();
    // A lacking item goes first and opens the buy panel for that item. Its id is then zeroed, so
    // the next goods list is not taken for the same need.
    if (s.lackItemId > 0) {
        city::open(city::kTagShopBuyPanel, s.lackItemId);
        s.lackItemId = 0;
    } else if (city::isOpen(city::kTagShopCenter)) {
        city::refresh(city::kTagShopCenter);
    } else {
        city::open(city::kTagShopCenter, MNetData::share()->purchase.shopType);
    }
}
