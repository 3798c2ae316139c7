#pragma once
// The break-up page of one player: six break types, each broken by its own
// call, then the star break that adds a star place. Every break is the
// server's decision; the page shows the record it sends back.
#include <vector>

#include "data/Records.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MNumber;

class playerBreakUp : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/myPlayerInfo/playerBreak_plist.plist";
    static constexpr int kTypes = 6;

    static playerBreakUp* create(SPlayerBaseInfo player);
    ~playerBreakUp() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "playerBreakUp"; }

    void addPlayerBreakInfo(float x, float y);
    void refreshPlayerBreakInfo();
    void resetPlayerStars(int count, float x, float y, std::vector<eng::Sprite*>& stars);
    void setPlayerBaseInfoByKey(int key);

    void btn_breakTypeBtn_Callback(eng::Ref* sender);
    void btn_breakLimitBtn_Callback(eng::Ref* sender);
    void btn_Close_Callback(eng::Ref* sender);

    // Type i (0-based) is broken: character i of `ads` compares above "0".
    static bool typeBroken(const std::string& ads, int i);

    const SPlayerBaseInfo& player() const { return mPlayer; }
    MButton* typeButton(int i) const { return mTypes[i]; }  // i 0..5
    MButton* starBreakButton() const { return mStarBreak; }
    eng::Sprite* remainingBreaks() const { return mRemaining; }
    const std::vector<eng::Sprite*>& stars() const { return mStars; }

private:
    playerBreakUp() = default;
    void NetCmd_breakAttr_Callback();
    void NetCmd_breakStar_Callback();
    void setTypePicture(int i);

    SPlayerBaseInfo mPlayer;
    eng::Sprite* mFrame = nullptr;
    eng::Sprite* mBust = nullptr;
    eng::Sprite* mPosition = nullptr;
    eng::Sprite* mRemaining = nullptr;
    MNumber* mStrength = nullptr;
    MLabel* mName = nullptr;
    MButton* mStarBreak = nullptr;
    std::vector<eng::Sprite*> mStars;
    MButton* mTypes[kTypes] = {};
};
