#pragma once
// The ladder's honour log and rank rewards (tag 1153): the honour waiting
// to be collected with its collect button, the reward zones 1 to 5 to step
// through, and the reward table TiantisaiJLOption: sixteen rank ranges with
// their rewards, where the range holding the player's rank offers a claim
// while the server says one is claimable. Closing it goes back to the main
// screen through the ladder's road.
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "stadium/StadiumList.h"

class MButton;
class MLabel;

// The reward table of one zone. A claim tapped here waits for its answer
// with its button off; a refused claim offers it again.
class TiantisaiJLOption : public StadiumList {
public:
    static constexpr int kRows = 16;
    static constexpr int kTagClaim = 7;  // a row's claim button within its cell

    static TiantisaiJLOption* create(int zone);
    void CreateLayer() override;
    const char* kindName() const override { return "TiantisaiJLOption"; }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}

    void btn_lingqu_Callback(eng::Ref* sender);
    void claimRefused();
    int zone() const { return mZone; }
    bool claiming() const { return mClaiming; }
    // The claim button of a row whose cell is built, else null.
    MButton* claimButton(int row) const;

    // The amounts of a row: the first reward, and the second and third.
    static int firstAmount(int row);
    static int otherAmount(int row);

private:
    explicit TiantisaiJLOption(int zone) : mZone(zone) {}
    int mZone;
    bool mClaiming = false;
};

class TiantisaiJLLayer : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/deskcontroller/tiantisai/jiangli/tiantisai_jiangli_1.plist";
    enum Tag { kTagFrame = 1000, kTagOption = 4 };
    enum ButtonId { kPrevious = 2, kNext = 3 };

    static TiantisaiJLLayer* create();
    ~TiantisaiJLLayer() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    void NetCmdFailed(MProtocolType type) override;
    const char* kindName() const override { return "TiantisaiJLLayer"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    void btn_changePage_Callback(eng::Ref* sender);
    void btn_Collect_Callback(eng::Ref*);
    void btn_Close_Callback(eng::Ref*);

    int zone() const { return mZone; }
    TiantisaiJLOption* option() const;
    MButton* collectButton() const { return mCollect; }
    MButton* previousButton() const { return mPrevious; }
    MButton* nextButton() const { return mNext; }
    MLabel* zoneLabel() const { return mZoneLabel; }
    MLabel* honourLabel() const { return mHonour; }

private:
    TiantisaiJLLayer() = default;
    void NetCmd_info_Callback();
    void NetCmd_getLryu_Callback();
    void addOption();

    int mZone = 5;
    eng::Sprite* mFrame = nullptr;
    eng::Vec2 mTableAt;
    MButton* mCollect = nullptr;
    MButton* mPrevious = nullptr;
    MButton* mNext = nullptr;
    MLabel* mZoneLabel = nullptr;
    MLabel* mHonour = nullptr;
};
