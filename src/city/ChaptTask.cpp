/*
 * Fills two maps, chapters and tasks by id, from an XML table and answers lookups from them.
 * readRoot makes the records on the heap and the maps own them, so clear deletes what loading
 * made. A pointer handed out by a lookup goes stale on clear, or when a later row with the same id
 * replaces the record.
 */
#include "city/ChaptTask.h"

#include "data/TextUtil.h"
#include "eng/Log.h"
#include "framework/Utils.h"

namespace {
constexpr const char* kTag = "CChaptTaskInfoData";
// Checked: a number outside int (or none) reads as 0, logged, never a bad cast.
int num(const std::string& s) { return datatext::toIntTrunc(s); }
}  // namespace

void CChaptTaskInfoData::clear() {
    DeletePointerFromMap(mChapters);
    DeletePointerFromMap(mTasks);
}

const SChaptInfo* CChaptTaskInfoData::getChapt(int id) const {
    auto it = mChapters.find(id);
    return it == mChapters.end() ? nullptr : it->second;
}

const SChaptTaskInfo* CChaptTaskInfoData::getTask(int id) const {
    auto it = mTasks.find(id);
    return it == mTasks.end() ? nullptr : it->second;
}

void CChaptTaskInfoData::readRoot(const TiXmlElement* root) {
    // The blocks are told apart by position alone: chapters first, tasks second.
    const TiXmlElement* chapters = xmlutil::childAt(root, 0);
    const TiXmlElement* tasks = xmlutil::childAt(root, 1);
    for (const TiXmlElement* r : xmlutil::children(chapters)) {
        XmlRow row(r);
        auto* c = new SChaptInfo();
        c->id = num(row.text(0));
        c->name = row.text(1);
        c->title = row.text(2);
        c->unused = num(row.text(3));
        auto it = mChapters.find(c->id);
        if (it != mChapters.end()) {
            delete it->second;
            it->second = c;
        } else {
            mChapters[c->id] = c;
        }
    }
    for (const TiXmlElement* r : xmlutil::children(tasks)) {
        XmlRow row(r);
        bool complete = true;
        // Reward, description and the two module columns (4, 6, 7 and 8) may be empty. A gap in
        // one of these five drops the row before a record is allocated.
        for (size_t n : {0u, 1u, 2u, 3u, 5u}) complete = complete && !row.text(n).empty();
        if (!complete) {
            ENG_LOGW(kTag, "task row without id, name, target or its numbers skipped");
            continue;
        }
        auto* t = new SChaptTaskInfo();
        t->id = num(row.text(0));
        t->name = row.text(1);
        t->unused3 = num(row.text(2));
        t->target = row.text(3);
        t->reward = row.text(4);
        t->unused6 = num(row.text(5));
        t->desc = row.text(6);
        t->module = row.text(7);
        t->moduleParam = row.text(8);
        auto it = mTasks.find(t->id);
        // The last row of a repeated id wins. The old record is deleted first because the
        // assignment below only overwrites its pointer.
        if (it != mTasks.end()) delete it->second;
        mTasks[t->id] = t;
    }
}

namespace chapttask {
std::vector<std::vector<std::string>> rewardTriples(const std::string& reward) { return Utils::rewardTriples(reward); }
}  // namespace chapttask
