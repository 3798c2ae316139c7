// The training ground's calls: base training (c=train/getPlaces, baseTrain,
// fastTrain, getExp), strengthen training (getQHInfo, strongTrain,
// saveResult, cancelResult, resetAttr), the assemble-training plan
// (goJixun, editProject, saveProject) and the reset offer (showReset).
// The info builders 155 and 159 live with the task list's builders.
#include <string>

#include "data/CLevel.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "eng/Numbers.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "scout/ScoutParse.h"
#include "squad/SquadParse.h"
#include "training/TrainingBlock.h"

namespace {

using jsonscalar::element;
using jsonscalar::member;
using scoutparse::intOf;

// Reads through the text form, so a count sent as 20 and one sent as "20" give the same number.
int numberOf(const Json::Value& v) { return datatext::toIntTrunc(jsonscalar::toString(v)); }

// Element 0 of list `name` inside `o`, or null.
const Json::Value& first(const Json::Value& o, const char* name) { return element(member(o, name), 0); }

// The "limit" of a type or a place: building id and level from element 0
// of "B"; the value of element 0 of "I" when its key is `ikey`.
void readLimit(const Json::Value& o, const char* ikey, int& buildingId, int& buildingLevel, int& value) {
    // A missing part leaves its out parameter as it was, so the zeros the callers start with mean
    // that no such limit was set. An "I" entry under another key is passed over as well.
    const Json::Value& limit = member(o, "limit");
    if (limit.isNull()) return;
    const Json::Value& b = first(limit, "B");
    if (!b.isNull()) {
        buildingId = numberOf(member(b, "key"));
        buildingLevel = numberOf(member(b, "val"));
    }
    const Json::Value& i = first(limit, "I");
    if (!i.isNull() && jsonscalar::toString(member(i, "key")) == ikey) value = numberOf(member(i, "val"));
}

void readTypes(TrainingBlock& b, const Json::Value& list) {
    // The list is the full set: old types go first, and of two entries with one id the later one
    // stays.
    b.mBaseTrainTypeConfigs.clear();
    for (const Json::Value& e : list) {
        SBaseTrainTypeConfig t;
        t.id = intOf(e, "id");
        t.cd = intOf(e, "cd");
        t.exp = intOf(e, "exp");
        // Only the first "M" entry of the price is read, and it fills one field at most: key
        // "qiubi" with val 20 gives qiubi 20 and meijin 0. Another key leaves both at 0.
        const Json::Value& m = first(member(e, "sub"), "M");
        const std::string key = jsonscalar::toString(member(m, "key"));
        if (key == "qiubi") t.qiubi = numberOf(member(m, "val"));
        if (key == "meijin") t.meijin = numberOf(member(m, "val"));
        readLimit(e, "vip", t.buildingId, t.buildingLevel, t.vip);
        b.mBaseTrainTypeConfigs[t.id] = t;
    }
}

void readPlaces(TrainingBlock& b, const Json::Value& list) {
    // Clearing comes first so that a place missing from the new list does not linger with its old
    // limit.
    b.mBaseTrainPosConfigs.clear();
    for (const Json::Value& e : list) {
        SBaseTrainPosConfig p;
        p.id = intOf(e, "id");
        readLimit(e, "maxvip", p.buildingId, p.buildingLevel, p.maxvip);
        b.mBaseTrainPosConfigs[p.id] = p;
    }
}

// A training the server no longer lists is over: both maps start again.
void readTrainings(TrainingBlock& b, const Json::Value& list) {
    b.mPlayerTrainInfos.clear();
    b.mPosTrainInfos.clear();
    for (const Json::Value& e : list) {
        SPlayerTrainInfo t;
        t.hero = intOf(e, "hero");
        t.time = intOf(e, "time");
        t.id = intOf(e, "id");
        t.lock = intOf(e, "lock") > 0;
        // A free place has no player to file it under, so it goes into the place map alone, with
        // type 0. A running training goes into both maps: hero 7 at place 2 is found under player
        // 7 and under place 2.
        if (t.hero > 0) {
            t.type = intOf(e, "type");
            b.mPlayerTrainInfos[t.hero] = t;
        }
        b.mPosTrainInfos[t.id] = t;
    }
}

// The answer object's arrays only (an object elsewhere would be iterated
// as its members).
const Json::Value* arrayOf(const Json::Value& data, const char* name) {
    // Null means the list is absent or no array. ParseGetTrainInfo then skips the reader and the
    // stored map stays, while an empty array does reach the reader and clears the map.
    const Json::Value& v = member(data, name);
    return v.isArray() ? &v : nullptr;
}

// An answer that carries data replaces the stored plan, whether it came from the get, edit or save
// call. zjProject is emptied before the array check, so an answer without that list leaves no
// entries of the former plan behind.
void readPlan(const Json::Value& d) {
    SAssembleTrainInfo& a = training::state().assemble;
    a.aimID = intOf(d, "aimID");
    a.freeTimes = intOf(d, "freeTimes");
    a.getqdxld = jsonscalar::intIn(d, "getqdxld", jsonscalar::kCount);
    a.jxNum = intOf(d, "jxNum");
    a.aimName = jsonscalar::toString(member(d, "aimName"));
    a.cost = jsonscalar::toString(member(d, "cost"));
    a.flag = intOf(d, "flag") > 0;
    a.zjProject.clear();
    const Json::Value& list = member(d, "zjProject");
    if (list.isArray())
        for (const Json::Value& v : answerbounds::first(list, answerbounds::kTrainingProjects, "train zjProject"))
            a.zjProject.push_back(jsonscalar::toInt(v));
}

void readOffer(const Json::Value& o, SResetOffer& r) {
    // Without this object the offer from the last answer stays, so free and adv are updated
    // independently.
    if (o.isNull()) return;
    r.ilv = intOf(o, "ilv");
    r.qdxld = jsonscalar::toString(member(o, "qdxld"));
    r.sub = jsonscalar::toString(member(o, "sub"));
}

void logBody(const char* name, const NetAnswer& answer) {
    ENG_LOGD("MyDatabase", "MyDatabase::%s   %s", name, answer.logBody());
}

}  // namespace

