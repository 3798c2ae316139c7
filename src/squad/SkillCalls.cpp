// The skill controller's calls: understanding a skill (getInfo, refresh,
// study, save, reset, clear) and levelling it up (goUp, lvup, getup, the
// sandglasses of safeInfo and useSafe).
#include <string>

#include "data/MNetData.h"
#include "framework/Utils.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "squad/SquadBlock.h"
#include "squad/SquadParse.h"

using jsonscalar::member;
using squadparse::parse;

namespace {

int intOf(const Json::Value& obj, const char* key) { return jsonscalar::toInt(member(obj, key)); }
std::string textOf(const Json::Value& obj, const char* key) { return jsonscalar::toString(member(obj, key)); }

// Every call fills a fresh record, so nothing of an earlier cache survives in it. The numbers of
// "rs" are keyed by their place in the array: [7, 9] gives rs[0] = 7 and rs[1] = 9. An "rs" that
// is not an array leaves the list empty.
SPlayerCache readCache(const Json::Value& c) {
    SPlayerCache out;
    const Json::Value& rs = member(c, "rs");
    if (rs.isArray())
        for (Json::ArrayIndex i = 0; i < rs.size(); ++i) out.rs[static_cast<int>(i)] = jsonscalar::toInt(rs[i]);
    out.id = intOf(c, "id");
    out.pos = intOf(c, "pos");
    out.num = intOf(c, "num");
    return out;
}

// "cache", when present, into the candidates and cache entry 0.
void takeCache(const Json::Value& data, SquadBlock& b) {
    const Json::Value& c = member(data, "cache");
    // Without a "cache" both copies keep what they held. A caller that must not show old
    // candidates has to empty them itself first, as ParseGetSkillInfo does.
    if (c.isNull()) return;
    b.m_playerCache = readCache(c);
    // The same record is stored twice, so code that reads m_playerCache and code that reads entry
    // 0 see the same candidates after an answer.
    b.m_playerSkillInfo.cache[0] = b.m_playerCache;
}

// Shared by the calls that name a position besides the key; both numbers travel as decimal text.
void keyPos(MyDatabase* db, MProtocolType type, int key, int pos) {
    db->sendCall(type, {{"key", std::to_string(key)}, {"pos", std::to_string(pos)}});
}

}  // namespace

void MyDatabase::RGetSkillInfo(int key) { sendCall(PT_GetSkillInfo, {{"key", std::to_string(key)}}); }
void MyDatabase::RRefreshSkill(int key, int pos) { keyPos(this, PT_RefreshSkill, key, pos); }
// The answer puts the learned skill into m_studySkill, which CUnderstandSkill shows as the new
// one. It replaces the current skill through RSaveSkill.
void MyDatabase::RStudySkill(int key) { sendCall(PT_StudySkill, {{"key", std::to_string(key)}}); }
void MyDatabase::RSaveSkill(int key) { sendCall(PT_SaveSkill, {{"key", std::to_string(key)}}); }
void MyDatabase::RResetSkill(int key) { sendCall(PT_ResetSkill, {{"key", std::to_string(key)}}); }
void MyDatabase::RClearSkill(int key) { sendCall(PT_ClearSkill, {{"key", std::to_string(key)}}); }
void MyDatabase::RGoUpSkill(int key, int pos) { keyPos(this, PT_GoUpSkill, key, pos); }
void MyDatabase::RSkillUp(int key, int pos) { keyPos(this, PT_SkillUp, key, pos); }
void MyDatabase::RFinishSkillUp(int key, int pos) { keyPos(this, PT_FinishSkillUp, key, pos); }
// The answer fills m_safeInfo. CChooseSandglass reads that list once, while it builds its layer,
// so the answer has to be in before the chooser opens.
void MyDatabase::RGetSafeInfo() { sendCall(PT_GetSafeInfo); }
// The key here is that of an SProtectSandglassInfo entry, handed over by the chooser's use button.
void MyDatabase::RUseSafeInfo(int key) { sendCall(PT_UseSafeInfo, {{"key", std::to_string(key)}}); }

