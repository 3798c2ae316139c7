#pragma once
#include <gtest/gtest.h>

#include "eng/Engine.h"

// Every engine test starts and ends with a fresh director.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::getInstance()->reset(); }
    void TearDown() override { eng::Director::getInstance()->reset(); }

    // A running scene to hang nodes on.
    eng::Scene* runScene() {
        eng::Scene* s = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(s);
        return s;
    }
    static void step(int frames = 1) { eng::Director::getInstance()->step(frames); }
    static uint64_t frame() { return eng::Director::getInstance()->getTotalFrames(); }
};
