/*
 * Declares two screens that claim each touch and take server replies through NetCmdReceived: one
 * for the four stands together, one for the seat rows of a single stand. Handlers for taps and
 * handlers for replies are separate methods, so a request and its answer are two steps. The widget
 * members are plain pointers that start out null, and most accessors hand them out as they are, so
 * a caller must be ready for null.
 */
#pragma once
// The stadium: the overview of its four stands with the stadium score and
// the seat count (CStadiumBuild), and, over it, one stand's eight seat rows
// with the level ladder, the build (192) and the upgrade (193, 194)
// (CStandSeat). The server prices and decides every step.
#include <map>
#include <string>
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MNumber;
class MToggleButton;

class CStadiumBuild : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet4 = "mainui/logisticsCenter/stadiumBuild/r_StadiumBuild_4plist.plist";
    static constexpr const char* kSheet8 = "mainui/logisticsCenter/stadiumBuild/r_StadiumBuild_8plist.plist";
    // Sizes mStandBtn and bounds standButton(). Below 4 the array's four initialisers would no
    // longer fit and the class would not compile.
    static constexpr int kStands = 4;
    static constexpr int kTagLock = 10;

    static CStadiumBuild* create();
    ~CStadiumBuild() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CStadiumBuild"; }

    void refreshScoreNumberImg(int score);
    void refreshSeatNumberImg(int seats);
    void btn_standBtn_Callback(eng::Ref* sender);
    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void NetCmd_GetStadiumSeatInfo_Callback();

    int standId() const { return mStandId; }
    // Stands count from 1 while the array counts from 0: stand 4 reads mStandBtn[3], and 0 or 5
    // gives null instead of reading outside the array.
    MButton* standButton(int stand) const { return stand >= 1 && stand <= kStands ? mStandBtn[stand - 1] : nullptr; }
    MNumber* scoreNumber() const { return mScore; }
    MNumber* seatNumber() const { return mSeats; }

private:
    // Zero is no valid stand, so standButton(standId()) gives null until this is set.
    int mStandId = 0;
    MNumber* mScore = nullptr;
    MNumber* mSeats = nullptr;
    MButton* mStandBtn[kStands] = {nullptr, nullptr, nullptr, nullptr};
};

class CStandSeat : public LBase, public MDispatchDelegate {
public:
    static constexpr int kRows = 8;

    struct SSeatUpInfo {
        eng::Sprite* picture = nullptr;
        eng::Sprite* arrow = nullptr;  // none after the last level
        MLabel* score = nullptr;
    };

    static CStandSeat* create();
    ~CStandSeat() override;
    void CreateLayer() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CStandSeat"; }

    void refreshStandSeatInfo(int row);
    void setToggleButtonState(int row);
    // Being const, it cannot use operator[] on mSeatBtn, which would insert a null entry for an
    // unknown row.
    MToggleButton* getSeatBtnByIndex(int row) const;
    static std::string getfourstand(int stand);

    void btn_selectSeatBtn_Callback(eng::Ref* sender);
    void btn_buildSeatBtn_Callback(eng::Ref*);
    void btn_upSeatBtn_Callback(eng::Ref*);
    void btn_Close_Callback(eng::Ref*);
    void NetCmd_BuildSeat_Callback();
    void NetCmd_GetUpSeatInfo_Callback();
    void NetCmd_UpSeat_Callback();

    int stand() const { return mStand; }
    int selectedRow() const { return mRow; }
    // Hands out the member itself, not a copy, so iterators into it die when the vector is cleared
    // or grows.
    const std::vector<SSeatUpInfo>& ladder() const { return mLadder; }
    MButton* buildButton() const { return mBuild; }
    MButton* upButton() const { return mUp; }
    MLabel* priceCaption() const { return mCaption; }
    MLabel* priceAmount() const { return mAmount; }
    MLabel* priceCurrency() const { return mCurrency; }
    MLabel* title() const { return mTitle; }

private:
    std::string titleText(int row) const;
    void showPrice(bool shown);

    int mStand = 0;
    // Starts at 1, unlike mStand, so selectedRow() names a row before any has been tapped.
    int mRow = 1;
    std::vector<SSeatUpInfo> mLadder;
    std::map<int, MToggleButton*> mSeatBtn;
    MButton* mBuild = nullptr;
    MButton* mUp = nullptr;
    MLabel* mCaption = nullptr;
    MLabel* mAmount = nullptr;
    MLabel* mCurrency = nullptr;
    MLabel* mTitle = nullptr;
};
