#pragma once
// The root layer without a network, with the side screens of the city
// (manager card, VIP, settings, help) in their rows, for screen tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "app/ScreenSlots.h"
#include "city/GameSet.h"
#include "city/HelpSystem.h"
#include "city/ManagerInfo.h"
#include "city/ManagerVipInfo.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/SpriteFrame.h"
#include "eng/UserDefault.h"
#include "support/RootWorld.h"

class SideScreens : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([this](eng::LogLevel level, const std::string&, const std::string& text) {
            if (level >= eng::LogLevel::Warn) warnings.push_back(text);
        });
        rootworld::reset();
        eng::UserDefault::resetForTests();
        eng::Director::getInstance()->runWithScene(MainScene::share());
        ml = MainLayer::share();
        ml->setPumpHooks(MainLayer::PumpHooks());  // nothing goes on the wire
        fillRows();
    }
    void TearDown() override {
        rootworld::reset();
        eng::UserDefault::resetForTests();
        eng::setLogSink(nullptr);
    }
    // The rows a reset emptied.
    static void fillRows() {
        screens::fill<screens::Op::gotoManagerInfo>(&ManagerInfo::create);
        screens::fill<screens::Op::gotoManagerUserVipInfo>(&ManagerVipInfo::create);
        screens::fill<screens::Op::gotoGameSet>(&GameSet::create);
        screens::fill<screens::Op::gotoHelpSystem>(&HelpSystem::create);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->step(1);
    }
    // A sprite frame of that name in the cache (a frame-existence rule).
    static void addFrame(const std::string& name) {
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(
            eng::SpriteFrame::create("frames.png", eng::Rect(0, 0, 40, 40)), name);
    }
    MainLayer* ml = nullptr;
    std::vector<std::string> warnings;
};
