/*
 * Builds and runs the map screen on which a race area and then one of its chapters is picked.
 * CreateLayer makes the frame and the area toggles; showPage attaches those of the current page,
 * and changeRaceAreaMap refills the reusable chapter places and asks for the area's ad state.
 * Answers come back through NetCmdReceived, whose callbacks read their results from the blocks in
 * MNetData and not from the message. Progress comes from MatchRoadBlock: ids up to those in
 * mOpenStage count as open, so race and chapter ids have to grow in playing order.
 */
#include "stadium/WorldTour.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "data/WorldTourData.h"
#include "eng/Actions.h"
#include "eng/Animation.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "data/MatchRoadState.h"
#include "net/MyDatabase.h"
#include "stadium/StadiumArt.h"
#include "stadium/RewardSweepState.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/MNumber.h"
#include "widgets/ScreenParts.h"

namespace {

constexpr const char* kTag = "WorldTour";
// CreateLayer adds these sheets and the destructor removes the same list, so the two stay matched.
// They must be in place before pictures are looked up by frame name.
const char* const kSheets[] = {"mainui/stadium/worldtour/worldtour_map.plist",
                               "mainui/stadium/worldtour/worldtour_icon.plist",
                               "mainui/stadium/worldtour/worldtour_frame.plist",
                               "mainui/stadium/stadium_public.plist",
                               "mainui/stadium/worldtour/getEuro/geteuro_1.plist",
                               "mainui/stadium/worldroad/fans/fans_1.plist",
                               "mainui/apertureanimation/bust_ani.plist"};
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kBlack(0, 0, 0);
const eng::Vec2 kCentre(0.5f, 0.5f);

// Read-only view of the shared progress block, fetched again on each call, so values stored by a
// later answer are seen without keeping a copy here.
const MatchRoadBlock& road() { return MNetData::share()->block<MatchRoadBlock>(); }
const std::vector<Race_Area*>& areas() { return WorldTourData::share()->areas(); }

// An empty amount becomes "0", so the day and total labels still show a number.
std::string fans(const std::string& list) {
    const std::string n = rewardsweep::fansAmount(list);
    return n.empty() ? "0" : n;
}

}  // namespace

WorldTour* WorldTour::create() { return finishCreate(new WorldTour()); }

WorldTour::~WorldTour() {
    // The release below pairs with the retain in CreateLayer. Toggles on other pages have no
    // parent, so the list's reference is what kept them alive until now.
    for (const char* sheet : kSheets) screenart::removeSheet(sheet);
    for (MToggleButton* b : mRaceButtons)
        if (b) b->release();
}

