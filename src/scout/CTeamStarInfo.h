#pragma once
// The club-star window over the player seek screen: the stars of one club of
// the player-book club table, each a head frame by star level, a position
// icon and the name, as the c=init/config answer with key "hero" gives them.
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class CTeamStarInfo : public LBase, public MDispatchDelegate {
public:
    static constexpr float kRowStep = 35;

    static CTeamStarInfo* create(int clubId);
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CTeamStarInfo"; }

    void btn_Close_Callback(eng::Ref*);
    void NetCmd_InitConfig_Callback();
    // Shows the configured players, replacing the rows of an earlier answer.
    void addTeamStarInfo();

    // "publicHeadFrame_starImg<n>.png" with n = qlv in 1..10, else 1; and
    // "posImage<n>.png" with n = pt in 1..4, else 4.
    static std::string getHeadStarPath(int qlv);
    static std::string getPosTypePath(int pt);

    eng::Node* rows() const { return mRows; }
    float left() const { return mLeft; }
    float top() const { return mTop; }

private:
    float mLeft = 0;
    float mTop = 0;
    int mClubId = 0;
    eng::Node* mRows = nullptr;
};
