// Flat tables of positional rows: the item, nation, hexagon, chat-room,
// relation-group, ability-grade, attribute-name, skill, recipe, pack-lock,
// formation, training-opponent, race-area, cup, league-reward, club-range,
// recharge-offer, double-feedback, talk-task, talent, position-guide,
// ticket-level, petition-task, activity, strengthen-type, seven-day,
// football-star, player-book-area and rank-range loaders read arbitrary bytes
// without crashing, and lookups stay safe.
#include <cstddef>
#include <cstdint>
#include <string>

#include "TableFuzz.h"

#include "centers/CentersTables.h"
#include "commerce/RechargeTables.h"
#include "competitions/CupMatchData.h"
#include "competitions/GloryRoadConfig.h"
#include "competitions/TorobRuleConfig.h"
#include "crossserver/CrossServiceFightConfig.h"
#include "data/ChatRoomConfig.h"
#include "data/HexagonConfig.h"
#include "data/ItemData.h"
#include "data/WorldTourData.h"
#include "events/ActiveCalls.h"
#include "items/CEquipMakeConfig.h"
#include "items/CPackOpenInfoData.h"
#include "scout/CClubRange.h"
#include "scout/CTaskInfoData.h"
#include "scout/MiddlemanState.h"
#include "squad/CGroupConfig.h"
#include "stadium/FootballStarState.h"
#include "stadium/PlayerBookAreaConfig.h"
#include "squad/PlayerTables.h"
#include "tactics/TacticsTables.h"
#include "tactics/TalentTables.h"
#include "tactics/PositionGuideConfig.h"
#include "training/CStrengthenTrainTypeData.h"
#include "worldclub/LeagueConfig.h"
#include "welfare/CSevenDayGiftConfig.h"