// "sub" is emptied first: a second answer replaces the list, not lengthens it.
void MyDatabase::ParseGetSkillInfo(const NetAnswer& answer) {
    parse("ParseGetSkillInfo", answer, true, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        // An answer without "data" leaves the whole block as it was.
        if (data.isNull()) return;
        b.m_skillNum = intOf(data, "num");
        b.m_skillMaxLv = intOf(data, "maxLv");
        b.m_skillMeijin = textOf(data, "meijin");
        b.m_skillSub.clear();
        const Json::Value& sub = member(data, "sub");
        if (sub.isArray())
            for (const Json::Value& v : sub) b.m_skillSub.push_back(jsonscalar::toInt(v));
        b.m_playerSkillInfo.ttl = intOf(data, "ttl");
        const Json::Value& refresh = member(data, "refresh");
        // "refresh" is optional: without it the free count and refreshSub keep their earlier
        // values.
        if (!refresh.isNull()) {
            b.m_playerSkillInfo.free = intOf(refresh, "free");
            b.m_playerSkillInfo.refreshSub = textOf(refresh, "sub");
        }
        // Emptied before the new cache is looked at, because takeCache changes nothing when
        // "cache" is absent. Without this step the candidates of the skill page shown before would
        // remain.
        b.m_playerSkillInfo.cache.clear();
        b.m_playerCache.rs.clear();
        const Json::Value& c = member(data, "cache");
        // takeCache makes the same test itself; the one here keeps the log line from printing an
        // id that did not come with this answer.
        if (!c.isNull()) {
            takeCache(data, b);
            ENG_LOGD("MyDatabase", "log id ====%d", b.m_playerCache.id);
        }
    });
}

void MyDatabase::ParseRefreshSkill(const NetAnswer& answer) {
    parse("ParseRefreshSkill", answer, true, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        if (data.isNull()) return;
        b.m_playerSkillInfo.ttl = intOf(data, "ttl");
        b.m_playerSkillInfo.sknum = intOf(data, "sknum");
        b.m_playerSkillInfo.sub = textOf(data, "sub");
        // Nothing is emptied beforehand here, unlike in ParseGetSkillInfo: a refresh answer
        // without "cache" leaves the present candidates standing.
        takeCache(data, b);
    }, false);
}

void MyDatabase::ParseStudySkill(const NetAnswer& answer) {
    parse("ParseStudySkill", answer, true, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        // The test wraps only the block's fields instead of returning early, because the player
        // update below works on the root and has to run even when "data" is absent.
        if (!data.isNull()) {
            // CUnderstandSkill reads this id for its left column and sets it back to 0 once the
            // skill has been saved.
            b.m_studySkill = intOf(data, "skill");
            b.m_skillNum = intOf(data, "num");
            b.m_playerSkillInfo.sub = textOf(data, "sub");
            b.m_playerSkillInfo.add = textOf(data, "add");
            takeCache(data, b);
        }
        squadparse::playerUpsert(root);
    });
}

void MyDatabase::ParseSaveSkill(const NetAnswer& answer) {
    // Only the player's record changes here. Resetting m_studySkill is left to CUnderstandSkill,
    // which does it after telling the player page.
    parse("ParseSaveSkill", answer, false,
          [](const Json::Value& root, SquadBlock&) { squadparse::playerUpsert(root); });
}

void MyDatabase::ParseResetSkill(const NetAnswer& answer) {
    parse("ParseResetSkill", answer, false, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        if (data.isNull()) return;
        // Both texts are overwritten together, while the candidates change only if the answer
        // brings a "cache".
        b.m_playerSkillInfo.sub = textOf(data, "sub");
        b.m_playerSkillInfo.add = textOf(data, "add");
        takeCache(data, b);
    }, false);
}

