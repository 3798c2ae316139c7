/*
 * Loads the book table from its XML file into heap-allocated rows and finds a row by book type.
 * The load is registered as loader work. The table owns the rows and frees them in clear(), so
 * callers must not delete what the lookup returns.
 */
#include "tactics/PositionGuideConfig.h"

#include "app/LoaderWork.h"
#include "data/TextUtil.h"
#include "eng/Log.h"

GAME_LOADER_WORK(PositionGuideConfig, [] { PositionGuideConfig::share()->load(); });

// Among rows with the same id the first one read wins.
PositionGuideItem* PositionGuideConfig::getPositionGuideItem(int id) const {
    for (PositionGuideItem* r : m_items)
        if (r->id == id) return r;
    return nullptr;
}

void PositionGuideConfig::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow row(e);
        if (row.size() < 5) {
            ENG_LOGW("PositionGuideConfig", "book row with %d cells skipped (5 needed)", static_cast<int>(row.size()));
            continue;
        }
        auto* item = new PositionGuideItem();
        item->id = datatext::toIntTrunc(row.text(0));
        item->name = row.text(1);
        item->type = datatext::toIntTrunc(row.text(2));
        item->icon = row.text(3);
        item->desc = row.text(4);
        m_items.push_back(item);
    }
}
