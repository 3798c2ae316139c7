// The shared static tables, each read from a small fixture file that holds
// the edge rows, plus a file whose rows miss their children.
#include <gtest/gtest.h>

#include <string>

#include "data/AwardConfig.h"
#include "data/CCelebrityBoxConfig.h"
#include "data/CLevel.h"
#include "data/ChatRoomConfig.h"
#include "data/FormationData.h"
#include "data/HexagonConfig.h"
#include "data/ItemData.h"
#include "data/SkillResearchConfig.h"
#include "data/WorldTourData.h"

namespace {

// Returns only the path. The loaders open the file themselves, so a missing one shows up as a
// failed load.
std::string fixture(const char* name) { return std::string(GAME_FIXTURES) + "/data/" + name; }

// A fresh table for each test, gone again afterwards.
template <class T>
T* fresh() {
    // A table that is already loaded ignores further loads, so rows left by an earlier test would
    // hide the fixture. Destroying first makes share() build an empty table.
    T::destroy();
    return T::share();
}

// Holds the table for one scope and destroys it at the end, also when an ASSERT leaves the test
// early. The pointer is taken once, so it must not be used after T::destroy() or after a second
// Fresh of the same type.
template <class T>
struct Fresh {
    T* t = fresh<T>();
    ~Fresh() { T::destroy(); }
    T* operator->() const { return t; }
};

}  // namespace

// ---- the table pattern, shown on the item table

TEST(StaticTable, FailedLoadLeavesEmptyAndALaterLoadTriesAgain) {
    Fresh<ItemData> items;
    // An absent, a malformed and an empty file all fail, and none of them may mark the table as
    // loaded. Otherwise the good file below would be ignored.
    EXPECT_FALSE(items->loadFromFile(fixture("no_such_file.xml")));
    EXPECT_FALSE(items->loadFromFile(fixture("broken.xml")));
    EXPECT_FALSE(items->loadFromFile(fixture("empty.xml")));
    EXPECT_FALSE(items->isLoaded());
    EXPECT_EQ(items->getItem("1001"), nullptr);
    ASSERT_TRUE(items->loadFromFile(fixture("item.xml")));
    EXPECT_TRUE(items->isLoaded());
    EXPECT_NE(items->getItem("1001"), nullptr);
}

TEST(StaticTable, LoadsOnceAndDestroyStartsEmpty) {
    Fresh<ItemData> items;
    ASSERT_TRUE(items->loadFromFile(fixture("item.xml")));
    size_t n = items->size();
    // A second load (even of another file) keeps the first contents.
    EXPECT_TRUE(items->loadFromFile(fixture("level.xml")));
    EXPECT_EQ(items->size(), n);
    // This removes the table that items points to, so the checks after it go through share().
    ItemData::destroy();
    EXPECT_EQ(ItemData::share()->size(), 0u);
    EXPECT_FALSE(ItemData::share()->isLoaded());
}

TEST(StaticTable, LoadThroughResourcesOfAMissingFileStaysUnloaded) {
    Fresh<CLevel> level;
    level->load();  // no resource root in tests: the file is not there
    EXPECT_FALSE(level->isLoaded());
    // Real levels start at 1, so 0 can mean that there is no table.
    EXPECT_EQ(level->getSelfLevelByExp(50), 0);
}

