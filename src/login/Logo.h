#pragma once
// The first screen of every run: each start logo for 3 s, one after the
// other, then the update screen.
#include <vector>

#include "framework/LBase.h"

namespace eng {
class Sprite;
}

class Logo : public LBase {
public:
    static constexpr float kSecondsPerLogo = 3.f;

    static Logo* create();
    void CreateLayer() override;
    void update(float dt) override;

    // The maker's logo; the channel's (nothing adds it in this build).
    void addKeloLogo();
    void addPlatformLogo();

    const std::vector<eng::Sprite*>& getLogos() const { return mLogos; }
    int getIndex() const { return mIndex; }
    const char* kindName() const override { return "Logo"; }

private:
    Logo() = default;
    void addLogo(const char* file);

    float mElapsed = 0;
    int mIndex = 0;
    std::vector<eng::Sprite*> mLogos;  // children, in showing order
};

// The about panel: application, developer, agency, contact, disclaimer and
// the client version; closed by a touch. No screen opens it in this build.
#include "net/MDispatchDelegate.h"

class GameAbout : public LBase, public MDispatchDelegate {
public:
    static GameAbout* create();
    ~GameAbout() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType, void*) override {}
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    const char* kindName() const override { return "GameAbout"; }

private:
    GameAbout() = default;
};
