#pragma once
// The root layer with its real pump against the stand-in game server, the
// tutorial and the city bound into it, and a script given as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/CityHooks.h"
#include "data/MNetData.h"
#include "eng/Label.h"
#include "eng/Touch.h"
#include "guide/Guide.h"
#include "guide/GuideConfig.h"
#include "guide/GuideKey.h"
#include "guide/GuidePanels.h"
#include "guide/GuideRoot.h"
#include "support/RootWorld.h"
#include "standin/TouchInjector.h"

namespace guidetest {

constexpr const char* kOk = R"({"code":0,"data":{}})";

class GuideFixture : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        dropGuide();
        city::bindToRoot();
        guide::bindToRoot();
        server.answer("task/leadStep", kOk);
        startRoot();
        ml->goOutLogo();
        user().lv = 2;
        user().name = "Coach";
    }
    void TearDown() override {
        dropGuide();
        LoopbackFixture::TearDown();
    }
    static void dropGuide() {
        GuideKey::destroy();
        GuideConfig::destroy();
        eng::TouchDispatcher::getInstance()->setDispatchEvents(true);
    }
    static User& user() { return MNetData::share()->mUserInfo; }
    static GuideKey* key() { return GuideKey::share(); }
    // The script, read as the loader reads it for the current guide step.
    void script(const std::string& steps) {
        GuideConfig::destroy();
        ASSERT_TRUE(GuideConfig::share()->loadFromBytes("<guide>" + steps + "</guide>"));
    }
    Guide* overlay() const { return ml->getGuide(); }
    // The steps every task/leadStep the server saw reported, in order.
    std::vector<int> reports() const {
        std::vector<int> out;
        for (const auto& r : server.requests())
            if (r.call == "task/leadStep") out.push_back(std::stoi(r.param("step")));
        return out;
    }
    static bool touchOn() { return eng::TouchDispatcher::getInstance()->isDispatchEvents(); }
    // What the talk on show has typed so far.
    std::string typedText() const {
        std::string out;
        if (!overlay() || !overlay()->getTalkPanel()) return out;
        for (eng::Node* n : overlay()->getTalkPanel()->typed()) out += static_cast<eng::Label*>(n)->getString();
        return out;
    }
    // Taps the talk until the event on show is no longer it.
    void finishTalk() {
        Guide* g = overlay();
        ASSERT_NE(g, nullptr);
        touchinjector::tap(400, 400);  // finishes the typing on the next tick
        frames(4);
        touchinjector::tap(400, 400);  // moves on (the end is taken on the next frame)
    }
};

}  // namespace guidetest