TEST(StaticTable, RowsWithoutChildrenLoadWhatTheyCan) {
    // The same degenerate file read by every loader: nothing crashes, nothing
    // half-made is found.
    const std::string f = fixture("missing_children.xml");
    {
        // Each table sits in its own braces, so it is destroyed before the next one is loaded.
        Fresh<ItemData> t;
        EXPECT_TRUE(t->loadFromFile(f));
        // Loading succeeds although no row is kept: the result speaks for the file, not for its
        // rows.
        EXPECT_EQ(t->size(), 0u);
    }
    {
        Fresh<CLevel> t;
        EXPECT_TRUE(t->loadFromFile(f));
        EXPECT_EQ(t->getSelfLevelByExp(10), 0);
        EXPECT_EQ(t->getPlayerExpByLevel(1), 0);
    }
    {
        Fresh<AwardConfig> t;
        EXPECT_TRUE(t->loadFromFile(f));
        EXPECT_EQ(t->getAwardItem(4, ""), nullptr);
    }
    {
        Fresh<FormationData> t;
        EXPECT_TRUE(t->loadFromFile(f));
        EXPECT_TRUE(t->layouts().empty());
    }
    {
        Fresh<WorldTourData> t;
        EXPECT_TRUE(t->loadFromFile(f));
        // The first "row" is read as the area list and has no rows; the
        // second holds one chapter row without children: an empty chapter.
        EXPECT_EQ(t->getRaceArea(0), nullptr);
        ASSERT_NE(t->getChapter(""), nullptr);
        EXPECT_TRUE(t->getChapter("")->rewards.empty());
        EXPECT_TRUE(t->teams().empty());
    }
    {
        Fresh<PlayerBookClubConfig> t;
        EXPECT_TRUE(t->loadFromFile(f));
        EXPECT_EQ(t->clubs().size(), 4u);  // rows are kept, their fields empty
        // A missing id reads as 0, so the first of these empty rows answers to id 0.
        EXPECT_EQ(t->getPlayerBookClub(0)->name, "");
    }
    {
        Fresh<CNationConfig> t;
        EXPECT_TRUE(t->loadFromFile(f));
        EXPECT_EQ(t->getNationNameById(0), "");
    }
    {
        Fresh<SkillResearchConfig> t;
        EXPECT_TRUE(t->loadFromFile(f));
        EXPECT_NE(t->getSkillItem(0), nullptr);  // the one child of row 2
    }
    {
        Fresh<CCelebrityBoxConfig> t;
        EXPECT_TRUE(t->loadFromFile(f));
        // The member comes back by value, so a miss is an empty record with id 0 and not a null
        // pointer.
        EXPECT_EQ(t->getCelebrityMemberConfigByID(0).id, 0);
    }
    {
        Fresh<HexagonConfig> t;
        EXPECT_TRUE(t->loadFromFile(f));
        // The item is found under 0, the value of its missing id, and its list is empty. Code that
        // uses the list has to allow for that.
        ASSERT_NE(t->getHexagonItem(0), nullptr);
        EXPECT_TRUE(t->getHexagonItem(0)->values.empty());
    }
    {
        Fresh<ChatRoomConfig> t;
        EXPECT_TRUE(t->loadFromFile(f));
        // No room is named "x". The table falls back to its first row, which is why the result is
        // not null.
        ASSERT_NE(t->getChatRoom("x"), nullptr);
        EXPECT_EQ(t->getChatRoom("x")->area, "");
    }
}

// ---- ItemData