// The body is not read: the understanding of slot entry 0 is over.
void MyDatabase::ParseClearSkill(const NetAnswer&) {
    ENG_LOGD("MyDatabase", "MyDatabase::ParseClearSkill ------ start");
    // Entry 0 is overwritten with a default record, not erased, so a reader still finds an entry
    // there.
    MNetData::share()->block<SquadBlock>().m_playerSkillInfo.cache[0] = SPlayerCache();
}

void MyDatabase::ParseGoUpSkill(const NetAnswer& answer) {
    parse("ParseGoUpSkill", answer, false, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        if (data.isNull()) return;
        // The protection value has two sources: this answer and the one to a used sandglass, in
        // ParseUseSafeInfo.
        b.m_skillUpSafe = intOf(data, "safe");
        b.m_skillUpFlag = intOf(data, "flag");
        b.m_skillUpCd = intOf(data, "cd");
        b.m_skillUpEnd = intOf(data, "end");
        b.m_skillUpMaxlv = intOf(data, "maxlv");
        b.m_skillUpCost = textOf(data, "cost");
        const Json::Value& skill = member(data, "skill");
        // Without "skill" the id and level of the previous answer stay in place.
        if (!skill.isNull()) {
            b.m_skillUpId = intOf(skill, "id");
            b.m_skillUpLv = intOf(skill, "lv");
        }
        // Emptied whether or not "sub" follows, so an answer without the array gives an empty list
        // and not the costs of another skill.
        b.m_skillUpSub.clear();
        const Json::Value& sub = member(data, "sub");
        if (sub.isArray())
            for (const Json::Value& e : sub) b.m_skillUpSub.push_back({jsonscalar::intIn(e, "own", jsonscalar::kCount), textOf(e, "sub")});
    });
}

void MyDatabase::ParseSkillUp(const NetAnswer& answer) {
    parse("ParseSkillUp", answer, false, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        if (data.isNull()) return;
        // The flag is set on this side and not read from the answer, so the block changes state
        // without another goUp call.
        b.m_skillUpFlag = 3;
        // The "cd" of this answer goes into m_skillUpEnd, the field ParseGoUpSkill fills from
        // "end"; m_skillUpCd is not touched.
        b.m_skillUpEnd = intOf(data, "cd");
    });
}

void MyDatabase::ParseFinishSkillUp(const NetAnswer& answer) {
    parse("ParseFinishSkillUp", answer, false,
          [](const Json::Value& root, SquadBlock&) { squadparse::playerUpsert(root); });
}

void MyDatabase::ParseGetSafeInfo(const NetAnswer& answer) {
    parse("ParseGetSafeInfo", answer, false, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        // Anything but an array keeps the previous sandglasses, while an empty array empties the
        // list.
        if (!data.isArray()) return;
        b.m_safeInfo.clear();
        for (const Json::Value& e : data) {
            SProtectSandglassInfo s;
            s.key = intOf(e, "key");
            s.safe = intOf(e, "safe");
            // The cost is text with parts split by colons, and the second part is the item id the
            // chooser looks up: "5:1203" gives 1203. With fewer than two parts the cost keeps its
            // default, and the entry is still added.
            const std::vector<std::string> cost = Utils::split(textOf(e, "cost"), ":");
            if (cost.size() >= 2) s.cost = static_cast<int>(Utils::strtolong(cost[1]));
            b.m_safeInfo.push_back(s);
        }
    });
}

void MyDatabase::ParseUseSafeInfo(const NetAnswer& answer) {
    parse("ParseUseSafeInfo", answer, false, [](const Json::Value& root, SquadBlock& b) {
        const Json::Value& data = member(root, "data");
        if (data.isNull()) return;
        b.m_skillUpSafe = intOf(data, "safe");
        // Using a sandglass affects the pack, so its contents are requested again, after the new
        // protection value is stored. An answer without "data" returns above and sends no request.
        MyDatabase::share()->RInitPackData("", "", "");
    });
}
