#pragma once
// The training formation's three pop-ups: an opponent's description, a race
// area with its opponents, and the rules of the game.
#include "framework/LBase.h"

class MButton;

// Closes on any touch that ends or is cancelled.
class TeamDescription : public LBase {
public:
    static TeamDescription* create(int teamId);
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override;
    void onTouchCancelled(eng::Touch*) override;
    const char* kindName() const override { return "TeamDescription"; }
    int teamId() const { return mTeamId; }

private:
    int mTeamId = 0;
};

class MainLandDescription : public LBase {
public:
    static MainLandDescription* create(int areaId);
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override;
    void onTouchCancelled(eng::Touch*) override;
    const char* kindName() const override { return "MainLandDescription"; }
    int areaId() const { return mAreaId; }
    // The opponent lines shown (name and second text per opponent id).
    int lineCount() const { return mLines; }

private:
    int mAreaId = 0;
    int mLines = 0;
};

class RuleDeclaration : public LBase {
public:
    static RuleDeclaration* create();
    void CreateLayer() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override {}
    void onTouchCancelled(eng::Touch*) override {}
    const char* kindName() const override { return "RuleDeclaration"; }
    void btn_Close_Callback(eng::Ref*);
    MButton* closeButton() const { return mClose; }

private:
    MButton* mClose = nullptr;
};

namespace tactics {
// The second text of an opponent line: its skilled degree, or for a flight
// slot (degree 0) where it flies to from this area; "" from the last area.
std::string opponentLineText(int degree, int areaId);
}  // namespace tactics