TEST(ItemData, RowsByPosition) {
    Fresh<ItemData> items;
    ASSERT_TRUE(items->loadFromFile(fixture("item.xml")));
    const Item* a = items->getItem("1001");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->icon, "ball_01");
    EXPECT_EQ(a->type, 2);  // the first of two rows with id 1001 stays
    EXPECT_EQ(a->name, "Training ball");
    EXPECT_EQ(a->desc, "A ball");
    EXPECT_EQ(a->stackLimit, 99);
    EXPECT_EQ(a->sellPrice, 10);
    EXPECT_EQ(a->param10, 7);
    // The pair is taken only from a field with enough parts. With two parts, as in row 1002 below,
    // the key stays empty and the count 0.
    EXPECT_EQ(a->pairKey, "2001");
    EXPECT_EQ(a->pairCount, 3);
    ASSERT_EQ(a->getItems.size(), 1u);  // 1:2:3:4 kept, 5:6:7 dropped
    // Of the four parts 1:2:3:4 the last three go to a, b and c. An entry with only three parts is
    // dropped as a whole.
    EXPECT_EQ(a->getItems[0].a, 2);
    EXPECT_EQ(a->getItems[0].b, 3);
    EXPECT_EQ(a->getItems[0].c, 4);
    EXPECT_EQ(a->degreeLimit, 5);
    EXPECT_EQ(a->equipLevel, 12);
    EXPECT_EQ(a->packTab, 2);

    const Item* b = items->getItem(1002);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, 1);
    EXPECT_EQ(b->pairKey, "");  // only two parts
    EXPECT_EQ(b->pairCount, 0);
    EXPECT_EQ(b->degreeLimit, 0);
    EXPECT_EQ(b->equipLevel, 20);
    EXPECT_EQ(b->packTab, 1);  // a fraction is truncated

    // Missing children do not cost the row its place: it is stored with empty fields, so finding
    // an item does not mean that it has a name.
    const Item* c = items->getItem("1003");  // id only
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, "");
}

TEST(ItemData, KeysArePlainWholeNumbers) {
    Fresh<ItemData> items;
    ASSERT_TRUE(items->loadFromFile(fixture("item.xml")));
    // Keys are compared as text, so another spelling of the same number finds nothing. The number
    // overload has to write 1001 in the plain form to match.
    EXPECT_EQ(items->getItem("1001.0"), nullptr);
    EXPECT_EQ(items->getItem("01001"), nullptr);
    // A million and a hundred thousand are two rows, not one "1e+06" key.
    ASSERT_NE(items->getItem(1000000), nullptr);
    ASSERT_NE(items->getItem(100000), nullptr);
    EXPECT_EQ(items->getItem(1000000)->name, "Million");
    EXPECT_EQ(items->getItem("1000000")->name, "Million");
    EXPECT_EQ(items->getItem(100000)->name, "Hundred thousand");
    // The five are 1001, 1002, 1003, 100000 and 1000000. The second row 1001 adds nothing.
    EXPECT_EQ(items->size(), 5u);  // the row without an id is skipped
}

// ---- CLevel

TEST(CLevel, LevelBoundaries) {
    Fresh<CLevel> level;
    ASSERT_TRUE(level->loadFromFile(fixture("level.xml")));
    // self: 1,100,2,300,3,600 -> 100, 200, 300 inside each level
    struct Case { int exp, level, remain; } cases[] = {
        {-5, 1, -5}, {0, 1, 0}, {99, 1, 99}, {100, 2, 0}, {150, 2, 50}, {299, 2, 199},
        {300, 3, 0}, {599, 3, 299},
        // Past the end: every level is covered, the last level stands.
        {600, 3, 0}, {100000, 3, 0},
    };
    // The remainder is what is left after the completed levels: 150 - 100 = 50 inside level 2. A
    // negative total stays in level 1 with its value unchanged. From 600 on nothing remains to be
    // filled, so the remainder is 0 however large the total is.
    for (const Case& c : cases) {
        EXPECT_EQ(level->getSelfLevelByExp(c.exp), c.level) << c.exp;
        EXPECT_EQ(level->getSelfRemainExp(c.exp), c.remain) << c.exp;
    }
    EXPECT_EQ(level->getSelfExpByLevel(1), 100);
    // The file lists running totals and the table keeps differences: 600 - 300 = 300 for level 3.
    EXPECT_EQ(level->getSelfExpByLevel(3), 300);
    // A level that the table does not have costs 0, which callers must not read as a free
    // level-up.
    EXPECT_EQ(level->getSelfExpByLevel(4), 0);
    // player: an odd list, the unpaired last item is ignored
    EXPECT_EQ(level->getPlayerExpByLevel(4), 40);
    EXPECT_EQ(level->getPlayerExpByLevel(5), 0);
    EXPECT_EQ(level->getPlayerLevelByExp(59), 3);
    EXPECT_EQ(level->getPlayerLevelByExp(1000), 4);
}

