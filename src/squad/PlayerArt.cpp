/*
 * Builds player pictures from two sources: busts and faces are separate files loaded through
 * filePicture, while stars, bases and position marks are named frames from cityart. Each call
 * creates new sprites and keeps no record of them. addStarRow attaches its stars to the given
 * parent, whereas the other builders return an unattached node for the caller to place.
 */
#include "squad/PlayerArt.h"

#include "city/CityArt.h"
#include "eng/Log.h"
#include "framework/ResManager.h"
#include "squad/PlayerRules.h"

namespace playerart {

eng::Sprite* filePicture(const std::string& path, const std::string& fallback, const eng::Size& size) {
    ResManager* res = ResManager::share();
    // A file that exists but cannot be made into a sprite also falls through to the next
    // candidate.
    for (const std::string* p : {&path, &fallback})
        if (res->fileIsExsit(*p))
            if (eng::Sprite* s = eng::Sprite::create(res->getResPath(*p))) return s;
    return eng::Sprite::createPlaceholder(fallback, size);
}

eng::Sprite* bust(const SPlayerBaseInfo& p) {
    return filePicture("public/bust_big/" + p.res + ".bin", "public/bust_big/0.bin", eng::Size(220, 260));
}

int starCount(const SPlayerBaseInfo& p) {
    // Added in 64 bits, since two large server values could overflow an int before the clamp.
    const long long n = static_cast<long long>(p.qlv) + p.adv;
    return n < 0 ? 0 : n > kMostStars ? kMostStars : static_cast<int>(n);
}

int starRowLength(int count) {
    // The counts come from the server: a row longer than any star table
    // would be a sprite per unit of a bad number.
    if (count <= kMostStars) return count;
    ENG_LOGW("PlayerArt", "star row of %d cut to %d", count, kMostStars);
    return kMostStars;
}

std::vector<eng::Sprite*> addStarRow(eng::Node* parent, const SPlayerBaseInfo& p, int count, float x, float y, int z,
                                     bool wholeHalf) {
    std::vector<eng::Sprite*> stars;
    // Zero or a negative count passes through, and the loop then returns an empty row.
    count = starRowLength(count);
    float w = 0;
    for (int k = 0; k < count; ++k) {
        eng::Sprite* s = cityart::frame(playerrules::starPicture(k, p.slv, p.qlv, true));
        if (k == 0) w = s->getContentSize().width - 5;
        // The first star's width sets the step for the row. With w = 21 and four stars, half is
        // 31.5, or 31 when wholeHalf is set, so the first star sits at x - 31 and the next at x -
        // 10.
        float half = w * static_cast<float>(count - 1) / 2;
        if (wholeHalf) half = static_cast<float>(static_cast<int>(half));
        s->setPosition(x - half + w * static_cast<float>(k), y);
        parent->addChild(s, z);
        stars.push_back(s);
    }
    return stars;
}

int starPicture(int level) { return level >= 1 && level <= 10 ? level : 1; }

eng::Node* head(const SPlayerBaseInfo& p, int starLevel) {
    eng::Node* n = eng::Node::create();
    eng::Sprite* base = cityart::frame("publicHeadFrame_star" + std::to_string(p.slv) + ".png");
    base->setPosition(0, 18);
    n->addChild(base);
    eng::Sprite* face = filePicture("public/head/" + p.ico + ".bin", "public/head/icon_default.bin", eng::Size(60, 60));
    face->setPosition(0, 12);
    n->addChild(face);
    eng::Sprite* pos =
        cityart::frame("publicHeadFrame_posImage" + std::to_string(p.pt >= 1 && p.pt <= 4 ? p.pt : 4) + ".png");
    pos->setPosition(-32, -29);
    n->addChild(pos);
    eng::Sprite* star = cityart::frame("publicHeadFrame_starImg" + std::to_string(starPicture(starLevel)) + ".png");
    star->setPosition(35, 33);
    n->addChild(star);
    return n;
}

}  // namespace playerart
