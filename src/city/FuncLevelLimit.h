#pragma once
// The banner that names the level at which the next feature opens.
#include "framework/LBase.h"

class MLabel;

class FuncLevelLimit : public LBase {
public:
    static constexpr int kTagLabel = 7651;
    // The banner's text key for a manager level; null from level 40 on (the
    // banner keeps its last text).
    static const char* keyForLevel(int level);

    static FuncLevelLimit* create();
    ~FuncLevelLimit() override;
    void CreateLayer() override;
    void updateLimit();
    MLabel* getLabel() const;
    const char* kindName() const override { return "FuncLevelLimit"; }
};