TEST(CLevel, EmptyTableGivesNoLevel) {
    Fresh<CLevel> level;
    EXPECT_EQ(level->getSelfLevelByExp(500), 0);
    EXPECT_EQ(level->getSelfRemainExp(500), 0);
}

TEST(CLevel, NonPositiveTotalsAreStoredAsTheyStand) {
    Fresh<CLevel> level;
    // The lists are found by their place and not by their tag: the first child is the self list,
    // the second the player list, left empty here.
    ASSERT_TRUE(level->loadFromBytes("<l><s>1,0,2,-4,3,10</s><p/></l>"));
    EXPECT_EQ(level->getSelfExpByLevel(1), 0);
    // The totals are 0, -4 and 10, so the second difference is -4 - 0. Nothing is clamped or
    // skipped on the way.
    EXPECT_EQ(level->getSelfExpByLevel(2), -4);
    EXPECT_EQ(level->getSelfExpByLevel(3), 14);  // 10 minus the previous total -4
}

// ---- AwardConfig

TEST(AwardConfig, SectionsAndRows) {
    Fresh<AwardConfig> award;
    ASSERT_TRUE(award->loadFromFile(fixture("award_config.xml")));
    ASSERT_NE(award->getAwardItem(4, "7"), nullptr);
    EXPECT_EQ(award->getAwardItem(4, "7")->text, "Chapter seven opened");  // first of two keys 7
    ASSERT_NE(award->getAwardItem(4, "8"), nullptr);
    EXPECT_EQ(award->getAwardItem(4, "8")->text, "");
    EXPECT_EQ(award->getAwardItem(4, "9"), nullptr);  // second "chapt" section not stored
    // No null check stands before this access, so the test relies on the fixture having the row.
    EXPECT_EQ(award->getAwardItem(5, "10")->text, "Level ten");
    EXPECT_EQ(award->getAwardItem(14, "a")->text, "Formation up");
    // An unknown key in a real section and a type number without a section both give null.
    EXPECT_EQ(award->getAwardItem(0, "1"), nullptr);
    EXPECT_EQ(award->getAwardItem(99, "1"), nullptr);
    EXPECT_EQ(AwardConfig::typeOfSection("member_exit"), 0);
    EXPECT_EQ(AwardConfig::typeOfSection("race"), 7);
    // A miss has to be -1, since 0 is the number of "member_exit".
    EXPECT_EQ(AwardConfig::typeOfSection("nope"), -1);
}

// ---- FormationData

