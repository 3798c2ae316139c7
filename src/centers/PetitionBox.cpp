/*
 * Shows the petition tasks and sends the player's choices about them. CreateLayer builds the
 * labels, buttons and row frames once, then refreshPetitionTaskInfo fills them from BusinessState,
 * joining each task by id with its text in CPetitionBoxTaskInfoData. The buttons change nothing on
 * the page themselves: they send a request, and NetCmdReceived refills the whole page when the
 * answer arrives. Between answers, update alone moves the countdown.
 */
#include "centers/PetitionBox.h"
#include "eng/Numbers.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "centers/CentersRules.h"
#include "centers/CentersTables.h"
#include "commerce/BusinessCalls.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "tactics/TacticsArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace {

const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kLeft(0, 0.5f);
const eng::Color3B kWhite(255, 255, 255);

// Returns a reference to the shared block, not a copy, so each refresh reads what is stored at
// that moment.
BusinessState& business() { return MNetData::share()->block<BusinessState>(); }

}  // namespace

CPetitionBox* CPetitionBox::create() {
    // The sheet goes in before the layer exists, so CreateLayer can find its pictures. The
    // destructor takes it out again.
    screenart::addSheet(kSheet);
    return eng::createAutoreleased<CPetitionBox>();
}

CPetitionBox::~CPetitionBox() { screenart::removeSheet(kSheet); }

void CPetitionBox::CreateLayer() {
    const tacticsart::Page page = tacticsart::page(this, "businesscenter_petitionBoxTitle.png", this,
                                                   menu_selector(CPetitionBox::btn_Close_Callback),
                                                   menu_selector(CPetitionBox::btn_Back_Callback));
    // Places are measured from the page's top left corner. Height grows upwards, so moving down
    // the page means subtracting from y0.
    const float x0 = page.topLeft.x, y0 = page.topLeft.y, w = page.size.width, h = page.size.height;
    screenart::placePicture(this, "businesscenter_titleFrame.png", kCentre, x0 + w / 2, y0 - 70, 1);
    screenart::placePicture(this, "businesscenter_getTimesImg.png", kCentre, x0 + 120, y0 - 70, 2);
    mHandedIn = screenart::placeText(this, "", "Arial", 20, kWhite, kLeft, x0 + 190, y0 - 70, 3);
    screenart::placePicture(this, "public_prestigeImg.png", kCentre, x0 + w / 2 + 80, y0 - 70, 2);
    mPrestige = screenart::placeText(this, "", "Arial", 20, kWhite, kLeft, x0 + w / 2 + 110, y0 - 70, 3);

    // Rows stand 64 apart: row 0 at y0 - 125, row 4 at y0 - 381. All of them are made here, since
    // the refresh only fills rows that are already in mRows.
    for (int r = 0; r < kRows; ++r) addRow(r, x0 + w / 2, y0 - 125 - 64.f * static_cast<float>(r));

    screenart::placePicture(this, "businesscenter_refreshTimeImg.png", kCentre, x0 + 110, y0 - h + 40, 2);
    mCountdownLabel = screenart::placeText(this, "00:00:00", "Arial", 20, kWhite, kLeft, x0 + 190, y0 - h + 40, 3);
    mFree = screenart::placeButton(this, "businesscenter_freeRefreshBtn.png", "businesscenter_freeRefreshBtn2.png",
                                   this, menu_selector(CPetitionBox::btn_FreeRefresh_Callback), x0 + w - 110,
                                   y0 - h + 40);
    // Stands on the same spot as the free button. Only one of the two may be visible, which the
    // refresh decides from mPetitionFree.
    mPaid = screenart::placeButton(this, "businesscenter_itemRefreshBtn.png", "businesscenter_itemRefreshBtn2.png",
                                   this, menu_selector(CPetitionBox::btn_PaidRefresh_Callback), x0 + w - 110,
                                   y0 - h + 40);
    mPaid->setVisible(false);

    // Must follow the building above, because it writes to the labels and buttons without checking
    // that they exist.
    refreshPetitionTaskInfo();
    scheduleUpdate();
    openWithMoveToRight();
}

