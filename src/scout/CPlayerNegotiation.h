#pragma once
// The negotiation with the player of one room: the player, his talk task and
// what agreeing at once costs; the agree buttons get his agreement (by a
// fulfilled task or by paying), the sign button the contract. It keeps no
// copy of the room: every step reads the current room of the rooms block.
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class CPlayerNegotiation : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/apertureanimation/signplayer_ani_plist.plist";

    static CPlayerNegotiation* create();
    ~CPlayerNegotiation() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CPlayerNegotiation"; }

    void NetCmd_DoPlayerTask_Callback();
    void NetCmd_ContractPlayer_Callback();

    void btnClose(eng::Ref*);
    void btnPlayerCard(eng::Ref*);
    void btnAgree(eng::Ref*);
    void btnAgreeAtOnce(eng::Ref*);
    void btnSign(eng::Ref*);

    // What the screen shows, for tests and tools.
    bool isAgreed() const { return mAgreed; }
    MButton* agreeButton() const { return mAgree; }
    MButton* agreeAtOnceButton() const { return mAgreeAtOnce; }
    MButton* signButton() const { return mSign; }
    MLabel* priceLabel() const { return mPrice; }
    MLabel* titleLabel() const { return mTitle; }
    MLabel* descLabel() const { return mDesc; }
    eng::Sprite* agreedStamp() const { return mStamp; }
    const std::vector<eng::Sprite*>& stars() const { return mStars; }
    eng::Sprite* playerFrame() const { return mFrame; }

private:
    CPlayerNegotiation() = default;
    void setAgreed(bool agreed);

    eng::Sprite* mStamp = nullptr;
    MLabel* mPrice = nullptr;
    MButton* mAgree = nullptr;
    MButton* mAgreeAtOnce = nullptr;
    MButton* mSign = nullptr;
    MLabel* mTitle = nullptr;
    MLabel* mDesc = nullptr;
    eng::Sprite* mFrame = nullptr;
    std::vector<eng::Sprite*> mStars;
    bool mAgreed = false;
};
