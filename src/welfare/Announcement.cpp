/*
 * Builds the activities window: a column of tabs and, beside it, one scrolling page at a time.
 * Touching a tab asks the server for that event's data, or builds a text or gift code page at
 * once; NetCmdReceived then builds or refreshes a page from the shared WelfareState. A page starts
 * with newPage, which drops the old one and the pointers into it, and ends with finishPage, which
 * puts it on screen. Tier, plan and exchange buttons carry their key in mUserNumber and send a
 * request; the page changes when the answer comes. mCurrentTab and mShownPage tie tabs and pages
 * together.
 */
#include "welfare/Announcement.h"

#include <algorithm>

#include "app/MainLayer.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "eng/Layer.h"
#include "events/EventCalls.h"
#include "events/WelfareKinds.h"
#include "events/WelfareState.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "items/ItemsBlock.h"
#include "net/MyDatabase.h"
#include "welfare/WelfareArt.h"
#include "welfare/WelfareRules.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/MGraySprite.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

namespace {

const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kCount(8, 206, 107);
const eng::Vec2 kLeft(0, 0.5f);
const eng::Vec2 kTopLeft(0, 1);
constexpr float kPageWidth = 578;
// Distance between the tops of two rows; it also goes into the page heights, so rows and height
// stay in step.
constexpr float kRowGap = 90;
const eng::Size kTierView(578, 405);
const eng::Size kWideView(578, 410);
const eng::Size kPlanView(568, 410);

void click() { AudioManager::share()->playEffectClickButton(); }
void rewardSound() { AudioManager::share()->playEffectGetReward(); }
std::string lang(const char* key) { return welfareart::lang(key); }
WelfareState& welfareState() { return MNetData::share()->block<WelfareState>(); }
const ActivitiesState& events() { return MNetData::share()->block<ActivitiesState>(); }

// The tier pages: their kind, title (a language text, or pictures), the
// content's base height, whether any ok of 1 or more enables a claim, and
// whether they use the first pair of button and stamp maps.
struct TierPage {
    int page;
    // Compared with an event's type in tabEventId to find the id a claim sends.
    const char* kind;
    // Each table row sets either this or titlePicture; showTierPage looks at this one first.
    const char* titleKey;      // null: the spending pages' pictures
    const char* titlePicture;  // the "uplv" page's title picture
    // Room above the rows for title, period and pictures; the first row starts 5 above its lower
    // edge.
    float base;
    // Handed to welfare::tierButton; which pair of maps a page fills is decided by its number in
    // showTierPage.
    bool ownRule;
};
constexpr TierPage kTierPages[] = {
    {0, "uplv", nullptr, "Announcement_uplv_mainLable.png", 160, true},
    {3, "order", nullptr, "ActivitiesAllCostLable.png", 170, false},
    {6, "apup", "c_Annoucement_TeamAp_mainlable", nullptr, 160, false},
    {7, "stage", "c_Annoucement_Stage_mainlable", nullptr, 160, false},
    {9, "sortlv", "c_Annoucement_Sortlv_awardMainlable", nullptr, 170, false},
    {10, "euro", nullptr, "ActivitiesAllCostLable.png", 170, false},
    {11, "single", nullptr, "ActivitiesAllCostLable.png", 170, true},
};
// Null for pages that are not tier pages and for -1, which is how the refresh and the claim
// callback notice that no tier page is shown.
const TierPage* tierPage(int page) {
    for (const TierPage& t : kTierPages)
        if (t.page == page) return &t;
    return nullptr;
}

const ActivityPeriod& periodOf(int page) {
    WelfareState& w = welfareState();
    // The default stands for page 11; showTierPage has already turned away numbers without a table
    // entry.
    switch (page) {
    case 0: return w.UpLvtime;
    case 3: return w.AllCosttime;
    case 6: return w.TeamAptime;
    case 7: return w.Stagetime;
    case 9: return w.Sortlvtime;
    case 10: return w.EuroCosttime;
    default: return w.Singletime;
    }
}

// Each plan card's picture, card i showing plan 3001 + i.
constexpr const char* kPlanPictures[] = {"Announcement_MM_firstPlan.png", "Announcement_MM_SecondPlan.png",
                                         "Announcent_MM_thirdPlan.png", "Announcement_MM_forth_plan.png"};
constexpr int kFirstPlan = 3001;

// Returns a copy, and a default-made plan for an unknown id, so the callers need no test for a
// missing plan.
ActivitiesManagerMoney getAManagerMoneyInfo(int planId) {
    const auto& plans = welfareState().ActivitiesMoneyMap;
    auto it = plans.find(planId);
    return it == plans.end() ? ActivitiesManagerMoney() : it->second;
}

}  // namespace

// ---------------------------------------------------------------- AnnouncementOption

AnnouncementOption* AnnouncementOption::create() { return finishCreate(new AnnouncementOption()); }

void AnnouncementOption::CreateLayer() {
    const int tabs = static_cast<int>(events().ShowActivitiesList.size());
    if (!addTable({tabs, 200, 390, 200, 95}, eng::ScrollViewDirection::VERTICAL)) return;
    mTable->setPosition(0, 30);
    // With four tabs or fewer, neither the arrows nor the per-frame update are set up.
    if (tabs <= 4) return;
    // Moves by dy and back in one second, so the arrow ends a round where it began and does not
    // drift.
    auto bob = [](float dy) {
        return eng::RepeatForever::create(eng::Sequence::create(eng::MoveBy::create(0.5f, eng::Vec2(0, dy)),
                                                                eng::MoveBy::create(0.5f, eng::Vec2(0, -dy))));
    };
    mUp = screenart::placePicture(this, "public_option_uparrow.png", eng::Vec2(0.5f, 0), 120, 410, 3);
    mUp->runAction(bob(5));
    mDown = screenart::placePicture(this, "public_option_downarrow.png", eng::Vec2(0.5f, 1), 120, 25, 3);
    mDown->runAction(bob(-5));
    scheduleUpdate();
}

void AnnouncementOption::update(float) {
    if (!mTable || !mUp || !mDown) return;
    const float y = mTable->getContentOffset().y;
    mUp->setVisible(y != 0);
    mDown->setVisible(y != -110);
}

