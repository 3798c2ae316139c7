/*
 * Builds the mailbox screen once and then refills its fixed rows from each page the server sends.
 * A tab or page button calls ask with the current mail kind and a page; the answer is read from
 * the shared MailState block, and NetCmdReceived passes the matching handler to screenbits::later.
 * Each row button carries what its callback needs, a mail key, a list index or a report text, so
 * the callbacks never search for their row. The page number and page count are taken from the
 * block again on every refresh.
 */
#include "activity/CMailSystem.h"
#include "eng/Numbers.h"

#include "activity/ActivityArt.h"
#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "competitions/ScreenBits.h"
#include "data/MNetData.h"
#include "events/MailCalls.h"
#include "framework/AudioManager.h"
#include "framework/Utils.h"
#include "matchroad/Results.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoMailSystem, &CMailSystem::create);

namespace {

using screenart::lang;
constexpr const char* kFont = "Arial";
constexpr const char* kPlainIcon = "mail_messageImg.png";
constexpr int kReplayComeFrom = 6;

// The block is shared with the code that stores the answers; the screen only reads it, hence the
// const reference.
const MailState& mail() { return MNetData::share()->block<MailState>(); }

// The tabs, left to right.
struct TabRow {
    int kind;
    float x;
    const char* up;
    const char* down;
};
constexpr TabRow kTabs[] = {
    {kMailReward, 220, "btn_mail_getreward_up.png", "btn_mail_getrewrad_down.png"},
    {kMailMatchRecord, 400, "btn_mail_matchrecord_up.png", "btn_mail_matchrecord_down.png"},
    {kMailSystem, 590, "btn_mail_systemmail_up.png", "btn_mail_systemmail_down.png"},
};

// The page buttons: offset from the centre, pictures (normal first) and action.
struct PageRow {
    float dx;
    const char* normal;
    const char* pressed;
    eng::SEL_MenuHandler action;
};
// The order must match the PageButton enum: CreateLayer stores row b in mPageButtons[b], and
// refreshPageInfo looks the buttons up as kFirst to kLast. The files named down are the resting
// pictures here, unlike in the tab table.
const PageRow kPageRows[] = {
    {-115, "btn_mail_leftfirst_down.png", "btn_mail_leftfirst_up.png", menu_selector(CMailSystem::btn_First_Callback)},
    {-68, "mail_btn_left_down.png", "mail_btn_left_up.png", menu_selector(CMailSystem::btn_Left_Callback)},
    {68, "mail_btn_right_down.png", "mail_btn_right_up.png", menu_selector(CMailSystem::btn_Right_Callback)},
    {115, "btn_mail_rightlast_down.png", "btn_mail_rightlast_up.png", menu_selector(CMailSystem::btn_Last_Callback)},
};

}  // namespace

CMailSystem* CMailSystem::create() { return finishCreate(new CMailSystem()); }

// Gives back the sheet that CreateLayer added.
CMailSystem::~CMailSystem() { screenart::removeSheet(kSheet); }

std::string CMailSystem::rowText(const std::string& msg, const std::string& item) {
    std::string text = msg;
    // Only triples whose first field is M add text. {"M", "1", "500"} appends 500 and then the
    // text stored under c_moneyType_1; other rewards are left to the reward pop-up.
    for (const std::vector<std::string>& t : Utils::rewardTriples(item))
        if (t[0] == "M") text += t[2] + lang("c_moneyType_" + t[1]);
    return text;
}

