/*
 * Declares one layer that is both a screen node and a receiver of server replies, so touch
 * callbacks, the frame update and NetCmdReceived all belong to the same object and can share its
 * sale, countdown and page fields. The refresh methods split the redraw into the whole screen, the
 * souvenir on sale and the special souvenirs. The read-only getters expose the state and the nodes
 * without handing out the fields themselves.
 */
#pragma once
// The souvenir sale: one souvenir on sale at a time (the football, the
// shirt, the shoes, or a special souvenir of the item table, five a page),
// the sale's countdown with its paid clearing, the sale (202), the
// collection of the proceeds (203) and its prompt.
#include <string>
#include <vector>

#include "centers/CentersRules.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class CSouvenirSell : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/businessCenter/businessCenterImg.plist";
    static constexpr const char* kBigSheet = "mainui/businessCenter/businessCenterBigImg.plist";
    static constexpr int kFixed = 3;     // football, shirt, shoes
    static constexpr int kPerPage = 5;   // special souvenirs a page
    static constexpr int kRewards = 5;
    static constexpr int kIconZ = 100;

    // The nodes of one souvenir picture.
    struct SSouvenirInfoFrame {
        // Plain pointers that start null. Copying the struct copies the pointers and not the
        // nodes, so two copies refer to the same picture.
        MButton* button = nullptr;
        eng::Sprite* icon = nullptr;
        eng::Sprite* stockFrame = nullptr;
        MLabel* stock = nullptr;
    };

    static CSouvenirSell* create();
    ~CSouvenirSell() override;
    void CreateLayer() override;
    void update(float dt) override;
    // Claims each touch that reaches the layer, whatever its position.
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CSouvenirSell"; }

    void refreshSouvenirSellInfo();
    void refreshCurSellSouvenirInfo();
    void refreshSpecialSouvenirInfo();
    void showProceedsPrompt();

    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_Souvenir_Callback(eng::Ref* sender);
    void btn_Sell_Callback(eng::Ref*);
    void btn_Collect_Callback(eng::Ref*);
    void btn_Clear_Callback(eng::Ref*);
    void btn_Left_Callback(eng::Ref*);
    void btn_Right_Callback(eng::Ref*);
    void clearConfirmed();

    int shownIndex() const { return mShown; }
    int countdown() const { return mCountdown.seconds; }
    int page() const { return mPage; }
    int pageCount() const { return mPageCount; }
    MLabel* remainLabel() const { return mRemain; }
    MButton* sellButton() const { return mSell; }
    MButton* collectButton() const { return mCollect; }
    MButton* clearButton() const { return mClear; }
    MButton* leftButton() const { return mLeftBtn; }
    MButton* rightButton() const { return mRightBtn; }
    // There is no range check here: i must run from 0 to kFixed - 1, that is 0 to 2.
    const SSouvenirInfoFrame& fixed(int i) const { return mFixed[i]; }
    // Hands out the live vector. A reference to one of its elements does not survive a change that
    // reallocates or clears the vector.
    const std::vector<SSouvenirInfoFrame>& specials() const { return mSpecials; }
    MLabel* saleName() const { return mName; }
    MLabel* proceedsAmount() const { return mGetAmount; }
    MLabel* priceAmount() const { return mCostAmount; }
    eng::Sprite* salePanel() const { return mPanel; }

private:
    SSouvenirInfoFrame addSouvenirInfo(float x, float y, float scale, int id, int key, const char* frame);
    void setIcon(SSouvenirInfoFrame& f, int id, const char* frame);
    void setPageButtons();
    void setName(const std::string& name);
    void setProceeds(const std::string& moneyKind, const std::string& amount);
    void hideTimer();

    int mShown = 0;
    centers::SecondsCountdown mCountdown;
    // Pages count from 1, so the starting state is page 1 of 1 and not page 0.
    int mPage = 1;
    int mPageCount = 1;
    // This and the node pointers below are null until they are assigned, so the getters can return
    // null on a fresh object.
    MLabel* mFreeLabel = nullptr;
    MLabel* mUsdLabel = nullptr;
    MLabel* mRemain = nullptr;
    eng::Sprite* mRemainPicture = nullptr;
    MButton* mClear = nullptr;
    MButton* mSell = nullptr;
    MButton* mCollect = nullptr;
    MButton* mLeftBtn = nullptr;
    MButton* mRightBtn = nullptr;
    eng::Sprite* mPanel = nullptr;
    MLabel* mName = nullptr;
    MLabel* mGetLine = nullptr;
    MLabel* mGetAmount = nullptr;
    MLabel* mCostLine = nullptr;
    MLabel* mCostAmount = nullptr;
    MLabel* mRandomLine = nullptr;
    SSouvenirInfoFrame mRewardPics[kRewards];
    SSouvenirInfoFrame mFixed[kFixed];
    SSouvenirInfoFrame mOnSale;
    // A vector because the number of special souvenirs can vary, unlike the fixed-size arrays
    // above.
    std::vector<SSouvenirInfoFrame> mSpecials;
};