void CPetitionBox::addRow(int r, float cx, float y) {
    SPetitionTaskInfo row;
    row.frame = screenart::placePicture(this, "businesscenter_selectFrame.png", kCentre, cx, y, 1);
    // All the parts are children of the frame and placed in its own coordinates, so showing or
    // hiding the frame does the same for the whole row.
    const eng::Size fs = row.frame->getContentSize();
    const float fy = fs.height / 2;
    // The difficulty stands on the name's line, after the quality picture,
    // so the description's line below is free up to the reward.
    row.name = screenart::placeText(row.frame, "", "Arial", 15, kWhite, kLeft, 20, fy + 12);
    row.desc = screenart::placeText(row.frame, "", "Arial", 15, kWhite, kLeft, 20, fy - 12);
    row.quality = screenart::placePicture(row.frame, "businesscenter_taskqualityImg.png", kCentre, fs.width * 0.4f,
                                          fy + 12, 1);
    // The stars begin 18 past the right edge of the quality picture. With a frame 600 wide and a
    // picture 80 wide that is 240 + 40 + 18 = 298, and the following stars stand at 321, 344, 367
    // and 390.
    const float firstStar = fs.width * 0.4f + row.quality->getContentSize().width / 2 + 18;
    for (int k = 0; k < kStars; ++k)
        row.stars.push_back(screenart::placePicture(row.frame, "public_star_gray.png", kCentre,
                                                    firstStar + 23.f * static_cast<float>(k), fy + 12, 1));
    row.rewardPicture =
        screenart::placePicture(row.frame, "businesscenter_rewardImg.png", kCentre, fs.width * 0.65f, fy, 1);
    row.reward = screenart::placeText(row.frame, "", "Arial", 15, kWhite, kLeft, fs.width * 0.65f + 30, fy);
    // The three buttons and the finished picture share this place. The refresh shows the one that
    // fits the task's state, so a new state needs its own control here and its own line there.
    const float bx = fs.width - 70;
    row.accept = screenart::placeButton(row.frame, "businesscenter_acceptBtn.png", "businesscenter_acceptBtn2.png",
                                        this, menu_selector(CPetitionBox::btn_Accept_Callback), bx, fy);
    row.cancel = screenart::placeButton(row.frame, "businesscenter_cancelBtn.png", "businesscenter_cancelBtn2.png",
                                        this, menu_selector(CPetitionBox::btn_Cancel_Callback), bx, fy);
    row.handIn = screenart::placeButton(row.frame, "businesscenter_getBtn.png", "businesscenter_getBtn2.png", this,
                                        menu_selector(CPetitionBox::btn_HandIn_Callback), bx, fy);
    row.finished = screenart::placePicture(row.frame, "businesscenter_finishImg.png", kCentre, bx, fy, 2);
    // The stored row is a set of plain pointers. The nodes themselves hang in the layer's tree, so
    // mRows must not delete them.
    mRows.push_back(row);
}