TEST(FormationData, LayoutsSlotsAndMethods) {
    Fresh<FormationData> f;
    ASSERT_TRUE(f->loadFromFile(fixture("formation.xml")));
    ASSERT_EQ(f->layouts().size(), 3u);
    ASSERT_EQ(f->methods().size(), 3u);
    const LayoutType* l = f->getLayoutType(1);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->name, "4-4-2");
    EXPECT_EQ(l->lines, (std::vector<int>{4, 4, 2}));
    EXPECT_EQ(l->text, "Classic");
    // Slots are filed under their number as text, and a repeated slot does not replace the one
    // already stored.
    const FPosition& cb = l->showPositions.at("5");  // the first slot 5 stays
    EXPECT_EQ(cb.slot, 5);
    EXPECT_EQ(cb.name, "CB");
    EXPECT_EQ(cb.line, 2);
    EXPECT_EQ(cb.x, 300);
    EXPECT_EQ(cb.y, 120);
    const FPosition& lm = l->showPositions.at("7");  // missing parts stay 0
    EXPECT_EQ(lm.line, 3);
    EXPECT_EQ(lm.x, 0);
    EXPECT_EQ(l->readyPositions.at("1").y, 20);  // parts past the fifth ignored

    // Indexes count from 0, so the third method of the layout has index 2.
    EXPECT_EQ(f->getLayoutMethodIndexByID(1, 13), 2);
    // A miss also gives 0, the index of the first method. The result alone therefore does not
    // prove that the method belongs to the layout.
    EXPECT_EQ(f->getLayoutMethodIndexByID(1, 99), 0);
    EXPECT_EQ(f->getLayoutMethodIndexByID(42, 11), 0);
    EXPECT_EQ(f->getLayoutMethodByIndex(1, 1)->name, "Press");
    // The layout has three methods, so 3 is one past the last index. This and a negative index
    // give null instead of reading outside the list.
    EXPECT_EQ(f->getLayoutMethodByIndex(1, 3), nullptr);
    EXPECT_EQ(f->getLayoutMethodByIndex(1, -1), nullptr);
    EXPECT_EQ(f->getLayoutMethodByIndex(42, 0), nullptr);
    EXPECT_EQ(f->getCurformationMethodNumber(1), 3);
    // A layout without methods and an unknown layout both count 0, so the number does not tell
    // whether the layout exists.
    EXPECT_EQ(f->getCurformationMethodNumber(2), 0);
    EXPECT_EQ(f->getCurformationMethodNumber(42), 0);
    EXPECT_EQ(f->getLayoutMethodByID(12)->desc, "High line");
    EXPECT_EQ(f->getLayoutMethodByID(99), nullptr);  // an "other" element
}

// ---- WorldTourData, PlayerBookClubConfig, CNationConfig

TEST(WorldTourData, AreasChaptersTeams) {
    Fresh<WorldTourData> w;
    ASSERT_TRUE(w->loadFromFile(fixture("worldRoad_config.xml")));
    const Race_Area* a = w->getRaceArea(3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->str1, "Europe");
    EXPECT_FLOAT_EQ(a->x, 120.5f);
    EXPECT_FLOAT_EQ(a->y, 80.f);
    EXPECT_EQ(a->chapters, (std::vector<int>{12, 13}));
    // A position with only one number fills x and leaves y at 0.
    EXPECT_FLOAT_EQ(w->getRaceArea(4)->x, 7.f);
    EXPECT_FLOAT_EQ(w->getRaceArea(4)->y, 0.f);
    EXPECT_EQ(w->getRaceArea(9), nullptr);
    {
        // "03" reads as 3 as well: with the "3" row gone the "03" row answers.
        Fresh<WorldTourData> w2;
        // The area id is compared as a number, unlike the text keys of the item table. Building w2
        // also destroyed the table behind w, so w must not be used after this point.
        ASSERT_TRUE(w2->loadFromBytes("<r><a><x><id>03</id></x></a></r>"));
        ASSERT_NE(w2->getRaceArea(3), nullptr);
    }
}

