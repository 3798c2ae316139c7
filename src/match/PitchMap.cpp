/*
 * Builds the pitch picture from four tiles placed edge to edge and takes the layer's size from
 * them.
 */
#include "match/PitchMap.h"

#include "eng/Log.h"
#include "eng/Sprite.h"
#include "framework/ResManager.h"
#include "match/Ground.h"
#include "match/MatchAssets.h"

namespace {

// The part "map_lt_" gives "ground/map/map_lt_1.pvr.ccz". The anchor at the bottom left lets
// CreateLayer place tiles by adding up their sizes.
eng::Sprite* tile(const char* part) {
    std::string name = std::string("ground/map/") + part + "1" + ".pvr.ccz";
    eng::Sprite* s = nullptr;
    if (ResManager::share()->fileIsExsit(name)) s = eng::Sprite::create(ResManager::share()->getResPath(name));
    if (!s) {
        ENG_LOGW("Map", "no tile %s", name.c_str());
        // A quarter of the pitch, so that the four stand-ins cover it.
        s = matchassets::missingSprite(name, eng::Size(Ground::G_WIDTH / 2.f, Ground::G_HEIGHT / 2.f));
    }
    s->setAnchorPoint(eng::Vec2(0, 0));
    return s;
}

}  // namespace

void Map::CreateLayer() {
    eng::Sprite* lt = tile("map_lt_");
    eng::Sprite* lb = tile("map_lb_");
    eng::Sprite* rt = tile("map_rt_");
    eng::Sprite* rb = tile("map_rb_");
    for (eng::Sprite* s : {lt, lb, rt, rb}) addChild(s);
    lt->setPosition(0, lb->getContentSize().height);
    lb->setPosition(0, 0);
    rt->setPosition(lt->getContentSize().width, rb->getContentSize().height);
    rb->setPosition(lb->getContentSize().width, 0);
    // Width comes from the top row and height from the left column, so tiles in a row or column
    // are expected to match in size.
    mWidth = lt->getContentSize().width + rt->getContentSize().width;
    mHeight = lt->getContentSize().height + lb->getContentSize().height;
    setContentSize(eng::Size(mWidth, mHeight));
}