eng::TableViewCell* AnnouncementOption::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = emptyCell(table);
    screenart::placePicture(cell, "Announcement_CellBase_up.png", eng::Vec2(0, 0.5f), 0, 25, 0);
    eng::Sprite* lit = screenart::placePicture(cell, "Announcement_CellBase_down.png", eng::Vec2(0, 0.5f), 0, 25, 1);
    lit->setTag(kTagSelected);
    // The highlight is taken from mSelected whenever a cell is filled, so it follows the selected
    // tab and not the cell object; the tag lets tableCellTouched find this picture.
    lit->setVisible(static_cast<int>(idx) == mSelected);
    addSelectItem(lit);
    const auto& list = events().ShowActivitiesList;
    const std::string label =
        idx < list.size() ? welfare::tabLabel(list[idx].type, list[idx].name) : std::string();
    welfareart::text(cell, label, 23, 35, 25, kLeft, kWhite, 2);
    return cell;
}

void AnnouncementOption::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    if (!cell) return;
    mSelected = static_cast<int>(cell->getIdx());
    setVisibility(false);
    // The touch enters mHistory before the comparison, so the previous touch is the last but one
    // entry. Touching tabs 2, 2, 3 gives mReload true, false, true. The window is told in each
    // case, because a text or code page is rebuilt even when nothing is sent.
    mHistory.push_back(mSelected);
    // A second touch on the tab just touched sends nothing again.
    mReload = mHistory.size() == 1 || mHistory[mHistory.size() - 2] != mSelected;
    if (mReload) click();
    if (eng::Node* lit = cell->getChildByTag(kTagSelected)) lit->setVisible(true);
    // Works only as a direct child of an Announcement window; under another parent no page is
    // asked for.
    if (auto* window = dynamic_cast<Announcement*>(getParent())) window->onTabTouched(mSelected, mReload);
}

void AnnouncementOption::touchTab(int index) {
    if (!mTable || index < 0 || index >= mCellCount) return;
    // Scrolled so that the tab's row stands at the top (as far as the list goes).
    const float content = static_cast<float>(mCellHeight * mCellCount);
    const float view = static_cast<float>(mViewHeight);
    const float lowest = std::min(0.f, view - content);
    // The offset is kept between view minus content and 0. With a view of 390 and six rows of 95,
    // content is 570 and lowest -180: row 0 gives -180, row 1 gives -85, and row 3 gives 105, cut
    // to 0. A list shorter than the view stays at 0.
    const float y = view - content + static_cast<float>(mCellHeight * index);
    mTable->setContentOffset(eng::Vec2(0, std::max(lowest, std::min(0.f, y))));
    // Looked up after the scroll, so that the row has been brought into view by then; without a
    // cell the touch is dropped.
    eng::TableViewCell* cell = mTable->cellAtIndex(static_cast<unsigned>(index));
    if (cell) tableCellTouched(mTable, cell);
}

// ---------------------------------------------------------------- the window

int Announcement::pageTag(int page) {
    // Indexed by page number and not in rising order: page 3 has 682, page 4 has 681 and page 10
    // has 683. setPageState finds a page by this tag, so a new page needs an entry here; an
    // unknown number gives 0.
    static const int kTags[kPages] = {678, 679, 680, 682, 681, 684, 685, 686, 687, 688, 683, 689};
    return page >= 0 && page < kPages ? kTags[page] : 0;
}

Announcement* Announcement::Create() { return finishCreate(new Announcement()); }

// Pairs with the two addSheet calls in CreateLayer.
Announcement::~Announcement() {
    screenart::removeSheet(kSheet4);
    screenart::removeSheet(kSheet8);
}

std::string Announcement::gettime(long seconds) { return welfare::gettime(seconds); }

void Announcement::CreateLayer() {
    screenart::addSheet(kSheet4);
    screenart::addSheet(kSheet8);
    // Sets mOrigin, the background's top left corner, and mSize; the positions below and the one
    // in finishPage are counted from them, so it comes first.
    mOrigin = screenart::centredBackground(this, "public_bluebackground.png", &mSize);
    screenart::placePicture(this, "Lable_welfare_activities.png", eng::Vec2(0.5f, 1), mOrigin.x + 350, mOrigin.y - 8, 2);
    MButton* close = screenart::button(0, 0, "public_blueLayerCloseBtn_up.png", "public_blueLayerCloseBtn_down.png",
                                       this, menu_selector(Announcement::btn_Close_Callback));
    screenart::placeAtTopRight(close, mOrigin, mSize, 5, 5);
    if (close) addChild(close, 10);
    screenart::placePicture(this, "Annoucement_middleBaseImg.png", kTopLeft, mOrigin.x + 200, mOrigin.y - 50, 1);
    mTabs = AnnouncementOption::create();
    if (mTabs) {
        mTabs->setAnchorPoint(eng::Vec2(0, 0));
        mTabs->setPosition(0, 0);
        addChild(mTabs, 5);
    }
    const auto& kinds = events().ShowActivitiesKinds;
    // Builds the first kind's page from what WelfareState already holds; no request is sent here.
    // With no kinds the window opens without a page.
    if (!kinds.empty()) selectFuction(welfarekinds::pageOf(kinds.front()));
}

void Announcement::selectFuction(int page) {
    switch (page) {
    case 0: show_Up_Lv(); break;
    case 1: show_Manger_Money(); break;
    case 2: show_Exchage_Reward(); break;
    case 3: show_AllCost(); break;
    case 4: show_Collect_Word(); break;
    case 5: show_reward(); break;
    case 6: show_TeamAp(); break;
    case 7: show_Stage(); break;
    case 8: show_text(); break;
    case 9: show_Sortlv(); break;
    case 10: show_EuroCost(); break;
    case 11: show_SingleView(); break;
    default: break;  // no page for that number
    }
}

// Every page's scroll view goes, and with it every pointer into a page, so
// a late answer of an old page touches nothing freed.
void Announcement::setPageState() {
    for (int page = 0; page < kPages; ++page) {
        // The tag alone does not prove a page, so the cast spares a child of another type that
        // carries the same number.
        eng::Node* child = getChildByTag(pageTag(page));
        if (child && dynamic_cast<eng::ScrollView*>(child)) child->removeFromParentAndCleanup(true);
    }
    mPage = nullptr;
    mPageView = nullptr;
    // With -1, tierPage returns null, and a claim answer that comes now refreshes nothing.
    mShownPage = -1;
    mContentHeight = 0;
    mUpLvButtons.clear();
    mUpLvStamps.clear();
    mTierButtons.clear();
    mTierStamps.clear();
    mInvest.clear();
    mReturn.clear();
    mToday.clear();
    mExchangeIcons.clear();
    mExchangeButtons.clear();
    mPointsLabel = nullptr;
    mRewardClaim = nullptr;
    mCodeButton = nullptr;
    mCodeInput = nullptr;
}

