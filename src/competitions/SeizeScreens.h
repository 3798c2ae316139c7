#pragma once
// Seize: the screen (TorobLayer) with its protection countdown, the search
// and the seize with its short result animation, and the side panels
// (TorobChildLayer) of the rules, the ranking, the reports and the
// protection purchase. No match is played: the start answer carries the
// score and the gains.
#include <string>
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MLabelButton;
struct SPlayerBaseInfo;

namespace seize {
// The gains text of a won seize: "c_torob_getName", then each entry.
std::string gainsText(const std::string& items);
// A report row's text.
std::string reportText(const std::string& name, int own, int other, const std::string& items);
}  // namespace seize

class TorobLayer : public LBase, public MDispatchDelegate {
public:
    static constexpr float kAnimationSeconds = 1.5f;

    static TorobLayer* create();
    ~TorobLayer() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "TorobLayer"; }
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override {}
    void onTouchCancelled(eng::Touch*) override {}

    void btn_Close_Callback(eng::Ref*);
    void btn_Find_Callback(eng::Ref*);
    void btn_Start_Callback(eng::Ref*);
    void btn_AddNum_Callback(eng::Ref*);
    void btn_AddSafe_Callback(eng::Ref*);
    void btn_Rule_Callback(eng::Ref*);
    void btn_Rank_Callback(eng::Ref*);
    void btn_Report_Callback(eng::Ref*);
    void btn_Shop_Callback(eng::Ref*);
    void btn_Name_Callback(eng::Ref* sender);
    void searchPacket();
    void startPacket();
    // One second of the protection countdown.
    void countdownTick(float dt);

    int countdown() const { return mCountdown; }
    MLabel* countdownLabel() const { return mCountdownLabel; }
    MLabel* attemptsLabel() const { return mAttempts; }
    MButton* startButton() const { return mStart; }
    MButton* findButton() const { return mFind; }
    // What the opponent panel shows under tag 2000: 0 nothing, 1 a player,
    // 2 win, 3 draw, 4 lose.
    int shown() const { return mShown; }
    const std::string& gains() const { return mGains; }

private:
    void startCountdown();
    void stopCountdown();
    void showSearch();
    void showStart();
    void showResult();
    eng::Node* playerPhoto(const SPlayerBaseInfo* p);

    int mCountdown = 0;
    bool mCounting = false;
    MLabel* mCountdownLabel = nullptr;
    MLabel* mAttempts = nullptr;
    MLabel* mLevel = nullptr;
    MLabel* mMaterial = nullptr;
    MLabel* mRate = nullptr;
    MLabelButton* mName = nullptr;
    eng::Sprite* mIcon = nullptr;
    MButton* mStart = nullptr;
    MButton* mFind = nullptr;
    eng::Node* mOpponent = nullptr;
    int mShown = 0;
    std::string mGains;
};

class TorobChildLayer : public LBase, public MDispatchDelegate {
public:
    enum Kind { kRules = 9000001, kRanking = 9000002, kReports = 9000003, kProtection = 9000004 };

    static TorobChildLayer* create(int kind);
    ~TorobChildLayer() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType, void*) override {}
    const char* kindName() const override { return "TorobChildLayer"; }
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override {}
    void onTouchCancelled(eng::Touch*) override {}

    void btn_Close_Callback(eng::Ref*);
    void btn_Item_Callback(eng::Ref* sender);
    void btn_Name_Callback(eng::Ref* sender);
    void btn_Use_Callback(eng::Ref* sender);

    int kind() const { return mKind; }
    const std::vector<MButton*>& itemButtons() const { return mItems; }
    const std::vector<eng::Node*>& rows() const { return mRows; }
    MButton* useButton(int tag) const;

private:
    explicit TorobChildLayer(int kind) : mKind(kind) {}
    void buildRules(eng::Node* panel);
    void buildRanking(eng::Node* panel);
    // `closeLeft`: the close button's left edge, from the panel's left.
    void buildReports(eng::Node* panel, float closeLeft);
    void buildProtection(eng::Node* panel);

    int mKind = 0;
    std::vector<MButton*> mItems;
    std::vector<eng::Node*> mRows;
};