void CMailSystem::CreateLayer() {
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_background.png", &size);
    const float L = o.x, T = o.y, W = size.width, mid = L + W / 2;
    screenart::placeButton(this, "btn_close_up.png", "btn_close_down.png", this,
                           menu_selector(CMailSystem::btn_Close_Callback), L + W - 25, T - 27, eng::Vec2(0.5f, 0.5f), 10);
    for (const TabRow& t : kTabs)
        mTypeTabs[t.kind] = activityart::tab(this, t.kind, L + t.x, T - 78, t.up, t.down, this,
                                             menu_selector(CMailSystem::btn_Tab_Callback));
    // ask sends mMailType, so the kind has to be set before the first request at the end of this
    // method.
    mMailType = kMailReward;
    activityart::selectTab(mTypeTabs, mMailType);

    for (int i = 0; i < kRows; ++i) {
        SMessageInfo r;
        // The rows stand 54 apart: row 0 at T - 126 and row 5 at T - 396, which leaves room for
        // the page bar at T - 445.
        r.base = screenart::placePicture(this, "mail_baseImg.png", eng::Vec2(0.5f, 0.5f), mid, T - 126 - 54.f * i, 2);
        const float h = r.base->getContentSize().height;
        r.iconName = kPlainIcon;
        r.icon = screenart::placePicture(r.base, kPlainIcon, eng::Vec2(0.5f, 0.5f), 30, h / 2, 1);
        // The text is hung by its left edge at 70 and is 480 wide, so it ends at 550, before the
        // first button centred at 613.
        r.text = MLabel::create("", kFont, 18, eng::Size(480, 0), eng::TextHAlignment::LEFT);
        if (r.text) {
            r.text->setColor(eng::Color3B(0, 0, 0));
            r.text->setAnchorPoint(eng::Vec2(0, 0.5f));
            r.text->setPosition(70, h / 2);
            r.base->addChild(r.text, 1);
        }
        // All three buttons are made for every row, because a row can hold a reward mail on one
        // page and another kind on the next; refreshMessageInfo picks which of them show.
        r.view = screenart::placeButton(r.base, "mail_viewRewardBtn.png", "mail_viewRewardBtn2.png", this,
                                        menu_selector(CMailSystem::btn_ViewReward_Callback), 613, h / 2);
        r.playback = screenart::placeButton(r.base, "mail_playBackBtn.png", "mail_playBackBtn2.png", this,
                                            menu_selector(CMailSystem::btn_PlayBack_Callback), 650, h / 2);
        r.get = screenart::placeButton(r.base, "mail_getRewardBtn.png", "mail_getRewardBtn2.png", this,
                                       menu_selector(CMailSystem::btn_GetReward_Callback), 710, h / 2);
        // The row stays hidden until an answer brings a mail for it.
        r.base->setVisible(false);
        mRows.push_back(r);
    }

    eng::Sprite* bar = screenart::placePicture(this, "mail_flipover.png", eng::Vec2(0.5f, 0.5f), mid, T - 445, 2);
    mPageLabel = screenart::placeText(bar, "1/1", kFont, 20, eng::Color3B(0, 0, 255), eng::Vec2(0.5f, 0.5f), 65, 15);
    screenart::placePicture(this, "mail_messagelable.png", eng::Vec2(0.5f, 0.5f), L + 400, T - 30, 2);
    for (int b = 0; b < 4; ++b)
        mPageButtons[b] = screenart::placeButton(this, kPageRows[b].normal, kPageRows[b].pressed, this,
                                                 kPageRows[b].action, mid + kPageRows[b].dx, T - 445);
    // With the starting values this shows 1/1 and disables all four page buttons until the first
    // answer sets the real count.
    refreshPageInfo();
    openWithMoveToRight();
    ask(1);
}

MToggleButton* CMailSystem::tab(int kind) const {
    auto it = mTypeTabs.find(kind);
    return it == mTypeTabs.end() ? nullptr : it->second;
}

int CMailSystem::rowsShown() const {
    int n = 0;
    // isVisible counts as 1 or 0 in the sum.
    for (const SMessageInfo& r : mRows) n += r.base->isVisible();
    return n;
}

void CMailSystem::ask(int page) { MyDatabase::share()->RGetMailMessageInfo(mMailType, page); }

void CMailSystem::refreshMessageInfo() {
    // Hiding every row first keeps mails of a fuller page from staying on screen when the new page
    // is shorter.
    for (SMessageInfo& r : mRows) r.base->setVisible(false);
    const std::vector<SMessageDateInfo>& list = mail().mMailList;
    // The list and the rows share one index, and mails beyond the last row are ignored.
    for (size_t i = 0; i < list.size() && i < mRows.size(); ++i) {
        const SMessageDateInfo& m = list[i];
        SMessageInfo& r = mRows[i];
        r.base->setVisible(true);
        // A result of 3:x:77 picks mail_matchType3.png as the icon and hands 77 to the replay
        // button. A type without a frame in the loaded sheets falls back to the plain icon.
        const std::vector<std::string> match = Utils::split(m.result, ":");
        std::string icon = kPlainIcon;
        if (!match.empty()) {
            icon = "mail_matchType" + match[0] + ".png";
            if (!screenart::hasFrame(icon)) icon = kPlainIcon;
        }
        // The sprite is replaced only when its picture changes. Its position is read first, since
        // removing it may free it.
        if (icon != r.iconName) {
            const eng::Vec2 at = r.icon->getPosition();
            r.icon->removeFromParentAndCleanup(true);
            r.icon = screenart::placePicture(r.base, icon, eng::Vec2(0.5f, 0.5f), at.x, at.y, 1);
            r.iconName = icon;
        }
        if (r.text) r.text->setString(rowText(m.msg, m.item));
        const bool reward = m.type == kMailReward;
        if (r.get) {
            r.get->setVisible(reward);
            // The claim button holds the mail's key, which goes to the server, while the view
            // button below holds the index into mMailList.
            r.get->mUserNumber = m.key;
        }
        if (r.view) {
            r.view->setVisible(reward);
            r.view->mUserNumber = static_cast<int>(i);
        }
        if (r.playback) {
            r.playback->setVisible(!reward);
            // With fewer than three fields there is no report to name, so the text is cleared
            // rather than left from the row's former mail.
            r.playback->mUserText = match.size() >= 3 ? match[2] : std::string();
        }
    }
    const int num = mail().mMailNum;
    // Rounds up: 12 mails give 17 / 6 = 2 pages and 13 give 18 / 6 = 3. An empty or negative count
    // still gives one page, so the label never reads 1/0.
    mMailPageCount = num > 0 ? eng::satAdd(num, kRows - 1) / kRows : 1;
    // The answer decides the page shown and replaces the number the page buttons counted locally.
    mMailPageNo = mail().mMailPage;
    refreshPageInfo();
}

