/*
 * Fills the reward panel of one chapter a single time, in CreateLayer, from the world-tour table,
 * the star counts and the FansShowAd block. From then on the labels keep their text. The two claim
 * buttons send their requests through MyDatabase, and the answers come back to NetCmdReceived,
 * which finds the button that belongs to the answer and switches it off.
 */
#include "stadium/NWTJiangliLayer.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "stadium/RewardSweepState.h"
#include "stadium/WorldTourState.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

namespace {

constexpr const char* kTag = "NWTJiangliLayer";
const eng::Color3B kValueColour(134, 202, 81);

// The three rows, from the background's bottom: caption and height.
struct Row {
    const char* caption;
    float y;
};
// The rows stand 42 apart. The euro button below repeats the 93 and the fans button uses 49, so
// moving a row means moving its button too.
constexpr Row kStarsRow{"c_nwt_jl_saiqustar", 135};
constexpr Row kEuroRow{"c_nwt_jl_saiqumoney", 93};
constexpr Row kFansRow{"c_nwt_jl_saiqufans", 51};

}  // namespace

NWTJiangliLayer* NWTJiangliLayer::create(int chapterId) {
    auto* s = new NWTJiangliLayer();
    // Set before finishCreate gets the object, because CreateLayer looks the chapter up by this
    // id.
    s->mChapterId = chapterId;
    return finishCreate(s);
}

NWTJiangliLayer::~NWTJiangliLayer() { screenart::removeSheet(kSheet); }

int NWTJiangliLayer::getUserStarNum(int chapter) const { return worldtour::chapterStars(std::to_string(chapter)); }

void NWTJiangliLayer::CreateLayer() {
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "sqjl_bg.png", &size);
    // The close button is added and the opening move started before the chapter lookup, so a panel
    // that stops early for a missing chapter can still be closed.
    MButton* close = screenart::button(0, 0, "public_blueLayerCloseBtn_up.png", "public_blueLayerCloseBtn_down.png",
                                       this, menu_selector(NWTJiangliLayer::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 7, 5);
    if (close) addChild(close, 10);
    openWithMoveToRight();

    const std::string chapterText = std::to_string(mChapterId);
    const Chapter* chapter = WorldTourData::share()->getChapter(chapterText);
    if (!chapter) {
        // Nothing to show for a chapter the table lacks: the panel stays empty.
        ENG_LOGW(kTag, "chapter %d is not in the world-tour table", mChapterId);
        return;
    }
    // The origin o is the background's upper-left corner, so its foot lies one height lower. With
    // o.y at 400 and a height of 300, bottom is 100 and the euro row stands at 193.
    const float bottom = o.y - size.height;
    if (MLabel* title = screenart::label(chapter->str1, 26)) {
        title->setAnchorPoint(eng::Vec2(0.5f, 1));
        title->setPosition(o.x + size.width / 2, o.y - 22);
        addChild(title, 10);
    }
    for (const Row& r : {kStarsRow, kEuroRow, kFansRow}) {
        eng::Sprite* star = screenart::frame("sqjl_star.png");
        star->setPosition(o.x + 47, bottom + r.y);
        addChild(star, 5);
        if (MLabel* caption = screenart::text(r.caption, 20)) {
            caption->setAnchorPoint(eng::Vec2(0, 0.5f));
            caption->setPosition(o.x + 75, bottom + r.y);
            addChild(caption, 5);
        }
    }
    // Right-aligned at 365, so values of different length end on one edge. A label that can't be
    // made comes back null and leaves its member null.
    auto value = [&](const std::string& shown, const Row& r) {
        MLabel* l = screenart::label(shown, 20);
        if (!l) return l;
        l->setColor(kValueColour);
        l->setAnchorPoint(eng::Vec2(1, 0.5f));
        l->setPosition(o.x + 365, bottom + r.y);
        addChild(l, 10);
        return l;
    };
    const size_t teams = WorldTourData::share()->getTeamVec(chapterText).size();
    // Each team of the chapter counts for five stars: 12 stars won among 8 teams read as 12/40.
    mStars = value(std::to_string(getUserStarNum(mChapterId)) + "/" + std::to_string(5 * teams), kStarsRow);
    mEuro = value(chapter->str7 + screenart::lang("c_moneyType_euro"), kEuroRow);
    const FansShowAd& fans = MNetData::share()->block<FansShowAd>();
    mFans = value(rewardsweep::fansAmount(fans.sumAd) + screenart::lang("c_nwt_jl_saiqufans_count"), kFansRow);

    mEuroBtn = screenart::button(o.x + 400, bottom + 93, "sqjl_lqBtn_up.png", "sqjl_lqBtn_down.png", this,
                                 menu_selector(NWTJiangliLayer::btn_GetEuro_Callback));
    if (mEuroBtn) {
        mEuroBtn->setAnchorPoint(eng::Vec2(0, 0.5f));
        // Claimed already, by the answer this layer shows: the server would refuse.
        mEuroBtn->setEnabled(!rewardsweep::euroClaimed(mChapterId));
        addChild(mEuroBtn, 10);
    }
    mFansBtn = screenart::button(o.x + 400, bottom + 49, "sqjl_lqBtn_up.png", "sqjl_lqBtn_down.png", this,
                                 menu_selector(NWTJiangliLayer::btn_GetFans_Callback));
    if (mFansBtn) {
        mFansBtn->setAnchorPoint(eng::Vec2(0, 0.5f));
        // Only a result of exactly 1 in the block opens the fans claim; other values leave the
        // button visible but disabled.
        mFansBtn->setEnabled(fans.re == 1);
        addChild(mFansBtn, 10);
    }
}

void NWTJiangliLayer::NetCmdReceived(MProtocolType type, void*) {
    // A pointer to member names the button here, and it is read from the layer only when the
    // queued action runs, where a button that was never made is skipped.
    MButton* NWTJiangliLayer::*button = nullptr;
    if (type == PT_GetAd) button = &NWTJiangliLayer::mEuroBtn;
    else if (type == PT_DivAd) button = &NWTJiangliLayer::mFansBtn;
    else return;
    runAction(eng::CallFunc::create([this, button] {
        if (MButton* b = this->*button) b->setEnabled(false);
    }));
}

void NWTJiangliLayer::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutNWTJLLayer();
}

void NWTJiangliLayer::btn_GetEuro_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RgetAdPacket(mChapterId);
}

void NWTJiangliLayer::btn_GetFans_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Unlike the euro claim, this request carries no chapter id.
    MyDatabase::share()->RdivAdPacker();
}

GAME_SCREEN(gotoNWTJLLayer, &NWTJiangliLayer::create);