// Repaints everything from the stored state and can be called any number of times, on opening as
// well as after each answer.
void CPetitionBox::refreshPetitionTaskInfo() {
    BusinessState& s = business();
    MNetData* net = MNetData::share();
    // Reads as done over total, so 3 and 10 show as "3/10".
    mHandedIn->setString(datatext::key(s.mPetitionOk) + "/" + datatext::key(s.mPetitionSum));
    mPrestige->setString(datatext::key(net->money.honor));
    // mPetitionFtime is a moment in server time, not a duration. With 5000 stored and the server
    // at 4400, the countdown starts from 600 seconds.
    const int left = eng::satSub(s.mPetitionFtime, net->currentServerTime());
    mCountdown.start(left);
    mCountdownLabel->setString(Utils::clockText(mCountdown.seconds));

    // Hide every row first, so a shorter list, or a task without a table row, leaves no old text
    // on the page.
    for (SPetitionTaskInfo& row : mRows) row.frame->setVisible(false);
    // petitionRows gives positions in mPetitionTasks, not task ids. The position r in this result
    // is the row on the page, so the two numbers may differ.
    const std::vector<int> shown = centers::petitionRows(s.mPetitionTasks);
    for (size_t r = 0; r < shown.size() && r < mRows.size(); ++r) {
        const PetitionBoxTaskInfo& task = s.mPetitionTasks[static_cast<size_t>(shown[r])];
        const SPetitionBoxTaskInfo* info = CPetitionBoxTaskInfoData::share()->getSPetitionBoxTaskInfo(task.id);
        // Skipping leaves this row hidden, and the tasks after it keep their own rows.
        if (!info) continue;
        SPetitionTaskInfo& row = mRows[r];
        row.frame->setVisible(true);
        row.name->setString(info->name);
        row.desc->setString(info->desc);
        // A star changes colour by being replaced. Its position is copied before the old sprite is
        // removed, as the sprite must not be read afterwards. With info->star at 3, stars 0 to 2
        // turn yellow and 3 and 4 gray.
        for (size_t k = 0; k < row.stars.size(); ++k) {
            const eng::Vec2 at = row.stars[k]->getPosition();
            row.stars[k]->removeFromParentAndCleanup(true);
            row.stars[k] = screenart::placePicture(
                row.frame, static_cast<int>(k) < info->star ? "public_star_yellow.png" : "public_star_gray.png",
                kCentre, at.x, at.y, 1);
        }
        // The money kind is part of the text key: "honor" looks up "c_moneyType_honor", and a
        // count of 20 adds "x20" after it.
        row.reward->setString(screenart::lang("c_moneyType_" + info->rewardKey) + "x" + info->rewardCount);
        // The states are 0 open to accept, 1 accepted, 2 ready to hand in and 3 finished. Each
        // line tests one value, so at most one control shows.
        row.accept->setVisible(task.val == 0);
        row.cancel->setVisible(task.val == 1);
        row.handIn->setVisible(task.val == 2);
        row.finished->setVisible(task.val == 3);
        // The accept button carries its row number, also when an unknown
        // task above it moved this task up a row.
        row.accept->mUserNumber = static_cast<int>(r);
    }
    // One free refresh left is enough to offer the free button. At 0 the paid one takes its place.
    const bool free = s.mPetitionFree >= 1;
    mFree->setVisible(free);
    mPaid->setVisible(!free);
}

void CPetitionBox::update(float dt) {
    // The text is set again only when step reports a change. Nothing is requested from here when
    // the time runs out.
    if (mCountdown.step(dt)) mCountdownLabel->setString(Utils::clockText(mCountdown.seconds));
}

void CPetitionBox::NetCmdReceived(MProtocolType type, void*) {
    // The four answers need no separate handling, because the refresh reads the whole state again.
    switch (type) {
    case PT_RefreshPetitionBoxInfo:
    case PT_AcceptPetitionBoxTask:
    case PT_CancelPetitionBoxTask:
    case PT_GetPetitionBoxReward: break;
    default: return;
    }
    // Deferred as an action of this layer, so the star sprites are replaced outside the message
    // dispatch.
    runAction(eng::CallFunc::create([this] { refreshPetitionTaskInfo(); }));
}

void CPetitionBox::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutPetitionBox();
}

void CPetitionBox::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The main layer is fetched before this page is closed, so opening the business centre
    // afterwards needs nothing from the page.
    MainLayer* ml = MainLayer::share();
    ml->goOutPetitionBox();
    ml->gotoBusinessCenter();
}

void CPetitionBox::btn_FreeRefresh_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The argument tells the two kinds of refresh apart: 0 is the free one, and
    // paidRefreshConfirmed sends 1.
    MyDatabase::share()->RRefreshPetitionBoxInfo(0);
}

void CPetitionBox::btn_PaidRefresh_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Only asks, showing the cost from mPetitionSub. The paid request leaves from
    // paidRefreshConfirmed once the player agrees.
    MainLayer::share()->buttonCostDialogWithStringAndTwoBtn(business().mPetitionSub, this,
                                                            callfunc_selector(CPetitionBox::paidRefreshConfirmed));
}

void CPetitionBox::paidRefreshConfirmed() { MyDatabase::share()->RRefreshPetitionBoxInfo(1); }

void CPetitionBox::btn_Accept_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // The row number travels on the button, where the refresh put it. A sender that is not an
    // MButton has none, so nothing is sent.
    if (auto* b = dynamic_cast<MButton*>(sender)) MyDatabase::share()->RAcceptPetitionBoxTask(b->mUserNumber);
}

void CPetitionBox::btn_Cancel_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Sends no row number, unlike accepting, and neither does handing in. The button's mUserNumber
    // is therefore set for accept alone.
    MyDatabase::share()->RCancelPetitionBoxTask();
}

void CPetitionBox::btn_HandIn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RGetPetitionBoxReward();
}

GAME_SCREEN(gotoPetitionBox, &CPetitionBox::create);
