/*
 * Builds and drives two screens on top of SquadBlock, the store the server's answers are parsed
 * into. The list draws the stored teams and counts, sends the refresh, purchase and snatch calls,
 * and redraws from the block once an answer is reported. A snatch button sends its call, leaves
 * the list and opens the result screen with the opponent's name and icon. That screen fills its
 * bar, then polls the block until two scores are there or a failure was reported, and shows the
 * outcome once. The call has to go out first, because sending it clears the stored result.
 */
#include "squad/SnatchScreens.h"

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "framework/AudioManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "squad/PlayerPageArt.h"
#include "squad/SquadBlock.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"
#include "eng/Actions.h"

GAME_SCREEN(gotoSnatchObject, &CSnatchObject::create);
GAME_SCREEN(gotoSnatchObjectResult,
            [](std::string name, std::string ico) { return CSnatchObjectResult::create(std::move(name), std::move(ico)); });

using screenart::placeButton;
using screenart::placePicture;
using screenart::placeText;

namespace {

const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kLeft(0, 0.5f);
const eng::Color3B kGreen(0, 255, 0);
const eng::Color3B kRed(255, 0, 0);

// Hands out the live block by reference, so the screens read whatever the parsers last wrote and
// keep no copy that could go stale.
SquadBlock& squad() { return MNetData::share()->block<SquadBlock>(); }

// The team icon, scaled into its cell; null when the file is missing.
eng::Sprite* teamIcon(eng::Node* parent, const std::string& ico, float x, float y, float scale) {
    eng::Sprite* s = playerpage::fileSprite(CSnatchObject::teamIconFile(ico));
    if (!s) return nullptr;
    s->setPosition(x, y);
    s->setScale(scale);
    parent->addChild(s, 2);
    return s;
}

// The count (third part) of entry `n` of a reward list; "" when absent.
std::string awardCount(const std::vector<std::string>& entries, size_t n) {
    // For the entries "x:a:50" and "x:b:20", n = 1 gives "20". An entry with fewer than three
    // parts gives "" as well, so a short reward leaves a label blank instead of reading past the
    // end.
    if (n >= entries.size()) return "";
    const std::vector<std::string> parts = Utils::split(entries[n], ":");
    return parts.size() >= 3 ? parts[2] : "";
}

}  // namespace

// ---- the team list

CSnatchObject* CSnatchObject::create() { return finishCreate(new CSnatchObject()); }

const char* CSnatchObject::gradePicture(int type) {
    switch (type) {
    case 1: return "playerInfo_highImg.png";
    case 2: return "playerInfo_middleImg.png";
    case 3: return "playerInfo_lowImg.png";
    default: return nullptr;
    }
}

// The name must carry its full stem: "teamicon_3" becomes "public/teamicon/teamicon_3.bin". An
// empty name falls back to icon 0.
std::string CSnatchObject::teamIconFile(const std::string& ico) {
    return ico.empty() ? "public/teamicon/teamicon_0.bin" : "public/teamicon/" + ico + ".bin";
}

namespace {

// The pictures and the button a cell shows only with a team in it.
void showTeamParts(const CSnatchObject::SSnatchObjectInfo& cell, bool shown) {
    // The casts give the list one element type, since sprites and buttons have different pointer
    // types. Icon, grade and the two texts are not switched here; they go out of sight with the
    // frame.
    for (eng::Node* part : {static_cast<eng::Node*>(cell.apPicture), static_cast<eng::Node*>(cell.chancePicture),
                            static_cast<eng::Node*>(cell.snatch)})
        if (part) part->setVisible(shown);
}

}  // namespace