void WorldTour::CreateLayer() {
    for (const char* sheet : kSheets) screenart::addSheet(sheet);
    mOrigin = screenart::centredBackground(this, "public_bluebackground.png", &mSize, kTagBackground);
    if (eng::Node* bg = getChildByTag(kTagBackground)) bg->setLocalZOrder(-2);
    const eng::Vec2& o = mOrigin;
    screenart::placePicture(this, "st_word_world_tour.png", kCentre, o.x + mSize.width / 2, o.y - 27, 5);
    screenart::placeButton(this, "public_blueLayerCloseBtn_up.png", "public_blueLayerCloseBtn_down.png", this,
                           menu_selector(WorldTour::btn_Close_Callback), o.x + mSize.width - 45, o.y - 30, kCentre, 10);
    screenart::placeButton(this, "public_blueLayerBackBtn_up.png", "public_blueLayerBackBtn_down.png", this,
                           menu_selector(WorldTour::btn_Back_Callback), o.x + 50, o.y - 30, kCentre, 10);
    screenart::placePicture(this, "wt_leftframe.png", eng::Vec2(0, 1), o.x + 15, o.y - 62, 1);
    eng::Sprite* right = screenart::placePicture(this, "wt_rightframe.png", eng::Vec2(0, 1), o.x + 226, o.y - 62, 1);
    right->setTag(10000);
    // The fans panel is a child of the right frame, so its position is measured inside that frame:
    // 7 from the left and 9 below the top edge.
    const eng::Size rs = right->getContentSize();
    eng::Sprite* panel = screenart::placePicture(right, "fansFrame_Bg.png", eng::Vec2(0, 1), 7, rs.height - 9, 10);
    panel->setTag(kTagFans);
    mFansPanel = panel;
    const float pw = panel->getContentSize().width;
    mFansDay = screenart::placeText(panel, "", "Arial", 18, kWhite, eng::Vec2(0.5f, 0), pw / 2, 75);
    mFansButton = screenart::placeButton(panel, "fans_ReceiveBtn_up.png", "fans_ReceiveBtn_down.png", this,
                                         menu_selector(WorldTour::Btn_getFans_Callback), pw / 2, 23,
                                         eng::Vec2(0.5f, 0), 2);
    mFansTotal = screenart::placeText(panel, "", "Arial", 16, kWhite, eng::Vec2(0.5f, 1), pw / 2, 22);
    if (mFansTotal) mFansTotal->createShadowLabel();  // white on a black shadow

    int open = 0;
    for (size_t i = 0; i < areas().size(); ++i) {
        const Race_Area* a = areas()[i];
        const std::string icon = a->str2 + ".png";
        // The row repeats on every page: with three to a page, areas 0, 1 and 2 sit 65, 180 and
        // 295 below the origin, and area 3 is back at 65. An area without an icon frame uses the
        // selection frame as its picture.
        MToggleButton* b = screenart::toggle(o.x + 23, o.y - 65 - static_cast<float>(i % kPerPage) * 115,
                                             screenart::hasFrame(icon) ? icon.c_str() : "select_frame.png",
                                             "select_frame.png", this, menu_selector(WorldTour::btn_RaceArea_Callback));
        if (b) {
            // showPage takes toggles off the layer and puts them back later; without this extra
            // reference, removal could destroy them.
            b->retain();
            b->setAnchorPoint(eng::Vec2(0, 1));
            b->mUserNumber = datatext::toInt(a->id);
            // A closed area keeps its toggle, but hidden and left out of the count. With race 4
            // open, the areas with ids 1 to 4 are counted and paging goes no further than they
            // need.
            if (b->mUserNumber > road().mOpenStage.raceId) b->setVisible(false);
            else ++open;
        }
        // A failed toggle is stored as null on purpose: the position in this list is also the
        // index into areas(), which showPage and btn_RaceArea_Callback depend on. Skipping it
        // would shift the later areas by one.
        mRaceButtons.push_back(b);
    }
    mPageCount = stadium::pageCount(open, kPerPage);
    // Opens on the race of the last visited path, or on the open stage's race when there is none.
    // Feeding the race id to pageCount gives its page, provided ids count from 1 in table order.
    // The lower bound of 1 matters because showPage subtracts one from the page.
    const int r = road().mWT_NowPath.raceId != 0 ? road().mWT_NowPath.raceId : road().mOpenStage.raceId;
    mPage = std::max(1, stadium::pageCount(r, kPerPage));
    screenart::placePicture(this, "playercurPageFrame.png", kCentre, o.x + 116, o.y - 435, 5)->setTag(kTagPageFrame);
    mPageLabel = screenart::placeText(this, "", "Arial", 26, kWhite, kCentre, o.x + 116, o.y - 435, 6);
    if (mPageLabel) mPageLabel->setTag(kTagPageLabel);
    mPrevious = screenart::placeButton(this, "btn_left_up.png", "btn_left_down.png", this,
                                       menu_selector(WorldTour::btn_Previous_Callback), o.x + 66, o.y - 435, kCentre, 6);
    mNext = screenart::placeButton(this, "btn_right_up.png", "btn_right_down.png", this,
                                   menu_selector(WorldTour::btn_Next_Callback), o.x + 166, o.y - 435, kCentre, 6);
    if (mPrevious) {
        mPrevious->setTag(kTagPrevious);
        mPrevious->setScale(0.8f);
    }
    if (mNext) {
        mNext->setTag(kTagNext);
        mNext->setScale(0.8f);
    }
    showPage();
    // The last path counts here only when both its race and its chapter are set; otherwise the
    // open stage's race is selected.
    const int selectedRace = road().mWT_NowPath.raceId != 0 && road().mWT_NowPath.chapterId != 0
                                 ? road().mWT_NowPath.raceId
                                 : road().mOpenStage.raceId;
    bool shown = false;
    for (size_t i = 0; i < mRaceButtons.size(); ++i) {
        MToggleButton* b = mRaceButtons[i];
        if (!b) continue;
        if (b->mUserNumber == selectedRace) {
            b->selected();
            changeRaceAreaMap(i);
            shown = true;
        } else {
            // Also undoes the selection showPage gave to the first toggle of the page, so that
            // just the wanted race stays lit.
            b->unSelected();
        }
    }
    if (!shown) ENG_LOGW(kTag, "WorldTour --- area %d is not in the world-tour table: no map shown", selectedRace);
    resetPage();
    openWithMoveToRight();
}

