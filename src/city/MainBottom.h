#pragma once
// The scrolling city picture with the seven buildings. It claims every
// touch: small moves are taps on a building, larger ones scroll one axis.
#include <vector>

#include "framework/LBase.h"

class Building;

class MainBottom : public LBase {
public:
    static constexpr const char* kBackground = "mainui/city_background.pvr.ccz";
    static constexpr int kMoveThreshold = 5;  // points per move event
    // The order the buildings are added in (drawing) and asked in (touches).
    static const int kAddOrder[7];
    static const int kHitOrder[7];

    static MainBottom* create();
    void CreateLayer() override;

    void addBuilding(Building* b) { mBuildings.push_back(b); }
    void movedWithCamera(int x, int y);
    void moved(const eng::Vec2& delta);
    void click_Down_Building(eng::Touch* touch);
    void click_Up_Building(eng::Touch* touch);
    void clear_Building_Click_State();

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    int getOffsetX() const { return mOffsetX; }
    int getOffsetY() const { return mOffsetY; }
    int getBackgroundWidth() const { return mBgWidth; }
    int getBackgroundHeight() const { return mBgHeight; }
    bool isMoved() const { return mMoved; }
    const std::vector<Building*>& getBuildings() const { return mBuildings; }
    Building* getBuilding(int type) const;
    const char* kindName() const override { return "MainBottom"; }

private:
    int mBgWidth = 0;
    int mBgHeight = 0;
    int mOffsetX = 0;
    int mOffsetY = 0;
    bool mMoved = false;
    std::vector<Building*> mBuildings;  // hit-test order; children, not owned
};