// Positions count from o, the top left corner of the background: x grows to the right and rows go
// down by subtracting from y. The labels, buttons and cells must all exist before the two refresh
// calls at the end, which use them unchecked.
void CSnatchObject::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = addCentredBackground(this, "playerInfo_snatchObjectUI.png", &size);
    placeButton(this, "btn_close_up.png", "btn_close_down.png", this, menu_selector(CSnatchObject::btn_close_Callback),
                o.x + size.width - 25, o.y - 27, kCentre, 5);
    const float row = o.y - 75;
    placePicture(this, "playerInfo_objectImg.png", kCentre, o.x + 77, row, 1);
    if (const Item* item = ItemData::share()->getItem(squad().m_snatchEid))
        placeText(this, item->name, "Arial", 18, eng::Color3B::WHITE, kLeft, o.x + 138, row);
    mTimes = placeText(this, "", "Arial", 18, kGreen, kCentre, o.x + 330, row);
    mAddTimes = placeButton(this, "playerInfo_addBtn.png", "playerInfo_addBtn2.png", this,
                            menu_selector(CSnatchObject::btn_addTimes_Callback), o.x + 436, row);
    mRefresh = placeButton(this, "playerInfo_refreshObjectBtn.png", "playerInfo_refreshObjectBtn2.png", this,
                menu_selector(CSnatchObject::btn_refresh_Callback), o.x + 585, row);
    // All ten cells up front: a longer list after a refresh finds them built.
    for (int i = 0; i < kCells; ++i) {
        // Two cells to a row: cell 5 gets r = 2 and c = 1, so its frame sits at o.x + 482, o.y -
        // 280.
        const int r = i / 2, c = i % 2;
        SSnatchObjectInfo cell;
        cell.frame = placePicture(this, "playerInfo_objectFrame.png", kCentre, o.x + 172 + 310.f * c, o.y - 130 - 75.f * r, 1);
        // The parts hang on the frame and use its coordinates, so hiding the frame hides the whole
        // cell.
        cell.name = placeText(cell.frame, "", "Arial", 18, eng::Color3B::BLACK, kLeft, 65, 60);
        cell.apPicture = placePicture(cell.frame, "playerInfo_teamApImg.png", kLeft, 65, 37, 1);
        cell.ap = placeText(cell.frame, "", "Arial", 18, eng::Color3B::BLACK, kLeft, 138, 37);
        cell.chancePicture = placePicture(cell.frame, "playerInfo_snatchProbability.png", kLeft, 65, 17, 1);
        cell.snatch = placeButton(cell.frame, "playerInfo_snatchBtn.png", "playerInfo_snatchBtn2.png", this,
                                  menu_selector(CSnatchObject::btn_snatch_Callback), 255, 33);
        // The button remembers its cell index. Cell i shows team i, so btn_snatch_Callback can use
        // the number directly as an index into m_snatchTeam.
        cell.snatch->mUserNumber = i;
        mCells.push_back(cell);
    }
    refreshTimes();
    refreshAllObjectInfo();
    // At first every frame is drawn, those without a team empty; a refresh
    // later hides the frames its shorter list leaves (whose old team could
    // no longer be snatched).
    for (size_t i = squad().m_snatchTeam.size(); i < mCells.size(); ++i) {
        // With four teams this covers cells 4 to 9, which refreshAllObjectInfo has just hidden.
        // Their texts are still empty from construction, and hiding the snatch button leaves
        // nothing to press.
        SSnatchObjectInfo& cell = mCells[i];
        cell.frame->setVisible(true);
        showTeamParts(cell, false);
    }
}

// Shows what is left, not what was used: 2 used of 5 reads "3/5" after the language text. The add
// button follows the server's flag alone, whatever number is left.
void CSnatchObject::refreshTimes() {
    const SquadBlock& b = squad();
    mTimes->setString(screenart::lang("c_playerSkill_snatchTimes") + std::to_string(b.m_snatchMax - b.m_snatchNum) +
                      "/" + std::to_string(b.m_snatchMax));
    mAddTimes->setEnabled(b.m_snatchFlag);
}