// Detaches the toggles that are on the layer, then attaches up to three for mPage and selects the
// first. Callers that want another one selected must do so afterwards, as CreateLayer does.
void WorldTour::showPage() {
    for (MToggleButton* b : mRaceButtons)
        if (b && b->getParent()) b->removeFromParent();
    for (int i = 0; i < kPerPage; ++i) {
        // Page 2 starts at index (2 - 1) * 3 = 3. A short last page runs past the end of the list,
        // and those slots stay empty.
        const size_t k = static_cast<size_t>((mPage - 1) * kPerPage + i);
        if (k >= mRaceButtons.size() || !mRaceButtons[k]) continue;
        addChild(mRaceButtons[k], 5);
        if (i == 0) mRaceButtons[k]->selected();
    }
}

void WorldTour::resetPage() { stadium::setPageButtons(mPageLabel, mPrevious, mNext, mPage, mPageCount); }

// Grows the list up to i and returns that place. Places are kept for the life of the screen and
// refilled per area. Growing can move the vector's contents, so a reference from an earlier call
// must not be held across a later one.
WorldTour::ChapterPlace& WorldTour::placeAt(size_t i) {
    while (mPlaces.size() <= i) {
        ChapterPlace p;
        p.root = eng::Node::create();
        p.root->setAnchorPoint(eng::Vec2(0, 1));
        p.root->setPosition(mOrigin);
        addChild(p.root, 2);
        mPlaces.push_back(p);
    }
    return mPlaces[i];
}

// Replaces the place's euro button by a new one with the given look. A button that isn't claimable
// gets no target or callback, so pressing it sends nothing. Its chapter id comes from the place,
// which must therefore be filled first.
void WorldTour::setEuroButton(ChapterPlace& p, const char* picture, const char* digits, bool claimable, int euro) {
    eng::Vec2 at;
    if (p.euro) {
        // The position is read before removal, since removing the old button may destroy it.
        // Without an old button, the spot is worked out from the portrait with the same offset
        // that changeRaceAreaMap uses.
        at = p.euro->getPosition();
        p.euro->removeFromParent();
    } else if (p.button) {
        at = p.button->getPosition() + eng::Vec2(-45, 20);
    }
    p.euro = MButton::create(at.x, at.y, picture, picture, nullptr, claimable ? this : nullptr,
                             claimable ? menu_selector(WorldTour::btn_GetAd_Callback) : nullptr, true);
    if (!p.euro) return;
    p.euro->setAnchorPoint(kCentre);
    p.euro->mUserNumber = p.chapterId;
    p.root->addChild(p.euro, 10);
    if (MNumber* n = MNumber::create(euro, digits, 13, 19, true)) {
        n->setPosition(0, -5);
        p.euro->addChild(n, 1, 10);
    }
    if (claimable) mEuroPlace = at;
}