// ---------------------------------------------------------------- builders

void MyDatabase::RDoBaseTrain(int key, int type) {
    sendCall(PT_DoBaseTrain, {{"key", std::to_string(key)}, {"type", std::to_string(type)}});
}
void MyDatabase::RDoFastTrain(int key) { sendCall(PT_DoFastTrain, {{"key", std::to_string(key)}}); }
void MyDatabase::RGetTrainReward(int key) { sendCall(PT_GetTrainReward, {{"key", std::to_string(key)}}); }
void MyDatabase::RDoStrengthenTrain(int key, int type) {
    sendCall(PT_DoStrengthenTrain, {{"key", std::to_string(key)}, {"type", std::to_string(type)}});
}
void MyDatabase::RSaveStrengthenTrain(int key) { sendCall(PT_SaveStrengthenTrain, {{"key", std::to_string(key)}}); }
void MyDatabase::RCancelStrengthenTrain(int key) {
    sendCall(PT_CancelStrengthenTrain, {{"key", std::to_string(key)}});
}
void MyDatabase::RResetPlayerAttr(int key) { sendCall(PT_ResetPlayerAttr, {{"key", std::to_string(key)}}); }
void MyDatabase::RGetAssembleTrainInfo() { sendCall(PT_GetAssembleTrainInfo); }
void MyDatabase::REditAssembleTrainPlan() { sendCall(PT_EditAssembleTrain); }
void MyDatabase::RSaveAssembleTrainPlan() { sendCall(PT_SaveAssembleTrain); }
void MyDatabase::RShowResetPacket(int key) { sendCall(PT_ShowReset, {{"key", std::to_string(key)}}); }

// ---------------------------------------------------------------- base training

void MyDatabase::ParseGetTrainInfo(const NetAnswer& answer) {
    // Each list is handled on its own, so an answer with only trainPlace refreshes the trainings
    // and keeps the stored types and places. The upsert sits outside the data check and runs for
    // an answer without data too.
    scoutparse::parse("ParseGetTrainInfo", answer, [](const Json::Value& root, const Json::Value* d) {
        if (d) {
            TrainingBlock& b = training::state();
            if (const Json::Value* l = arrayOf(*d, "configType")) readTypes(b, *l);
            if (const Json::Value* l = arrayOf(*d, "configPlace")) readPlaces(b, *l);
            if (const Json::Value* l = arrayOf(*d, "trainPlace")) readTrainings(b, *l);
        }
        scoutparse::wholeUpsert(root);
    });
}

