#pragma once
// One building of the city picture: its slice animation (not built / built,
// idle / pressed), its title, the bouncing build hint once the manager may
// build it, and the construction road (c=build/lvup, the animation, the
// level and the building prompt).
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MSliceAnimation;
namespace eng {
class Sprite;
class Touch;
}  // namespace eng

// One row per building: everything that differs between the seven.
struct BuildingRow {
    int type;            // 1..7
    int id;              // building id (0 for the shop)
    const char* xml;     // slice animation
    float x, y;          // on the city picture
    const char* title;   // title frame
    float titleDx, titleDy;
    bool gated;          // has a function-open row (id) that gates it
    int opensTag;        // navigator tag of its screen (the shop: see click_building)
};

class Building : public LBase, public MDispatchDelegate {
public:
    // The slice actions of every building animation.
    enum { kActNotBuilt = 0, kActNotBuiltPressed = 1, kActBuilt = 2, kActBuiltPressed = 3 };
    static constexpr int kTitleZ = 10000;
    static constexpr int kConstructionActionTag = 7771;
    static constexpr float kConstructionSeconds = 1.5f;
    static constexpr const char* kSheet = "mainui/building.plist";

    static const BuildingRow* row(int type);  // null for an unknown type
    static const BuildingRow* rows(int* count);

    static Building* create(int type);
    // The building whose screen was opened or whose construction was asked
    // for last; the building level-up screen raises it.
    static int mCurrentBuildingId;

    void CreateLayer() override;
    ~Building() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    // The construction answer of this building was refused by the server.
    void NetCmdFailed(MProtocolType type) override;

    bool clickDown(eng::Touch* touch);
    bool clickUp(eng::Touch* touch);
    void clear_Click_State();
    bool containsTouchLocation(eng::Touch* touch) const;
    void click_building();
    void updateBuilding();
    void addRemoveIcon();
    void AfterAni(float);
    void update(float dt) override { addRemoveIcon(); }

    int getType() const { return mType; }
    int getBuildId() const { return mId; }
    int getLevel() const { return mLevel; }
    bool isBuilt() const { return mBuilt != 0; }
    bool isConstructionPending() const { return mPending; }
    MSliceAnimation* getAnimation() const { return mAnimation; }
    eng::Sprite* getTitle() const { return mTitle; }
    eng::Sprite* getBuildHint() const { return mHint; }
    eng::Sprite* getConstructionSprite() const { return mConstruction; }
    const char* kindName() const override { return "Building"; }

private:
    explicit Building(int type);
    void setBuildId();
    // The manager has not reached the building's open level.
    bool gatedOut() const;
    void NetCmd_Building_LevelUp_Callback();
    void NetCmd_ShopCenter_GetGoods_List_Callback();

    MSliceAnimation* mAnimation = nullptr;
    eng::Sprite* mTitle = nullptr;
    eng::Sprite* mHint = nullptr;
    eng::Sprite* mConstruction = nullptr;
    int mType = 0;
    int mId = 0;
    int mLevel = 0;
    int mOpenLevel = -1;  // level of the open-function row that gates it; -1 without one
    eng::Vec2 mTitlePos;
    int mBuilt = 0;
    bool mPending = false;
};