// Shows the area at this index of the table and does nothing past its end. mAreaIndex is set
// before the request goes out because NetCmd_ShowAd_Callback uses it to match the answer with
// chapters.
void WorldTour::changeRaceAreaMap(size_t index) {
    if (index >= areas().size()) return;
    mAreaIndex = index;
    const Race_Area& area = *areas()[index];
    MyDatabase::share()->RshowAdPacket(datatext::toInt(area.id));
    removeChildByTag(kTagMap, true);
    const std::string map = area.str3 + ".png";
    if (screenart::hasFrame(map)) screenart::placePicture(this, map, kCentre, mOrigin.x + 505, mOrigin.y - 264, -1)->setTag(kTagMap);
    // Hides all places first, since the previous area may have had more chapters. Going from five
    // chapters to three leaves places 3 and 4 hidden; a chapter missing from the table leaves its
    // place hidden too.
    for (ChapterPlace& p : mPlaces) p.root->setVisible(false);
    const int open = road().mOpenStage.chapterId;
    for (size_t i = 0; i < area.chapters.size(); ++i) {
        const Chapter* c = WorldTourData::share()->getChapter(std::to_string(area.chapters[i]));
        if (!c) continue;
        ChapterPlace& p = placeAt(i);
        p.root->setVisible(true);
        p.chapterId = area.chapters[i];
        // Two portraits go in the upper row and the rest in the lower one. Indexes 0 and 1 give x
        // 393 and 593; indexes 2, 3 and 4 give 298, 478 and 658. All are relative to the place's
        // root, which sits at mOrigin.
        const float x = i < 2 ? 393 + 200.f * static_cast<float>(i) : 180.f * static_cast<float>(i) - 62;
        const float y = i < 2 ? -205 : -362;
        if (p.frame) p.frame->removeFromParent();
        const std::string framePath = ResManager::share()->getResPath("public/bust/bust_frame.bin");
        // With chapter 7 open, chapter 6 has a coloured frame, 7 has a coloured frame plus the
        // looping animation below, and 8 has a grey frame and a disabled button.
        p.frame = open >= p.chapterId ? eng::Sprite::create(framePath) : Utils::createSpriteWithGrayColor(framePath);
        // Stands in when the frame picture could not be made, because the lines below use the
        // frame without a check.
        if (!p.frame) p.frame = widgetutil::pictureOrPlaceholder("public/bust/bust_frame.bin", false);
        p.frame->setAnchorPoint(eng::Vec2(0, 0));
        p.frame->setPosition(x, y);
        p.root->addChild(p.frame, -1, 1008);
        const eng::Size fs = p.frame->getContentSize();
        const eng::Vec2 point(x + fs.width / 2, y + 41);
        if (p.current) p.current->removeFromParent();
        p.current = nullptr;
        if (open == p.chapterId) {
            p.current = screenart::frame("bust_ani_1.png");
            p.current->setPosition(x + fs.width / 2, y + fs.height / 2);
            p.root->addChild(p.current, 1);
            if (eng::Animate* a = MainLayer::createAnimateForFrameAni(11, 0.1f, "bust_ani_"))
                p.current->runAction(eng::RepeatForever::create(a));
        }
        if (p.button) p.button->removeFromParent();
        p.button = screenart::placeFileButton(p.root, "public/bust/" + c->str3 + ".bin", this,
                                              menu_selector(WorldTour::btn_Chapter_Callback), point.x, point.y, 2);
        if (p.button) {
            p.button->setAnchorPoint(eng::Vec2(0.5f, 0));
            p.button->setPosition(point);
            p.button->mUserNumber = p.chapterId;
            p.button->setEnabled(open >= p.chapterId);
        }
        // Unlike the frame and portrait, the label is made once per place and then only gets new
        // text and a new position.
        if (!p.name) p.name = screenart::placeText(p.root, "", "Arial", 12, kBlack, kCentre, 0, 0, 3);
        p.name->setString(c->str1);
        p.name->setPosition(point.x, point.y - 27);
        if (p.euro) {
            // The number is found by tag 10, the tag it gets wherever it is added. It can be
            // absent, as btn_GetAd_Callback puts in a button without one.
            if (eng::Node* n = p.euro->getChildByTag(10)) n->removeFromParent();
            if (MNumber* n = MNumber::create(datatext::toInt(c->str7), "geteuro_number_3.png", 13, 19, true)) {
                n->setPosition(0, -5);
                p.euro->addChild(n, 1, 10);
            }
        } else {
            p.euro = MButton::create(point.x - 45, point.y + 20, "geteuro_Btn_do.png", "geteuro_Btn_do.png", nullptr,
                                     this, menu_selector(WorldTour::btn_GetAd_Callback), true);
            if (p.euro) {
                p.euro->setAnchorPoint(kCentre);
                p.euro->mUserNumber = p.chapterId;
                p.root->addChild(p.euro, 10);
                if (MNumber* n = MNumber::create(datatext::toInt(c->str7), "geteuro_number_3.png", 13, 19, true)) {
                    n->setPosition(0, -5);
                    p.euro->addChild(n, 1, 10);
                }
            }
        }
        for (eng::Sprite* s : p.stars) s->removeFromParent();
        p.stars.clear();
        const int n = datatext::toInt(c->str4);
        for (int k = 0; k < n && k < 10; ++k) {
            // Centres the row on the portrait: three stars start at -18, -6 and +6 from its
            // middle, 12 apart. No more than ten are drawn.
            eng::Sprite* s = screenart::placePicture(p.root, "public_star_small.png", eng::Vec2(0, 0.5f),
                                                     point.x - 6.f * static_cast<float>(n) + 12.f * static_cast<float>(k),
                                                     point.y - 8, 3);
            p.stars.push_back(s);
        }
    }
    // The description box is built on the first call and kept; later calls only change its text.
    // The text width leaves a margin of 8 on both sides.
    if (!mDescription) {
        eng::Sprite* base = screenart::placePicture(this, "stadium_description_base.png", eng::Vec2(0, 0),
                                                    mOrigin.x + 230, mOrigin.y - mSize.height + 18, 3);
        base->setTag(1006);
        mDescription = MLabel::create("", "Arial", 16, eng::Size(base->getContentSize().width - 16, 0),
                                      eng::TextHAlignment::LEFT);
        if (mDescription) {
            mDescription->setColor(kBlack);
            mDescription->setAnchorPoint(eng::Vec2(0, 1));
            mDescription->setPosition(8, base->getContentSize().height - 8);
            base->addChild(mDescription, 1, 1007);
        }
    }
    if (mDescription) mDescription->setString(area.str4);
}

