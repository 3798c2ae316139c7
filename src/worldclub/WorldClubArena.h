#pragma once
// The world club arena's entry: the club league's door, the hegemony
// match's door and the countdown to the hegemony match, by the minutes the
// arena entry answer named (more than 0: counting down; 0: the match runs,
// the league door is shut; below 0: no hegemony door).
#include <string>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class WorldClubArena : public LBase, public MDispatchDelegate {
public:
    static constexpr int kTagCountdown = 800;

    static WorldClubArena* create();
    ~WorldClubArena() override;
    void CreateLayer() override;
    void update(float dt) override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "WorldClubArena"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_League_Callback(eng::Ref*);
    void btn_Hegemony_Callback(eng::Ref*);

    MButton* leagueDoor() const { return mLeague; }
    MButton* hegemonyDoor() const { return mHegemony; }
    MLabel* countdownLabel() const;

private:
    MButton* door(float x, float y, const std::string& name, eng::SEL_MenuHandler handler);

    int openTime = 0;
    MButton* mLeague = nullptr;
    MButton* mHegemony = nullptr;
};