// The new node has no parent until finishPage, so a show method has to run through to that call.
// The maps and pointers of a page must be filled after this one, since they are cleared here.
eng::Node* Announcement::newPage() {
    setPageState();
    mPage = eng::Node::create();
    return mPage;
}

void Announcement::finishPage(int page, float height, const eng::Size& view) {
    mContentHeight = height;
    eng::Layer* content = eng::Layer::create();
    content->setContentSize(eng::Size(kPageWidth, height));
    content->addChild(mPage);
    mPageView = eng::ScrollView::create(view, content);
    mPageView->setDirection(eng::ScrollViewDirection::VERTICAL);
    mPageView->setContentSize(eng::Size(view.width, height));
    // Puts the page's top edge at the view's top edge. Three rows of the "order" page are 3 * 90 +
    // 170 = 440 high in a view of 405, so the offset is -35; a page shorter than the view gets a
    // positive one.
    mPageView->setContentOffset(eng::Vec2(0, view.height - height));
    mPageView->setDelegate(this);
    mPageView->setPosition(mOrigin.x + 207, mOrigin.y - mSize.height + 18);
    addChild(mPageView, 3, pageTag(page));
    mShownPage = page;
}

void Announcement::addHeader(eng::Node* page, float top, const std::string& period) {
    screenart::placePicture(page, "AnnoucementUplv_timebaseimg.png", kLeft, 10, top - 65, 1);
    screenart::placePicture(page, "Annoucement_upLV_time.png", kLeft, 14, top - 65, 2);
    welfareart::text(page, period, 17, 120, top - 65, kLeft, kWhite);
}

// The reward entries of a row, slot k at x0 + gap * k: an item's picture as
// its button over a frame, its count beside it; other entries leave their
// slot empty, or an empty frame button where every slot has a frame.
void Announcement::addRewardItems(eng::Node* row, const std::string& award, float x0, float gap, float y,
                                  bool frameEverySlot) {
    if (award.empty()) return;
    const std::vector<std::string> entries = datatext::split(award, ',');
    for (size_t k = 0; k < entries.size(); ++k) {
        // k also counts entries that are skipped, so the rest keep their places: with x0 40 and
        // gap 65 the slots stand at 40, 105 and 170.
        const float x = x0 + gap * static_cast<float>(k);
        std::string count;
        const Item* item = welfareart::entryItem(entries[k], true, &count);
        // An item without a picture file is treated like an entry that names no item.
        if (item && !ResManager::share()->fileIsExsit(ItemData::iconFile(item))) item = nullptr;
        if (!item) {
            if (frameEverySlot) {
                MButton* empty = screenart::placeButton(row, "public/item/item_default.bin", nullptr, this,
                                                        menu_selector(Announcement::Btn_Item_Callback), x, y,
                                                        eng::Vec2(0.5f, 0.5f), 2);
                if (empty) empty->mUserNumber = 0;
            }
            continue;
        }
        screenart::placePicture(row, "public/item/item_default.bin", eng::Vec2(0.5f, 0.5f), x, y, 1);
        if (MButton* b = welfareart::itemButton(item, this, menu_selector(Announcement::Btn_Item_Callback))) {
            b->setPosition(x, y);
            row->addChild(b, 2);
        }
        welfareart::text(row, count, 12, x + 28, y - 28, eng::Vec2(1, 0), kCount, 3);
    }
}

// The id a claim sends: that of the event whose tab is shown, so two events
// of one kind claim their own ids.
int Announcement::tabEventId(const char* kind) const {
    const auto& list = events().ShowActivitiesList;
    if (mCurrentTab >= 0 && static_cast<size_t>(mCurrentTab) < list.size() &&
        list[static_cast<size_t>(mCurrentTab)].type == kind)
        return list[static_cast<size_t>(mCurrentTab)].id;
    // Reached when the current tab is out of range or of another kind, as it can be for the page
    // CreateLayer opens before a touch.
    return events().GetIdforReq(kind);
}

void Announcement::onTabTouched(int index, bool reload) {
    // Set before anything else because show_text reads it to find its entry.
    mCurrentTab = index;
    const auto& list = events().ShowActivitiesList;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
    const ShowActivitiesTypeId& e = list[static_cast<size_t>(index)];
    if (e.type == "text") {
        show_text();
        return;
    }
    if (e.type == "code") {
        show_Exchage_Reward();
        return;
    }
    // Touching the same tab again sends nothing and leaves the page standing.
    if (reload) eventcalls::sendKindInfo(e.type, e.id);
}

// ---------------------------------------------------------------- touches

bool Announcement::onTouchBegan(eng::Touch* touch) {
    // The window hands touches on to the page's scroll view itself; mPageView is null while no
    // page is built.
    if (mPageView) mPageView->onTouchBegan(touch);
    return true;
}
void Announcement::onTouchMoved(eng::Touch* touch) {
    if (mPageView) mPageView->onTouchMoved(touch);
}
void Announcement::onTouchEnded(eng::Touch* touch) {
    if (mPageView) mPageView->onTouchEnded(touch);
}
void Announcement::onTouchCancelled(eng::Touch* touch) {
    if (mPageView) mPageView->onTouchCancelled(touch);
}

// ---------------------------------------------------------------- answers