void CSnatchObject::refreshAllObjectInfo() {
    const SquadBlock& b = squad();
    // One answer for the whole list: with 5 of 5 used, all shown snatch buttons are disabled until
    // the counts change.
    const bool canSnatch = b.m_snatchNum < b.m_snatchMax;
    for (size_t i = 0; i < mCells.size(); ++i) {
        SSnatchObjectInfo& cell = mCells[i];
        if (i >= b.m_snatchTeam.size()) {
            // The cell is hidden, not destroyed, so a later, longer list can fill it again. Its
            // old icon and texts stay until then.
            cell.frame->setVisible(false);
            continue;
        }
        const SSnatchTeamInfo& team = b.m_snatchTeam[i];
        cell.frame->setVisible(true);
        // Needed for cells that CreateLayer left as empty frames, whose pictures and button were
        // switched off.
        showTeamParts(cell, true);
        // teamIcon adds a new child on each refresh, so the old one has to go first or the icons
        // would pile up. The new pointer may be null, which the check allows for next time.
        if (cell.icon) cell.icon->removeFromParentAndCleanup(true);
        cell.icon = teamIcon(cell.frame, team.ico, 35, 35, 0.6f);
        cell.name->setString(team.name);
        cell.ap->setString(std::to_string(team.AP));
        if (cell.grade) cell.grade->removeFromParentAndCleanup(true);
        // Cleared because a type without a grade picture creates no new sprite; the pointer would
        // otherwise still name the removed one, and the next refresh would use it.
        cell.grade = nullptr;
        if (const char* g = gradePicture(team.type)) cell.grade = placePicture(cell.frame, g, kLeft, 150, 17, 1);
        cell.snatch->setEnabled(canSnatch);
    }
}

void CSnatchObject::btn_close_Callback(eng::Ref*) { MainLayer::share()->goOutSnatchObject(); }

// The answer to this call replaces the teams only; the counts and the item stay as they are.
void CSnatchObject::btn_refresh_Callback(eng::Ref*) { MyDatabase::share()->RRefreshSnatchTeam(squad().m_snatchEid); }

void CSnatchObject::btn_addTimes_Callback(eng::Ref*) { MyDatabase::share()->RBuySnatchNum(); }

void CSnatchObject::btn_snatch_Callback(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    const SquadBlock& s = squad();
    // The index is checked against the list as it is now, since a refresh may have stored a
    // shorter one after the button was numbered.
    if (!b || b->mUserNumber < 0 || static_cast<size_t>(b->mUserNumber) >= s.m_snatchTeam.size()) return;
    // Copied by value, so the name and icon handed on below do not depend on the list entry while
    // the call goes out and the screens change.
    const SSnatchTeamInfo team = s.m_snatchTeam[static_cast<size_t>(b->mUserNumber)];
    MyDatabase::share()->RBeginSnatchItem(team.robot, team.uid, s.m_snatchEid);
    MainLayer* ml = MainLayer::share();
    ml->goOutSnatchObject();
    ml->gotoSnatchObjectResult(team.name, team.ico);
}

// The redraw is queued as an action on this node instead of running inside the dispatch. The data
// argument is ignored because the callbacks read the block.
void CSnatchObject::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_RefreshSnatchTeam)
        runAction(eng::CallFunc::create([this] { NetCmd_refreshSnatchObject_Callback(); }));
    else if (type == PT_BuySnatchNum)
        runAction(eng::CallFunc::create([this] { NetCmd_buySnatchTimes_Callback(); }));
}

void CSnatchObject::NetCmd_refreshSnatchObject_Callback() { refreshAllObjectInfo(); }

// The cells are redrawn too, because a purchase changes whether snatching is allowed: going from 5
// of 5 used to 5 of 6 turns the buttons back on.
void CSnatchObject::NetCmd_buySnatchTimes_Callback() {
    refreshTimes();
    refreshAllObjectInfo();
}

// ---- the result

CSnatchObjectResult* CSnatchObjectResult::create(std::string name, std::string ico) {
    auto* p = new CSnatchObjectResult();
    // Both strings are set before finishCreate so that they are ready for CreateLayer, which draws
    // them.
    p->mName = std::move(name);
    p->mIco = std::move(ico);
    return finishCreate(p);
}

