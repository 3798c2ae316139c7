/*
 * Reads the area rows by child position and finds an area by id with a linear search, so the first
 * row of a repeated id wins.
 */
#include "stadium/PlayerBookAreaConfig.h"

#include "app/LoaderWork.h"
#include "data/TextUtil.h"
#include "eng/Log.h"
#include "framework/XmlUtil.h"

GAME_LOADER_WORK(PlayerBookAreaConfig, [] { PlayerBookAreaConfig::share()->load(); });

const PlayerBookAreaSC* PlayerBookAreaConfig::getPlayerBookArea(int id) const {
    for (const auto& a : m_areas)
        if (a->id == id) return a.get();
    return nullptr;
}

void PlayerBookAreaConfig::readRoot(const TiXmlElement* root) {
    size_t row = 0;
    for (const TiXmlElement* e : xmlutil::children(root)) {
        ++row;
        XmlRow r(e);
        // A skipped row leaves no gap, so positions in m_areas can differ from row numbers in the
        // file.
        if (r.size() < kChildren) {
            ENG_LOGW("PlayerBookAreaConfig", "PlayerBookAreaConfig --- area row %zu has %zu of %zu children: skipped",
                     row, r.size(), kChildren);
            continue;
        }
        auto a = std::make_unique<PlayerBookAreaSC>();
        a->id = datatext::toIntTrunc(r.text(0));
        a->str1 = r.text(1);
        a->picture = r.text(2);
        // An empty fourth child leaves the area with no clubs.
        if (!r.text(3).empty()) a->clubs = datatext::intList(r.text(3));
        m_areas.push_back(std::move(a));
    }
}