void MyDatabase::ParseDoBaseTrain(const NetAnswer& answer) {
    logBody("ParseDoBaseTrain", answer);
    scoutparse::parse("ParseDoBaseTrain", answer, [](const Json::Value& root, const Json::Value* d) {
        if (d) {
            // One record goes into both maps so that lookups by player and by place agree: key 7,
            // pos 2, time 5000 is stored under player 7 and under place 2. No type is read, so it
            // stays 0 in both.
            SPlayerTrainInfo t;
            t.hero = intOf(*d, "key");
            t.id = intOf(*d, "pos");
            t.time = intOf(*d, "time");
            TrainingBlock& b = training::state();
            b.mPlayerTrainInfos[t.hero] = t;
            b.mPosTrainInfos[t.id] = t;
        }
        scoutparse::moneyThenWholeUpsert(root);
    });
}

// The bag comes back whole: a fast train may have used an item.
void MyDatabase::ParseFastTrain(const NetAnswer& answer) {
    scoutparse::parse("ParseFastTrain", answer, [](const Json::Value& root, const Json::Value*) {
        // Neither training map is written by this handler; that is left to the base-training
        // screen when the fast train is answered.
        MyDatabase::share()->RInitPackData("", "", "");
        scoutparse::wholeUpsert(root);
    });
}

void MyDatabase::ParseGetTrainReward(const NetAnswer& answer) {
    scoutparse::parse("ParseGetTrainReward", answer, [](const Json::Value& root, const Json::Value* d) {
        if (d) {
            const int key = intOf(*d, "key");
            const int exp = intOf(*d, "exp");
            TrainingBlock& b = training::state();
            // The place id has to be read before the erase, since the player's record is what
            // links him to his place here. With no record the copy is all zeros and place is 0.
            const int place = b.getPlayerTrainInfoByKey(key).id;
            b.mPlayerTrainInfos.erase(key);
            auto p = MNetData::share()->squad.players.find(key);
            if (p != MNetData::share()->squad.players.end()) {
                // The answer's exp is the new total, not a gain to add, and the level is looked up
                // from it directly.
                p->second.exp = exp;
                // An empty level table gives 0: the player keeps his level.
                const int lv = CLevel::share()->getPlayerLevelByExp(exp);
                if (lv > 0) p->second.lv = lv;
            }
            auto pos = b.mPosTrainInfos.find(place);
            if (pos != b.mPosTrainInfos.end()) {
                // Only the occupant is wiped; id and lock stay, so the place remains in the map
                // and trainState gives Idle because hero is 0.
                pos->second.hero = 0;
                pos->second.time = 0;
                pos->second.type = 0;
            }
        }
        scoutparse::wholeUpsert(root);
    });
}

// ---------------------------------------------------------------- strengthen training

void MyDatabase::ParseGetStrengthenTrainInfo(const NetAnswer& answer) {
    logBody("ParseGetStrengthenTrainInfo", answer);
    scoutparse::parse("ParseGetStrengthenTrainInfo", answer, [](const Json::Value& root, const Json::Value* d) {
        if (d) {
            TrainingBlock& b = training::state();
            MNetData::share()->money.qdxld = intOf(*d, "qdxld");
            b.mStrengthenCost = jsonscalar::toString(member(*d, "cost"));
            // Open types and the pending roll are dropped before the list is read, so a roll left
            // from an earlier visit does not outlive this answer, even one without traintype.
            b.mStrengthenTrainTypes.clear();
            b.mStrengthenResult.clear();
            if (const Json::Value* l = arrayOf(*d, "traintype"))
                for (const Json::Value& v : *l) b.mStrengthenTrainTypes.push_back(jsonscalar::toInt(v));
        }
        scoutparse::wholeUpsert(root);
    });
}