void CSnatchObjectResult::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = addCentredBackground(this, "snatchResult_resultMainUI.png", &size);
    // These two must be set before the first setPicture call, which places its sprites by them.
    mMidX = o.x + size.width / 2;
    mTop = o.y;
    const User& me = MNetData::share()->mUserInfo;
    // Index 0 is the manager on the left, index 1 the opponent, 240 to the right.
    const std::string names[2] = {me.name, mName};
    const std::string icons[2] = {me.ico, mIco};
    for (int i = 0; i < 2; ++i) {
        const float x = o.x + 105 + 240.f * i;
        placePicture(this, "snatchResult_logoFrameImg.png", kCentre, x, o.y - 100, 1);
        teamIcon(this, icons[i], x, o.y - 100, 1.0f);
        placeText(this, names[i], "Arial", 18, eng::Color3B::BLACK, kCentre, x, o.y - 170);
    }
    setPicture(mResult, "snatchResult_gameING.png", &mResultFrame);
    mVs = placePicture(this, "snatchResult_vsImg.png", kCentre, mMidX, o.y - 115, 1);
    mBarFrame = placePicture(this, "snatchResult_processBarFrame.png", kLeft, o.x + 30, o.y - 250, 1);
    mBar = placePicture(this, "snatchResult_processBar.png", kLeft, o.x + 43, o.y - 250, 2);
    // The bar is placed by its left edge, so scaling it up from zero in update makes it grow to
    // the right.
    mBar->setScaleX(0);
    mClock = placePicture(this, "snatchResult_clockImg.png", kCentre, o.x + 30, o.y - 250, 3);

    mScore = placeText(this, "4 - 2", "Arial", 25, eng::Color3B::BLACK, kCentre, mMidX, o.y - 77);
    mViewGame = placeButton(this, nullptr, nullptr, this, menu_selector(CSnatchObjectResult::btn_viewGame_Callback),
                            mMidX, o.y - 120);
    if (mViewGame) {
        mViewGame->setString(screenart::lang("c_playerSkill_viewGame"), "Arial", 20);
        mViewGame->setStringColor(kRed);
    }
    setPicture(mDes, "snatchResult_sucDes.png");
    mLose = placePicture(this, "snatchResult_loseResult.png", kCentre, mMidX, o.y - 223, 1);
    mItem = placeText(this, "get item", "Arial", 18, kRed, kCentre, mMidX, o.y - 223);
    mReturn = placeButton(this, "playerInfo_backBtn.png", "playerInfo_backBtn2.png", this,
                          menu_selector(CSnatchObjectResult::btn_return_Callback), mMidX - 60, o.y - 257);
    mResnatch = placeButton(this, "snatchResult_resnatchBtn.png", "snatchResult_resnatchBtn2.png", this,
                            menu_selector(CSnatchObjectResult::btn_resnatch_Callback), mMidX + 60, o.y - 257);
    mPrestigePicture = placePicture(this, "public_prestigeImg.png", kCentre, o.x + 25, o.y - 235, 1);
    mPrestige = placeText(this, "+100", "Arial", 18, eng::Color3B::BLACK, kLeft, o.x + 40, o.y - 235);
    mGloryPicture = placePicture(this, "public_huihuangScore.png", kCentre, o.x + 25, o.y - 270, 1);
    mGlory = placeText(this, "+100", "Arial", 18, eng::Color3B::BLACK, kLeft, o.x + 40, o.y - 270);
    // The outcome parts are built now but stay hidden until viewGameResultInfo; their texts and
    // pictures are only initial ones.
    for (eng::Node* n : std::vector<eng::Node*>{mScore, mViewGame, mDes, mLose, mItem, mReturn, mResnatch,
                                                mPrestigePicture, mPrestige, mGloryPicture, mGlory})
        if (n) n->setVisible(false);
    // Comes last because update uses the bar and, later, the other parts.
    scheduleUpdate();
}

// The result picture and the description share their places; a new frame
// replaces the old sprite in place.
void CSnatchObjectResult::setPicture(eng::Sprite*& slot, const char* frame, std::string* name) {
    // The slot is recognised by its address, so callers must pass the member itself and not a copy
    // of the pointer.
    const bool description = &slot == &mDes;
    // The new sprite takes over the old one's visibility, so swapping a hidden description does
    // not reveal it. An empty slot counts as visible.
    const bool wasVisible = slot ? slot->isVisible() : true;
    if (slot) slot->removeFromParentAndCleanup(true);
    slot = placePicture(this, frame, kCentre, mMidX, mTop - (description ? 195 : 35), 1);
    slot->setVisible(wasVisible);
    if (name) *name = frame;
}

