#pragma once
// The world tour's progress as the screens read it: the values derived from
// the two stage answers (c=stage/getStage, c=stage/getInfo, kept in
// MNetData::share()->block<MatchRoadBlock>()) and the world-tour table.
// MyDatabase::ParseWorldRoadGetInfo, the chapter answer's parser, is defined
// in WorldTourCalls.cpp.
#include <string>
#include <vector>

struct Race_Area;

namespace worldtour {

// Stars won on a stage: its page entry's stars, 0 without an entry.
int stageStars(int teamId);
// Stars of a chapter: the stage stars of its table teams, 0 without teams.
int chapterStars(const std::string& chapterId);
// The world road and the football star count a star for every condition
// entry that is not 0, where the stage stars above count only the 1s.
int litStars(const std::vector<int>& val);
int chapterLitStars(const std::string& chapterId);
// The open areas: the first mOpenStage.raceId areas of the table.
std::vector<Race_Area*> openAreas();
// The chapter pages of an area: consecutive ids from the first of its list,
// up to the last of the list or the farthest open chapter, whichever is
// lower. Empty (first > last) for an area without chapters.
struct PageRange {
    int first = 0;
    int last = -1;
    bool empty() const { return last < first; }
};
PageRange chapterPages(const Race_Area& area);
// A stage team up to the farthest open one is open; the farthest open one
// is not yet beaten and so cannot be swept.
bool stageOpen(int teamId);
bool stageSweepable(int teamId);
// "stars/starNeed" below the need, "stars/off" from it on, for the stars the
// caller counted; empty for a chapter without a ball star (need 0 or less,
// or not in the table).
std::string ballStarLabel(const std::string& chapterId, int stars);

}  // namespace worldtour
