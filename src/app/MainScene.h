#pragma once
// The one scene of the whole run; its only child is MainLayer.
#include "framework/SBase.h"

class MainScene : public SBase {
public:
    // The first call builds the scene (which adds MainLayer).
    static MainScene* share();
    // Drops the scene (tests and the host); the next share() builds anew.
    static void purge();

    void CreateScene() override;
    const char* kindName() const override { return "MainScene"; }

protected:
    MainScene() = default;
    ~MainScene() override = default;
};
