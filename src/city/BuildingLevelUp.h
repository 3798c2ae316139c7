/*
 * Pairs a table of per-level description texts with the layer that shows them. The table reads its
 * rows from XML, owns them as raw pointers and frees them in clear(), which its destructor also
 * runs. The layer keeps the chosen building, one of two views and one effect level as plain
 * fields. Server answers and failures reach it through the two dispatch overrides, apart from the
 * button callbacks.
 */
#pragma once
// The shared building level-up screen: a building's level, what the next
// level costs and brings, the effects of every level, and raising it.
#include <string>
#include <vector>

#include "data/StaticTable.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

// Level n sits at desc[n - 1], so level 10 is desc[9]; level 0 or 11 would index outside the
// array.
struct BDLevelUpLvSC {
    int id = 0;
    int unused = 0;
    std::string desc[10];  // levels 1 to 10
};

class BuildingLevelUpConfig : public StaticTable<BuildingLevelUpConfig> {
public:
    static constexpr const char* kFile = "mainui/buildinglevelup/buildingupgrade_config.xml";
    ~BuildingLevelUpConfig() { clear(); }
    // Frees the rows themselves, so a pointer obtained from getBDLevelUpLvSC must not be used
    // after this runs.
    void clear() { DeletePointerFromVector(mRows); }
    BDLevelUpLvSC* getBDLevelUpLvSC(int id) const;
    // Null for a level outside 1..10 or a building without a row.
    const char* getLevelDesc(int id, int level) const;

private:
    // The base template needs this to reach the private readRoot.
    friend class StaticTable<BuildingLevelUpConfig>;
    void readRoot(const TiXmlElement* root);
    std::vector<BDLevelUpLvSC*> mRows;
};

class BuildingLevelUp : public LBase, public MDispatchDelegate {
public:
    static constexpr int kBuildings = 6;
    static constexpr int kMaxLevel = 10;
    // Sized by kBuildings like toggles, so a seventh building needs the constant and the id list
    // changed together.
    static const int kBuildingIds[kBuildings];
    enum View { LevelUpView = 0, EffectView = 1 };

    static BuildingLevelUp* create();
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    void NetCmdFailed(MProtocolType type) override;
    const char* kindName() const override { return "BuildingLevelUp"; }

    void btn_building_Callback(eng::Ref* sender);
    void btn_levelUp_Callback(eng::Ref*);
    void btn_viewEffect_Callback(eng::Ref*);
    void btn_backToLevelUp_Callback(eng::Ref*);
    void btn_level_Callback(eng::Ref* sender);
    void btn_costItem_Callback(eng::Ref*);
    void btn_close_Callback(eng::Ref*);

    // The manager level raising from `level` asks for (0: no limit).
    static int requiredManagerLevel(int level);

    int getBuildingId() const { return buildingId; }
    int getView() const { return view; }
    int getEffectLevel() const { return effectLevel; }
    // The index isn't checked: i must lie in 0..5.
    MButton* getBuildingToggle(int i) const { return toggles[i]; }
    MButton* getLevelUpButton() const { return levelUpButton; }
    MButton* getCostItem() const { return costItem; }
    MLabel* getEffectText() const { return effectText; }
    MLabel* getLevelDescText() const { return levelDescText; }
    MLabel* getCosts(int i) const { return costs[i]; }  // 0 item count, 1 qiubi, 2 research
    eng::Node* getLevelUpPanel() const { return levelUpPanel; }
    eng::Node* getEffectPanel() const { return effectPanel; }

private:
    BuildingLevelUp() = default;
    // Private like the constructor, so outside code gets the layer from create() and lets go of it
    // by releasing its reference, not with delete.
    ~BuildingLevelUp() override;
    void refresh();
    void showView(View v);
    void selectLevel(int level);
    void onLevelUp();
    int level() const;

    int view = LevelUpView;
    int buildingId = 0;
    int effectLevel = 2;
    bool pending = false;
    MButton* toggles[kBuildings] = {};
    // One button fewer than there are levels: 10 - 1 = 9 entries.
    MButton* levelButtons[kMaxLevel - 1] = {};
    eng::Node* levelUpPanel = nullptr;
    eng::Node* effectPanel = nullptr;
    eng::Node* levelPicture = nullptr;
    eng::Node* buildingPicture = nullptr;
    MButton* costItem = nullptr;
    MButton* levelUpButton = nullptr;
    MLabel* costs[3] = {};
    MLabel* effectText = nullptr;
    MLabel* levelDescText = nullptr;
    MLabel* curLevelText = nullptr;
    int costItemId = 0;
};
