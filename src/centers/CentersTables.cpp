#include "centers/CentersTables.h"

#include <vector>

#include "app/LoaderWork.h"
#include "data/TextUtil.h"
#include "eng/Log.h"

GAME_LOADER_WORK(CTicketInfoData, [] { CTicketInfoData::share()->load(); });
GAME_LOADER_WORK(CPetitionBoxTaskInfoData, [] { CPetitionBoxTaskInfoData::share()->load(); });

namespace {

// Stores `row` under `id`, a later row replacing an earlier one.
template <class Row>
void store(std::map<int, Row*>& rows, int id, Row* row) {
    auto [it, fresh] = rows.emplace(id, row);
    if (!fresh) {
        delete it->second;
        it->second = row;
    }
}

// Parts 2 and 3 of a "kind:key:count" cell; both empty with fewer than three.
void keyAndCount(const std::string& cell, std::string& key, std::string& count) {
    const std::vector<std::string> p = datatext::split(cell, ':');
    if (p.size() < 3) return;
    key = p[1];
    count = p[2];
}

}  // namespace

const STicketConfig* CTicketInfoData::getSTicketConfig(int id) const {
    auto it = m_rows.find(id);
    return it == m_rows.end() ? nullptr : it->second;
}

void CTicketInfoData::clear() { DeletePointerFromMap(m_rows); }

// A row needs its id and price; the prestige need, the reward and the
// building need are optional and read empty when left out.
void CTicketInfoData::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow row(e);
        if (row.size() < 2) {
            ENG_LOGW("CTicketInfoData", "ticket row with %d cells skipped (id and price needed)",
                     static_cast<int>(row.size()));
            continue;
        }
        auto* t = new STicketConfig;
        t->id = row.text(0);
        t->price = row.text(1);
        t->needPrestige = row.text(2);
        keyAndCount(row.text(3), t->rewardKey, t->rewardCount);
        keyAndCount(row.text(4), t->needBuildId, t->needBuildLevel);
        store(m_rows, datatext::toIntTrunc(t->id), t);
    }
}

const SPetitionBoxTaskInfo* CPetitionBoxTaskInfoData::getSPetitionBoxTaskInfo(int id) const {
    auto it = m_rows.find(id);
    return it == m_rows.end() ? nullptr : it->second;
}

void CPetitionBoxTaskInfoData::clear() { DeletePointerFromMap(m_rows); }

// Five cells by position: id, name, description, the reward triple (used
// only when it has exactly three parts) and the stars. A shorter row is
// skipped.
void CPetitionBoxTaskInfoData::readRoot(const TiXmlElement* root) {
    constexpr size_t kCells = 5;
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow row(e);
        if (row.size() < kCells) {
            ENG_LOGW("CPetitionBoxTaskInfoData", "task row with %d cells skipped (%d needed)",
                     static_cast<int>(row.size()), static_cast<int>(kCells));
            continue;
        }
        auto* t = new SPetitionBoxTaskInfo;
        t->id = datatext::toIntTrunc(row.text(0));
        t->name = row.text(1);
        t->desc = row.text(2);
        const std::vector<std::string> reward = datatext::split(row.text(3), ':');
        if (reward.size() == 3) {
            t->rewardKey = reward[1];
            t->rewardCount = reward[2];
        }
        t->star = datatext::toIntTrunc(row.text(4));
        store(m_rows, t->id, t);
    }
}