// ---------------------------------------------------------------- buttons

void WorldTour::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutWorldTour();
}

void WorldTour::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    // Holds the layer through both calls, as goOutWorldTour may drop the last other reference to
    // it. autorelease gives this one back later instead of destroying the object inside its own
    // callback.
    retain();
    ml->goOutWorldTour();
    ml->gotoMainStadium();
    autorelease();
}

void WorldTour::btn_RaceArea_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // The index of the pressed toggle is the area index. The others are unselected so that
    // btn_Chapter_Callback finds a single selected race.
    for (size_t i = 0; i < mRaceButtons.size(); ++i) {
        if (!mRaceButtons[i]) continue;
        if (mRaceButtons[i] == sender) changeRaceAreaMap(i);
        else mRaceButtons[i]->unSelected();
    }
}

void WorldTour::btn_Previous_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // Toggles on other pages are cleared too, because showPage selects the first one of the new
    // page. The map then follows that toggle: page 2 shows area index 3.
    for (MToggleButton* b : mRaceButtons)
        if (b) b->unSelected();
    mPage = std::max(mPage - 1, 1);
    showPage();
    changeRaceAreaMap(static_cast<size_t>((mPage - 1) * kPerPage));
    resetPage();
}

void WorldTour::btn_Next_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    for (MToggleButton* b : mRaceButtons)
        if (b) b->unSelected();
    // The outer bound keeps the page at 1 even when mPageCount is 0.
    mPage = std::max(1, std::min(mPage + 1, mPageCount));
    showPage();
    changeRaceAreaMap(static_cast<size_t>((mPage - 1) * kPerPage));
    resetPage();
}

void WorldTour::btn_Chapter_Callback(eng::Ref* sender) {
    const MButton* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    AudioManager::share()->playEffectClickButton();
    // Chapter buttons carry only their chapter id, so the race is taken from the selected toggle.
    // The screen stays open until the stage answer arrives.
    for (MToggleButton* t : mRaceButtons)
        if (t && t->isSelected()) mCurrentRace = t->mUserNumber;
    mChosenChapter = b->mUserNumber;
    MyDatabase::share()->RWorldRoadGetInfoPacket(mCurrentRace, mChosenChapter);
}

void WorldTour::btn_GetAd_Callback(eng::Ref* sender) {
    const MButton* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    // Copied before the button is removed below, since b may no longer be valid after that. The
    // used-up look is shown at once, without waiting for an answer, and the new button has no
    // callback, so it can't claim again.
    const int chapter = b->mUserNumber;
    MyDatabase::share()->RgetAdPacket(chapter);
    for (ChapterPlace& p : mPlaces) {
        if (p.euro != b) continue;
        mEuroPlace = p.euro->getPosition();
        p.euro->removeFromParent();
        p.euro = MButton::create(mEuroPlace.x, mEuroPlace.y, "geteuro_Btn_did.png", "geteuro_Btn_did.png", nullptr,
                                 nullptr, nullptr, true);
        if (p.euro) {
            p.euro->setAnchorPoint(kCentre);
            p.euro->mUserNumber = chapter;
            p.root->addChild(p.euro, 10);
        }
        break;
    }
}

