/*
 * Ties a tab list and a page area together with plain state and pointers. A touched tab goes to
 * the window through onTabTouched, and a show_ method builds the page it stands for. Network
 * replies come in through NetCmdReceived or NetCmdFailed, and the refresh methods bring the shown
 * page up to date. The widgets a page builds are kept in members, which the read accessors hand
 * out uncopied.
 */
#pragma once
// The welfare-events window: one tab per running event on the left
// (AnnouncementOption) and the selected event's page on the right. Exactly
// one page is shown; building a page removes the one before.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "eng/ScrollView.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "stadium/StadiumList.h"

class MButton;
class MEditText;
class MLabel;
namespace eng {
class Sprite;
}

// The list keeps its own selected index, separate from the window's mCurrentTab, so a change of
// tab has to leave both in agreement. The private constructor makes create() the way in from
// outside.
class AnnouncementOption : public StadiumList {
public:
    static constexpr int kTagSelected = 666;
    static AnnouncementOption* create();
    void CreateLayer() override;
    void update(float dt) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    const char* kindName() const override { return "AnnouncementOption"; }

    // A tab touched as the player would (the table's own callback).
    void touchTab(int index);
    int selectedIndex() const { return mSelected; }
    bool reloadFlag() const { return mReload; }
    // Null until the arrow sprite has been made, and handed out unchecked, so callers test it
    // first.
    eng::Sprite* upArrow() const { return mUp; }
    eng::Sprite* downArrow() const { return mDown; }

private:
    AnnouncementOption() = default;
    int mSelected = 0;
    std::vector<int> mHistory;
    bool mReload = false;
    eng::Sprite* mUp = nullptr;
    eng::Sprite* mDown = nullptr;
};

class Announcement : public LBase, public MDispatchDelegate, public eng::ScrollViewDelegate {
public:
    static constexpr const char* kSheet4 = "mainui/deskcontroller/Annoucement/Activities_4.plist";
    static constexpr const char* kSheet8 = "mainui/deskcontroller/Annoucement/Activities_8.plist";
    // Matches the twelve show_ methods below. Page numbers start at 0, so they run from 0 to 11,
    // and a new page needs both a higher count and a builder.
    static constexpr int kPages = 12;
    static constexpr int kTagClaimReward = 888;
    // The child tag of each page's scroll view, by page number.
    static int pageTag(int page);

    static Announcement* Create();
    ~Announcement() override;
    void CreateLayer() override;
    // The data pointer carries no type of its own; the type argument has to decide the cast before
    // anything is read through it.
    void NetCmdReceived(MProtocolType type, void* data) override;
    void NetCmdFailed(MProtocolType type) override;
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    const char* kindName() const override { return "Announcement"; }

    // Needs no window, being static. Where long is 32 bits, as on Windows, the largest argument is
    // 2,147,483,647 seconds.
    static std::string gettime(long seconds);

    // The tab list's choice: `reload` when its info call is to be sent.
    void onTabTouched(int index, bool reload);
    void selectFuction(int page);
    void setPageState();

    // The pages.
    void show_Up_Lv();
    void show_Manger_Money();
    void show_Exchage_Reward();
    void show_AllCost();
    void show_Collect_Word();
    void show_reward();
    void show_TeamAp();
    void show_Stage();
    void show_text();
    void show_Sortlv();
    void show_EuroCost();
    void show_SingleView();
    // The claim states of the shown tier page.
    void refreshTierStates();
    // The investment page after a purchase or a collection.
    void refreshLable();
    void refreshBtnInvest();
    void refreshBtnGetreward();
    void refreshSpriteGetreward();
    void fresh_collectWord();
    std::string getCollectWordId();

    // Buttons.
    void Btn_Tier_GetReward(eng::Ref* sender);
    // The button handlers share one signature, taking the base type eng::Ref, so a handler that
    // needs the button itself has to cast the sender first.
    void Btn_MMinvest_CallBack(eng::Ref* sender);
    void btn_MMgetReward_CallBack(eng::Ref* sender);
    void Btn_MM_exchange_CallBack(eng::Ref*);
    void Btn_ChangeGetAward_Callback(eng::Ref* sender);
    void Btn_Reward_getReward(eng::Ref*);
    void Btn_Exchange_CallBack(eng::Ref*);
    void Btn_Item_Callback(eng::Ref* sender);
    void btn_Close_Callback(eng::Ref*);

