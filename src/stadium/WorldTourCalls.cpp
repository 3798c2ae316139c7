/*
 * Stores the answer to a world road request in the shared MatchRoadBlock and derives stars, open
 * areas, chapter ranges and labels from it. ParseWorldRoadGetInfo is the writer; the worldtour
 * functions only read that block together with the static WorldTourData tables. Their results
 * therefore reflect the latest stored answer, and teams without a stored page count as having no
 * stars.
 */
#include "stadium/WorldTourState.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/EntryBlocks.h"
#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "eng/Log.h"
#include "data/MatchRoadState.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {

constexpr const char* kTag = "MyDatabase";
using jsonscalar::member;

MatchRoadBlock& road() { return MNetData::share()->block<MatchRoadBlock>(); }

// Turns one page entry into a WR_Page. starNum counts only values equal to 1, while litStars
// further down counts anything but 0: for values 1, 2, 0 the results are 1 and 2.
WR_Page readPage(const Json::Value& e) {
    WR_Page p;
    p.id = MyDatabase::JsonValueToInt(member(e, "id"));
    p.P3 = MyDatabase::JsonValueToInt(member(e, "P3"));
    p.HID = MyDatabase::JsonValueToInt(member(e, "HID"));
    const Json::Value& val = member(e, "val");
    for (Json::ArrayIndex i = 0; val.isArray() && i < val.size(); ++i) {
        const int v = MyDatabase::JsonValueToInt(val[i]);
        p.val.push_back(v);
        if (v == 1) ++p.starNum;
    }
    const Json::Value& goal = member(e, "goal");
    // goal ends up either empty or with exactly two values, so readers have to check for empty
    // before indexing.
    if (!goal.isNull()) {
        p.goal.push_back(MyDatabase::JsonValueToInt(jsonscalar::element(goal, 0)));
        p.goal.push_back(MyDatabase::JsonValueToInt(jsonscalar::element(goal, 1)));
    }
    const Json::Value& user = member(e, "user");
    if (!user.isNull()) {
        p.uid = MyDatabase::JsonValueToInt(member(user, "uid"));
        p.name = MyDatabase::JsonValueToString(member(user, "name"));
    }
    return p;
}

}  // namespace

// A non-JSON answer changes nothing. Otherwise page, heros and path are replaced only when
// present, while off, state and BOX are overwritten whenever data is an object. The upsert part is
// applied even if data is missing.
void MyDatabase::ParseWorldRoadGetInfo(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseWorldRoadGetInfo ------ start");
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::ParseWorldRoadGetInfo ------ answer is not JSON, state kept");
        ENG_LOGD(kTag, "MyDatabase::ParseWorldRoadGetInfo ------ end");
        return;
    }
    ENG_LOGD(kTag, "MyDatabase::ParseWorldRoadGetInfo ------ data : %s", answer.logBody());
    const Json::Value& root = answer.root();
    const Json::Value& data = member(root, "data");
    if (data.isObject()) {
        MatchRoadBlock& r = road();
        const Json::Value& page = member(data, "page");
        if (!page.isNull()) {
            // The old pages are dropped, not merged, so stars of teams absent from the new answer
            // read as 0 afterwards.
            r.page.clear();
            for (Json::ArrayIndex i = 0; page.isArray() && i < page.size(); ++i) {
                WR_Page p = readPage(page[i]);
                // std::move is only a cast here, so p.id is still intact when the key is built,
                // whichever argument is evaluated first.
                r.page.emplace(std::to_string(p.id), std::move(p));  // of twin ids the first stays
            }
        }
        const Json::Value& heros = member(data, "heros");
        if (!heros.isNull()) {
            r.heros.clear();
            for (Json::ArrayIndex i = 0; heros.isArray() && i < heros.size(); ++i)
                r.heros.push_back({JsonValueToInt(member(heros[i], "id")),
                                   JsonValueToString(member(heros[i], "fname"))});
        }
        r.off = JsonValueToInt(member(data, "off"));
        const Json::Value& path = member(data, "path");
        if (!path.isNull()) {
            // WorldTour::CreateLayer reads this pair to choose its starting page and area.
            r.mWT_NowPath.raceId = JsonValueToInt(jsonscalar::element(path, 0));
            r.mWT_NowPath.chapterId = JsonValueToInt(jsonscalar::element(path, 1));
            ENG_LOGD(kTag, "MyDatabase::ParseWorldRoadGetInfo mWT_NowPath.raceId : %d", r.mWT_NowPath.raceId);
            ENG_LOGD(kTag, "MyDatabase::ParseWorldRoadGetInfo mWT_NowPath.chapterId : %d", r.mWT_NowPath.chapterId);
        }
        r.state = JsonValueToInt(member(data, "state"));
        r.BOX = JsonValueToString(member(data, "BOX"));
        // The box notices gotoWorldRoad shows after opening the chapter.
        MNetData::share()->block<WorldRoadBlock>().box = r.BOX;
    } else if (!data.isNull()) {
        ENG_LOGW(kTag, "MyDatabase::ParseWorldRoadGetInfo ------ data is not an object, state kept");
    }
    upsertMailAndMoney(member(root, "upsert"));
    ENG_LOGD(kTag, "MyDatabase::ParseWorldRoadGetInfo ------ end");
}

