#pragma once
// A scene of its own for a test that builds a small screen: run in place of
// the one running, with a layer to build on; the one before put back after.
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Scene.h"

namespace walk {

class BuiltScene {
public:
    BuiltScene() : mBefore(eng::Director::getInstance()->getRunningScene()) {
        if (mBefore) mBefore->retain();
        eng::Scene* scene = eng::Scene::create();
        eng::Director::getInstance()->replaceScene(scene);
        eng::Director::getInstance()->step(1);
        screen = eng::Layer::create();
        scene->addChild(screen);
    }
    ~BuiltScene() {
        if (mBefore) {
            eng::Director::getInstance()->replaceScene(mBefore);
            mBefore->release();
        }
        eng::Director::getInstance()->step(1);
    }
    BuiltScene(const BuiltScene&) = delete;
    BuiltScene& operator=(const BuiltScene&) = delete;

    eng::Layer* screen;

private:
    eng::Scene* mBefore;
};

}  // namespace walk