void Announcement::NetCmdReceived(MProtocolType type, void*) {
    // Answers whose work is a single method go through this table, the others through the switch
    // below. An info answer rebuilds its page; a claim answer refreshes the existing widgets,
    // which keeps the scroll position. The second argument is ignored: the methods read the shared
    // state, which must hold the new data when they run.
    struct Answer {
        MProtocolType type;
        void (Announcement::*work)();
    };
    static const Answer kAnswers[] = {
        {PT_ActivitiesUpLv, &Announcement::show_Up_Lv},
        {PT_ActivitiesUpLvGetReward, &Announcement::refreshTierStates},
        {PT_ActivitiesMoney, &Announcement::show_Manger_Money},
        {PT_ActivitiesReward, &Announcement::show_reward},
        {PT_Activitiesallcost, &Announcement::show_AllCost},
        {PT_ActivitiesallcostGetReward, &Announcement::refreshTierStates},
        {PT_ActivitiesallEuroCost, &Announcement::show_EuroCost},
        {PT_ActivitiesallEuroCostReward, &Announcement::refreshTierStates},
        {PT_ActivitiesTeamAp, &Announcement::show_TeamAp},
        {PT_ActivitiesTeamApGetAward, &Announcement::refreshTierStates},
        {PT_ActivitiesStageInfo, &Announcement::show_Stage},
        {PT_ActivitiesStageGetaward, &Announcement::refreshTierStates},
        {PT_ActivitiesSortlv, &Announcement::show_Sortlv},
        {PT_ActivitiesSortlvGetreward, &Announcement::refreshTierStates},
        {PT_ActivitiesSingleExchange, &Announcement::show_SingleView},
        {PT_ActivitiesSingleExchangeAward, &Announcement::refreshTierStates},
    };
    for (const Answer& a : kAnswers) {
        if (a.type != type) continue;
        auto work = a.work;
        // Queued as an action of this window, so pages are torn down and built outside the
        // delivery of the answer.
        runAction(eng::CallFunc::create([this, work] { (this->*work)(); }));
        return;
    }
    std::function<void()> work;
    switch (type) {
    case PT_ActivitiesMoneyBuyPlan:
        // The plan meant is mPlanInHand, set when the button was touched. The points and both
        // buttons are renewed here; the stamp is left to the reward answer.
        work = [this] {
            refreshLable();
            refreshBtnInvest();
            refreshBtnGetreward();
        };
        break;
    case PT_ActivitiesMoneyGetReward:
        work = [this] {
            refreshBtnGetreward();
            refreshSpriteGetreward();
        };
        break;
    case PT_Activitiescollect:
        // The exchange page needs two answers: the rows give the item ids, those ids go out in
        // askBagCounts, and the page is built when the counts arrive.
        work = [this] {
            mExchangeIdList = getCollectWordId();
            askBagCounts();
        };
        break;
    case PT_ActivitiesCollectGetReward: work = [this] { askBagCounts(); }; break;
    case PT_Activitiescollectbags:
        // Only the counts this window asked for: the reform screen asks too.
        if (!mBagAsked) return;
        // Cleared at once rather than in the queued work, so a second count answer, meant for
        // another screen, is not taken as well.
        mBagAsked = false;
        work = [this] {
            // After a claim with the page still shown, just the icons are tinted anew; otherwise
            // the whole page is built. The flag is dropped in both cases, so the next visit builds
            // afresh.
            if (mExchangePending && mShownPage == 4) fresh_collectWord();
            else show_Collect_Word();
            mExchangePending = false;
        };
        break;
    case PT_ActivitiesRewardGetReward:
        work = [this] {
            if (mRewardClaim) mRewardClaim->setEnabled(false);
        };
        break;
    case PT_ExchangeReward:
        work = [] { MainLayer::share()->showDialogWithString(lang("c_cl_exchange_success").c_str()); };
        break;
    default: return;
    }
    runAction(eng::CallFunc::create(work));
}

// A failed request brings no answer that would reset its flag. Left set, mExchangePending could
// turn the next full build of page 4 into a mere tinting, and mBagAsked would take another
// screen's counts for this window's.
void Announcement::NetCmdFailed(MProtocolType type) {
    if (type == PT_ActivitiesCollectGetReward) mExchangePending = false;
    if (type == PT_Activitiescollectbags) mBagAsked = false;
}

void Announcement::askBagCounts() {
    mBagAsked = true;
    MyDatabase::share()->RActivitiesCollectbag(mExchangeIdList);
}

// ---------------------------------------------------------------- tier pages

std::vector<Announcement::TierRow> Announcement::tierRows(int page) const {
    // The rows are read afresh from the state at each call, for building and refreshing alike, so
    // a refresh sees the ok values of the last answer.
    WelfareState& w = welfareState();
    std::vector<TierRow> rows;
    const std::string euro = lang("c_moneyType_euro");
    switch (page) {
    case 0:
        // The level list gives the order of the rows; a level without a tier is skipped and leaves
        // no gap.
        for (int lv : w.ActivitiesUpLvLevels) {
            auto it = w.ActivitiesUpLvMap.find(lv);
            if (it == w.ActivitiesUpLvMap.end()) continue;
            rows.push_back({lv, lang("c_Annoucement_UpLv_managerLv") + std::to_string(lv) + lang("c_level"),
                            it->second.award, it->second.ok});
        }
        break;
    case 3:
        // k goes back to the server with the claim, while the text shows the tier's own t.key.
        for (const auto& [k, t] : w.ActivitiesAllCostMap)
            rows.push_back({k, lang("c_Annoucement_allcost_key") + std::to_string(t.key) + euro, t.award, t.ok});
        break;
    case 10:
        for (const auto& [k, t] : w.ActivitiesEuroCostMap)
            rows.push_back({k, lang("c_Annoucement_EuroCost_key") + std::to_string(t.key) + euro, t.award, t.ok});
        break;
    case 6:
        for (const auto& [k, t] : w.ActivitiesTeamApMap)
            rows.push_back({k, lang("c_Annoucement_TeamAp_ReachApLv") + std::to_string(t.key), t.award, t.ok});
        break;
    case 7:
        for (const auto& [k, t] : w.ActivitiesStageMap)
            rows.push_back({k, lang("c_Annoucement_Stage_Win") + t.name, t.award, t.ok});
        break;
    case 9:
        for (const auto& [k, t] : w.ActivitiesSortlvMap) rows.push_back({k, welfare::sortlvCondition(t), t.award, t.ok});
        break;
    case 11:
        for (const auto& [k, t] : w.ActivitiesSingleMap)
            rows.push_back({k,
                            lang("c_Annoucement_Single_cost") + std::to_string(t.A) + "-" + std::to_string(t.B) + euro,
                            t.award, t.ok});
        break;
    default: break;
    }
    return rows;
}