void CMailSystem::refreshPageInfo() {
    if (mPageLabel) mPageLabel->setString(std::to_string(mMailPageNo) + "/" + std::to_string(mMailPageCount));
    // On page 1 of 3 only right and last are enabled, on page 3 only first and left. The paging
    // callbacks rely on this and do no range check themselves.
    const bool back = mMailPageNo > 1, on = mMailPageNo < mMailPageCount;
    if (mPageButtons[kFirst]) mPageButtons[kFirst]->setEnabled(back);
    if (mPageButtons[kLeft]) mPageButtons[kLeft]->setEnabled(back);
    if (mPageButtons[kRight]) mPageButtons[kRight]->setEnabled(on);
    if (mPageButtons[kLast]) mPageButtons[kLast]->setEnabled(on);
}

void CMailSystem::btn_Tab_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // The tab's number is its mail kind and must be stored before ask reads it. The page number
    // follows with the answer.
    mMailType = static_cast<MToggleButton*>(sender)->mUserNumber;
    activityart::selectTab(mTypeTabs, mMailType);
    ask(1);
}

void CMailSystem::btn_First_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    mMailPageNo = 1;
    ask(1);
}

void CMailSystem::btn_Left_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // Label and buttons keep the old page until the answer arrives and refreshMessageInfo runs.
    --mMailPageNo;
    ask(mMailPageNo);
}

void CMailSystem::btn_Right_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    ++mMailPageNo;
    ask(mMailPageNo);
}

void CMailSystem::btn_Last_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    mMailPageNo = mMailPageCount;
    ask(mMailPageNo);
}

void CMailSystem::btn_GetReward_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectGetReward();
    // Nothing changes on screen here; onReward refreshes once the server has answered.
    MyDatabase::share()->RGetMailMessageReward(static_cast<MButton*>(sender)->mUserNumber);
}

void CMailSystem::btn_ViewReward_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    const int row = static_cast<MButton*>(sender)->mUserNumber;
    const std::vector<SMessageDateInfo>& list = mail().mMailList;
    // The index was stored when the row was filled and the shared list may have changed since, so
    // it is checked before use.
    if (row >= 0 && static_cast<size_t>(row) < list.size())
        MainLayer::share()->gotoViewRewardItem(list[static_cast<size_t>(row)].item);
}

void CMailSystem::btn_PlayBack_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    Results::setComeFrom(kReplayComeFrom);
    MyDatabase::share()->RGetReportPacket(static_cast<MButton*>(sender)->mUserText, 0);
}

void CMailSystem::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutMailSystem();
}

// A page answer; once a reward was taken each page also reloads the bag,
// whose answer asks the mail count again.
void CMailSystem::onPage() {
    refreshMessageInfo();
    if (mRewardTaken) MyDatabase::share()->RInitPackData("", "", "");
}

void CMailSystem::onReward() {
    mRewardTaken = true;
    // With several pages a claim can move mails between them, so the same page is asked for again
    // and the bag reload follows from onPage. With a single page the rows are redrawn from the
    // block and the bag is reloaded directly.
    if (mMailPageCount >= 2) {
        ask(mMailPageNo);
        return;
    }
    refreshMessageInfo();
    MyDatabase::share()->RInitPackData("", "", "");
}

void CMailSystem::onReport() {
    // The root is held in a local, so nothing here needs this screen once goOutMailSystem has
    // closed it.
    MainLayer* root = MainLayer::share();
    root->goOutMailSystem();
    root->goOutMainUI();
    root->gotoMatchReady();
}

void CMailSystem::NetCmdReceived(MProtocolType type, void*) {
    // The payload is ignored because the handlers read the shared block. Answers of other types
    // are left alone.
    if (type == PT_GetMailMessageInfo) screenbits::later(this, &CMailSystem::onPage);
    else if (type == PT_GetMailMessageReward) screenbits::later(this, &CMailSystem::onReward);
    else if (type == PT_GetReport) screenbits::later(this, &CMailSystem::onReport);
}
