#pragma once
// The player book: the areas of the area table three to a page, the clubs of
// the chosen area three to a page (locked until the world tour has beaten
// their stage team), the chosen club's introduction and its players (asked
// for with c=init/config, key "hero"), each opening the player card. Mode
// 500 closes through the chapter request, 501 through the seek request.
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MToggleButton;
struct PlayerBookClubSC;

class PlayerBook : public LBase, public MDispatchDelegate {
public:
    static constexpr int kModeWorldRoad = 500;
    static constexpr int kModeSeek = 501;
    static constexpr int kPerPage = 3;
    static constexpr int kTagBase = 5786;
    static constexpr int kTagPageLabel = 5787;
    static constexpr int kTagAreaPrevious = 5788;
    static constexpr int kTagAreaNext = 5789;
    static constexpr const char* kSheetIcons = "mainui/stadium/worldtour/worldtour_icon.plist";
    static constexpr const char* kSheet = "mainui/stadium/worldroad/playerbook/playerbook_a8.plist";

    static PlayerBook* create(int mode);
    ~PlayerBook() override;
    void CreateLayer() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "PlayerBook"; }

    void btn_Close_Callback(eng::Ref*);
    void btn_AreaToLeft_Callback(eng::Ref*);
    void btn_AreaToRight_Callback(eng::Ref*);
    void btn_Area_Func_Callback(eng::Ref* sender);
    void btn_TeamsToLeft_Callback(eng::Ref*);
    void btn_TeamsToRight_Callback(eng::Ref*);
    void btn_Team_Callback(eng::Ref* sender);
    void btn_HeadBase_Callback(eng::Ref* sender);
    void NetCmd_InitConfig_Callback();
    void NetCmd_WR_GetInfo();
    void NetCmd_GetSeekClubInfo_Callback();

    // A club the world tour has not reached: its area above the open one,
    // or its stage team not yet beaten.
    static bool clubLocked(int areaId, const PlayerBookClubSC& club);

    int mode() const { return mMode; }
    int areaPage() const { return mAreaPage; }
    int areaPages() const { return mAreaPages; }
    int clubPage() const { return mClubPage; }
    int clubPages() const { return mClubPages; }
    int chosenArea() const { return mAreaId; }
    int chosenClub() const { return mClubId; }
    // The area buttons and club toggles shown now, in slot order.
    std::vector<MToggleButton*> shownAreas() const;
    std::vector<MToggleButton*> shownClubs() const;
    // The lock marks of the shown club cells, in slot order.
    std::vector<bool> shownLocks() const;
    eng::Node* playersPanel() const { return mPlayers; }
    MButton* areaButton(bool next) const { return next ? mAreaNext : mAreaPrevious; }
    MButton* clubButton(bool next) const { return next ? mClubNext : mClubPrevious; }

private:
    struct ClubCell {
        eng::Node* root = nullptr;
        MToggleButton* toggle = nullptr;
        bool locked = false;
    };
    void runNext(void (PlayerBook::*cb)());
    void updateAreaPanel();
    void setAreaBtnSelectedInIndex(size_t index);
    void updateTeamsPanel();
    void setTeamSelectedInIndex(size_t index);
    void updateTeamIntroPanel(const PlayerBookClubSC& club);
    void updatePlayerPanel();

    int mMode = 0;
    int mAreaPage = 1;
    int mAreaPages = 0;
    int mAreaId = 0;
    int mClubId = 0;
    std::vector<MToggleButton*> mAreaButtons;  // by the area's position in the table
    int mClubPage = 1;
    int mClubPages = 0;
    eng::Vec2 mOrigin;
    eng::Node* mClubs = nullptr;
    MButton* mClubPrevious = nullptr;
    MButton* mClubNext = nullptr;
    MLabel* mClubPageLabel = nullptr;
    std::vector<ClubCell> mClubCells;  // by slot
    eng::Node* mIntro = nullptr;
    eng::Node* mPlayers = nullptr;
    MLabel* mAreaPageLabel = nullptr;
    MButton* mAreaPrevious = nullptr;
    MButton* mAreaNext = nullptr;
};
