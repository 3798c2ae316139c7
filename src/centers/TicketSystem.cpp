/*
 * Builds a screen that sets the ticket level in force beside the next one and lets the player ask
 * the server for the next. The levels live in the shared LogisticsState and are read afresh at
 * each use; texts and needs come from the ticket table. CreateLayer draws both panels and fillNext
 * writes the next level into its panel. A tap only sends a request: the reply comes in through
 * NetCmdReceived, and refreshTicketInfo then redraws from the shared state. When no level is left,
 * the current panel moves to the middle.
 */
#include "centers/TicketSystem.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "centers/CentersRules.h"
#include "centers/CentersTables.h"
#include "city/CBuildingConfigData.h"
#include "commerce/LogisticsCalls.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/TextFit.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

const eng::Color3B CTicketSystem::kRed(255, 0, 0);
const eng::Color3B CTicketSystem::kGreen(0, 255, 0);

namespace {

const eng::Color3B kWhite(255, 255, 255);
const eng::Vec2 kCentre(0.5f, 0.5f);

// A reference into the shared block, not a copy, so each call sees the levels as they stand at
// that moment.
LogisticsState& logistics() { return MNetData::share()->block<LogisticsState>(); }

// The row's id picks the art: id 3 gives ticket3.png.
std::string ticketPicture(const STicketConfig& row) { return "ticket" + row.id + ".png"; }

// The building the need names: its table name, or its id when the building
// table lacks it.
std::string buildingName(int id) {
    if (const SBuildingConfig* b = CBuildingConfigData::share()->getBuildingConfig(id)) return b->name;
    ENG_LOGW("CTicketSystem", "building %d not in the building table", id);
    return datatext::key(id);
}

// Replaces `old` (a child of `panel`) by the frame `name` in its place.
eng::Sprite* replacePicture(eng::Node* panel, eng::Sprite* old, const std::string& name) {
    eng::Vec2 at(0, 0);
    if (old) {
        at = old->getPosition();
        // The position has been read by now, since the removal may destroy the sprite. Callers
        // must store the returned sprite over their old pointer. With no old sprite the new one
        // lands at 0, 0.
        old->removeFromParentAndCleanup(true);
    }
    return screenart::placePicture(panel, name, kCentre, at.x, at.y, 1);
}

}  // namespace

CTicketSystem* CTicketSystem::create() { return eng::createAutoreleased<CTicketSystem>(); }

// Takes out the two sheets that CreateLayer put in.
CTicketSystem::~CTicketSystem() {
    screenart::removeSheet(kSheet4);
    screenart::removeSheet(kSheet8);
}