void Announcement::showTierPage(int page) {
    const TierPage* spec = tierPage(page);
    if (!spec) return;
    const std::vector<TierRow> rows = tierRows(page);
    eng::Node* p = newPage();
    mShownPage = page;  // the refresh below reads the page's own maps
    // Five "uplv" rows give 5 * 90 + 160 = 610; the first row then starts at 610 - 160 + 5 = 455,
    // the next at 365 and the last at 95.
    const float height = kRowGap * static_cast<float>(rows.size()) + spec->base;
    const float top = height;
    screenart::placePicture(p, "Managermoneygoldbox.png", eng::Vec2(0.5f, 1), kPageWidth / 2, top - 2, 1);
    if (spec->titleKey)
        welfareart::text(p, lang(spec->titleKey), 25, kPageWidth / 2, top - 25, eng::Vec2(0.5f, 0.5f), kWhite, 2);
    else if (spec->titlePicture)
        screenart::placePicture(p, spec->titlePicture, eng::Vec2(0.5f, 0.5f), kPageWidth / 2, top - 25, 2);
    const ActivityPeriod& period = periodOf(page);
    addHeader(p, top, welfare::periodText(period.startime, period.endtime));
    if (page == 0) {
        screenart::placePicture(p, "AnnouncementUplv_test.png", kLeft, 10, top - 100, 1);
        screenart::placePicture(p, "Annoucement_uplv_reward.png", kLeft, 10, top - 135, 1);
    } else if (!spec->titleKey) {
        screenart::placePicture(p, "ActivitiesAllcostTest.png", kLeft, 10, top - 110, 1);
    }
    // Page 0 keeps its own pair of maps; the pair filled here must be the one tierButtons and
    // tierStamps return for this page, or the refresh finds nothing to change.
    std::map<int, MButton*>& buttons = page == 0 ? mUpLvButtons : mTierButtons;
    std::map<int, eng::Sprite*>& stamps = page == 0 ? mUpLvStamps : mTierStamps;
    const float size = (page == 0 || page == 3 || page == 10 || page == 11) ? 15 : 16;
    for (size_t n = 0; n < rows.size(); ++n) {
        const TierRow& t = rows[n];
        const float y = top - spec->base - kRowGap * static_cast<float>(n) + 5;
        eng::Sprite* row = screenart::placePicture(p, "AnnoucementUplv_blackBaseImg.png", kTopLeft, 4, y, 1);
        const eng::Size rs = row->getContentSize();
        welfareart::text(row, t.condition, size, 10, rs.height - 12, kLeft, kBlack);
        addRewardItems(row, t.award, 40, 65, rs.height / 2 - 8, page == 0);
        MButton* b = screenart::placeButton(row, "Annoucement_upLv_getreward_up.png",
                                            "Annoucement_upLv_getreward_down.png", this,
                                            menu_selector(Announcement::Btn_Tier_GetReward), rs.width - 70,
                                            rs.height / 2, eng::Vec2(0.5f, 0.5f), 3);
        if (b) {
            b->mUserNumber = t.key;
            buttons[t.key] = b;
        }
        // Stands on the same spot as the button and above it; refreshTierStates shows it when ok
        // is 0.
        eng::Sprite* stamp =
            screenart::placePicture(row, "AlreadygetReward.png", eng::Vec2(0.5f, 0.5f), rs.width - 70, rs.height / 2, 4);
        stamps[t.key] = stamp;
    }
    // Comes after the loop, since it walks the maps just filled; until then the buttons and stamps
    // do not show their claim state.
    refreshTierStates();
    finishPage(page, height, kTierView);
}

void Announcement::show_Up_Lv() { showTierPage(0); }
void Announcement::show_AllCost() { showTierPage(3); }
void Announcement::show_TeamAp() { showTierPage(6); }
void Announcement::show_Stage() { showTierPage(7); }
void Announcement::show_Sortlv() { showTierPage(9); }
void Announcement::show_EuroCost() { showTierPage(10); }
void Announcement::show_SingleView() { showTierPage(11); }

// The claim states from the stored tiers; the refresh stops at the first
// tier the last answer no longer lists.
void Announcement::refreshTierStates() {
    // An answer that comes after a page change rereads the tiers of the page now shown; on a page
    // without tiers nothing happens.
    const TierPage* spec = tierPage(mShownPage);
    if (!spec) return;
    std::map<int, int> okByKey;
    for (const TierRow& t : tierRows(mShownPage)) okByKey[t.key] = t.ok;
    for (const auto& [key, stamp] : tierStamps()) {
        auto it = okByKey.find(key);
        if (it == okByKey.end()) break;
        // The stamp shows at 0 alone; the button's state for the same value comes from
        // welfare::tierButton.
        if (stamp) stamp->setVisible(it->second == 0);
    }
    for (const auto& [key, b] : tierButtons()) {
        auto it = okByKey.find(key);
        if (it == okByKey.end()) break;
        if (!b) continue;
        switch (welfare::tierButton(it->second, spec->ownRule)) {
        case welfare::TierButton::Enabled:
            // Visibility is set too, because an earlier refresh may have hidden the button.
            b->setVisible(true);
            b->setEnabled(true);
            break;
        case welfare::TierButton::Disabled:
            b->setVisible(true);
            b->setEnabled(false);
            break;
        case welfare::TierButton::Hidden: b->setVisible(false); break;
        case welfare::TierButton::Unchanged: break;
        }
    }
}

// The kind comes from the shown page, the event id from the current tab and the tier from the
// button. Nothing on the page changes until the claim's answer runs refreshTierStates.
void Announcement::Btn_Tier_GetReward(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    const TierPage* spec = tierPage(mShownPage);
    if (!b || !spec) return;
    rewardSound();
    MyDatabase* db = MyDatabase::share();
    const int id = tabEventId(spec->kind);
    const int key = b->mUserNumber;
    switch (mShownPage) {
    case 0: db->RUpLvActivities_getReward(id, key); break;
    case 3: db->RActivitiesAllCostReward(id, key); break;
    case 6: db->RActivitiesTeamApGetReward(id, key); break;
    case 7: db->RActivitiesStageGetaward(id, key); break;
    // The server picks the tier of the player's rank.
    case 9: db->RActivitiesSortlvGetaward(id); break;
    case 10: db->RActivitiesAllEuroCostReward(id, key); break;
    case 11: db->RSinglexchangeGetAward(id, key); break;
    default: break;
    }
}

// ---------------------------------------------------------------- investment plans

