// The talent calls: the talent state (getTFInfo), saving the reserved
// points (saveTFJN) and resetting them (resetJNTF); the last two answer in
// the first one's shape.
#include <string>

#include "data/MNetData.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/NetAnswer.h"
#include "tactics/TacticsBlock.h"

using jsonscalar::member;

namespace {

int intOf(const Json::Value& obj, const char* key) { return jsonscalar::toInt(member(obj, key)); }

// Merges an answer into the kept state. Without "data" nothing changes; with it the three numbers
// are overwritten each time, while each list is replaced only if its key is present.
void readTalents(const Json::Value& root, TacticsViewSkillTalentSC& t) {
    const Json::Value& data = member(root, "data");
    if (data.isNull()) return;
    t.tfd = intOf(data, "tfd");
    t.cost = intOf(data, "cost");
    t.times = intOf(data, "times");
    const Json::Value& skill = member(data, "skill");
    // An absent list keeps the old talents, an empty array empties them, and a value that is not
    // an array also leaves the list empty.
    if (!skill.isNull()) {
        t.skill.clear();
        if (skill.isArray())
            for (const Json::Value& e : skill) t.skill.push_back({intOf(e, "id"), intOf(e, "type"), intOf(e, "lv")});
    }
    // Follows the same rule as the skill list, but on its own: an answer may renew one list and
    // leave the other.
    const Json::Value& allot = member(data, "allot");
    if (!allot.isNull()) {
        t.allot.clear();
        if (allot.isArray())
            for (const Json::Value& e : allot) t.allot.push_back({intOf(e, "type"), intOf(e, "cost")});
    }
}

void logLine(const char* name, const char* what) { ENG_LOGD("MyDatabase", "MyDatabase::%s ------ %s", name, what); }

// Save and reset log under their own names around the shared reading.
void viaTalentInfo(MyDatabase* db, const char* name, const NetAnswer& answer) {
    logLine(name, "start");
    ENG_LOGD("MyDatabase", "MyDatabase::%s ------ data : %s", name, answer.logBody());
    // Hands over to the parser of the first call, so save and reset answers update the same talent
    // record and the body is logged under both names.
    db->ParseTacticsViewSkillTalent(answer);
    logLine(name, "end");
}

}  // namespace

void MyDatabase::RTacticsViewSkillTalentPacket() { sendCall(PT_TacticsViewSkillTalent); }
// The text is sent as given; its format is up to the caller.
void MyDatabase::RTacticsSaveTalentPointPacket(const std::string& str) {
    sendCall(PT_TacticsSaveTalentPoint, {{"str", str}});
}
void MyDatabase::RTacticsResetTalentPointPacket() { sendCall(PT_TacticsResetTalentPoint); }

// Expects the JSON object in answer.root() to hold "data" and "upsert" side by side.
void MyDatabase::ParseTacticsViewSkillTalent(const NetAnswer& answer) {
    const char* name = "ParseTacticsViewSkillTalent";
    logLine(name, "start");
    ENG_LOGD("MyDatabase", "MyDatabase::%s ------ data : %s", name, answer.logBody());
    if (answer.isJson()) {
        readTalents(answer.root(), MNetData::share()->block<TacticsBlock>().talent);
        // Read from the root and not from "data", so mail and money are handled even when an
        // answer brings no talent data.
        upsert::mailAndMoney(member(answer.root(), "upsert"));
    } else {
        ENG_LOGW("MyDatabase", "MyDatabase::%s ------ answer is not JSON, nothing kept", name);
    }
    logLine(name, "end");
}

void MyDatabase::ParseTacticsSaveTalentPoint(const NetAnswer& answer) {
    viaTalentInfo(this, "ParseTacticsSaveTalentPoint", answer);
}

void MyDatabase::ParseTacticsResetTalentPoint(const NetAnswer& answer) {
    viaTalentInfo(this, "ParseTacticsResetTalentPoint", answer);
}