    // What tests and the host read.
    int currentTab() const { return mCurrentTab; }
    int shownPage() const { return mShownPage; }
    // Points into the shown page, which goes away when another is built. Fetch it again after a
    // page change instead of keeping it.
    eng::ScrollView* pageView() const { return mPageView; }
    float contentHeight() const { return mContentHeight; }
    AnnouncementOption* tabs() const { return mTabs; }
    // Page 0 has its own maps; every other value reads the shared tier maps. With mShownPage at 3
    // this returns mTierButtons, and so it does at the initial -1, when that map is still empty. A
    // reference kept from page 0 goes on naming mUpLvButtons after the page changes, so ask again
    // each time.
    const std::map<int, MButton*>& tierButtons() const { return mShownPage == 0 ? mUpLvButtons : mTierButtons; }
    const std::map<int, eng::Sprite*>& tierStamps() const { return mShownPage == 0 ? mUpLvStamps : mTierStamps; }
    const std::vector<MButton*>& investButtons() const { return mInvest; }
    const std::vector<MButton*>& returnButtons() const { return mReturn; }
    const std::vector<eng::Sprite*>& todayStamps() const { return mToday; }
    const std::vector<MButton*>& exchangeIcons() const { return mExchangeIcons; }
    const std::vector<MButton*>& exchangeButtons() const { return mExchangeButtons; }
    const std::string& exchangeIdList() const { return mExchangeIdList; }
    bool isExchangePending() const { return mExchangePending; }
    MButton* rewardClaimButton() const { return mRewardClaim; }
    MButton* codeButton() const { return mCodeButton; }
    MEditText* codeInput() const { return mCodeInput; }
    MLabel* pointsLabel() const { return mPointsLabel; }
    // The first reward slot's x on the one-reward page.
    float rewardRowX() const { return mRewardRowX; }

private:
    Announcement() = default;
    // The two int fields have no initializers, so a row declared without braces holds
    // indeterminate values in them until they are set.
    struct TierRow {
        int key;
        std::string condition;
        std::string award;
        int ok;
    };
    // Returns the rows by value, so they are a snapshot: later changes in the event data show up
    // only after another call.
    std::vector<TierRow> tierRows(int page) const;
    void showTierPage(int page);
    // A new page node; the page's scroll view is made by finishPage.
    eng::Node* newPage();
    // Comes last in building a page: newPage gives the node, the header and rows are added to it,
    // and this call then makes the scroll view.
    void finishPage(int page, float height, const eng::Size& view);
    void addHeader(eng::Node* page, float top, const std::string& period);
    void addRewardItems(eng::Node* row, const std::string& award, float x0, float gap, float y, bool frameEverySlot);
    int tabEventId(const char* kind) const;
    void askBagCounts();

    AnnouncementOption* mTabs = nullptr;
    int mCurrentTab = 0;
    // -1 means no page has been built yet. Zero could not serve, because it is a real page and
    // would switch the tier accessors to the mUpLv maps.
    int mShownPage = -1;
    eng::Node* mPage = nullptr;
    eng::ScrollView* mPageView = nullptr;
    float mContentHeight = 0;
    // Held by value, as is mSize, so the included headers must supply the full types; the forward
    // declarations above are enough only for pointers.
    eng::Vec2 mOrigin;
    eng::Size mSize;
    std::map<int, MButton*> mUpLvButtons;
    std::map<int, eng::Sprite*> mUpLvStamps;
    std::map<int, MButton*> mTierButtons;
    std::map<int, eng::Sprite*> mTierStamps;
    std::vector<MButton*> mInvest;
    std::vector<MButton*> mReturn;
    std::vector<eng::Sprite*> mToday;
    int mPlanInHand = 0;
    bool mExchangePending = false;
    bool mBagAsked = false;
    std::string mExchangeIdList;
    std::vector<MButton*> mExchangeIcons;
    std::vector<MButton*> mExchangeButtons;
    // A set drops repeated ids and iterates in ascending order: inserting 7, 3, 7 leaves 3, 7. The
    // order of insertion is lost.
    std::set<int> mExchangeIdSet;
    MLabel* mPointsLabel = nullptr;
    MButton* mRewardClaim = nullptr;
    MButton* mCodeButton = nullptr;
    MEditText* mCodeInput = nullptr;
    float mRewardRowX = 0;
};