void Announcement::show_Manger_Money() {
    eng::Node* p = newPage();
    // Four is the number of pictures in kPlanPictures, which card i indexes. Ids are counted up
    // from 3001 and not read from the map, so the plans have to be numbered without gaps; a
    // missing one is drawn with default values.
    const int cards = std::min<int>(static_cast<int>(welfareState().ActivitiesMoneyMap.size()), 4);
    // Four cards make 4 * 90 + 150 = 510, with the first card's top at 510 - 150 + 5 = 365.
    const float height = kRowGap * static_cast<float>(cards) + 150;
    const float top = height;
    eng::Sprite* head = screenart::placePicture(p, "Announcement_MM_plan_topbase.png", eng::Vec2(0.5f, 1),
                                                kPageWidth / 2, top - 2, 1);
    const float hy = top - 2 - head->getContentSize().height / 2;
    MLabel* caption = welfareart::text(p, lang("c_Annoucement_MM_rechange_attention"), 20, 120, hy, kLeft, kWhite, 2);
    // Kept for refreshLable, which renews the points after a purchase; its place follows the
    // caption's measured width, which changes with the language text.
    mPointsLabel = welfareart::text(p, std::to_string(MNetData::share()->money.point), 23,
                                    120 + caption->getContentSize().width + 6, hy, kLeft, eng::Color3B(255, 204, 68), 2);
    screenart::placeButton(p, "Announcement_exchange_up.png", "Announcement_exchange_down.png", this,
                           menu_selector(Announcement::Btn_MM_exchange_CallBack), 55, hy, eng::Vec2(0.5f, 0.5f), 3);
    screenart::placePicture(p, "Announcement_MM_planattention.png", eng::Vec2(0.5f, 1), kPageWidth / 2, top - 60, 1);
    welfareart::text(p, lang("c_Annoucement_MM_attention"), 16, kPageWidth / 2, top - 80, eng::Vec2(0.5f, 0.5f), kWhite, 2);
    welfareart::text(p, lang("c_Annoucement_MM_attention1"), 16, kPageWidth / 2, top - 100, eng::Vec2(0.5f, 0.5f), kWhite,
                     2);
    const std::string euro = lang("c_moneyType_euro");
    for (int i = 0; i < cards; ++i) {
        const int planId = kFirstPlan + i;
        const ActivitiesManagerMoney plan = getAManagerMoneyInfo(planId);
        const welfare::PlanMoney money = welfare::planMoney(plan);
        const float y = top - 150 - kRowGap * static_cast<float>(i) + 5;
        eng::Sprite* card = screenart::placePicture(p, "Announcement_MM_planbase.png", kTopLeft, 4, y, 1);
        card->setTag(planId);
        const eng::Size cs = card->getContentSize();
        screenart::placePicture(card, kPlanPictures[i], kLeft, 6, cs.height / 2, 1);
        // The total of 14 daily returns, multiplied as 64-bit: a daily value of 25 gives 350.
        const std::string fourteen = std::to_string(14LL * datatext::toIntTrunc(money.daily));
        welfareart::text(card,
                         money.euro + euro + "+" + money.points + lang("c_moneyType_point") + lang("c_SouvenirSell_get") +
                             fourteen + euro + lang("c_Annoucement_MMrebate"),
                         16, 110, cs.height / 2 + 14, kLeft, kWhite);
        welfareart::text(card, lang("c_Annoucement_MMeverydayget") + money.daily + euro, 16, 110, cs.height / 2 - 14,
                         kLeft, kWhite);
        // The invest button, the claim button and the stamp share this place at depths 2, 3 and 4,
        // so a visible claim button covers the invest button. An ok of 1 or more shows the claim
        // button, 0 shows the stamp, a negative value neither.
        const float bx = cs.width - 60;
        MButton* invest = screenart::placeButton(card, "AcM_invest_up.png", "AcM_invest_down.png", this,
                                                 menu_selector(Announcement::Btn_MMinvest_CallBack), bx, cs.height / 2,
                                                 eng::Vec2(0.5f, 0.5f), 2);
        if (invest) {
            invest->mUserNumber = planId;
            invest->setEnabled(plan.buy == 1);
        }
        MButton* ret = screenart::placeButton(card, "AcM_getRewardup.png", "AcM_getRewarddown.png", this,
                                              menu_selector(Announcement::btn_MMgetReward_CallBack), bx, cs.height / 2,
                                              eng::Vec2(0.5f, 0.5f), 3);
        if (ret) {
            ret->mUserNumber = planId;
            ret->setVisible(plan.ok >= 1);
        }
        eng::Sprite* today =
            screenart::placePicture(card, "AcM_today_get_reward_up.png", eng::Vec2(0.5f, 0.5f), bx, cs.height / 2, 4);
        today->setVisible(plan.ok == 0);
        // Null buttons are stored too, so that entry i stays the card of plan 3001 + i, on which
        // the refresh methods rely.
        mInvest.push_back(invest);
        mReturn.push_back(ret);
        mToday.push_back(today);
    }
    finishPage(1, height, kPlanView);
}

void Announcement::refreshLable() {
    if (mPointsLabel) mPointsLabel->setString(std::to_string(MNetData::share()->money.point));
}

void Announcement::refreshBtnInvest() {
    // Plan 3003 gives index 2. A number below 3001 wraps to a huge index that matches no card, and
    // mInvest is empty on other pages.
    const size_t inHand = static_cast<size_t>(mPlanInHand - kFirstPlan);
    const ActivitiesManagerMoney plan = getAManagerMoneyInfo(mPlanInHand);
    for (size_t i = 0; i < mInvest.size(); ++i) {
        MButton* b = mInvest[i];
        if (!b) continue;
        if (i != inHand) {
            // Buttons of the other plans are shut whatever their own buy says; the plan in hand
            // stays usable while its buy is 1 or more and is hidden otherwise.
            b->setEnabled(false);
            continue;
        }
        b->setVisible(plan.buy >= 1);
        if (plan.buy >= 1) b->setEnabled(true);
    }
}

void Announcement::refreshBtnGetreward() {
    const size_t inHand = static_cast<size_t>(mPlanInHand - kFirstPlan);
    // The bounds are tested first because the answer can come after the page was replaced and
    // mReturn emptied.
    if (inHand < mReturn.size() && mReturn[inHand]) mReturn[inHand]->setVisible(getAManagerMoneyInfo(mPlanInHand).ok > 0);
}

void Announcement::refreshSpriteGetreward() {
    const size_t inHand = static_cast<size_t>(mPlanInHand - kFirstPlan);
    if (inHand < mToday.size() && mToday[inHand]) mToday[inHand]->setVisible(getAManagerMoneyInfo(mPlanInHand).ok == 0);
}

void Announcement::Btn_MMinvest_CallBack(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    click();
    // The answer's handler takes no plan number, so it is kept here for the refresh methods; the
    // last plan touched counts.
    mPlanInHand = b->mUserNumber;
    MyDatabase::share()->RActivitiesMoneyBuyPlan(tabEventId("money"), mPlanInHand);
}

void Announcement::btn_MMgetReward_CallBack(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    rewardSound();
    mPlanInHand = b->mUserNumber;
    MyDatabase::share()->RActivitiesMoneyGetReward(tabEventId("money"), mPlanInHand);
}

void Announcement::Btn_MM_exchange_CallBack(eng::Ref*) {
    if (MNetData::share()->money.point <= 0) MyDatabase::share()->RFirstRechageInfoPacker();
    else MainLayer::share()->gotoRecharge();
}

// ---------------------------------------------------------------- item exchange

std::string Announcement::getCollectWordId() {
    return welfare::collectWordIds(welfareState().ActivitiesCollectWordList, mExchangeIdSet);
}