TEST(WorldTourData, ChapterAndTeamRewards) {
    Fresh<WorldTourData> w;
    ASSERT_TRUE(w->loadFromFile(fixture("worldRoad_config.xml")));
    const Chapter* c = w->getChapter("12");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->str1, "s1");  // the first chapter 12 stays
    EXPECT_EQ(c->str7, "s7");
    EXPECT_FLOAT_EQ(c->y, 20.f);
    // A short piece keeps its place as an empty reward, so three pieces give three entries and the
    // later ones do not move up.
    ASSERT_EQ(c->rewards.size(), 3u);
    EXPECT_EQ(c->rewards[0].key, 2005);
    EXPECT_EQ(c->rewards[0].count, 3);
    EXPECT_EQ(c->rewards[1].key, 0);  // a short piece gives {0, 0}
    EXPECT_EQ(c->rewards[2].count, 100);
    // A chapter without rewards is still found, while an unknown one gives null: two different
    // answers that callers can tell apart.
    EXPECT_TRUE(w->getChapter("13")->rewards.empty());
    EXPECT_EQ(w->getChapter("14"), nullptr);

    const Team* t = w->getTeam(501);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->chapter, "12");
    EXPECT_EQ(t->texts, (std::vector<std::string>{"win", "draw"}));
    // The list can be longer than the texts and holds {0, 0} where no reward could be read. A key
    // of 0 has to be treated as no reward.
    ASSERT_EQ(t->textRewards.size(), 3u);
    EXPECT_EQ(t->textRewards[0].key, 0);
    EXPECT_EQ(t->textRewards[1].key, 2005);
    EXPECT_EQ(t->textRewards[1].count, 3);
    EXPECT_EQ(t->textRewards[2].key, 0);
    EXPECT_EQ(t->value, 4);
    EXPECT_EQ(t->rewardI, 50);
    EXPECT_EQ(t->rewardH, 90);  // the later H triple overwrites
    ASSERT_EQ(t->matchRewards.size(), 2u);
    EXPECT_EQ(t->matchRewards[1].count, 20);

    // Teams are collected by the chapter written in their own row, so one chapter can give several
    // teams. A chapter that no team names gives an empty list.
    std::vector<Team*> in12 = w->getTeamVec("12");
    ASSERT_EQ(in12.size(), 2u);
    EXPECT_EQ(in12[0]->id, "501");
    EXPECT_EQ(in12[1]->id, "502");
    EXPECT_TRUE(w->getTeamVec("99").empty());
}

TEST(PlayerBookClubConfig, Clubs) {
    Fresh<PlayerBookClubConfig> p;
    ASSERT_TRUE(p->loadFromFile(fixture("memberBornTeam.xml")));
    const PlayerBookClubSC* c = p->getPlayerBookClub(7);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, "Harbour FC");
    EXPECT_EQ(c->value1, 3);
    EXPECT_EQ(c->str1, "logo_7");
    EXPECT_EQ(c->value2, 2);
    EXPECT_EQ(c->players, (std::vector<int>{100, 101, 102}));
    // Club 8 exists with no players, whereas the unknown club 9 gives null.
    EXPECT_TRUE(p->getPlayerBookClub(8)->players.empty());
    EXPECT_EQ(p->getPlayerBookClub(9), nullptr);
}

TEST(CNationConfig, Names) {
    Fresh<CNationConfig> n;
    ASSERT_TRUE(n->loadFromFile(fixture("nationConfig.xml")));
    // The last row wins here, other than in the item, chapter and slot lists, where the first one
    // stays. The order of rows in the file matters in both cases.
    EXPECT_EQ(n->getNationNameById(1), "Northland renamed");  // a repeated id overwrites
    EXPECT_EQ(n->getNationNameById(2), "Southland");
    EXPECT_EQ(n->getNationNameById(77), "");
}

// ---- SkillResearchConfig, CCelebrityBoxConfig, HexagonConfig, ChatRoomConfig

TEST(SkillResearchConfig, Families) {
    Fresh<SkillResearchConfig> s;
    ASSERT_TRUE(s->loadFromFile(fixture("skillStudy_config.xml")));
    // The third family in the file is "defend".
    ASSERT_NE(s->getDefendSkillItem(301), nullptr);
    EXPECT_EQ(s->getSkillItem(301)->name, "Slide tackle");
    // A family lookup searches only its own family, so the defend skill 301 is not found among the
    // organize skills.
    EXPECT_EQ(s->getOrganizeSkillItem(301), nullptr);
    EXPECT_EQ(s->getOrganizeSkillItem(201)->name, "Through ball");
    EXPECT_EQ(s->getQualitySkillItem(401)->name, "Stamina");
    EXPECT_EQ(s->getKeepGoalSkillItem(501)->name, "Dive");
    const SkillResearchItem* v = s->getAttackSkillItem(101);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->icon, "sk101");
    EXPECT_EQ(v->value4, 3);
    EXPECT_EQ(v->cost, "M:yanjiu:50");
    // The pointers are compared, so this has to be the same stored skill and not just an equal
    // one. Id 101 also stands in defend, and only the family lookup below reaches that second
    // entry.
    EXPECT_EQ(s->getSkillItem(101), v);  // the first of the id over all skills
    EXPECT_EQ(s->getDefendSkillItem(101)->name, "Same id in defend");
    // Both skills with id 101 are counted: the list over all families does not merge equal ids.
    EXPECT_EQ(s->all().size(), 6u);
}

