#pragma once
// The card draw after a world-road stage: five cards face down slide in;
// the touched one is drawn by the server and flips over, then the others
// show what they held. Then battle again, the chapter tasks or continue.
#include <functional>
#include <vector>

#include "eng/ScrollView.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;

class GameLottery : public LBase, public MDispatchDelegate, public eng::ScrollViewDelegate {
public:
    static constexpr int kCards = 5;
    static constexpr float kSlideStep = 35.f;

    static GameLottery* create();
    ~GameLottery() override;
    void CreateLayer() override;
    void update(float dt) override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    void NetCmdFailed(MProtocolType type) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchEnded(eng::Touch* t) override { touchCard(t); }
    void onTouchCancelled(eng::Touch* t) override { touchCard(t); }
    const char* kindName() const override { return "GameLottery"; }

    void touchCard(eng::Touch* touch);
    void btn_Continue_Callback(eng::Ref* sender);
    void btn_Battle_Again_Callback(eng::Ref* sender);
    void btn_Task_Callback(eng::Ref* sender);

    const std::vector<eng::Sprite*>& cards() const { return mCards; }
    eng::Sprite* drawnCard() const { return mDrawn; }
    eng::ScrollView* scrollView() const { return mScroll; }
    MButton* continueButton() const { return mContinue; }
    MButton* battleAgainButton() const { return mBattleAgain; }
    MButton* taskButton() const { return mTask; }
    // The prize shown on a card: its name or amount text, "" for none.
    static std::string prizeText(eng::Sprite* card);

    // What continue needs of the tutorial (filled by it; empty: no tutorial
    // to start).
    struct Hooks {
        std::function<bool()> startGuide;  // GuideKey::startGuide(); true when it started
    };
    static Hooks& hooks();

private:
    void NetCmd_Lottery_Callback();
    void addCardItem(eng::Sprite* card, int kind, int itemId, int yanjiu, int qiubi);
    // Turns the card face up (0.5 s, the front face, 0.25 s), then `then`.
    void flip(eng::Sprite* card, std::function<void()> then = nullptr);
    void failCardReset();
    void close();
    void slideTo(float x);

    eng::ScrollView* mScroll = nullptr;
    eng::Layer* mContainer = nullptr;
    MButton* mContinue = nullptr;
    MButton* mBattleAgain = nullptr;
    MButton* mTask = nullptr;
    float mOffsetX = 0;
    eng::Sprite* mDrawn = nullptr;
    bool mIsDrawn = false;
    std::vector<eng::Sprite*> mCards;
};
