/*
 * Keeps the single scene in a file-level pointer: share() builds and initialises it on first use,
 * and purge() clears the pointer before releasing the scene.
 */
#include "app/MainScene.h"

#include "app/MainLayer.h"
#include "eng/Log.h"

namespace {
MainScene* gScene = nullptr;
}

MainScene* MainScene::share() {
    if (!gScene) {
        gScene = new MainScene();
        if (!gScene->init()) ENG_LOGE("MainScene", "MainScene init failed");
    }
    return gScene;
}

void MainScene::purge() {
    if (!gScene) return;
    MainScene* scene = gScene;
    gScene = nullptr;
    scene->removeAllLayer();
    scene->release();
}

void MainScene::CreateScene() { addLayer(MainLayer::share()); }
