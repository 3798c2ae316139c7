#pragma once
// The manager panel of the city: team icon, name, level, experience, the
// three currencies and the energy bar with its regeneration clock, and the
// manager-info, VIP and buy-energy buttons. Every game-state setter of these
// values reaches one of the refreshes (through GameStateHooks).
#include <string>

#include "data/GameStateHooks.h"
#include "framework/LBase.h"
#include "city/SecondTicker.h"
#include "net/MDispatchDelegate.h"

class MDoubleProgressBar;
class MLabel;

class UserPanel : public LBase, public MDispatchDelegate {
public:
    enum Tag { kTagLevel = 0, kTagExpBar = 1, kTagExpText = 2, kTagEuro = 3, kTagQiuBi = 4, kTagYanJiu = 6,
               kTagEnergyBar = 9, kTagEnergyText = 10 };

    static UserPanel* create();
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    // A request of the VIP road failed: the road ends.
    void NetCmdFailed(MProtocolType type) override;
    void update(float dt) override;

    // The display a game-state change names, refreshed (on the next frame,
    // except the fans, which show nothing).
    void refresh(GameStateHooks::Display what);
    void refreshAllAttr();
    void refreshLevel() { refresh(GameStateHooks::Display::Level); }
    void refreshExp() { refresh(GameStateHooks::Display::Exp); }
    void refreshDollar() { refresh(GameStateHooks::Display::Dollar); }
    void refreshQiuBi() { refresh(GameStateHooks::Display::QiuBi); }
    void refreshResearchPoint() { refresh(GameStateHooks::Display::ResearchPoint); }
    void refreshEnergy() { refresh(GameStateHooks::Display::Energy); }
    void refreshHonour() { refresh(GameStateHooks::Display::Honour); }
    void refreshRenown() { refresh(GameStateHooks::Display::Renown); }
    void refreshFans() {}

    // "mm:ss" (minutes may run past two digits).
    static std::string getRestTimeStringByTime(int seconds);

    void btn_TeamIcon_Callback(eng::Ref*);
    void Btn_UserVip_CallBack(eng::Ref*);
    void btn_BuyJl_Callback(eng::Ref*);
    void buyJingliPacket();

    int getInterval() const { return mInterval; }
    int getCountdown() const { return mCountdown; }
    bool hasClock() const { return mInterval > 0; }
    bool isVipPending() const { return mVipPending; }
    MLabel* getCountdownLabel() const { return mCountdownLabel; }
    MLabel* label(int tag) const;
    MDoubleProgressBar* bar(int tag) const;
    const char* kindName() const override { return "UserPanel"; }

private:
    void applyNow(GameStateHooks::Display what);
    void showEnergy();
    void showExp();
    void startClock();
    void regenerate();

    int mInterval = 0;   // seconds per regeneration step; 0 or less: no clock
    int mCountdown = 0;  // seconds to the next step
    SecondTicker mTicker;
    MLabel* mCountdownLabel = nullptr;
    bool mVipPending = false;
};