TEST(CCelebrityBoxConfig, TeamsByIdAndIndex) {
    Fresh<CCelebrityBoxConfig> c;
    ASSERT_TRUE(c->loadFromFile(fixture("celebrity_config.xml")));
    EXPECT_EQ(c->getCelebrityTeamMaxNumber(), 3);
    // Indexes start at 1 and follow the ids in rising order, so team 3 is first and team 7 third.
    // The highest valid index equals the team count, which is why 0 and 4 give null.
    EXPECT_EQ(c->getCelebrityTeamConfigByIndex(1)->id, 3);
    EXPECT_EQ(c->getCelebrityTeamConfigByIndex(3)->id, 7);
    EXPECT_EQ(c->getCelebrityTeamConfigByIndex(4), nullptr);
    EXPECT_EQ(c->getCelebrityTeamConfigByIndex(0), nullptr);
    EXPECT_EQ(c->getCelebrityTeamConfigByID(3)->str1, "Three");  // first of a repeated id
    // Member 70 stands in teams 7 and 3: team 3 comes first by id.
    EXPECT_EQ(c->getCelebrityMemberConfigByID(70).str1, "in three");
    // Teams are returned as pointers and can be null, but members are returned by value. An
    // unknown member is recognised by its id 0.
    SCelebrityMemberConfig none = c->getCelebrityMemberConfigByID(12345);
    EXPECT_EQ(none.id, 0);
    EXPECT_EQ(none.str1, "");
    const SCelebrityMemberConfig& m = c->getCelebrityTeamConfigByID(7)->members.at(0);
    EXPECT_EQ(m.str3, "C");
    EXPECT_EQ(m.value, 5);
    EXPECT_EQ(m.str4, "D");
    // Senior teams are counted and searched apart from the celebrity teams: id 3 exists among
    // those but is not found here.
    EXPECT_EQ(c->getSeniorTeamMaxNumber(), 1);
    EXPECT_EQ(c->getSeniorTeamConfigByIndex(1)->members.at(0).str1, "Elder");
    EXPECT_EQ(c->getSeniorTeamConfigByID(2)->str2, "s2");
    EXPECT_EQ(c->getSeniorTeamConfigByID(3), nullptr);
}

TEST(HexagonConfig, Items) {
    Fresh<HexagonConfig> h;
    ASSERT_TRUE(h->loadFromFile(fixture("hexagon.xml")));
    ASSERT_NE(h->getHexagonItem(1), nullptr);
    EXPECT_EQ(h->getHexagonItem(1)->values, (std::vector<int>{10, 20, 30, 40, 50, 60}));
    // The list is as long as the file makes it, so code must not count on six values.
    EXPECT_EQ(h->getHexagonItem(2)->values.size(), 2u);
    EXPECT_EQ(h->getHexagonItem(3), nullptr);
}

TEST(ChatRoomConfig, RoomsAndFallback) {
    Fresh<ChatRoomConfig> c;
    EXPECT_EQ(c->getChatRoom("1"), nullptr);  // empty table: no room
    ASSERT_TRUE(c->loadFromFile(fixture("chatroom.xml")));
    EXPECT_EQ(c->getChatRoom("2")->value1, "room-b");
    EXPECT_EQ(c->getChatRoom("2")->value2, "key-b");
    // An unknown name gets the first room instead of null, so a result does not prove that the
    // asked room exists.
    EXPECT_EQ(c->getChatRoom("nope")->area, "1");  // the first row
}