void Announcement::show_Collect_Word() {
    const WelfareState& w = welfareState();
    eng::Node* p = newPage();
    // Made before anything is placed, because its wrapped height at a width of 540 sets the height
    // of the page.
    MLabel* html = MLabel::create(w.CollectWordInfo.html, "Arial", 16, eng::Size(540, 0), eng::TextHAlignment::LEFT);
    html->setColor(kBlack);
    const float header = html->getContentSize().height + 150;
    // With a text 50 high and two rows, header is 200, height 200 + 180 + 10 = 390, and the rows
    // start at 195 and 105.
    const float height = header + kRowGap * static_cast<float>(w.ActivitiesCollectWordList.size()) + 10;
    const float top = height;
    screenart::placePicture(p, "Managermoneygoldbox.png", eng::Vec2(0.5f, 1), kPageWidth / 2, top - 2, 1);
    welfareart::text(p, lang("c_Annoucement_CollectWord"), 25, kPageWidth / 2, top - 25, eng::Vec2(0.5f, 0.5f), kWhite, 2);
    addHeader(p, top, welfare::periodText(w.CollectWordInfo.startime, w.CollectWordInfo.endtime));
    html->setAnchorPoint(kTopLeft);
    html->setPosition(15, top - 100);
    p->addChild(html, 2);
    for (size_t n = 0; n < w.ActivitiesCollectWordList.size(); ++n) {
        const ActivitiesCollectword& r = w.ActivitiesCollectWordList[n];
        const float y = top - header - kRowGap * static_cast<float>(n) + 5;
        eng::Sprite* row = screenart::placePicture(p, "AnnoucementUplv_blackBaseImg.png", kTopLeft, 4, y, 1);
        const eng::Size rs = row->getContentSize();
        welfareart::text(row, lang("c_Annoucement_collectWord"), 18, 10, rs.height - 12, kLeft, kBlack);
        float x = 30;
        for (const std::string& entry : datatext::split(r.con, ',')) {
            const Item* item = welfareart::entryItem(entry, true);
            // A skipped entry does not move x, so the icons close up at 30, 70, 110. Three icons
            // leave x at 150, and the rewards start at 190.
            if (!item || !ResManager::share()->fileIsExsit(ItemData::iconFile(item))) continue;
            eng::Sprite* frame =
                screenart::placePicture(row, "public/item/item_default.bin", eng::Vec2(0.5f, 0.5f), x, rs.height / 2 - 8, 1);
            frame->setScale(0.4f);
            if (MButton* b = welfareart::itemButton(item, this, menu_selector(Announcement::Btn_Item_Callback))) {
                b->setScale(0.4f);
                b->setPosition(x, rs.height / 2 - 8);
                row->addChild(b, 2);
                mExchangeIcons.push_back(b);
            }
            x += 40;
        }
        addRewardItems(row, r.award, x + 40, 65, rs.height / 2 - 8, false);
        MButton* change = screenart::placeButton(row, "Annoucement_upLv_getreward_up.png",
                                                 "Annoucement_upLv_getreward_down.png", this,
                                                 menu_selector(Announcement::Btn_ChangeGetAward_Callback),
                                                 rs.width - 70, rs.height / 2, eng::Vec2(0.5f, 0.5f), 3);
        // The claim sends the row's pos, not its place in the list.
        if (change) change->mUserNumber = r.pos;
        mExchangeButtons.push_back(change);
    }
    // Tints the icons just collected in mExchangeIcons from the bag counts now stored, so it has
    // to follow the loop.
    fresh_collectWord();
    finishPage(4, height, kWideView);
}

void Announcement::fresh_collectWord() {
    const std::vector<OwnedCount>& bags = MNetData::share()->block<CollectBagsBlock>().ActivitiesCollectWordBagsList;
    for (MButton* b : mExchangeIcons) {
        const Item* item = ItemData::share()->getItem(b->mUserNumber);
        // An item the data does not know ends the whole pass, leaving the icons after it as they
        // are.
        if (!item) break;
        const welfare::IconTint tint = welfare::iconTint(b->mUserNumber, bags);
        if (tint == welfare::IconTint::Unchanged) continue;
        // A new picture is made for both tints, so an icon that was grey can turn coloured again
        // when the counts change; if no grey copy can be made, the coloured one is used.
        eng::Sprite* pic = welfareart::itemPicture(item);
        if (tint == welfare::IconTint::Grey && pic->getTexture())
            if (eng::Sprite* grey = MGraySprite::createWithTexture(pic->getTexture(), pic->getTextureRect())) pic = grey;
        b->setNormalImg(pic);
    }
}

void Announcement::Btn_ChangeGetAward_Callback(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    // Marks the next bag counts as the result of a claim, which makes NetCmdReceived tint the
    // icons of a shown page instead of rebuilding it.
    mExchangePending = true;
    MyDatabase::share()->RActivitiesCollectReward(tabEventId("change"), b->mUserNumber);
}

// ---------------------------------------------------------------- one reward, text, gift code

