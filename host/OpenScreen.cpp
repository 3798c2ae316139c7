#include "OpenScreen.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "ChatVisit.h"
#include "CityVisit.h"
#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "city/Building.h"
#include "commerce/ShopCenterCalls.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "events/EventCalls.h"
#include "guide/GuideKey.h"
#include "items/CEquipmentReform.h"
#include "items/CItembatchUse.h"
#include "net/MyDatabase.h"
#include "platform/CallJava.h"
#include "scout/NegotiationRoomState.h"
#include "squad/Formation.h"
#include "tactics/PositionGuide.h"
#include "tactics/SkillTalent.h"
#include "update/DownloadTask.h"

namespace cityvisit {
namespace {

using Args = std::vector<int>;

constexpr int kSettledFrames = 10;

int arg(const Args& a, size_t i, int fallback = 0) { return i < a.size() ? a[i] : fallback; }
// An argument the road itself names (a chapter, a stage) when none is given.
int argOr(const Args& a, size_t i, int road) { return i < a.size() && a[i] != 0 ? a[i] : road; }

MainLayer* root() { return MainLayer::share(); }
MyDatabase* db() { return MyDatabase::share(); }

// The player pages open on a line-up player, as the players hub opens them
// on a chosen card: the third (who can be raised a star) unless named.
SPlayerBaseInfo lineupPlayer(size_t slot = 2) {
    MNetData* d = MNetData::share();
    const std::vector<int>& lineup = d->formation.lineup;
    return d->getPlayerBaseInfoByKey(lineup.size() > slot ? lineup[slot] : 0);
}

// The scripted account's pack: training balls under key 10, a boots
// blueprint under key 11.
constexpr int kBallsKey = 10;
constexpr int kBlueprintKey = 11;

// ---------------------------------------------------------------- the generic opener

// An opener's arguments: its int (and bool or enum) parameters from `args`
// in order, every other parameter value-initialised.
template <class T>
T pick(const Args& args, size_t& next) {
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return static_cast<T>(arg(args, next++));
    else
        return T{};
}
template <class Sig>
struct IntArgs;
template <class... A>
struct IntArgs<void(A...)> {
    template <class F>
    static void call(F&& f, const Args& args) {
        [[maybe_unused]] size_t next = 0;  // unused by an opener without parameters
        // Braces evaluate left to right, so the ints are taken in order.
        std::tuple<std::decay_t<A>...> values{pick<std::decay_t<A>>(args, next)...};
        std::apply(f, std::move(values));
    }
};

// The first opener of the row with `args`; the dialogs and the loading
// screen as the root layer opens them by tag.
void openRow(int tag, const Args& args) {
    const screens::RowInfo* info = screens::row(tag);
    if (!info) return;
    if (info->kind == screens::DIALOG || info->kind == screens::LOADER) {
        root()->openByTag(tag);
        return;
    }
    MainLayer* ml = root();
#define SCREEN(tag, cls, z, closer, guideOpen, guideClose, kind)
#define OPENER(t, id, name, params, a)                                                                          \
    if (tag == t) {                                                                                             \
        IntArgs<screens::Opener<screens::Op::id>::Signature>::call(                                            \
            [ml](auto&&... v) { ml->name(std::forward<decltype(v)>(v)...); }, args);                            \
        return;                                                                                                 \
    }
#define GETTER(tag, name)
#include "app/ScreenTable.def"
#undef SCREEN
#undef OPENER
#undef GETTER
}

// ---------------------------------------------------------------- the roads

void openHub(int building, void (MainLayer::*open)()) {
    Building::mCurrentBuildingId = building;
    (root()->*open)();
}

// How the screen comes up once its road's calls are answered.
enum class How {
    kOpener,  // its opener (the generic one with `args` unless `open` is given), unless the answers opened it
    kAnswer,  // the answer's own routing opens it: nothing else does
};

struct Road {
    int tag;
    int via;                     // the screen the player passes first (0: the city)
    void (*send)(const Args&);   // the road's calls; null: none
    How how;
    void (*open)(const Args&);   // null: the row's own opener with `args`
};

// clang-format off
const Road kRoads[] = {
    // The tutorial overlay as the controller starts it at the account's
    // step. The scripted account is past the tutorial, whose steps the
    // script has dropped on entering, so the overlay stands only over a city
    // entered at a step (`host city --guide-step 1`).
    {1008, 0, nullptr, How::kOpener, [](const Args&) { GuideKey::share()->startGuide(); }},
    // The server choice as the update screen opens it: the channel's login
    // texts, then the server list asked with them (the texts stay for the
    // start button's login).
    {1006, 0, [](const Args&) {
         DownloadTask* task = DownloadTask::share();
         CallJava::CallJava::gameLogin();
         framesUntil([task] { return !task->getQofFirst().empty() && !task->getQofSecond().empty(); });
         db()->RGameServicePacket(task->getQofFirst(), task->getQofSecond(), "1");
     }, How::kOpener, nullptr},
    // The buildings' hubs, as a tap on the building opens them: the building
    // named first (its hub's level-up button raises it).
    {1019, 0, nullptr, How::kOpener, [](const Args&) { openHub(109, &MainLayer::gotoMainStadium); }},
    {1083, 0, nullptr, How::kOpener, [](const Args&) { openHub(103, &MainLayer::gotoScoutCenter); }},
    {1095, 0, nullptr, How::kOpener, [](const Args&) { openHub(101, &MainLayer::gotoTrainGround); }},
    {1114, 0, nullptr, How::kOpener, [](const Args&) { openHub(105, &MainLayer::gotoLogisticsCenter); }},
    {1057, 0, nullptr, How::kOpener, [](const Args&) { openHub(106, &MainLayer::gotoTacticsDepartment); }},
    {1122, 0, nullptr, How::kOpener, [](const Args&) { openHub(102, &MainLayer::gotoBusinessCenter); }},
    // A building's hub names its building, then its level-up button opens
    // the screen: by default the training field's, from the training ground.
    {1018, 1095, nullptr, How::kOpener, [](const Args& a) {
         Building::mCurrentBuildingId = argOr(a, 0, 101);
         root()->gotoBuildingLevelUp();
     }},
    // The city: the team icon, the VIP button, the formation, ball-bet, pack,
    // task and rank buttons, and the events panel's entries.
    {1045, 0, [](const Args&) { db()->RUserInfoPacket(std::to_string(MNetData::share()->mUserInfo.uid)); }, How::kAnswer, nullptr},
    {1046, 0, [](const Args&) { db()->ReqUserVip(); db()->ReqUserVipdata(); }, How::kOpener, nullptr},
    {1072, 0, [](const Args&) { db()->RFormationGetInfoPacket(MNetData::share()->mUserInfo.team); }, How::kAnswer, nullptr},
    // The line-up's relations button: on the count of its grouped players.
    {1073, 1072, nullptr, How::kOpener, [](const Args& a) {
         auto* lineup = dynamic_cast<Formation*>(root()->getChildByTag(1072));
         root()->gotoViewAllPlayerRelation(argOr(a, 0, lineup ? lineup->totals().groupedPlayers : 0));
     }},
    {1074, 1075, nullptr, How::kOpener, nullptr},
    {1082, 0, [](const Args&) { db()->RballbetGetGameInfo(0, 0); }, How::kOpener, [](const Args&) {
         // This round's games, or the past ones while an award waits.
         root()->gotoBallbetGame(MNetData::share()->block<BallbetState>().hasAwardWaiting() ? 911 : 912);
     }},
    {1125, 0, [](const Args&) { db()->RInitPackData("", "", ""); }, How::kOpener, nullptr},
    {1131, 0, [](const Args&) { db()->RGetCurStepMainTask(); }, How::kAnswer, nullptr},
    {1132, 0, [](const Args&) { db()->RGetRankSortInfo(1, "userlv"); }, How::kAnswer, nullptr},
    {1137, 0, [](const Args&) { db()->RActiveInfo(); }, How::kAnswer, nullptr},
    {1139, 0, [](const Args&) { db()->RDayInfoShow(); }, How::kAnswer, nullptr},
    {1141, 0, [](const Args&) { db()->REcupPacket(); }, How::kAnswer, nullptr},
    {1148, 0, [](const Args&) { db()->RFirstRechageInfoPacker(); }, How::kAnswer, nullptr},
    {1154, 0, [](const Args&) { db()->RMySteriousInfoPacker(); }, How::kAnswer, nullptr},
    // The event list, then the first event's info answer.
    {1080, 0, [](const Args&) {
         if (MainLayer::featureHooks().openAnnounce) MainLayer::featureHooks().openAnnounce();
         db()->RActivitiesShow();
     }, How::kAnswer, nullptr},
    // The shop building opens the centre on the goods' answer; the
    // props-not-enough dialog's buy opens the panel for its item.
    {1077, 0, [](const Args& a) {
         MNetData::share()->purchase.shopType = arg(a, 0);
         db()->RShopCenterGetGoodsListPacket(arg(a, 0));
     }, How::kOpener, [](const Args& a) { root()->gotoShopCenter(arg(a, 0)); }},
    {1078, 0, [](const Args& a) {
         shopcenter::setItemToBuy(argOr(a, 0, 1001));
         MNetData::share()->purchase.shopType = 0;
         db()->RShopCenterGetGoodsListPacket(0);
     }, How::kOpener, [](const Args& a) { root()->gotoShopBuyPanel(argOr(a, 0, 1001), arg(a, 1)); }},
    // The ladder from the events panel: its state, then the top ten; its
    // doors on their answers.
    {1150, 0, [](const Args&) {
         db()->mOpenLadderPending = true;
         db()->RTiantisaiInfoPacket();
     }, How::kAnswer, nullptr},
    {1151, 1150, [](const Args&) { db()->RTiantisaiSortPacket(1, 0, 1, 9); }, How::kAnswer, nullptr},
    {1152, 1150, [](const Args&) { db()->RTiantisaiShopRowsPacket(0); }, How::kAnswer, nullptr},
    {1153, 1150, [](const Args&) { db()->RTiantisaiJLPacket(5); }, How::kAnswer, nullptr},
    // The e-cup's doors.
    {1142, 1141, [](const Args& a) { db()->REcupChamPacket(argOr(a, 0, 1)); }, How::kAnswer, nullptr},
    {1143, 1141, [](const Args&) { db()->REcupMinePacket(); }, How::kAnswer, nullptr},
    {1144, 1141, nullptr, How::kOpener, nullptr},
    {1145, 1141, [](const Args&) { db()->REcupSignShowPacket(); }, How::kAnswer, nullptr},
    {1146, 1141, nullptr, How::kOpener, nullptr},
    // The mailbox's reward view on the first mail's items.
    {1135, 1134, nullptr, How::kOpener, [](const Args&) { root()->gotoViewRewardItem("M:qiubi:50,P:1001:2"); }},

    // The stadium hub's rows.
    {1021, 1019, [](const Args&) { db()->RWorldTourStagePacket(); }, How::kAnswer, nullptr},
    {1022, 1021, [](const Args& a) { db()->RshowAdPacket(argOr(a, 0, 1)); }, How::kAnswer, nullptr},
    // No screen opens the world-road chapter screen (the task's and the
    // activity's world-road jumps end on the new chapter screen); it opens
    // by its opener on what a player's chapter screen stands on: the stage
    // reached (which stage teams are open), then the chapter's stages.
    {1023, 0, [](const Args& a) {
         db()->RWorldTourStagePacket();
         db()->RWorldRoadGetInfoPacket(argOr(a, 0, 1), argOr(a, 1, 1));
     }, How::kOpener, [](const Args& a) { root()->gotoWorldRoad(argOr(a, 0, 1), argOr(a, 1, 1)); }},
    {1024, 1021, nullptr, How::kOpener, [](const Args& a) { root()->gotoFellReward(argOr(a, 0, 1)); }},
    // The seek screen's book button: on the world tour's stage.
    {1025, 1084, [](const Args&) { db()->RWorldTourStagePacket(); }, How::kOpener,
     [](const Args& a) { root()->gotoPlayerBook(argOr(a, 0, 501)); }},
    // The chapter screen's ball-star button: the stage, the chapter (which
    // sets the star's path), then the star's own call.
    {1026, 0, [](const Args& a) {
         db()->RWorldTourStagePacket();
         db()->RWorldRoadGetInfoPacket(1, argOr(a, 0, 1));
         db()->RFootballStarGetInfoPacket(argOr(a, 0, 1));
     }, How::kAnswer, nullptr},
    // A stage card's challenge: the open stage team.
    {1028, 1021, [](const Args& a) {
         db()->mWTTeamId = argOr(a, 0, 3);
         db()->RPreMatchReadyPacket(db()->mWTTeamId);
     }, How::kAnswer, nullptr},
    {1031, 0, [](const Args&) { db()->RMatchResultPacket(MNetData::share()->prematch.battleKey); }, How::kOpener, nullptr},
    {1032, 1031, nullptr, How::kOpener, nullptr},
    {1033, 1019, [](const Args&) { db()->RCupGetInfoPacket(); }, How::kAnswer, nullptr},
    {1034, 1033, [](const Args&) { db()->RGetCupFastInfo(); }, How::kOpener, nullptr},
    {1035, 1033, [](const Args& a) { db()->RCupSelectPacket(argOr(a, 0, 1)); }, How::kOpener, nullptr},
    {1036, 1019, [](const Args&) { db()->RCupGetInfoPacket(); }, How::kOpener, nullptr},
    {1037, 1019, [](const Args&) { db()->RFriendlyGetInfoPacket(); }, How::kAnswer, nullptr},
    {1038, 1019, [](const Args&) { db()->RInitHedgePacket(); }, How::kOpener, nullptr},
    {1039, 1038, [](const Args&) { db()->RLeagueGetInfoPacket(4); }, How::kAnswer, nullptr},
    {1041, 1039, [](const Args&) { db()->RLeagueShopListItemPacket(0); }, How::kAnswer, nullptr},
    {1042, 1039, nullptr, How::kOpener, nullptr},
    {1043, 1039, nullptr, How::kOpener, nullptr},
    {1044, 1039, nullptr, How::kOpener, nullptr},
    {1047, 1039, nullptr, How::kOpener, nullptr},
    {1048, 1039, nullptr, How::kOpener, nullptr},
    {1049, 1038, [](const Args&) { db()->RHegemonyMatchGetInfoPacket(""); }, How::kAnswer, nullptr},
    {1050, 1049, nullptr, How::kOpener, nullptr},
    {1051, 1019, [](const Args&) { db()->RGloryRoadGetInfoPacket(); }, How::kOpener, nullptr},
    {1052, 1051, nullptr, How::kOpener, nullptr},
    {1053, 1051, [](const Args&) { db()->RGloryRoadChallengePacket(); }, How::kOpener, nullptr},
    {1054, 1051, [](const Args&) { db()->RGloryRoadChallengePacket(); }, How::kOpener, nullptr},
    {1055, 1051, [](const Args& a) { db()->RGloryRankingPacket(arg(a, 0), argOr(a, 1, 1)); }, How::kOpener, nullptr},
    {1056, 1051, nullptr, How::kOpener, nullptr},
    {1147, 1019, [](const Args&) { db()->RTorobPacket(); }, How::kOpener, nullptr},
    // The seize screen's side panels: the ranking and the reports on their
    // answers, the rules and the protection at once (kinds 9000001..9000004).
    {1149, 1147, [](const Args& a) {
         if (argOr(a, 0, 9000001) == 9000002) db()->RTorobSortPacker();
         if (argOr(a, 0, 9000001) == 9000003) db()->RTotobGetLogPacker();
     }, How::kOpener, [](const Args& a) { root()->gotoTorobChildLayer(argOr(a, 0, 9000001)); }},

    // The tactics department's rows and their pages.
    {1058, 1057, [](const Args&) { db()->RTacticsGetSkillInfoPacket(); }, How::kAnswer, nullptr},
    {1059, 1058, nullptr, How::kOpener, [](const Args& a) {
         root()->gotoTacticsSkillInstructionDialog(argOr(a, 0, 1), argOr(a, 1, 1));
     }},
    {1060, 1057, [](const Args&) { db()->RTacticsViewSkillTalentPacket(); }, How::kAnswer, nullptr},
    {1061, 1060, nullptr, How::kOpener, [](const Args& a) {
         auto* talent = dynamic_cast<SkillTalent*>(root()->getChildByTag(1060));
         if (talent) root()->gotoTacticsTalentView(talent, argOr(a, 0, 1), arg(a, 1, 1) != 0);
     }},
    {1062, 1057, [](const Args&) { db()->RTacticsGetFormationInfoPacket(); }, How::kAnswer, nullptr},
    // Formation research's level-up button.
    {1063, 1062, [](const Args& a) { db()->RTacticsFormationLevelUpPacket(argOr(a, 0, 1)); }, How::kOpener,
     [](const Args&) { root()->gotoTacticsTrainingFormation(); }},
    {1064, 1063, nullptr, How::kOpener, [](const Args& a) { root()->gotoTacticsTeamDescription(argOr(a, 0, 1)); }},
    {1065, 1063, nullptr, How::kOpener, [](const Args& a) { root()->gotoTacticsMainLandDescription(argOr(a, 0, 1)); }},
    {1066, 1063, nullptr, How::kOpener, nullptr},
    {1067, 1062, [](const Args& a) { db()->RTacticsFormationEffectPacket(argOr(a, 0, 1)); }, How::kAnswer, nullptr},
    {1068, 1057, [](const Args&) { db()->RTacticsPositionGuideGetInfoPacket(); }, How::kAnswer, nullptr},
    {1069, 1068, nullptr, How::kOpener, [](const Args& a) {
         auto* guide = dynamic_cast<PositionGuide*>(root()->getChildByTag(1068));
         if (guide) root()->gotoTacticsPGPropDialog(argOr(a, 0, 2004), guide);
     }},
    {1070, 1068, [](const Args&) { db()->RTacticsPositionGuideSpecialTrainingPacket(); }, How::kAnswer, nullptr},
    {1071, 1070, nullptr, How::kOpener, [](const Args& a) { root()->gotoTacticsPSTDialog(argOr(a, 0, 1)); }},

    // The scout center's rows.
    {1084, 1083, [](const Args&) { db()->RSeekClubInfoPacket(); }, How::kOpener, nullptr},
    {1085, 1084, nullptr, How::kOpener, [](const Args& a) { root()->gotoTeamStarInfo(argOr(a, 0, 1)); }},
    {1086, 1084, [](const Args& a) { db()->RSeekClubPlayerInfoPacket(argOr(a, 0, 1)); }, How::kOpener, nullptr},
    {1087, 1086, nullptr, How::kOpener, [](const Args& a) { root()->gotoPlayerLegendTranslation(argOr(a, 0, 1)); }},
    // The seek result's invitation: the prompt opens on its answer.
    {1088, 1086, [](const Args& a) { db()->RInviteNegotiationPacket(argOr(a, 0, 1), arg(a, 1)); }, How::kAnswer, nullptr},
    {1090, 1083, [](const Args&) { db()->RGetNegotiationRoomInfoPacket(); }, How::kOpener, nullptr},
    // A room's negotiate button: the room named (by default the first,
    // which holds the account's invited player), then its task's answer.
    {1091, 1090, [](const Args& a) {
         rooms::block().mCurNegotiationRoom = arg(a, 0);
         db()->RGetPlayerTaskInfoPacket(arg(a, 0));
     }, How::kAnswer, nullptr},
    // The black market and the middleman's plan on their first call's
    // answer; the heart list on the hearts, as the plan's search opens it.
    {1092, 0, [](const Args&) { db()->RGetBlackMarketInfoPacket(); }, How::kOpener,
     [](const Args& a) { root()->gotoBlackMarket(arg(a, 0, 1) != 0); }},
    {1093, 0, [](const Args&) { db()->RMiddlemanPlanLegendHeartPacket(); }, How::kOpener, nullptr},
    {1094, 0, [](const Args&) { db()->RMiddlemanUserLegendHeartPacket("RY"); }, How::kOpener, nullptr},

    // The training ground's rows.
    {1096, 1095, [](const Args&) { db()->RGetTrainInfo(); }, How::kAnswer, nullptr},
    {1097, 1096, nullptr, How::kOpener, nullptr},
    {1098, 1095, [](const Args&) { db()->RGetStrengthenTrainInfo(); }, How::kAnswer, nullptr},
    {1099, 1098, [](const Args&) { db()->RGetAssembleTrainInfo(); }, How::kAnswer, nullptr},
    {1100, 1095, nullptr, How::kOpener, [](const Args&) {
         root()->goOutTrainGround();
         root()->gotoPlayerInherit();
     }},
    {1101, 1100, nullptr, How::kOpener, [](const Args& a) { root()->gotoChooseInheritPlayer(arg(a, 0, 1) != 0); }},
    {1155, 1098, [](const Args&) { db()->RShowResetPacket(lineupPlayer().key); }, How::kAnswer, nullptr},

    // The players hub's pages, on the line-up's third player; the skill page
    // on its skill call, star-up after its two star tables.
    {1103, 0, [](const Args&) { db()->RGetSkillInfo(lineupPlayer().key); }, How::kOpener,
     [](const Args& a) { root()->gotoMyPlayerOtherInfo(argOr(a, 0, 6), lineupPlayer()); }},
    {1104, 0, nullptr, How::kOpener, [](const Args&) { root()->gotoMyPlayerIntroduce(lineupPlayer()); }},
    // The relations of the keeper, who belongs to two groups.
    {1105, 0, nullptr, How::kOpener, [](const Args&) { root()->gotoMyPlayerRelations(lineupPlayer(0)); }},
    {1106, 0, nullptr, How::kOpener, [](const Args&) { root()->gotoMyPlayerItem(lineupPlayer()); }},
    {1107, 0, [](const Args&) {
         db()->RInitPlayerUpStartConfigPacket();
         db()->RInitPlayerUpStartCostConfigPacket();
     }, How::kOpener, [](const Args&) { root()->gotoMyPlayerUpStar(lineupPlayer()); }},
    {1108, 0, nullptr, How::kOpener, [](const Args&) { root()->gotoMyPlayerBreakUp(lineupPlayer()); }},
    {1110, 1103, [](const Args& a) { db()->RGoSnatchItem(argOr(a, 0, 1)); }, How::kAnswer, nullptr},
    {1112, 1103, [](const Args&) { db()->RGetSafeInfo(); }, How::kOpener, nullptr},
    {1113, 0, nullptr, How::kOpener, [](const Args&) { root()->gotoPlayerEquipment(lineupPlayer().key); }},

    // The pack and the workshop: the item windows on the account's pack
    // items (as the pack's cells open them; the pack is left closed so the
    // window alone is seen).
    {1115, 0, [](const Args&) {
         db()->RGetEquipmentConfigInfo();
         db()->RGetEquipmentStrengthenCostInfo();
         db()->RGetStrengthenEquipmentCDTime();
     }, How::kOpener, nullptr},
    // The reform screen's batch-refine button on the piece it has chosen:
    // the chooser opens on the answer, over the screen whose piece it saves.
    {1116, 1115, [](const Args&) {
         if (auto* reform = root()->getEquipmentReform()) db()->RBatchRefineEquipment(reform->selectedKey(), "");
     }, How::kAnswer, nullptr},
    {1126, 0, nullptr, How::kOpener, [](const Args& a) {
         root()->gotoItemInfoDes(MNetData::share()->getItemInfoByKey(argOr(a, 0, kBallsKey)));
     }},
    {1127, 0, nullptr, How::kOpener, [](const Args& a) {
         root()->gotoItembatchUse(argOr(a, 0, kBallsKey), static_cast<EItemBatchType>(arg(a, 1, kItemBatchUse)));
     }},
    {1128, 0, [](const Args&) { db()->RGetCombineNumber(); }, How::kOpener, nullptr},
    {1129, 0, nullptr, How::kOpener, [](const Args& a) { root()->gotoPublicItemDes(argOr(a, 0, 1001), arg(a, 1) != 0); }},
    {1130, 0, nullptr, How::kOpener, [](const Args& a) { root()->gotoItemMake(argOr(a, 0, kBlueprintKey)); }},
    {1138, 0, nullptr, How::kOpener, [](const Args&) { root()->gotoViewGetAwardItemDes("P:1001:2,M:qiubi:300"); }},

    // The centres' rows.
    {1117, 1114, [](const Args&) { db()->RGetTicketSystemInfo(); }, How::kOpener, nullptr},
    {1118, 1114, [](const Args&) { db()->RGetStadiumBuildInfo(); }, How::kOpener, nullptr},
    {1119, 1118, [](const Args& a) { db()->RGetStadiumSeatInfo(argOr(a, 0, 1)); }, How::kOpener, nullptr},
    {1120, 1114, [](const Args&) { db()->RGetCelebrityBoxInfo(); }, How::kOpener, nullptr},
    {1123, 1122, [](const Args&) { db()->RGetPetitionBoxInfo(); }, How::kOpener, nullptr},
    {1124, 1122, [](const Args&) { db()->RGetSouvenirSellInfo(); }, How::kOpener, nullptr},
};
// clang-format on

const Road* roadOf(int tag) {
    for (const Road& r : kRoads)
        if (r.tag == tag) return &r;
    return nullptr;
}

// Frames until the network has stayed idle a while: the answers' handlers
// run on the frame after, and may send the road's next call.
bool settle() {
    int idle = 0;
    return framesUntil([&] { return (idle = networkIdle() ? idle + 1 : 0) > kSettledFrames; });
}

bool stands(int tag) { return root()->getChildByTag(tag) != nullptr; }

bool reach(CityVisit& visit, int tag, const Args& args) {
    const Road* road = roadOf(tag);
    if (road && road->via && !reach(visit, road->via, {})) return false;
    if (road && road->send) {
        road->send(args);
        if (!settle()) return false;
    }
    if (!road || road->how == How::kOpener) {
        if (!stands(tag)) {
            if (road && road->open) road->open(args);
            else openRow(tag, args);
        }
    }
    // A screen that asks for its content on opening is drawn on the answers.
    return settle() && stands(tag);
}

}  // namespace

bool openScreen(CityVisit& visit, int tag, const std::vector<int>& args) {
    if (!screens::row(tag)) return false;
    bool ok = false;
    if (tag == chatvisit::kChatScreen) {
        // The chat runs over its own connection: frames at real time until
        // the login's answer and the scripted line are on screen.
        root()->gotoChatController();
        ok = framesUntil([&] { return chatvisit::exchangeShown(root()); }, true);
        ok = ok && visit.chat() && chatvisit::loginSentFor(*visit.chat(), db()->getSid());
        // The exchange is in: the rest of the opening needs no real time.
        eng::Director::getInstance()->step(kSlideInFrames);
        return ok;
    }
    ok = reach(visit, tag, args);
    eng::Director::getInstance()->step(kSlideInFrames);
    return ok && stands(tag);
}

}  // namespace cityvisit
