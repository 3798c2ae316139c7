#pragma once
// The tutorial overlay: lies over every screen while a step runs and plays
// the events the controller hands out. GuideMask is the dark veil with one
// clear hole; Guide adds the talk and click panels and the skip button.
#include "eng/Layer.h"
#include "eng/RenderTexture.h"
#include "framework/LBase.h"

class GuideEvent;
class TalkPanel;
class MButton;

class GuideMask : public LBase {
public:
    void CreateLayer() override {}
    // A veil of the window's size at alpha 0.5 with a clear w x h hole at
    // pos; nothing when w or h is 0.
    void showMask(const eng::Vec2& pos, float w, float h);
    void hideMask();
    // Touches: blocked without a hole; inside the hole they pass.
    bool onTouchBegan(eng::Touch* touch) override;
    void registerWithTouchDispatcher() override;
    bool hasHole() const { return hole != nullptr; }
    bool insideHole(const eng::Vec2& p) const;
    eng::RenderTexture* getVeil() const { return veil; }
    const char* kindName() const override { return "GuideMask"; }

protected:
    ~GuideMask() override;
    eng::LayerColor* hole = nullptr;  // retained, drawn into the veil
    float holeW = 0;
    float holeH = 0;
    eng::RenderTexture* veil = nullptr;
};

class Guide : public GuideMask {
public:
    static constexpr int kTagTalkPanel = 5809;
    static constexpr int kTagClickPanel = 5810;
    static constexpr int kTagSkip = 5811;

    static Guide* create();
    void startEvent();
    void endEvent();
    void doEvent(GuideEvent* event);
    // The tapped control's screen has done its work: the next event.
    void guiding();
    void clearPanel();
    void addSkipButton();
    void setTouchRect(const eng::Rect& r) { touchRect = r; }
    void btn_skip_Callback(eng::Ref*);

    bool onTouchBegan(eng::Touch* touch) override;
    bool isWaitingForTarget() const { return waitForTarget; }
    int getCurrentEventId() const { return currentEventId; }
    TalkPanel* getTalkPanel() const { return talkPanel; }
    const char* kindName() const override { return "Guide"; }

private:
    Guide();
    ~Guide() override;

    bool waitForTarget = false;
    eng::Rect touchRect;
    int currentEventId = 0;
    TalkPanel* talkPanel = nullptr;
};
