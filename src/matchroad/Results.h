#pragma once
// The result screen over the pitch when a replay ends: the score, the icons,
// the victory animation on a home win, the statistics, replay and continue.
// Continue goes back where the match was started from (the come-from code).
#include "data/MatchRoadState.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;

class Results : public LBase, public MDispatchDelegate {
public:
    enum { kTagVictory = 1111, kTagScore = 1112 };
    static constexpr int kStatRows = 8;

    static Results* create();
    ~Results() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    void NetCmdFailed(MProtocolType type) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "Results"; }

    static void setComeFrom(int code) { matchroad::comeFrom() = code; }
    static int getComeFrom() { return matchroad::comeFrom(); }

    void btn_Continue_Callback(eng::Ref* sender);
    void btn_CBBS_Callback(eng::Ref* sender);
    // Leaves the match for the city.
    void NetCmd_Match_Result_Callback();

    // One statistics row as shown: title, home value, away value ("" for none).
    struct StatRow {
        std::string title, home, away;
    };
    static StatRow statRow(int row);
    bool hasVictoryAnimation() const;
    MButton* continueButton() const { return mContinue; }
    MButton* replayButton() const { return mReplay; }

private:
    void showVictoryani(float x, float y);
    // A continue whose c=battle/result is in flight.
    bool mResultPending = false;
    MButton* mContinue = nullptr;
    MButton* mReplay = nullptr;
};