void MyDatabase::ParseDoStrengthenTrain(const NetAnswer& answer) {
    logBody("ParseDoStrengthenTrain", answer);
    scoutparse::parse("ParseDoStrengthenTrain", answer, [](const Json::Value& root, const Json::Value* d) {
        // A static null value lets data refer to an object in both cases without a copy, so the
        // attribute loop below needs no second path.
        static const Json::Value kNone;
        const Json::Value& data = d ? *d : kNone;
        TrainingBlock& b = training::state();
        if (d) {
            MNetData::share()->money.qdxld = intOf(data, "qdxld");
            b.mStrengthenSum = intOf(data, "sum");
        }
        b.mStrengthenResult.clear();
        const Json::Value& attr = member(data, "attr");
        // Entries are pushed in the order of kAttrKeys, the roll order, which makes index i here
        // the same attribute as attrOf(p, i). The clear above keeps the vector at fifteen entries,
        // so a second roll replaces the first instead of growing it.
        for (const char* k : training::kAttrKeys) b.mStrengthenResult.push_back(intOf(attr, k));
        scoutparse::wholeUpsert(root);
    });
}

void MyDatabase::ParseSaveStrengthenTrain(const NetAnswer& answer) {
    scoutparse::parse("ParseSaveStrengthenTrain", answer, [](const Json::Value& root, const Json::Value* d) {
        if (d) squadparse::replacePlayer(*d);
        scoutparse::wholeUpsert(root);
    });
}

// The roll is dropped whatever the answer says.
void MyDatabase::ParseCancelStrengthenTrain(const NetAnswer&) {
    ENG_LOGD("MyDatabase", "MyDatabase::ParseCancelStrengthenTrain ------ start");
    training::state().mStrengthenResult.clear();
    ENG_LOGD("MyDatabase", "MyDatabase::ParseCancelStrengthenTrain ------ end");
}

void MyDatabase::ParseResetPlayerAttr(const NetAnswer& answer) {
    logBody("ParseResetPlayerAttr", answer);
    scoutparse::parse("ParseResetPlayerAttr", answer, [](const Json::Value& root, const Json::Value*) {
        squadparse::playerUpsert(root);
        const Json::Value& m = member(member(root, "upsert"), "M");
        // The money part is a text of triples split at commas: in "M:qiubi:5,M:qdxld:120" the
        // second has qdxld in the middle, so the points become 120. The value replaces the held
        // points, and entries with fewer than three parts are passed over.
        if (m.isString()) {
            for (const std::string& entry : datatext::split(m.asString(), ',')) {
                const std::vector<std::string> parts = datatext::split(entry, ':');
                if (parts.size() >= 3 && parts[1] == "qdxld") MNetData::share()->money.qdxld = datatext::toInt(parts[2]);
            }
        }
        scoutparse::wholeUpsert(root);
    });
}

// ---------------------------------------------------------------- assemble training

// Only a successful save banks the plan's points (a failed one runs no
// parser), and it banks the points held before this answer.
void MyDatabase::ParseGetAssembleTrainInfo(const NetAnswer& answer) {
    scoutparse::parse("ParseGetAssembleTrainInfo", answer, [](const Json::Value& root, const Json::Value* d) {
        if (d) readPlan(*d);
        scoutparse::wholeUpsert(root);
    });
}

void MyDatabase::ParseEditAssembleTrainPlan(const NetAnswer& answer) {
    scoutparse::parse("ParseEditAssembleTrainPlan", answer, [](const Json::Value& root, const Json::Value* d) {
        if (d) readPlan(*d);
        scoutparse::wholeUpsert(root);
    });
}

void MyDatabase::ParseSaveAssembleTrainPlan(const NetAnswer& answer) {
    scoutparse::parse("ParseSaveAssembleTrainPlan", answer, [](const Json::Value& root, const Json::Value* d) {
        if (d) {
            int& held = MNetData::share()->money.qdxld;
            // Banking must come before readPlan, which overwrites getqdxld with the next amount.
            // With 500 held, 30 stored and 45 in the answer, held becomes 530 and 45 waits for the
            // next save; the other order would add 45.
            held = eng::satAdd(held, training::state().assemble.getqdxld);
            readPlan(*d);
        }
        scoutparse::wholeUpsert(root);
    });
}

// ---------------------------------------------------------------- reset offer

void MyDatabase::ParseShowResetPacker(const NetAnswer& answer) {
    logBody("ParseShowResetPacker", answer);
    scoutparse::parse("ParseShowResetPacker", answer, [](const Json::Value& root, const Json::Value* d) {
        if (d) {
            TrainingBlock& b = training::state();
            readOffer(member(*d, "free"), b.free);
            readOffer(member(*d, "adv"), b.adv);
        }
        scoutparse::wholeUpsert(root);
    });
}
