#pragma once
// Player seek: the four clubs the server offers, each with its badge,
// level, name and a seek button that opens its players; the two paid
// refreshes of the list with their price prompts; the countdown to the
// server's own renewal; the safe's dial of ten lamps showing the scout
// count; the rules; the way into the player book.
#include <map>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

namespace seek {
// The lamps the dial lights for a scout count: count mod 10, except that
// after a club-list answer a full ten lights them all (a negative count
// lights none).
int litLamps(int qtnum, bool afterClubList);
}  // namespace seek

class CPlayerSeek : public LBase, public MDispatchDelegate {
public:
    static constexpr int kSlots = 4;
    static constexpr int kLamps = 10;
    static constexpr int kTagFirstLamp = 301;
    static constexpr int kFirstLampZ = 2;
    // The fixed prices the prompts show: the server decides the real ones.
    static constexpr int kType2Qiubi = 5000;
    static constexpr const char* kType3Item = "927";

    struct Slot {
        eng::Sprite* frame = nullptr;
        MButton* badge = nullptr;
        eng::Sprite* level = nullptr;
        MLabel* name = nullptr;
        MButton* seek = nullptr;
    };

    static CPlayerSeek* create();
    ~CPlayerSeek() override;
    void CreateLayer() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CPlayerSeek"; }

    void BindClubData();
    void BindBlackMarketData();
    void refreshTeamInfo();
    void btn_close_Callback(eng::Ref*);
    void btn_back_Callback(eng::Ref*);
    void btn_badge_Callback(eng::Ref* sender);
    void btn_seek_Callback(eng::Ref* sender);
    void btn_refresh_Callback(eng::Ref* sender);
    void btn_rule_Callback(eng::Ref*);
    void btn_playerBook_Callback(eng::Ref*);
    void btn_blackMarket_Callback(eng::Ref*);

    const std::map<int, Slot>& slots() const { return mSlots; }
    MLabel* countdownLabel() const { return mCountdown; }
    // Lit lamps on the dial now.
    int litLampCount() const;
    MButton* refreshButton(int type) const { return type == 2 ? mRefresh2 : type == 3 ? mRefresh3 : nullptr; }
    MButton* playerBookButton() const { return mPlayerBook; }
    MButton* backButton() const { return mBack; }

private:
    // The slot `index` (0..3) at its place; its club parts when the list has
    // a club for it.
    void buildSlot(int index);
    void fillSlot(Slot& slot, int index, int clubId);
    void addSeekCostPrompt(float x, float y, int type);
    void showLamps(bool afterClubList);
    void tick();

    eng::Vec2 mOrigin;  // the background's top-left corner
    float mCentreX = 0;
    float mSecond = 0;
    MLabel* mCountdown = nullptr;
    std::map<int, Slot> mSlots;  // by slot number 1..4
    eng::Sprite* mSafe = nullptr;
    eng::Sprite* mLit[kLamps] = {};
    MButton* mRefresh2 = nullptr;
    MButton* mRefresh3 = nullptr;
    MButton* mPlayerBook = nullptr;
    MButton* mBack = nullptr;
};
