#pragma once
// The card of one manager (own or another), built from the card record the
// last c=user/info answer left: the value rows, the club's buildings (6 a
// page), its players (10 a page, 5 x 2) and the six-axis ability chart of
// those players.
#include <array>
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"

class MButton;
class MLabel;
class MToggleButton;
class Hexagon;
struct ManagerInfoSC;

class ManagerInfo : public LBase {
public:
    static constexpr int kTagBackground = 1008;
    static constexpr const char* kSheet = "mainui/deskcontroller/managerinfo_a8.plist";

    static ManagerInfo* create();
    ~ManagerInfo() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "ManagerInfo"; }

    void initBuildingPage();
    void showBuildingPanel();
    void hideBuildingPanel();
    void nextBuildingPage();
    void preBuildingPage();
    void updateBuildingPageLabel();
    void updateBuildingPageBtnEnabled();
    void initPlayerPage();
    void showPlayerPanel();
    void hidePlayerPanel();
    void nextPlayerPage();
    void prePlayerPage();
    void updatePlayerPageLabel();
    void updatePlayerPageBtnEnabled();
    void selectToggleBtn(int value);
    // The sum of attribute P<attribute> over the first 11 players of the
    // viewed card, in key order, whose position type is `positionType`.
    int getPValueFromPlayer(int attribute, int positionType) const;
    static std::string getPosTypePath(int positionType);

    // What tests and the demo read.
    int getBuildingPage() const { return mBuildingPage; }
    int getBuildingPages() const { return mBuildingPages; }
    int getPlayerPage() const { return mPlayerPage; }
    int getPlayerPages() const { return mPlayerPages; }
    std::string buildingPageText() const;
    std::string playerPageText() const;
    MButton* buildingButton(size_t i) const { return i < mBuildingCells.size() ? mBuildingCells[i].button : nullptr; }
    MButton* playerButton(size_t i) const { return i < mPlayerCells.size() ? mPlayerCells[i].button : nullptr; }
    eng::Node* playerCell(size_t i) const { return i < mPlayerCells.size() ? mPlayerCells[i].cell : nullptr; }
    MButton* buildingPrev() const { return mBuildingPrev; }
    MButton* buildingNext() const { return mBuildingNext; }
    MButton* playerPrev() const { return mPlayerPrev; }
    MButton* playerNext() const { return mPlayerNext; }
    eng::Node* buildingPanel() const { return mBuildingPanel; }
    eng::Node* playerPanel() const { return mPlayerPanel; }
    const std::vector<MToggleButton*>& toggles() const { return mToggles; }
    Hexagon* chart() const { return mChart; }
    // The value shown in a row, by its caption picture ("" when none).
    std::string valueText(const char* caption) const;

private:
    struct BuildingCell {
        MButton* button = nullptr;
        MLabel* level = nullptr;
    };
    struct PlayerCell {
        eng::Node* cell = nullptr;
        MButton* button = nullptr;
        int key = 0;
    };
    void addValueRows(const ManagerInfoSC& card);
    void addChart();
    void refreshBuildings();
    void refreshPlayers();
    void btn_Close_Callback(eng::Ref*);
    void btn_Toggle_Callback(eng::Ref* sender);
    void btn_BuildingPre_Callback(eng::Ref*) { preBuildingPage(); }
    void btn_BuildingNext_Callback(eng::Ref*) { nextBuildingPage(); }
    void btn_PlayerPre_Callback(eng::Ref*) { prePlayerPage(); }
    void btn_PlayerNext_Callback(eng::Ref*) { nextPlayerPage(); }
    void btn_Player_Callback(eng::Ref* sender);

    std::vector<MToggleButton*> mToggles;
    eng::Node* mBuildingPanel = nullptr;
    MButton* mBuildingPrev = nullptr;
    MButton* mBuildingNext = nullptr;
    MLabel* mBuildingPageLabel = nullptr;
    std::vector<BuildingCell> mBuildingCells;
    int mBuildingsPerPage = 6;
    int mBuildingPage = 1;
    int mBuildingPages = 1;
    eng::Node* mPlayerPanel = nullptr;
    MButton* mPlayerPrev = nullptr;
    MButton* mPlayerNext = nullptr;
    MLabel* mPlayerPageLabel = nullptr;
    std::vector<PlayerCell> mPlayerCells;
    int mPlayersPerPage = 10;
    int mPlayerPage = 1;
    int mPlayerPages = 1;
    std::vector<std::pair<std::string, MLabel*>> mValues;
    Hexagon* mChart = nullptr;
    eng::Vec2 mOrigin;
    eng::Size mSize;
};
