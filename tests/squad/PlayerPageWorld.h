#pragma once
// The world the player sub-page tests share: the root layer on its real
// pump against the stand-in server, the squad fixture resources, one squad
// player, and taps that wait for a page to slide in first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/RootWorld.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"

namespace playerpagetest {

class World : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/squad/res");
    }
    // Steps until the node has no running action (a page sliding in).
    void waitStill(eng::Node* n) {
        if (n) stepUntil([n] { return n->getNumberOfRunningActions() == 0; }, 300);
        frames(1);
    }
    void tap(const MButton* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(touchinjector::tapRect(b->touchRect()));
        frames(1);
    }
    // How many requests of `call` the server saw.
    long seen(const std::string& call) const {
        const std::vector<std::string> c = calls();
        return std::count(c.begin(), c.end(), call);
    }
    static SPlayerBaseInfo player(int key, int qlv, int adv, int slv) {
        SPlayerBaseInfo p;
        p.key = key;
        p.qlv = qlv;
        p.adv = adv;
        p.slv = slv;
        p.name = "Nine";
        return p;
    }
};

}  // namespace playerpagetest