// Hands one input to a long row of table types in turn, nearly all through run, so each loader
// starts without rows left by an earlier input. The lookups take fixed ids, small id ranges, or
// keys read back from the loaded rows. Where a lookup's result is read further, it is tested for
// null first, since arbitrary bytes seldom hold the id asked for. Whether a load succeeded is not
// asked, so the lookups also run on a table that kept nothing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The length is passed along, so zero bytes inside the input stay in the string instead of
    // ending it.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The pattern of the one-line tables: a fixed id is looked up whether or not the input holds
    // such a row, and the result is dropped, so a hit and a miss are both fine.
    run<ItemData>(bytes, [](ItemData* t) { (void)t->getItem(1001); });
    run<CNationConfig>(bytes, [](CNationConfig* t) { (void)t->getNationNameById(1); });
    run<HexagonConfig>(bytes, [](HexagonConfig* t) { (void)t->getHexagonItem(1); });
    run<ChatRoomConfig>(bytes, [](ChatRoomConfig* t) { (void)t->getChatRoom("1"); });
    run<CGroupConfig>(bytes, [](CGroupConfig* t) { (void)t->getSGroupConfigInfo(1); });
    run<PlayerAbilityValueConfig>(bytes, [](PlayerAbilityValueConfig* t) {
        // Seven kinds, -1 to 5, so a negative kind reaches GetPoint as well.
        for (int kind = -1; kind <= 5; ++kind) (void)t->GetPoint(kind, 50);
    });
    run<PlayerAttrInfoConfig>(bytes, [](PlayerAttrInfoConfig* t) { (void)t->getPlayerAttrName("P11"); });
    run<CSkillInfoData>(bytes, [](CSkillInfoData* t) { (void)t->getSSkillConfig(101); });
    run<FormationDevelopConfig>(bytes, [](FormationDevelopConfig* t) {
        // The level asked for is the row's own maxLevel, so whatever number the loader kept in
        // that field goes straight into the lookup.
        for (const FormationDevelopItem* f : t->items()) {
            (void)f->getLevelIntro(f->maxLevel);
            (void)f->getBallNumberVec(1);
        }
    });
    run<TrainingTeamConfig>(bytes, [](TrainingTeamConfig* t) { (void)t->getTrainingTeam(1); });
    run<MainLandTeamConfig>(bytes, [](MainLandTeamConfig* t) { (void)t->getMainLandRaceArea(1); });
    run<GloryRoadConfig>(bytes, [](GloryRoadConfig* t) {
        (void)t->getGloryRoadItem(1, 1);
        (void)t->getGloryTeam(11);
    });
    run<TorobRuleConfig>(bytes, [](TorobRuleConfig* t) { (void)t->getEquipMakeConfigInfoByItemID(1); });
    // The cup tables read two files: the same bytes stand for both.
    CupMatchData::destroy();
    // This loader takes two arguments, which run cannot pass, so the same order of destroy, share,
    // load, lookups and destroy is written out by hand.
    CupMatchData::share()->loadFromBytes(bytes, bytes);
    (void)CupMatchData::share()->getCupMatch(1);
    (void)CupMatchData::share()->getTeam(101);
    CupMatchData::destroy();
    run<CEquipMakeConfig>(bytes, [](CEquipMakeConfig* t) {
        // The recipe helpers need a real row, so they run only when the input supplied one of
        // these three ids.
        for (int id : {1, 2101, 4001})
            if (const SEquipMakeConfigInfo* r = t->getEquipMakeConfigInfoByItemID(id)) {
                // Declared inside the loop, so each row starts with two empty strings.
                std::string qiubi, yanjiu;
                (void)recipeMaterials(*r);
                recipeCosts(*r, qiubi, yanjiu);
            }
    });
    run<CPackOpenInfoData>(bytes, [](CPackOpenInfoData* t) { (void)t->getSPackOpenLimitInfo(1); });
    run<CClubRange>(bytes, [](CClubRange* t) {
        // Each kept key is passed back in, so extreme keys in the input become extreme arguments
        // here.
        for (const auto& kv : t->rows()) (void)t->getCurSeekLevel(kv.first);
    });
    run<MiddlemanConfig>(bytes, [](MiddlemanConfig* t) {
        // The row pointer is dereferenced untested, which relies on rows() holding no null
        // pointers. The last argument is built from 11 and the row's own key, so a row keyed 5
        // gives 11 and 5.
        for (const auto& kv : t->rows()) (void)middleman::exchangeText(*kv.second, {{11, kv.first}});
    });
    run<RechargeConfig>(bytes, [](RechargeConfig* t) {
        for (const RechargeItem& r : t->getRechargeItemVec()) (void)t->getRechargeItem(static_cast<int>(r.id()));
    });
    run<DoubleFeedbackConfig>(bytes, [](DoubleFeedbackConfig* t) {
        for (int id = 0; id <= 4; ++id) (void)t->getConfig(id);
    });
    run<CTaskInfoData>(bytes, [](CTaskInfoData* t) { (void)t->getSTaskInfo(1); });
    run<SkillTalentConfig>(bytes, [](SkillTalentConfig* t) {
        (void)t->getSkillTalentItem(101);
        for (int f = 0; f <= 4; ++f) (void)t->family(f);
    });
    run<TalentLevelDescConfig>(bytes, [](TalentLevelDescConfig* t) { (void)t->getTalentLevelDesc(101); });
    run<PositionGuideConfig>(bytes, [](PositionGuideConfig* t) { (void)t->getPositionGuideItem(2001); });
    run<LeagueConfig>(bytes, [](LeagueConfig* t) {
        // These rows come from the table's own list and are read directly, while getLeagueHegemony
        // below may find nothing for an id and is tested.
        for (const LeagueFirstUp* line : t->firstUps()) (void)line->props.size();
        for (int id = 0; id <= 5; ++id)
            if (const LeagueHegemony* g = t->getLeagueHegemony(id)) (void)g->entries.size();
    });
    run<CTicketInfoData>(bytes, [](CTicketInfoData* t) {
        // Asking for the sizes touches the members of the returned row, so a sanitizer build
        // notices if the pointer no longer leads to a live row.
        if (const STicketConfig* r = t->getSTicketConfig(1)) (void)(r->rewardKey.size() + r->needBuildLevel.size());
    });
    run<CPetitionBoxTaskInfoData>(bytes, [](CPetitionBoxTaskInfoData* t) {
        if (const SPetitionBoxTaskInfo* r = t->getSPetitionBoxTaskInfo(1)) (void)r->rewardCount.size();
    });
    run<CDailyRegisterConfig>(bytes, [](CDailyRegisterConfig* t) {
        // The index runs up to rowCount itself: 3 rows give 0 to 3, and an empty table still gets
        // one pass with 0. The key returned for the index past the end goes on into the row
        // lookup, and a null row skips the helpers.
        for (size_t i = 0; i <= t->rowCount(); ++i)
            if (const SActiveConfigInfo* r = t->getSActiveConfigInfo(t->getSActiveConfigKey(i))) {
                (void)active::stripPercent(active::milestones(r->milestones), 2);
                (void)active::openLevel(r->open);
            }
        (void)active::signPoints();
    });
    run<CStrengthenTrainTypeData>(bytes, [](CStrengthenTrainTypeData* t) {
        // A count of 3 gives indexes 0 to 4, which passes the end whether the table counts from 0
        // or from 1. The type returned for such an index is looked up in turn.
        for (int i = 0; i <= t->getStrengthenTrainTypeCount() + 1; ++i)
            (void)t->getSStrengthenTrainTypeInfo(t->getStrengthenTrainTypeByIndex(i));
    });
    run<CSevenDayGiftConfig>(bytes, [](CSevenDayGiftConfig* t) {
        for (int day = 0; day <= 9; ++day)
            if (const SSevendaygiteInfo* r = t->getEquipMakeConfigInfoByItemID(day)) (void)r->rewards.size();
    });
    run<PvePlayersData>(bytes, [](PvePlayersData* t) { (void)t->getBallStar("1"); });
    run<PlayerBookAreaConfig>(bytes, [](PlayerBookAreaConfig* t) {
        for (const auto& a : t->areas()) (void)t->getPlayerBookArea(a->id);
    });
    // The ladder's rank ranges.
    run<CrossServiceFightConfig>(bytes, [](CrossServiceFightConfig* t) {
        // Eighteen ids, 0 to 17, each tested because the input may hold only some of them.
        for (int id = 0; id <= 17; ++id)
            if (const CrossFightInfo* r = t->getEquipMakeConfigInfoByItemID(id)) (void)r->label.size();
    });
    return 0;
}