void Announcement::show_reward() {
    const RewardInfoRec& r = welfareState().RewardInfo;
    eng::Node* p = newPage();
    MLabel* html = MLabel::create(r.html, "Arial", 18, eng::Size(480, 0), eng::TextHAlignment::LEFT);
    html->setColor(kBlack);
    const float textH = html->getContentSize().height;
    // Text 200 high: height 485, base 80, the text ends at 140, the items stand at 70 and the
    // button at 20. Text 100 high: the sum of 385 is raised to 405, base is 0, the items stand at
    // 80 and the button at 30.
    const float height = textH + 285 < 411 ? 405.f : textH + 285;
    const float base = height - 405;  // the page's fixed parts stand in its top 405
    screenart::placePicture(p, "Sprite_img.png", eng::Vec2(0.5f, 1), kPageWidth / 2, height - 2, 1);
    welfareart::text(p, lang("c_Annoucement_Reward"), 30, kPageWidth / 2, height - 30, eng::Vec2(0.5f, 0.5f), kWhite, 2);
    screenart::placePicture(p, "Annoucement_upLV_time.png", kLeft, 14, height - 110, 2);
    welfareart::text(p, welfare::periodText(r.startime, r.endtime), 17, 120, height - 110, kLeft, kWhite);
    html->setAnchorPoint(kTopLeft);
    html->setPosition(40, base + 260);
    p->addChild(html, 2);
    const float textBottom = base + 260 - textH;
    const std::vector<std::string> entries = r.award.empty() ? std::vector<std::string>() : datatext::split(r.award, ',');
    const int n = static_cast<int>(entries.size());
    mRewardRowX = static_cast<float>(welfare::rewardRowStart(n));
    // Past 150 of text the items hang 70 below its end instead of at a fixed height; the button
    // follows the text as soon as it is higher than 120.
    const float rowY = textH <= 150 ? base + 80 : textBottom - 70;
    for (int k = 0; k < n; ++k) {
        // Half a slot of 60 is added to the row's start, because pictures are placed by their
        // centre: they stand at start + 30, + 90, + 150.
        const float x = mRewardRowX + 60 * static_cast<float>(k) + 30;
        screenart::placePicture(p, "public/item/item_default.bin", eng::Vec2(0.5f, 0.5f), x, rowY, 1);
        std::string count;
        const Item* item = welfareart::entryItem(entries[static_cast<size_t>(k)], true, &count);
        if (!item) continue;
        if (MButton* b = welfareart::itemButton(item, this, menu_selector(Announcement::Btn_Item_Callback))) {
            b->setPosition(x, rowY);
            p->addChild(b, 2);
        }
        welfareart::text(p, count, 14, x + 28, rowY - 28, eng::Vec2(1, 0), kCount, 3);
    }
    const float buttonY = textH <= 120 ? base + 30 : textBottom - 120;
    mRewardClaim = screenart::placeButton(p, "Annoucement_upLv_getreward_up.png", "Annoucement_upLv_getreward_down.png",
                                          this, menu_selector(Announcement::Btn_Reward_getReward), kPageWidth / 2,
                                          buttonY, eng::Vec2(0.5f, 0.5f), 3);
    if (mRewardClaim) {
        mRewardClaim->setTag(kTagClaimReward);
        // Enabled at 1 alone; the claim's answer disables it again through the pointer kept here.
        mRewardClaim->setEnabled(r.ok == 1);
    }
    finishPage(5, height, kTierView);
}

void Announcement::Btn_Reward_getReward(eng::Ref*) {
    rewardSound();
    MyDatabase::share()->RActivitiesRewardGetReward(tabEventId("reward"));
}

void Announcement::show_text() {
    const auto& list = events().ShowActivitiesList;
    // Copied, and an empty entry is used when no tab is valid, so the page can be built without
    // further tests.
    const ShowActivitiesTypeId e = mCurrentTab >= 0 && static_cast<size_t>(mCurrentTab) < list.size()
                                       ? list[static_cast<size_t>(mCurrentTab)]
                                       : ShowActivitiesTypeId();
    eng::Node* p = newPage();
    MLabel* html = MLabel::create(e.html, "Arial", 14, eng::Size(480, 0), eng::TextHAlignment::LEFT);
    const float textH = html->getContentSize().height;
    // Text 300 high gives 480. At 255 the sum is just 405 and the fixed height holds, while 256
    // gives 436.
    const float height = textH + 150 > 405 ? textH + 180 : 405;
    // Two exact texts name a picture instead of words: that picture is then the page's whole
    // content, and the label, already used for measuring, is not added.
    const char* alone = e.html == "guanggao" ? "Annoucement_advertising.png" : e.html == "weibo" ? "Annoucement_Weibo.png" : nullptr;
    if (alone) {
        screenart::placePicture(p, alone, eng::Vec2(0.5f, 1), kPageWidth / 2, height - 2, 1);
    } else {
        screenart::placePicture(p, "Sprite_img.png", eng::Vec2(0.5f, 1), kPageWidth / 2, height - 2, 1);
        welfareart::text(p, lang("c_Annoucement_newText"), 25, kPageWidth / 2, height - 30, eng::Vec2(0.5f, 0.5f),
                         eng::Color3B(255, 204, 68), 2);
        screenart::placePicture(p, "Annoucement_upLV_time.png", kLeft, 14, height - 110, 2);
        welfareart::text(p, welfare::periodText(e.start, e.end), 17, 120, height - 110, kLeft, kWhite);
        html->setColor(kWhite);
        html->setAnchorPoint(kTopLeft);
        html->setPosition(40, height - 140);
        p->addChild(html, 2);
    }
    finishPage(8, height, kTierView);
}

void Announcement::show_Exchage_Reward() {
    eng::Node* p = newPage();
    // As high as kWideView, so the offset in finishPage is 0 and there is nothing to scroll.
    const float height = 410;
    eng::Sprite* base = screenart::placePicture(p, "Sprite_img.png", eng::Vec2(0.5f, 1), kPageWidth / 2, height - 2, 1);
    screenart::placePicture(p, "Lable_Privilege_Bag.png", eng::Vec2(0.5f, 0.5f), kPageWidth / 2,
                            height - 2 - base->getContentSize().height / 2, 2);
    const float y = height - base->getContentSize().height - 60;
    eng::Sprite* caption = screenart::placePicture(p, "ActivateCode.png", kLeft, 20, y, 2);
    // The field starts 10 right of the caption picture, and the button's centre stands 60 right of
    // the box; both follow the pictures' own sizes.
    const float ix = 20 + caption->getContentSize().width + 10;
    eng::Sprite* box = screenart::frame("ActivateCodeBaseBox.png");
    const eng::Size bs = box->getContentSize();
    mCodeInput = MEditText::create(p, lang("c_please_input_cdkey").c_str(), eng::Size(bs.width - 10, bs.height),
                                   eng::TextHAlignment::LEFT, "Arial", 18);
    // Without an input field the box is not placed either, and Btn_Exchange_CallBack sends an
    // empty code.
    if (mCodeInput) {
        mCodeInput->setBackground(box);
        mCodeInput->setAnchorPoint(kLeft);
        mCodeInput->setPosition(ix, y);
        p->addChild(mCodeInput, 3);
    }
    mCodeButton = screenart::placeButton(p, "Announcement_up.png", "Announcement_down.png", this,
                                         menu_selector(Announcement::Btn_Exchange_CallBack), ix + bs.width + 60, y,
                                         eng::Vec2(0.5f, 0.5f), 3);
    finishPage(2, height, kWideView);
}

void Announcement::Btn_Exchange_CallBack(eng::Ref*) {
    rewardSound();
    // No check here: the server judges the code, an empty one too.
    MyDatabase::share()->RExchangeReward(mCodeInput ? mCodeInput->getInputText() : std::string());
}

void Announcement::Btn_Item_Callback(eng::Ref* sender) { welfareart::openItem(sender); }

void Announcement::btn_Close_Callback(eng::Ref*) {
    click();
    MainLayer::share()->goOutAnnoucement();
}
