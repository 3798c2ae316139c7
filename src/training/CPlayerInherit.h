/*
 * Declares a pair of layers that share player keys: one holds the two keys the operation works on
 * and receives network replies, the other lists candidates page by page so that a key can be
 * picked. A pick returns through chooseLeaving or chooseInheritor, which take the key, and the
 * refresh methods cover the two sides and the right frame. Server answers enter by NetCmdReceived,
 * with one parameterless callback for each of the three kinds of reply. Both layers build their
 * nodes in CreateLayer and keep raw pointers to them for later updates.
 */
#pragma once
// Player retirement and inheritance: the leaving player and the inheritor
// side by side, the inheritor's preview after taking over the leaving
// player's star level and level, the retirement gains; the chooser
// CChooseInheritPlayer picks either player from the squad, twelve a page.
#include <array>
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

// Forward declarations are enough here, since the header holds pointers to these types; code that
// calls their methods must include the full headers.
class MButton;
class MToggleButton;
class MLabel;
namespace eng {
class Sprite;
}

class CPlayerInherit : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/trainGround/playerInheritImg.plist";
    static CPlayerInherit* create();
    ~CPlayerInherit() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    void NetCmd_PlayerInherit_Callback();
    void NetCmd_PlayerRetire_Callback();
    void NetCmd_PlayerInheritInfo_Callback();
    const char* kindName() const override { return "CPlayerInherit"; }

    // The chooser's choice.
    void chooseLeaving(int key);
    void chooseInheritor(int key);
    int leavingKey() const { return mLeaving; }
    int inheritorKey() const { return mInheritor; }

    void refreshLeavePlayerInfo();
    void refreshInheritPlayerInfo();
    void refreshRightFrame(bool shown);

    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_chooseLeave_Callback(eng::Ref*);
    void btn_chooseInherit_Callback(eng::Ref*);
    void btn_inherit_Callback(eng::Ref*);
    void btn_useItem_Callback(eng::Ref*);
    void btn_retire_Callback(eng::Ref*);
    void btn_item_Callback(eng::Ref*);
    void reqRetire();

    // Read by tests.
    MButton* inheritButton() const { return mInherit; }
    MButton* leaveChooseButton() const { return mLeaveChoose; }
    MButton* inheritChooseButton() const { return mInheritChoose; }
    MButton* retireButton() const { return mRetire; }
    MToggleButton* useItemToggle() const { return mUseItem; }
    MLabel* afterLevelLabel() const { return mAfterLevel; }
    size_t afterStars() const { return mAfterStars.size(); }
    size_t gainItems() const { return mGainItems.size(); }
    // i must be 0 or 1: the array index is not checked, and a negative i would turn into a huge
    // size_t.
    MLabel* gainLabel(int i) const { return mGainLabels[static_cast<size_t>(i)]; }

private:
    void addInheritPlayerInfo();
    // The row comes in by reference, so one helper can serve mLeaveStars, mCurStars and
    // mAfterStars, which have the same type.
    void starRow(std::vector<eng::Sprite*>& row, int lit, int qlv, int adv, float x, float y, float width = 0);
    void clearGains();

    // Both keys are 0 until a choice sets them.
    int mLeaving = 0;
    int mInheritor = 0;
    eng::Vec2 mO;
    eng::Size mSize;
    MLabel* mHint = nullptr;
    eng::Sprite* mBottom = nullptr;
    MLabel* mItemPrice = nullptr;
    eng::Sprite* mOpImage = nullptr;
    eng::Sprite* mRight = nullptr;
    eng::Sprite* mRightWord = nullptr;
    MButton* mInherit = nullptr;
    MToggleButton* mUseItem = nullptr;
    // leaving-player panel
    eng::Sprite* mLeaveBust = nullptr;
    MButton* mLeaveChoose = nullptr;
    MButton* mInheritChoose = nullptr;
    MLabel* mLeaveName = nullptr;
    MLabel* mLeaveAP = nullptr;
    MLabel* mLeaveLevel = nullptr;
    MLabel* mLeaveDes = nullptr;
    std::vector<eng::Sprite*> mLeaveStars;
    // inheritor panel
    eng::Node* mInheritPanel = nullptr;
    eng::Sprite* mInheritBust = nullptr;
    MLabel* mInheritName = nullptr;
    MLabel* mInheritAP = nullptr;
    MLabel* mInheritLevel = nullptr;
    MLabel* mAfterLevel = nullptr;
    // The vectors hold plain pointers: clearing one drops the pointers but does not take the
    // sprites out of the scene.
    std::vector<eng::Sprite*> mCurStars;
    std::vector<eng::Sprite*> mAfterStars;
    // gains panel
    MButton* mRetire = nullptr;
    // The braces set both entries to null; without them the pointers would start with
    // indeterminate values.
    std::array<MLabel*, 2> mGainLabels{};
    std::vector<MButton*> mGainItems;
};

class CChooseInheritPlayer : public LBase {
public:
    static constexpr int kCells = 12;
    struct SChooseInheritPlayerInfo {
        eng::Sprite* frame = nullptr;
        eng::Sprite* pos = nullptr;
        eng::Sprite* nameFrame = nullptr;
        eng::Sprite* chosen = nullptr;
        MLabel* name = nullptr;
        MLabel* level = nullptr;
        MButton* choose = nullptr;
        std::vector<eng::Sprite*> stars;
    };
    // Both fields are plain ints, so the compiler will not notice key and type given in the wrong
    // order in a braced list.
    struct Candidate {
        int key;
        int type;  // position picture 1..5
    };
    // The squad: the line-up first (with its slot types), then the others.
    static std::vector<Candidate> candidates();

    // The flag tells which of the two sides the pick is for. Note that mLeaving is a bool in this
    // class, but a player key in CPlayerInherit.
    static CChooseInheritPlayer* create(bool leaving);
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "CChooseInheritPlayer"; }
    void refreshPlayerInfo();
    void btn_Close_Callback(eng::Ref*);
    void btn_Left_Callback(eng::Ref*);
    void btn_Right_Callback(eng::Ref*);
    void btn_Choose_Callback(eng::Ref*);

    int page() const { return mPage; }
    int pageCount() const { return mPageCount; }
    // i runs from 0 to kCells - 1 and is not checked. The reference points into this layer, so it
    // must not be kept longer than the layer lives.
    const SChooseInheritPlayerInfo& cell(int i) const { return mCellsInfo[static_cast<size_t>(i)]; }

private:
    bool mLeaving = true;
    // Pages count from 1, and the count also starts at 1, so the pair is consistent before the
    // list is filled.
    int mPage = 1;
    int mPageCount = 1;
    MButton* mLeft = nullptr;
    MButton* mRight = nullptr;
    MLabel* mPageLabel = nullptr;
    std::vector<Candidate> mList;
    std::array<SChooseInheritPlayerInfo, kCells> mCellsInfo;
};