// The stored result was emptied when this snatch was sent, so two scores
// are this snatch's own.
void CSnatchObjectResult::update(float dt) {
    if (mShown) return;
    // An early answer still waits for the full bar. With steps of 4 seconds the scale goes 0.4,
    // 0.8, 1.0 (12 / 10 capped), and the fourth call is the first to look at the result.
    if (mElapsed <= kBarSeconds) {
        mElapsed += dt;
        mBar->setScaleX(std::min(mElapsed / kBarSeconds, 1.0f));
        return;
    }
    const std::vector<int>& res = squad().m_snatchGame.res;
    // Equal scores count as a loss. Scores are tested before mFailed, so an answer that did arrive
    // wins over a reported failure. With neither, the full bar stays and the next frame checks
    // again.
    if (res.size() >= 2)
        viewGameResultInfo(res[0] > res[1]);
    else if (mFailed)
        viewGameResultInfo(false);
}

void CSnatchObjectResult::NetCmdFailed(MProtocolType type) {
    // Only noted here; update shows the loss once the bar is full.
    if (type == PT_BeginSnatchItem) mFailed = true;
}

void CSnatchObjectResult::viewGameResultInfo(bool win) {
    // Stops update from polling and from showing the result again.
    mShown = true;
    const SSnatchGameInfo& g = squad().m_snatchGame;
    if (g.res.size() >= 2) {
        mScore->setString(std::to_string(g.res[0]) + "-" + std::to_string(g.res[1]));
        mScore->setVisible(true);
    }
    // For "x:a:50,x:b:20,x:12:1" the prestige label gets "50", the glory label "20", and a win
    // looks up item "12" for its name.
    const std::vector<std::string> award = Utils::split(g.award, ",");
    const bool gains = !award.empty();
    for (eng::Node* n : std::vector<eng::Node*>{mPrestigePicture, mGloryPicture, mPrestige, mGlory}) n->setVisible(gains);
    if (gains) {
        mPrestige->setString(awardCount(award, 0));
        mGlory->setString(awardCount(award, 1));
    }
    if (win) {
        setPicture(mResult, "snatchResult_sucImg.png", &mResultFrame);
        setPicture(mDes, "snatchResult_sucDes.png");
        const bool item = award.size() >= 3;
        // Set after setPicture, which has just replaced the sprite. A win with fewer than three
        // award entries shows neither the description nor an item name.
        mDes->setVisible(item);
        mItem->setVisible(item);
        if (item) {
            const std::vector<std::string> third = Utils::split(award[2], ":");
            if (third.size() >= 2)
                if (const Item* it = ItemData::share()->getItem(third[1])) mItem->setString(it->name);
        }
        mLose->setVisible(false);
    } else {
        setPicture(mResult, "snatchResult_loseImg.png", &mResultFrame);
        setPicture(mDes, "snatchResult_loseDes.png");
        mDes->setVisible(true);
        // mLose and mItem sit at the same spot, so at most one of them may be visible.
        mLose->setVisible(true);
        mItem->setVisible(false);
    }
    for (eng::Node* n : std::vector<eng::Node*>{mVs, mClock, mBar, mBarFrame}) n->setVisible(false);
    for (eng::Node* n : std::vector<eng::Node*>{mViewGame, mReturn, mResnatch})
        if (n) n->setVisible(true);
}

void CSnatchObjectResult::btn_return_Callback(eng::Ref*) { MainLayer::share()->goOutSnatchObjectResult(); }

// Sends no request itself. The list draws from the block, where a parsed snatch answer has already
// raised the used count.
void CSnatchObjectResult::btn_resnatch_Callback(eng::Ref*) {
    MainLayer* ml = MainLayer::share();
    ml->goOutSnatchObjectResult();
    ml->gotoSnatchObject();
}
