#pragma once
// The recharge offers: every offer of RechargeConfig in two columns of a
// vertically scrolling list, each with its icon, name, price and buy
// button. A buy hands the offer to the Java shell's payment kit; the shell
// and the server settle it, and the bought euro arrives with later money
// upserts. Until the shell's payment notice arrives, the game returns to
// the foreground (the payment kit's screens are gone, paid or not: the shell
// sends no notice for a failed or cancelled payment), the wait limit passes
// on the monotonic clock, or the screen opens again, further buy taps are
// ignored, so one tap cannot become two orders.
#include <vector>

#include "eng/ScrollView.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "platform/ReceiveJavaMessage.h"

class MButton;

class Recharge : public LBase,
                 public MDispatchDelegate,
                 public eng::ScrollViewDelegate,
                 public PayNoticeListener {
public:
    static constexpr const char* kSheet = "mainui/deskcontroller/recharge_a8.plist";
    static constexpr float kListWidth = 772;
    static constexpr float kListHeight = 324;
    static constexpr float kColumnStep = 390;

    static Recharge* create();
    ~Recharge() override;
    void CreateLayer() override;
    void onExit() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "Recharge"; }

    // The screen takes every touch and hands it on to its list.
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;

    // The shell answered the last hand-off: buying is open again.
    void payNoticed() override;
    void update(float dt) override;

    // How long a hand-off blocks buying without a notice (30 s by default).
    static void setPayWaitLimit(double seconds);
    static double payWaitLimit();

    void btn_Buy_Callback(eng::Ref* sender);
    void btn_Close_Callback(eng::Ref* sender);
    // The pay-order and token answers need nothing of this screen.
    void NetCmd_GameToken_Callback() {}
    void NetCmd_GameZelk_Callback() {}
    void NetCmd_GamePomra_Callback() {}

    eng::ScrollView* scrollView() const { return mScroll; }
    const std::vector<MButton*>& buyButtons() const { return mBuyButtons; }
    int lastTappedId() const { return mLastId; }
    bool awaitingShell() const { return mAwaitingShell; }

private:
    void addOffers(const eng::Vec2& listBottomLeft);
    // Buying is open again; `why` goes to the log.
    void endPayWait(const char* why);

    eng::ScrollView* mScroll = nullptr;
    std::vector<MButton*> mBuyButtons;
    int mLastId = 0;
    bool mAwaitingShell = false;
    double mHandOffAt = 0;  // monotonic seconds
};
