#pragma once
// The equipment page of one player: his five slots, his attributes in a
// scrolling panel, and the pack equipment that fits him, four a page, each
// with a put-on button. Putting on and taking off are one call (hero/Equip);
// the item description window reaches this page through
// MainLayer::getPlayerEquipment() and calls its redraws after its own.
#include <vector>

#include "data/Records.h"
#include "eng/ScrollView.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class CPlayerEquipment : public LBase, public MDispatchDelegate, public eng::ScrollViewDelegate {
public:
    static constexpr const char* kSheet = "mainui/myPlayerInfo/playerEquip_plist.plist";
    static constexpr int kSlots = 5;
    static constexpr int kCellsPerPage = 4;
    static constexpr int kPutOnFunction = 48;  // the open function that gates putting on

    struct SEquipmentBtn {
        eng::Sprite* frame = nullptr;
        MButton* button = nullptr;  // user value: the key of the item in the slot
    };
    struct SPackEquipment {
        eng::Sprite* frame = nullptr;
        MLabel* name = nullptr;
        MLabel* level = nullptr;
        MButton* putOn = nullptr;  // user value: the item key
        eng::Sprite* iconFrame = nullptr;
        MButton* icon = nullptr;  // user value: the item key
    };

    static CPlayerEquipment* create(int playerKey);
    ~CPlayerEquipment() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    // Takes every touch; the attribute panel sees its touches first (it
    // registers after the page and does not swallow).
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "CPlayerEquipment"; }

    // The redraws, also run by the item description window while this page is open.
    void refreshPlayerEquipmentInfo();
    void refreshEquipmentInfo(int key, MButton* button);
    void refreshPlayerAttrData();
    void fillPackEquipmentDateInfo();
    void refreshPackEquipmentInfo();

    void btn_Close_Callback(eng::Ref* sender);
    void btn_selecteEquipment_Callback(eng::Ref* sender);
    void btn_selecteBagEquipment_Callback(eng::Ref* sender);
    void btn_viewEquipmentBtn_Callback(eng::Ref* sender);
    void btn_lastPageBtn_Callback(eng::Ref* sender);
    void btn_nextPageBtn_Callback(eng::Ref* sender);

    int playerKey() const { return mPlayerKey; }
    const SPlayerBaseInfo& player() const { return mPlayer; }
    const std::vector<SItemInfo>& packEquipment() const { return mPack; }
    int page() const { return mPage; }
    int pageCount() const { return mPageCount; }
    const SEquipmentBtn& slot(int n) const { return mSlots[n - 1]; }  // n 1..5
    const SPackEquipment& cell(int d) const { return mCells[d]; }      // d 0..3
    MButton* previousButton() const { return mPrev; }
    MButton* nextButton() const { return mNext; }
    MLabel* pageLabel() const { return mPageLabel; }
    // The colour titles of attack, organize, defend, quality, keep-goal.
    eng::Sprite* groupTitle(int g) const { return mTitles[g]; }
    MLabel* mainValueLabel(int i) const { return mMain[i]; }        // 0..19
    MLabel* specialValueLabel(int i) const { return mSpecial[i]; }  // 0..9
    eng::ScrollView* attributePanel() const { return mScroll; }

private:
    CPlayerEquipment() = default;
    void addPlayerAttrInfo();
    void addPackEquipmentInfo();
    void NetCmd_EquipItem_Callback();
    void NetCmd_refresh_Callback();

    int mPlayerKey = 0;
    SPlayerBaseInfo mPlayer;
    float mTop = 0;
    SEquipmentBtn mSlots[kSlots];
    eng::ScrollView* mScroll = nullptr;
    eng::Node* mContainer = nullptr;
    MLabel* mMain[20] = {};
    MLabel* mSpecial[10] = {};
    eng::Sprite* mTitles[5] = {};
    std::vector<SItemInfo> mPack;
    int mPage = 1;
    int mPageCount = 1;
    SPackEquipment mCells[kCellsPerPage];
    eng::Sprite* mPageFrame = nullptr;
    MButton* mPrev = nullptr;
    MButton* mNext = nullptr;
    MLabel* mPageLabel = nullptr;
};