// Pairs with showMask() in CreateLayer; without it the mask would outlast the screen.
void CTicketSystem::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void CTicketSystem::CreateLayer() {
    MainLayer::share()->showMask();
    screenart::addSheet(kSheet4);
    screenart::addSheet(kSheet8);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_background2.png", &size, kTagBackground);
    // o is the background's top left corner and y grows upwards, so going down means subtracting:
    // a top of 600 and a height of 400 put the middle at 400.
    const float midY = o.y - size.height / 2;
    screenart::placePicture(this, "ticketSystermLable.png", kCentre, o.x + size.width / 2, o.y - 25, 1)
        ->setTag(kTagTitle);
    screenart::placeButton(this, "btn_close_up.png", "btn_close_down.png", this,
                           menu_selector(CTicketSystem::btn_Close_Callback), o.x + size.width - 25, o.y - 27);
    screenart::placeButton(this, "btn_back_up.png", "btn_back_down.png", this,
                           menu_selector(CTicketSystem::btn_Back_Callback), o.x + 25, o.y - 27);

    LogisticsState& s = logistics();
    CTicketInfoData* table = CTicketInfoData::share();
    const STicketConfig* cur = table->getSTicketConfig(s.mTicketNow);
    // Without a table row for the current level the panel pointers stay null, which is why
    // refreshTicketInfo tests mCurPanel before it touches anything.
    if (!cur) return;

    // The level in force, at the left.
    mCurPanel = screenart::placePicture(this, "ticketBaseImg.png", kCentre, o.x + size.width * 0.27f, midY + 20, 1);
    mCurPanel->setTag(kTagCurrent);
    // Also used to lay out the next panel further down, which has the same base picture and so the
    // same size.
    const eng::Size ps = mCurPanel->getContentSize();
    mCurPrice = screenart::placeText(mCurPanel, screenart::lang("c_ticketSystem_curValue") + cur->price, "Arial", 18,
                                     kWhite, kCentre, ps.width / 2, ps.height - 24);
    fitInPanel(mCurPanel, &mCurPrice, 1);
    mCurPicture = screenart::placePicture(mCurPanel, ticketPicture(*cur), kCentre, ps.width / 2, ps.height / 2 + 20, 1);
    screenart::placePicture(mCurPanel, "authenticationImg.png", kCentre, ps.width - 40, ps.height / 2 - 40, 2);
    screenart::placePicture(mCurPanel, "highLight.png", kCentre, ps.width / 2, ps.height / 2, 3);

    // Takes its x from the panel, so moveToTheMiddle can shift both by the same amount and keep
    // them aligned.
    mPrestigeBtn = screenart::placeButton(this, "upPrestigeBtn.png", "upPrestigeBtn2.png", this,
                                          menu_selector(CTicketSystem::btn_UpPrestigeBtn_Callback),
                                          mCurPanel->getPositionX(), midY - ps.height / 2 - 10);
    mPrestigeBtn->setTag(kTagPrestigeButton);
    mPrestige = screenart::placeText(
        this, screenart::lang("c_ticketSystem_curPrestige") + datatext::key(MNetData::share()->money.honor), "Arial",
        20, kWhite, eng::Vec2(0, 0.5f), o.x + 30, o.y - 60);
    mPrestige->setTag(kTagPrestige);
    mArrow = screenart::placePicture(this, "arrow.png", kCentre, o.x + size.width / 2, midY + 20, 1);
    mArrow->setTag(kTagArrow);

    // A next level with a table row gets its panel and unlock button; 0 means the top is reached.
    // A number without a row takes neither branch, and then mNextPanel and mUnlock stay null.
    if (s.mTicketNext != 0 && table->getSTicketConfig(s.mTicketNext)) {
        mNextPanel =
            screenart::placePicture(this, "ticketBaseImg.png", kCentre, o.x + size.width * 0.73f, midY + 20, 1);
        mNextPanel->setTag(kTagNext);
        const float x = ps.width / 2;
        // The price goes near the top edge, the other three below the picture: i = 1, 2, 3 give
        // heights 70, 50 and 30. The texts stay empty until fillNext.
        for (int i = 0; i < 4; ++i)
            mNext[i] = screenart::placeText(mNextPanel, "", "Arial", 16, kWhite, kCentre, x,
                                            i == 0 ? ps.height - 24 : 70 - 20.f * static_cast<float>(i - 1));
        // Holds the place only: fillNext swaps it for the level's own picture, and replacePicture
        // takes the position from this sprite.
        mNextPicture = screenart::placePicture(mNextPanel, "ticket.png", kCentre, x, ps.height / 2 + 20, 1);
        screenart::placePicture(mNextPanel, "highLight.png", kCentre, x, ps.height / 2, 3);
        mUnlock = screenart::placeButton(this, "authenticationBtn.png", "authenticationBtn2.png", this,
                                         menu_selector(CTicketSystem::btn_AuthenticationBtn_Callback),
                                         mNextPanel->getPositionX(), midY - ps.height / 2 - 10);
        mUnlock->setTag(kTagUnlock);
        // Must come after the labels, the picture and the unlock button exist. Called before
        // mUnlock is set, it would skip the button without a word and leave it enabled or not as
        // it was created.
        fillNext(s.mTicketNext);
    } else if (s.mTicketNext == 0) {
        moveToTheMiddle();
    }
    openWithMoveToRight();
}

// The panel's centred texts, each drawn no wider than the panel less its
// border, inside the light that lies over the panel.
void CTicketSystem::fitInPanel(const eng::Node* panel, MLabel* const* labels, int n) {
    if (!panel) return;
    // The 30 is 15 on either side of a centred text: a panel 260 wide leaves 230 for the text.
    for (int i = 0; i < n; ++i) textfit::toWidth(labels[i], panel->getContentSize().width - 30);
}

// The next level's labels and picture, then its needs coloured.
void CTicketSystem::fillNext(int nextId) {
    const STicketConfig* next = CTicketInfoData::share()->getSTicketConfig(nextId);
    // An unknown level, or a screen opened without a next panel, leaves everything as it is.
    if (!next || !mNextPanel) return;
    mNext[0]->setString(screenart::lang("c_ticketSystem_nextValue") + next->price);
    mNext[1]->setString(screenart::lang("c_ticketSystem_needPrestige") + next->needPrestige);
    // The table keeps its numbers as text. The id is converted once, for the building's name here
    // and for the check at the end.
    const int buildId = datatext::toInt(next->needBuildId);
    mNext[2]->setString(buildingName(buildId) + screenart::lang("c_buildType_reach") + next->needBuildLevel +
                        screenart::lang("c_level"));
    mNext[3]->setString(screenart::lang("c_ticketSystem_reward_" + next->rewardKey) + next->rewardCount);
    // Only after all four strings are set, as the fit depends on the text each label now holds.
    fitInPanel(mNextPanel, mNext, 4);
    mNextPicture = replacePicture(mNextPanel, mNextPicture, ticketPicture(*next));
    setNextTicketInfoState(datatext::toInt(next->needPrestige), buildId, datatext::toInt(next->needBuildLevel));
}

