#pragma once
#include "eng/Node.h"

namespace eng {

// The root of a running tree: window-sized, positioned by its corner.
class Scene : public Node {
public:
    ENG_CREATE_FUNC(Scene)
    bool init() override;
    const char* kindName() const override { return "Scene"; }
};

}  // namespace eng
