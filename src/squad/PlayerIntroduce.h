#pragma once
// The card of one of the manager's players: bust, stars, position,
// strength, name, height, weight, nation, club, position text and
// description. It shows the record it was given and sends nothing.
#include <vector>

#include "data/Records.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class playerIntroduce : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/myPlayerInfo/playerIntroduce_plist.plist";

    static playerIntroduce* create(SPlayerBaseInfo player);
    ~playerIntroduce() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType, void*) override {}
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "playerIntroduce"; }
    void btnClose(eng::Ref*);
    void addPlayerintroduceImage(float x, float y);

    const std::vector<eng::Sprite*>& stars() const { return mStars; }

private:
    playerIntroduce() = default;
    SPlayerBaseInfo mPlayer;
    std::vector<eng::Sprite*> mStars;
};