namespace worldtour {

int stageStars(int teamId) {
    const auto& page = road().page;
    auto it = page.find(std::to_string(teamId));
    return it == page.end() ? 0 : it->second.starNum;
}

int chapterStars(const std::string& chapterId) {
    int sum = 0;
    for (const Team* t : WorldTourData::share()->getTeamVec(chapterId))
        if (t) sum += stageStars(std::atoi(t->id.c_str()));
    // A chapter with no teams gives 0, as do teams without a stored page.
    return sum;
}

int litStars(const std::vector<int>& val) {
    return static_cast<int>(std::count_if(val.begin(), val.end(), [](int v) { return v != 0; }));
}

// Sums the non-zero values of the chapter's teams, so it can exceed chapterStars when values other
// than 0 and 1 occur.
int chapterLitStars(const std::string& chapterId) {
    const auto& page = road().page;
    int sum = 0;
    for (const Team* t : WorldTourData::share()->getTeamVec(chapterId)) {
        if (!t) continue;
        auto it = page.find(t->id);
        if (it != page.end()) sum += litStars(it->second.val);
    }
    return sum;
}

// Takes the first areas of the table, as many as the open race id: id 3 of 8 areas gives the first
// three. This needs race ids that count from 1 in table order. Testing for 0 or less first keeps a
// negative id from becoming a huge size.
std::vector<Race_Area*> openAreas() {
    const std::vector<Race_Area*>& all = WorldTourData::share()->areas();
    const int open = road().mOpenStage.raceId;
    const size_t n = open <= 0 ? 0 : std::min(all.size(), static_cast<size_t>(open));
    return std::vector<Race_Area*>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
}

PageRange chapterPages(const Race_Area& area) {
    PageRange r;
    if (area.chapters.empty()) return r;
    r.first = area.chapters.front();
    // Assumes consecutive chapter ids: first 6 with five chapters ends at 10, cut to 8 when
    // chapter 8 is open. For an area not yet reached, last falls below first. The wider type
    // prevents overflow in the sum.
    const long long last = static_cast<long long>(r.first) + static_cast<long long>(area.chapters.size()) - 1;
    r.last = static_cast<int>(std::min<long long>(last, road().mOpenStage.chapterId));
    return r;
}

bool stageOpen(int teamId) { return teamId <= road().mOpenStage.teamId; }

// Only stages before the open one qualify: with stage 12 open, 11 can be swept, 12 can be played
// but not swept, and 13 is neither.
bool stageSweepable(int teamId) { return stageOpen(teamId) && teamId != road().mOpenStage.teamId; }

std::string ballStarLabel(const std::string& chapterId, int stars) {
    const Chapter* c = WorldTourData::share()->getChapter(chapterId);
    if (!c) return "";
    const int need = std::atoi(c->str6.c_str());
    if (need <= 0) return "";
    // Below the needed count the label shows progress, such as 15/20. Once it is reached, the
    // second number is off from the last answer, so 20 stars with off 30 gives 20/30.
    return std::to_string(stars) + "/" + std::to_string(stars < need ? need : road().off);
}

}  // namespace worldtour
