/*
 * Sizes a scene to the Director's window and centres its anchor without letting that shift its
 * position.
 */
#include "eng/Scene.h"

#include "eng/Director.h"

namespace eng {

bool Scene::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
