/*
 * Builds a scene's content once the engine scene is ready and manages its layers as child nodes.
 * One of them, the function layer, is also remembered in mFuncLayer. That pointer holds no
 * reference, so the removal methods here clear it when they take that layer out.
 */
#include "framework/SBase.h"

#include "framework/LBase.h"

bool SBase::init() {
    bool ok = eng::Scene::init();
    if (ok) CreateScene();
    return ok;
}

void SBase::onEnter() { eng::Scene::onEnter(); }

void SBase::onExit() { eng::Scene::onExit(); }

void SBase::ReplaceFuncLayer(LBase* layer) {
    if (mFuncLayer) {
        removeChild(mFuncLayer, true);
        mFuncLayer = nullptr;
    }
    if (layer) {
        addChild(layer, kFuncLayerZ);
        mFuncLayer = layer;
    }
}

void SBase::addLayer(LBase* layer) {
    if (layer) addChild(layer);
}

void SBase::addLayer(LBase* layer, int z) {
    if (layer) addChild(layer, z);
}

void SBase::addLayer(LBase* layer, int z, int tag) {
    if (layer) addChild(layer, z, tag);
}

void SBase::removeLayer(LBase* layer) { removeLayer(layer, true); }

void SBase::removeLayer(LBase* layer, bool cleanup) {
    if (!layer) return;
    // Cleared before the removal, which may free the layer.
    if (layer == mFuncLayer) mFuncLayer = nullptr;
    removeChild(layer, cleanup);
}

void SBase::removeLayerByTag(int tag, bool cleanup) {
    // Another child may carry the same tag, so the pointer is dropped only if the lookup finds the
    // held layer itself.
    if (mFuncLayer && mFuncLayer->getTag() == tag && getChildByTag(tag) == mFuncLayer) mFuncLayer = nullptr;
    removeChildByTag(tag, cleanup);
}

void SBase::removeAllLayer() { removeAllLayerWithCleanup(true); }

void SBase::removeAllLayerWithCleanup(bool cleanup) {
    mFuncLayer = nullptr;
    removeAllChildrenWithCleanup(cleanup);
}

eng::Node* SBase::getLayerByTag(int tag) { return getChildByTag(tag); }