// Compares the club's honour and building level with the needs. Only labels 1 and 2, the needs,
// are coloured; price and reward keep their white. The same result decides whether the unlock
// button can be pressed, so colours and button agree.
void CTicketSystem::setNextTicketInfoState(int needPrestige, int needBuildId, int needBuildLevel) {
    const centers::TicketNeeds n = centers::ticketNeeds(MNetData::share()->money.honor, needPrestige,
                                                        MNetData::share()->getBuildingLevelByID(needBuildId),
                                                        needBuildLevel);
    if (mNext[1]) mNext[1]->setColor(n.prestigeMet ? kGreen : kRed);
    if (mNext[2]) mNext[2]->setColor(n.buildingMet ? kGreen : kRed);
    if (mUnlock) mUnlock->setEnabled(n.unlock);
}

// The top level is in force: one panel in the middle, no arrow.
void CTicketSystem::moveToTheMiddle() {
    // The shift is relative, so a second run would add another 120: from 200 to 320, then to 440.
    // refreshTicketInfo comes here on each refresh at the top level, and the flag makes the later
    // ones harmless.
    if (mInMiddle) return;
    mInMiddle = true;
    if (mCurPanel) mCurPanel->setPositionX(mCurPanel->getPositionX() + kCentreShift);
    if (mArrow) mArrow->setVisible(false);
    if (mPrestigeBtn) {
        mPrestigeBtn->setPositionX(mPrestigeBtn->getPositionX() + kCentreShift);
        mPrestigeBtn->setVisible(true);
    }
}

// Brings an open screen in line with the shared state by changing the existing widgets; only the
// ticket pictures are replaced.
void CTicketSystem::refreshTicketInfo() {
    LogisticsState& s = logistics();
    const STicketConfig* cur = CTicketInfoData::share()->getSTicketConfig(s.mTicketNow);
    if (!cur || !mCurPanel) return;
    mCurPrice->setString(screenart::lang("c_ticketSystem_curValue") + cur->price);
    fitInPanel(mCurPanel, &mCurPrice, 1);
    mCurPicture = replacePicture(mCurPanel, mCurPicture, ticketPicture(*cur));
    if (s.mTicketNext > 0) {
        if (mArrow) mArrow->setVisible(true);
        if (mUnlock) mUnlock->setVisible(true);
        // Also decides anew whether the unlock button is enabled, since the needs have changed
        // with the level.
        fillNext(s.mTicketNext);
        return;
    }
    // Hidden, not removed, so mNext and mNextPicture, which are children of this panel, still
    // point to live widgets.
    if (mNextPanel) mNextPanel->setVisible(false);
    if (mUnlock) {
        mUnlock->setVisible(false);
        mUnlock->setEnabled(false);
    }
    moveToTheMiddle();
}

void CTicketSystem::NetCmdReceived(MProtocolType type, void*) {
    void (CTicketSystem::*cb)() = nullptr;
    switch (type) {
    case PT_OpenTicketPrice: cb = &CTicketSystem::NetCmd_OpenTicketPrice_Callback; break;
    case PT_GetPetitionBoxInfo: cb = &CTicketSystem::NetCmd_GetPetitionBoxInfo_Callback; break;
    default: return;
    }
    // The handler is picked now but run as an action, outside the dispatch of the reply. That
    // matters because one of the two handlers closes this screen.
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void CTicketSystem::NetCmd_OpenTicketPrice_Callback() { refreshTicketInfo(); }

void CTicketSystem::NetCmd_GetPetitionBoxInfo_Callback() {
    // Kept in a local so that nothing of this screen is needed once goOutTicketSystem has run.
    MainLayer* ml = MainLayer::share();
    ml->goOutTicketSystem();
    ml->gotoPetitionBox();
}

void CTicketSystem::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTicketSystem();
}

void CTicketSystem::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    ml->gotoLogisticsCenter();
    ml->goOutTicketSystem();
}

void CTicketSystem::btn_AuthenticationBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Read at the tap, not when the screen was built, so after an unlock the button asks for the
    // level that follows. At 0 no request goes out.
    const int next = logistics().mTicketNext;
    if (next > 0) MyDatabase::share()->ROpenTicketPrice(next);
}

void CTicketSystem::btn_UpPrestigeBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Only asks for the data. The box opens, and this screen closes, when the reply arrives.
    MyDatabase::share()->RGetPetitionBoxInfo();
}

GAME_SCREEN(gotoTicketSystem, &CTicketSystem::create);
