#pragma once
// Base scene: builds its content in CreateScene (called from init) and
// adds, replaces, removes and finds layers. A null layer is ignored.
#include "eng/Scene.h"

class LBase;

class SBase : public eng::Scene {
public:
    static constexpr int kFuncLayerZ = 100000;

    SBase() = default;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual void CreateScene() = 0;
    // Removes the held function layer (with cleanup), then adds and holds
    // `layer` at z 100000; null only removes.
    virtual void ReplaceFuncLayer(LBase* layer);
    virtual void addLayer(LBase* layer);
    virtual void addLayer(LBase* layer, int z);
    virtual void addLayer(LBase* layer, int z, int tag);
    virtual void removeLayer(LBase* layer);
    virtual void removeLayer(LBase* layer, bool cleanup);
    virtual void removeLayerByTag(int tag, bool cleanup);
    virtual void removeAllLayer();
    virtual void removeAllLayerWithCleanup(bool cleanup);
    virtual eng::Node* getLayerByTag(int tag);

    LBase* getFuncLayer() const { return mFuncLayer; }
    const char* kindName() const override { return "SBase"; }

private:
    LBase* mFuncLayer = nullptr;  // held through the child reference only
};
