/*
 * Turns the XML rows of three tables into heap objects that other code finds by id. Each config
 * registers a load() job, and its readRoot checks the cell count of a row before allocating, then
 * appends the object to a vector the config owns. Lookups return pointers into that vector's
 * objects, so they are good only until clear() or the config's end.
 */
#include "tactics/TacticsTables.h"

#include "app/LoaderWork.h"
#include "data/TextUtil.h"
#include "eng/Log.h"
#include "framework/Utils.h"

GAME_LOADER_WORK(FormationDevelopConfig, [] { FormationDevelopConfig::share()->load(); });
GAME_LOADER_WORK(TrainingTeamConfig, [] { TrainingTeamConfig::share()->load(); });
GAME_LOADER_WORK(MainLandTeamConfig, [] { MainLandTeamConfig::share()->load(); });

namespace {

// A linear search in file order: of rows sharing an id the first wins, and an unknown id gives
// null.
template <class T>
T* firstWithId(const std::vector<T*>& rows, int id) {
    for (T* r : rows)
        if (r->id == id) return r;
    return nullptr;
}

int number(const XmlRow& row, size_t n) { return datatext::toIntTrunc(row.text(n)); }

// The largest level count a row may name; far beyond any real formation, it
// only keeps a broken count from being taken at its word.
constexpr int kMaxLevels = 1000;

}  // namespace

// Levels count from 1. The pointer refers to the string inside the item's map and must not outlive
// the item.
const std::string* FormationDevelopItem::getLevelIntro(int level) const {
    auto it = levelIntro.find(level);
    return it == levelIntro.end() ? nullptr : &it->second;
}

const std::vector<std::string>* FormationDevelopItem::getBallNumberVec(int level) const {
    auto it = ballNumbers.find(level);
    return it == ballNumbers.end() ? nullptr : &it->second;
}

FormationDevelopItem* FormationDevelopConfig::getFormationDevelopItem(int id) const { return firstWithId(m_items, id); }

// Seven cells (id, name, a text, a number, cost triple, level count N, way
// of play), then N level intros and N ball lists: a row of any other length
// does not say which cell is which, and is skipped.
void FormationDevelopConfig::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow row(e);
        // A row too short to hold the level count gets -1, which the next check rejects.
        const int n = row.size() >= 7 ? number(row, 5) : -1;
        // The range is tested before the cast to size_t, because a negative count would become a
        // huge one. A count of 3 needs exactly 13 cells.
        if (n < 0 || n > kMaxLevels || row.size() != 7 + 2 * static_cast<size_t>(n)) {
            ENG_LOGW("FormationDevelopConfig", "formation row with %d cells (level count %d) skipped",
                     static_cast<int>(row.size()), n);
            continue;
        }
        auto* item = new FormationDevelopItem();
        item->id = number(row, 0);
        item->name = row.text(1);
        item->str3 = row.text(2);
        item->value4 = number(row, 3);
        const std::vector<std::string> cost = Utils::split(row.text(4), ":");
        // Only the third part counts: "1:2:300" costs 300, and a text with fewer than three parts
        // costs 0.
        item->cost = cost.size() >= 3 ? datatext::toIntTrunc(cost[2]) : 0;
        item->maxLevel = n;
        item->way = row.text(6);
        // With three levels the intros are cells 7 to 9 and the ball lists cells 10 to 12.
        for (int lv = 1; lv <= n; ++lv) {
            item->levelIntro[lv] = row.text(static_cast<size_t>(6 + lv));
            item->ballNumbers[lv] = Utils::split(row.text(static_cast<size_t>(6 + n + lv)), "#");
        }
        m_items.push_back(item);
    }
}

TrainingTeamSC* TrainingTeamConfig::getTrainingTeam(int id) const { return firstWithId(m_rows, id); }

// Rows are added behind those already held; nothing here empties m_rows first.
void TrainingTeamConfig::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow row(e);
        if (row.size() < 5) {
            ENG_LOGW("TrainingTeamConfig", "opponent row with %d cells skipped (5 needed)", static_cast<int>(row.size()));
            continue;
        }
        auto* t = new TrainingTeamSC();
        t->id = number(row, 0);
        t->name = row.text(1);
        t->str3 = row.text(2);
        t->desc = row.text(3);
        t->degree = number(row, 4);
        m_rows.push_back(t);
    }
}

MainLandRaceAreaSC* MainLandTeamConfig::getMainLandRaceArea(int id) const { return firstWithId(m_rows, id); }

void MainLandTeamConfig::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow row(e);
        if (row.size() < 4) {
            ENG_LOGW("MainLandTeamConfig", "race-area row with %d cells skipped (4 needed)", static_cast<int>(row.size()));
            continue;
        }
        auto* a = new MainLandRaceAreaSC();
        a->id = number(row, 0);
        a->name = row.text(1);
        a->str3 = row.text(2);
        // Empty pieces are passed over, so "3##5#" gives 3 and 5 with no ids the cell does not
        // name.
        for (const std::string& piece : Utils::split(row.text(3), "#"))
            if (!piece.empty()) a->teams.push_back(datatext::toIntTrunc(piece));
        m_rows.push_back(a);
    }
}