void WorldTour::Btn_getFans_Callback(eng::Ref*) {
    // Disabled before the request is sent, so a second press can't send another while the first is
    // under way.
    if (mFansButton) mFansButton->setEnabled(false);
    MyDatabase::share()->RdivAdPacker();
}

// ---------------------------------------------------------------- answers

void WorldTour::runNext(void (WorldTour::*cb)()) {
    // Hands the callback to an action on this layer, which separates changing or closing the
    // screen from the network dispatch that reported the answer.
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void WorldTour::NetCmdReceived(MProtocolType type, void*) {
    switch (type) {
    case PT_ShowAd: runNext(&WorldTour::NetCmd_ShowAd_Callback); break;
    case PT_DivAd: runNext(&WorldTour::NetCmd_DivAd_Callback); break;
    case PT_WorldRoadGetInfo: runNext(&WorldTour::NetCmd_WR_GetInfo_Callback); break;
    default: break;  // 284: nothing more
    }
}

// Swaps the fans button for the received picture. Both ad answers can lead here, so it may run
// more than once: the button pointer is cleared and tag 1 shows that the picture is already there.
void WorldTour::fansClaimed() {
    if (!mFansPanel) return;
    const float pw = mFansPanel->getContentSize().width;
    if (mFansButton) mFansButton->removeFromParent();
    mFansButton = nullptr;
    if (!mFansPanel->getChildByTag(1))
        screenart::placePicture(mFansPanel, "fans_ReceiveBtn_Did.png", eng::Vec2(0.5f, 0), pw / 2, 23, 2)->setTag(1);
}

void WorldTour::NetCmd_ShowAd_Callback() {
    const FansShowAd& ad = MNetData::share()->block<FansShowAd>();
    if (mFansDay) mFansDay->setString(fans(ad.ad) + screenart::lang("c_fans_dayCount"));
    if (mFansTotal) mFansTotal->setString(screenart::lang("c_fans_AllCount") + fans(ad.sumAd));
    if (ad.re != 1) fansClaimed();
    if (mAreaIndex >= areas().size()) return;
    const Race_Area& area = *areas()[mAreaIndex];
    for (size_t i = 0; i < area.chapters.size() && i < mPlaces.size(); ++i) {
        const Chapter* c = WorldTourData::share()->getChapter(std::to_string(area.chapters[i]));
        if (!c) continue;
        // The list is keyed by the chapter's position in the area, not by its id. A chapter
        // without an entry counts as 0 and gets the last of the three looks.
        auto e = ad.list.find(static_cast<int>(i));
        const int re = e == ad.list.end() ? 0 : e->second.re;
        const int euro = datatext::toInt(c->str7);
        ChapterPlace& p = mPlaces[i];
        // State 2 shows the reward but disables it, state 1 makes it claimable, and other values
        // show it as already taken.
        if (re == 2) {
            setEuroButton(p, "geteuro_Btn_do.png", "geteuro_number_3.png", false, euro);
            if (p.euro) p.euro->setEnabled(false);
        } else if (re == 1) {
            setEuroButton(p, "geteuro_Btn_do.png", "geteuro_number_1.png", true, euro);
        } else {
            setEuroButton(p, "geteuro_Btn_did.png", "geteuro_number_2.png", false, euro);
        }
    }
}

void WorldTour::NetCmd_DivAd_Callback() { fansClaimed(); }

void WorldTour::NetCmd_WR_GetInfo_Callback() {
    MainLayer* ml = MainLayer::share();
    // The same hold as in btn_Back_Callback: this layer is taken down before the chapter screen is
    // opened.
    retain();
    ml->goOutWorldTour();
    ml->gotoNewWorldTourLayer();
    autorelease();
}

GAME_SCREEN(gotoWorldTour, &WorldTour::create);
