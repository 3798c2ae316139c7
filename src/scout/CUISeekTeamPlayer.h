#pragma once
// The seek result: up to three players of the sought club, each with his
// card's magnifier, an invite button and, for six-star players, the legend
// translation; the paid refresh of the club's players; above club level 6
// the progress toward a special refresh. After an invitation the prompt
// CNegotiatePrompt asks whether to keep seeking or to go to the rooms.
#include <memory>
#include <string>
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MNumber;
class MDoubleProgressBar;
struct SPlayerBaseInfo;

namespace seek {

// The special refresh's progress: `snum` mod `msum` of `msum`, and whether
// it is earned. A goal of 0 divides nothing: no progress, nothing earned.
struct LeastProgress {
    int shown = 0;
    float fraction = 0;
    bool ready = false;
};
LeastProgress leastProgress(int snum, int msum);
// "c_playerSeek_cost" count "c_playerSeek_SeekCostGe" item name of a price
// "kind:key:count"; "" for fewer than three parts.
std::string costText(const std::string& cost);
// The name a seek slot shows: `fname`, else `name`.
const std::string& shownName(const SPlayerBaseInfo& p);

}  // namespace seek

struct SSeekTeamPlayerInfo {
    eng::Sprite* frame = nullptr;
    eng::Sprite* picture = nullptr;
    eng::Sprite* position = nullptr;
    MNumber* strength = nullptr;
    MLabel* name = nullptr;
    MLabel* second = nullptr;  // never made
    MButton* magnifier = nullptr;
    MButton* invite = nullptr;
    MButton* translation = nullptr;
    float x = 0;
    float y = 0;  // the slot's y plus 90
    std::vector<eng::Sprite*> stars;
};

class CUISeekTeamPlayer : public LBase, public MDispatchDelegate {
public:
    static constexpr int kMostPlayers = 3;
    static constexpr int kSpecialLevel = 6;  // clubs above it have the special refresh
    static constexpr const char* kTranslationSheet =
        "mainui/ScoutCenter/playerLegendTranslation/player_legend_translation_btn.plist";
    static constexpr const char* kLeastSheets[2] = {"mainui/ScoutCenter/playerLeast/palyerleast_a4.plist",
                                                    "mainui/ScoutCenter/playerLeast/plyaer_least_search_a4.plist"};

    struct PlayerLeast {
        MDoubleProgressBar* bar = nullptr;
        eng::Sprite* background = nullptr;
        eng::Sprite* animation = nullptr;
        MButton* button = nullptr;
        MLabel* label = nullptr;
    };

    static CUISeekTeamPlayer* create();
    ~CUISeekTeamPlayer() override;
    void CreateLayer() override;
    void BindData() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CUISeekTeamPlayer"; }

    void refreshTeamPlayer();
    void setPlayerLeastVisible(bool on) { mHasLeast = on; }
    void btn_close_Callback(eng::Ref*);
    void btn_magnifier_Callback(eng::Ref* sender);
    void btn_translation_Callback(eng::Ref* sender);
    void btn_invite_Callback(eng::Ref* sender);
    void btn_continue_Callback(eng::Ref*);
    void btn_special_Callback(eng::Ref*);
    void btn_playerSignBtn_Callback(eng::Ref*);

    const std::vector<SSeekTeamPlayerInfo>& playerSlots() const { return mSlots; }
    MLabel* costLabel() const { return mCost; }
    MButton* continueButton() const { return mContinue; }
    const PlayerLeast* playerLeast() const { return mLeast.get(); }

private:
    void addClubPlayetInfo(float L, float T);
    void addPlayerImage(float x, float y, const SPlayerBaseInfo& p, int index);
    void removePlayerSlots();
    void initPlayerLeast();
    void showLeast(bool mayHide);
    void derstoryPlayerLeast();

    float mLeft = 0;
    float mTop = 0;
    std::vector<SSeekTeamPlayerInfo> mSlots;
    MLabel* mCost = nullptr;
    bool mHasLeast = false;
    std::unique_ptr<PlayerLeast> mLeast;
    MButton* mContinue = nullptr;
};

class CNegotiatePrompt : public LBase, public MDispatchDelegate {
public:
    static CNegotiatePrompt* create();
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CNegotiatePrompt"; }

    void NetCmd_GetSeekClubInfo_Callback();
    void NetCmd_GetNegotiationRoomInfo_Callback();
    void btn_close_Callback(eng::Ref*);
    void btn_continue_Callback(eng::Ref*);
    void btn_rooms_Callback(eng::Ref*);

    MButton* continueButton() const { return mContinue; }
    MButton* roomsButton() const { return mRooms; }

private:
    MButton* mContinue = nullptr;
    MButton* mRooms = nullptr;
};
