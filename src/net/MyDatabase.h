#pragma once
// The single front between the screens and the game server: settings, the
// session sent with every request, the hand-over to the HTTP worker, the
// answer envelope, the receivers of answers and the stored login. Builders
// (R...) and parsers (Parse...) of every feature are members; the parsers are
// declared from ProtocolTable.def and defined by the module owning the call.
#include <functional>
#include <json/value.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "net/MProtocolType.h"
#include "net/NetAnswer.h"
#include "net/NetPacketReqBase.h"

class MDispatchDelegate;
class NetWorker;
struct SPlayerBaseInfo;
struct ServerItemSC;

class MyDatabase {
public:
    static MyDatabase* share();
    virtual ~MyDatabase();
    virtual bool init();

    // ---- Settings (the host's command line may change them) ----
    static constexpr const char* kDefaultUrlRoot = "http://127.0.0.1:8080/index.php?t=json&";
    static constexpr const char* kDefaultChatHost = "127.0.0.1";
    static constexpr const char* kDefaultChatPort = "8000";
    static constexpr long kDefaultConnectTimeoutMs = 20000;
    static constexpr long kDefaultTransferLimitMs = 30000;
    void setUrlRootSetting(const std::string& root) { mUrlRoot = root; }
    const std::string& getUrlRootSetting() const { return mUrlRoot; }
    void setChatHost(const std::string& host) { mChatHost = host; }
    const std::string& getChatHost() const { return mChatHost; }
    void setChatPort(const std::string& port) { mChatPort = port; }
    const std::string& getChatPort() const { return mChatPort; }
    void setConnectTimeoutMs(long ms) { mConnectTimeoutMs = ms; }
    long getConnectTimeoutMs() const { return mConnectTimeoutMs; }
    // The whole transfer; reaching it is a time-out.
    void setTransferLimitMs(long ms) { mTransferLimitMs = ms; }
    long getTransferLimitMs() const { return mTransferLimitMs; }
    // The longest answer taken, in bytes; a longer one is a transport failure.
    // The largest battle log the format allows is far below the default.
    static constexpr size_t kDefaultAnswerLimitBytes = 16u * 1024 * 1024;
    // Every answer but the battle log is parsed and filled on the frame
    // thread: it is taken up to this many bytes only (a real one is a few
    // hundred KB at most; a longer one would stall the frame).
    static const size_t kJsonAnswerLimitBytes;
    void setAnswerLimitBytes(size_t bytes) { mAnswerLimitBytes = bytes; }
    size_t getAnswerLimitBytes() const { return mAnswerLimitBytes; }
    // The limit the answer to `call` is taken under.
    size_t answerLimitFor(MProtocolType call) const;
    // The key that protects the stored password.
    void setLoginProtectKey(const std::string& key) { mLoginProtectKey = key; }
    const std::string& getLoginProtectKey() const { return mLoginProtectKey; }

    // ---- Session ----
    void setSid(const std::string& sid) { mSid = sid; }
    const std::string& getSid() const { return mSid; }
    void setServerAreaId(const std::string& id) { mServerAreaId = id; }
    std::string getServerAreaId() const { return mServerAreaId; }

    // ---- Touch blocking while a request is open ----
    void NetRequestBegin();
    void NetRequestEnd();
    int getOpenRequests() const { return mOpenRequests; }

    // ---- Heartbeat ----
    void setHeartbeatOn(bool on) { mHeartbeatOn = on; }
    bool isHeartbeatOn() const { return mHeartbeatOn; }
    // Seconds of the wall clock the heartbeat counts in (the engine's by default).
    void setClock(double (*clock)()) { mClock = clock; }
    void RInitTimerPacket();
    void RHeartbeatPacket() {}

    // ---- Init calls (defined by the game-state module, data/InitCalls.cpp) ----
    // "c=init/main"; touch off at build.
    void RInitMainPacket();
    // "c=init/config&key=" key "&id=" id (one player id or several joined by ",").
    void RInitConfigPacket(const std::string& key, const std::string& id);
    // "c=init/data&hash=props&key=" key "&sk=" sk "&sv=" sv; three empty texts
    // ask for the whole bag.
    void RInitPackData(const std::string& key, const std::string& sk, const std::string& sv);
    // The player-card filler and the full pack load (data/Fillers.h).
    static void FillPlayerBaseInfoByData(const Json::Value& player, SPlayerBaseInfo* out);
    static void FillPackDataInfo(const Json::Value& items);

    // ---- Login road (defined by the update module, update/LoginCalls.cpp) ----
    // The client's platform name sent with the two login calls.
    static constexpr const char* kLoginPlatform = "m48tev";
    // "c=game/service": the login pair (split at its last "-" into snsid and
    // time), the channel session and the dbc; no sid.
    void RGameServicePacket(const std::string& loginPair, const std::string& session, const std::string& dbc);
    // "c=game/login" for the chosen server (mServerAreaId).
    void RGameLoginPacket(const std::string& loginPair, const std::string& session);
    // "c=game/main&sid=..&dbc=..".
    void RGameMainPacket();
    // "c=game/register": key, manager name and avatar id.
    void RGameRegisterPacket(const std::string& key, const std::string& name, const std::string& hero);
    // The server list's order: ascending by sid, compared byte-wise.
    static bool lessmark(const ServerItemSC& a, const ServerItemSC& b);

    // ---- Shop center (defined by the shop module, commerce/ShopCenterCalls.cpp) ----
    // "c=shop/getShop&type=" type; the answer is filed under the current shop
    // type of the game state, which the sender sets first.
    void RShopCenterGetGoodsListPacket(int type);
    // (commerce/ShopBuyCalls.cpp) "c=shop/limit": the limited goods bought out.
    void RShopLimitPacker();
    // "c=shop/buy&id=" goods id "&num=" quantity.
    void RShopCenterGoodsBuyPacket(int id, int num);
    // ---- Mysterious shop (commerce/MysticCalls.cpp; the show call is the city's) ----
    // "c=mystic/refresh&adv=" 0 (a free refresh) or 1 (a paid one).
    void RMySteriousRefreshInfoPacker(int adv);
    // "c=mystic/buy&id=" offer id.
    void RMySteriousBuyInfoPacker(int id);
    // ---- Logistics center (commerce/LogisticsCalls.cpp) ----
    void RGetTicketSystemInfo();              // "c=yunying/ticketInfo"
    void ROpenTicketPrice(int id);            // "c=yunying/unlockPirce&id=" the level to unlock
    void RGetStadiumBuildInfo();              // "c=yunying/qcInfo"
    void RGetStadiumSeatInfo(int kid);        // "c=yunying/showSeat&kid=" stand
    void RBuildSeat(std::string key);         // "c=yunying/createSeat&key=" row key
    void RGetUpSeatInfo(std::string key);     // "c=yunying/goUp&key=" row key
    void RUpSeat(std::string key);            // "c=yunying/upSeat&key=" row key
    void RGetCelebrityBoxInfo();              // "c=yunying/getInfo"
    // ---- Business center (commerce/BusinessCalls.cpp) ----
    void RGetPetitionBoxInfo();               // "c=fans/getTask"
    void RRefreshPetitionBoxInfo(int type);   // "c=fans/refresh&type=" 0 free, 1 paid
    void RAcceptPetitionBoxTask(int key);     // "c=fans/jsTask&key=" the task's position in the list
    void RCancelPetitionBoxTask();            // "c=fans/fqTask"
    void RGetPetitionBoxReward();             // "c=fans/tjTask"
    void RGetSouvenirSellInfo();              // "c=fans/getSell"
    void RSelSouvenir(int key);               // "c=fans/csSell&key=" souvenir key
    void RGetSouvenirSellReward();            // "c=fans/jsSell"
    void RClearSouvenirSellCD();              // "c=fans/clearSell"
    // What the five petition-box parsers share: the tasks, the prices, and
    // the cost and gain of the answer.
    void RefreshPetitionBoxInfo(const NetAnswer& answer);

    // ---- The after-entering chain and the answers the root layer routes
    // (defined by the root layer's module, app/EntryCalls.cpp) ----
    void RGetOnlineRewardInfo();                   // "c=award/onlineInfo"
    void RGetCurTaskNumber();                      // "c=state/getNum"
    void RGetMailMessageNumber();                  // "c=mail/getTotal"
    void RDayInfoShow();                           // "c=award/dayInfo"
    void RActivitiesShow();                        // "c=huodong/show"
    void RFootballStarGetInfoPacket(int chapter);  // "c=fbhero/getInfo"
    void RCupGetInfoPacket();                      // "c=cup/getInfo"
    void RFriendlyGetInfoPacket();                 // "c=pvpfship/getInfo"
    void RFriendlySearchPacket(int type, const std::string& name, int pageSize);  // "c=pvpfship/search"
    void RFriendlyGetLogPacket();                  // "c=pvpfship/getLog"
    void RLeagueGetInfoPacket(int maxPage);        // "c=league/getInfo"
    void RHegemonyMatchGetInfoPacket(const std::string& slvl);  // "c=hedge/getInfo&slvl=" group or ""
    void RGloryRoadGetInfoPacket();                // "c=climb/getInfo"
    void RGloryRoadChallengePacket();              // "c=climb/challenge"
    void RTiantisaiInfoPacket();                   // "c=ladder/info"

    // ---- City (defined by the city module, city/CityCalls.cpp) ----
    // "c=info/buyjingli": buys energy.
    void RBuyJingLiPacket();
    // "c=build/lvup&id=" id. Remembers the building only when queued; while
    // one construction is on its way another is refused (false).
    bool RBuildingLevelUpPacket(int id);
    // "c=user/info&key=" uid: a manager's card.
    void RUserInfoPacket(const std::string& key);
    // "c=team/getInfo&id=" formation id.
    void RFormationGetInfoPacket(int id);
    // "c=task/mainTask&chap=0": the chapter tasks of the current step.
    void RGetCurStepMainTask();
    // "c=sort/rank&page=" page "&type=" type.
    void RGetRankSortInfo(int page, const std::string& type);
    // "c=user/vipInfo", then "c=init/data&hash=info&key=gpvip2".
    void ReqUserVip();
    void ReqUserVipdata();
    // The events panel's calls: daily activity, the e-cup, the first-recharge
    // gift, the ladder's sort page and the mysterious shop.
    void RActiveInfo();
    void REcupPacket();
    void RFirstRechageInfoPacker();
    void RTiantisaiSortPacket(int type, int n, int page, int size);
    void RMySteriousInfoPacker();

    // ---- Tutorial (guide/GuideRoot.cpp) ----
    // "c=task/leadStep&step=" step: the step just finished (or skipped).
    bool RGuideStepPacket(int step);

    // ---- Chapter tasks (city/TaskCalls.cpp) ----
    // "c=task/mainTask&chap=" chapter; "c=task/tjTask&id=" task id.
    void RGetMainTaskInfo(int chap);
    void RGetMainTaskReward(int id);
    // The answer's "data" {"main", "branch", "step"} into the task lists of
    // the chosen chapter; `current`: the chosen chapter becomes "step".
    static void FillChaptTaskInfo(const Json::Value& data, bool current);
    // The feature calls the task screen's go button sends (least form: their
    // answers are read by their features).
    // (26 and 27 are the match road's builders.)
    void RTacticsGetFormationInfoPacket();               // "c=zhanlue/getZXInfo"
    void RTacticsPositionGuideGetInfoPacket();           // "c=posguide/getInfo"
    void RSeekClubInfoPacket();                          // "c=qiutan/getInfo"
    void RGetTrainInfo();                                // "c=train/getPlaces"
    void RGetStrengthenTrainInfo();                      // "c=train/getQHInfo"
    void RGetEquipmentConfigInfo();                      // "c=init/config" (172)
    void RGetEquipmentStrengthenCostInfo();              // "c=init/config" (173)
    void RGetStrengthenEquipmentCDTime();                // "c=houqin/getcd"

    // ---- The training ground (defined by the training module, training/TrainingCalls.cpp) ----
    void RDoBaseTrain(int key, int type);      // "c=train/baseTrain&key=&type="
    void RDoFastTrain(int key);                // "c=train/fastTrain&key="
    void RGetTrainReward(int key);             // "c=train/getExp&key="
    void RDoStrengthenTrain(int key, int type);  // "c=train/strongTrain&key=&type="
    void RSaveStrengthenTrain(int key);        // "c=train/saveResult&key="
    void RCancelStrengthenTrain(int key);      // "c=train/cancelResult&key="
    void RResetPlayerAttr(int key);            // "c=train/resetAttr&key="
    void RGetAssembleTrainInfo();              // "c=train/goJixun"
    void REditAssembleTrainPlan();             // "c=train/editProject"
    void RSaveAssembleTrainPlan();             // "c=train/saveProject"
    void RShowResetPacket(int key);            // "c=train/showReset&key="

    // ---- Player seek (defined by the scout module, scout/SeekCalls.cpp) ----
    void RRefreshClubInfoPacket(int type);             // "c=qiutan/refTeam&type=" seek type (2 or 3)
    void RLeadRefreshClubInfoPacket(int step);         // "c=lead/refTeam&step=" tutorial step
    void RSeekClubPlayerInfoPacket(int pos);           // "c=qiutan/getHero&pos=" club slot
    void RLeadSeekClubPlayerInfoPacket(int pos);       // "c=lead/getHero&pos=" club slot
    void RRefreshClubPlayerInfoPacket(int pos, bool special);  // "c=qiutan/refHero&pos=" [&type=1]
    void RInviteNegotiationPacket(int pos, int hps);   // "c=qiutan/invite&pos=&hps=" player index
    void RGetBlackMarketInfoPacket();                  // "c=hsjy/getInfo"
    void RMiddlemanPlanLegendHeartPacket();            // "c=qiutan/hHero"

    // ---- Black market and middleman (scout/BlackMarketCalls.cpp, scout/MiddlemanCalls.cpp) ----
    void RBuyBlackMarketPlayerPacket(int slot);         // "c=hsjy/buy&id=" slot index
    void RSignBlackMarketPlayerPacket(int slot);        // "c=hsjy/qianyue&id=" slot index (recorded)
    void RGetBlackMarketTurnTableInfo();                // "c=hsjy/lotShow"
    void RDoBlackMarketTurnTable();                     // "c=hsjy/lottery"
    void RGetBlackMarketTurnTableRankInfo(int page);    // "c=hsjy/lotRank&pag=" page (1-based)
    void RGetBlackMarketTurnTableRankConfig();          // "c=init/config&key=qiutan@lotAdd"
    // The middleman's calls put "&dbc=" after their parameters.
    void RMiddlemanRefPlanPacket();                                      // "c=qiutan/rehHero"
    void RMiddlemanUserLegendHeartPacket(const std::string& filter);    // "c=qiutan/hearts&type="
    void RMiddlemanChooseLegendHeartPacket(const std::string& key, int pos);  // "c=qiutan/hopHeart&key=&pos="
    void RMiddlemanExchangeLegendHeartPacket(const std::string& item);  // "c=qiutan/exHero&item="
    // "c=qiutan/exHeart&pos=&hps=&dbc=" (scout/CPlayerLegendTranslation.cpp): the sought club slot,
    // the player's index in the seek result, then "&dbc=" once more.
    void RPlayerlegendTranslationPacket(int pos, int hps);

    // ---- Welfare events and ball betting (events/EventCalls.cpp) ----
    // "c=huodong/<kind>&id=" id: the info call of one running event.
    void RUpLvActivities(int id);
    void RActivitiesMoney(int id);
    void RActivitiesAllCost(int id);
    void RActivitiesCollect(int id);
    void RActivitiesReward(int id);
    void RActivitiesTeamAp(int id);
    void RActivitiesStage(int id);
    void RActivitiesSortlv(int id);
    void RActivitiesEuroCost(int id);
    void RSinglexchange(int id);
    // The claim calls: "&id=" the event's activity id, then the tier's own
    // parameter where it has one.
    void RUpLvActivities_getReward(int id, int lv);       // "c=huodong/reuplv&id=&lv="
    void RActivitiesMoneyGetReward(int id, int key);      // "c=huodong/remoney&id=&key=" plan id
    void RActivitiesMoneyBuyPlan(int id, int key);        // "c=huodong/buymoney&id=&key=" plan id
    void RActivitiesCollectReward(int id, int pos);       // "c=huodong/exchange&id=&pos=" row
    void RActivitiesRewardGetReward(int id);              // "c=huodong/reaward&id="
    void RActivitiesAllCostReward(int id, int key);       // "c=huodong/reorder&id=&key="
    void RActivitiesAllEuroCostReward(int id, int key);   // "c=huodong/reuro&id=&key="
    void RExchangeReward(const std::string& code);        // "c=huodong/code&code=" the typed code
    void RActivitiesTeamApGetReward(int id, int key);     // "c=huodong/reapup&id=&key="
    void RActivitiesStageGetaward(int id, int key);       // "c=huodong/restage&id=&key="
    void RActivitiesSortlvGetaward(int id);               // "c=huodong/resortlv&id="
    void RSinglexchangeGetAward(int id, int key);         // "c=huodong/resingle&id=&key="
    // The online reward, the energy feast and the seven-day claims
    // (events/GiftCalls.cpp).
    void RGetOnlineReward();                              // "c=award/onlineAward"
    void RActiveFeast();                                  // "c=active/feast"
    void RDayInfo_getDayPacket(int day);                  // "c=award/getDay&day=" 1..7
    void RDayInfo_getAll();                               // "c=award/getAll"
    // "c=ballbet/getGame&gameid=" gameid "&N=" n.
    void RballbetGetGameInfo(int gameid, int n);
    // "c=ballbet/betting&gameid=&Abet=&Bbet=": stakes on sides A and B.
    void RballbetbettingInfo(int gameid, int Abet, int Bbet);
    void RBallbetGetAward(int gameid);  // "c=ballbet/getAward&gameid="
    void RBallbetGetfship(int euro);    // "c=ballbet/getfship&euro=": fship bought with euro

    // ---- Mail (events/MailCalls.cpp) ----
    void RGetMailMessageInfo(int type, int page);  // "c=mail/showMail&type=&page=" (page from 1)
    void RGetMailMessageReward(int key);           // "c=mail/getAward&key=" mail key
    // ---- Daily activity and rankings (events/ActiveCalls.cpp, events/RankCalls.cpp) ----
    void RActiveGetReward(int box);  // "c=active/getAward&id=" box 1..5
    void RActiveSignin();            // "c=active/signin"
    // "c=sort/rank&page=&type=" as 210: the rankings screen's own pages.
    void RGetSelectRankSortInfo(int page, const std::string& type);

    // ---- Team (defined by the squad module, squad/TeamCalls.cpp) ----
    // "c=team/setInfo&id=" team "&key=" layout "&tid=" tactic "&team=" save string.
    void RFormationSetInfoPacket(int id, int key, int tid, const std::string& team);
    void RFormationEnablePacket(int id);  // "c=team/enable&id=" team
    void RGetEffectGroup();               // "c=team/effectGroup"
    void RBuyWage();                      // "c=team/buywage"
    void RBuyPos();                       // "c=team/buyPos"

    // ---- Players and skills (defined by the squad module, squad/PlayerCalls.cpp, squad/SkillCalls.cpp) ----
    void RInitPlayerUpStartConfigPacket();      // "c=init/config&key=hero@slv": the star table
    void RInitPlayerUpStartCostConfigPacket();  // "c=init/config&key=hero@star": the star cost table
    void RPlayerUpStartPacket(int key);         // "c=hero/RStar&key=" player key
    void RGetSkillInfo(int key);                // "c=skill/getInfo&key="
    void RRefreshSkill(int key, int pos);       // "c=skill/refresh&key=&pos="
    void RStudySkill(int key);                  // "c=skill/study&key="
    void RSaveSkill(int key);                   // "c=skill/save&key="
    void RResetSkill(int key);                  // "c=skill/reset&key="
    void RClearSkill(int key);                  // "c=skill/clear&key="
    void RGoUpSkill(int key, int pos);          // "c=skill/goUp&key=&pos="
    void RSkillUp(int key, int pos);            // "c=skill/lvup&key=&pos="
    void RFinishSkillUp(int key, int pos);      // "c=skill/getup&key=&pos="
    void RGetSafeInfo();                        // "c=skill/safeInfo"
    void RUseSafeInfo(int key);                 // "c=skill/useSafe&key=" pack key of the sandglass
    // Snatching skill-up items (squad/SnatchCalls.cpp).
    void RGoSnatchItem(int eid);                            // "c=wrest/goQd&eid=" item id
    void RBeginSnatchItem(bool robot, int user, int eid);  // "c=wrest/qd&robot=&user=&eid="
    void RRefreshSnatchTeam(int eid);                       // "c=wrest/refresTeam&eid="
    void RBuySnatchNum();                                   // "c=wrest/buyNum"
    void RPlayerRetireInfo(int key);                  // "c=hero/delcb&key=": what retiring gives
    void RPlayerRetire(int key);                      // "c=hero/del&key="
    void RPlayerInherit(int key, int tar, int type);  // "c=hero/inherit&key=&tar=&type="
    // ---- Player pages (defined by the squad module, squad/PlayerPageCalls.cpp) ----
    void RPlayerBreakAttr(int key, int type);  // "c=hero/sover&Hkey=" player "&key=" break type 0..5
    void RPlayerBreakStar(int key);            // "c=hero/over&Hkey=" player
    // "c=hero/Equip&Hkey=" player "&pos=" slot 1..5 "&Pkey=" item key (0 takes off).
    void REquipPlayerEquipment(int playerKey, int pos, int itemKey);

    // ---- Pack (defined by the items module, items/PackCalls.cpp) ----
    // "c=init/data&hash=props&key=" keys "&sk=" sk "&sv=" sv: named items
    // into the temporary map.
    void RItemsData(const std::string& key, const std::string& sk, const std::string& sv);
    void RSortPackItem();                          // "c=bag/sort"
    void RUsePackItem(int key, int num, int hkey); // "c=bag/onuse&key=&num=&HKey="
    void RDelPackItem(int key, int num);           // "c=bag/del&key=&num="
    // "c=bag/ids&ids=" the comma list of item ids: how many of each are owned.
    void RActivitiesCollectbag(const std::string& ids);
    // "c=houqin/Hequip&Bkey=" blueprint key "&type=" type (0): make its equipment.
    void RMakeEquipment(int blueprintKey, int type);

    // ---- Equipment workshop (defined by the items module, items/WorkshopCalls.cpp) ----
    void RGetEquipmentInfo(int playerKey);                    // "c=houqin/getEquip&Hkey=" (nothing sends it)
    void RClearStrengthenEquipmentCDTime(int key);            // "c=houqin/ASequip&Bkey="
    void RStrengthenEquipment(int key);                       // "c=houqin/Sequip&Bkey="
    void ReqDegreeUpInitdata(int itemId);                     // "c=init/config&key=EquipUp&id="
    void ReqRecastSaveEquipment(int key);                     // "c=equip/savegr&key="
    void ReqRecastEquipment(int key);                         // "c=equip/recast&key="
    void ReqDegreeUpRise(int key);                            // "c=equip/rise&key="
    void REquipGetComPacket();                                // "c=equip/getCom"
    void REquipComposePacket(int id);                         // "c=equip/compose&id="
    void RGetRefineFreeTimesReq();                            // "c=houqin/rfree"
    void ROpenRefineEquipment(int key, int line);             // "c=houqin/openRefine&Bkey=&Rkey="
    void RRefineEquipment(int key, const std::string& lock);  // "c=houqin/refine&Bkey=&lock="
    void RBatchRefineEquipment(int key, const std::string& lock);  // "c=houqin/frefine&Bkey=&lock="
    void RSaveBatchRefine(int key, int id);                   // "c=houqin/saverefine&Bkey=&id="
    void RGetCombineNumber();                                 // "c=props/getNum"
    void RGetCombineInfo(int star);                           // "c=props/getInfo&star="
    void RCombineItem(int flag, int key);                     // "c=props/combProp&flag=&key="
    void RCombineTargetItem(int flag, int key, int id);       // "c=props/selectCombProp&flag=&key=&id="

    // A call of the protocol table with its parameters in order (each value
    // percent-encoded): the call key and the instance come from the table.
    // False when the number has no call or the instance is in flight.
    bool sendCall(MProtocolType type, std::initializer_list<std::pair<const char*, std::string>> params = {},
                  bool blockTouch = true);

    // ---- The match road (defined by the match road module, matchroad/MatchRoadCalls.cpp) ----
    void RPreMatchReadyPacket(int id);                        // "c=stage/ready&id="
    void RMatchStartPacket(int id, int P2);                   // "c=stage/start&id=&P2=" (team, chapter)
    void RGetReportPacket(const std::string& key, int step);  // "c=battle/getReport&key=&step="
    void RMatchResultPacket(const std::string& id);           // "c=battle/result&id=" battle key
    void RFailGuideFCPacket();                                // "c=stage/FC"
    void RFailGuideGetFGPacket();                             // "c=stage/FG"
    void RLotteryDrawPacket(const std::string& id);           // "c=battle/lottery&id=" battle key
    void RInitGetTeamPacket(int uid);                         // "c=init/getTeam&uid="
    void RWorldTourStagePacket();                             // "c=stage/getStage"
    void RWorldRoadGetInfoPacket(int area, int chapter);      // "c=stage/getInfo&P1=&P2="
    void RFootballStarStartPacket(int chapter);               // "c=fbhero/start&P2="
    void RCupStartPacket(int team);                           // "c=cup/start&id="
    void RFriendlyStartPacket(int user);                      // "c=pvpfship/start&user="
    void RLeagueStartPacket(int user);                        // "c=league/start&user="
    void RGloryRoadStartPacket(int team);                     // "c=climb/start&tid="

    // ---- Cups and friendlies (defined by the competitions module,
    // competitions/CupCalls.cpp and FriendlyCalls.cpp) ----
    void RCupSelectPacket(int cup);            // "c=cup/select&cup="
    void RCupRefreshPacket();                  // "c=cup/refresh"
    void RCupGiveUpPacket();                   // "c=cup/clear"
    void RCupReadyPacket(int team);            // "c=cup/ready&id="
    void RCupRelivePacket();                   // "c=cup/relive"
    void RGetCupFastInfo();                    // "c=cupFast/getInfo"
    void RStartCupFast(int cup, int num);      // "c=cupFast/start&id=&num="
    void RResultCupFast();                     // "c=cupFast/result"
    void RFinishCupFast();                     // "c=cupFast/finish"
    void RFriendlyGetRewardPacket();           // "c=pvpfship/getReward"
    void RFriendlyReadyPacket(int user);       // "c=pvpfship/ready&user="
    void RGloryRankingPacket(int group, int page);  // "c=climb/showSort&gid=&page="
    void RGloryRoadGetCRbuffPacket(int type);  // "c=climb/getCRbuff&type=" line
    void RGloryRoadRefreshPacket();            // "c=climb/refresh"
    void RGloryRoadReadyPacket(int team);      // "c=climb/ready&tid="
    void RGloryRoadBuyBuffPacket(int id);      // "c=climb/buyBuff&id=" offer
    void RTorobSearchPacket();                 // "c=seize/search"
    void RTotobGetLogPacker();                 // "c=seize/getLog"
    void RTotobStartPacker();                  // "c=seize/start"
    void RTorobBuynumPacker();                 // "c=seize/buynum"
    void RTorobOpenSafePacker(int type);       // "c=seize/openSafe&type=" 0, 1 or 2
    void RTorobSortPacker();                   // "c=seize/sort"

    // ---- Hegemony (defined by the world club module, worldclub/HegemonyCalls.cpp) ----
    void RHegemonyMatchqQuizGetInfoPacket();                // "c=hebet/getInfo"
    void RHegemonyMatchQuizDoBetPacket(int id, int bet);    // "c=hebet/doBet&id=" club "&bet=" kind 1 or 2
    void RHegemonyMatchAllPreChimpionPacket(int page);      // "c=hedge/getHecha&page=" from 1

    // ---- The e-cup (crossserver/EcupCalls.cpp; ecup/show is the city's builder) ----
    void REcupSignShowPacket();                        // "c=ecup/signShow"
    void REcupSignPacket(const std::string& group);    // "c=ecup/sign&G=" letter "A" to "H"
    void REcupBetShowPacket(int);                      // "c=ecup/betShow" (sent by nothing)
    void REcupBetPacket(int, int);                     // "c=ecup/betw" (sent by nothing)
    void REcupGroupPacket(const std::string& group);   // "c=ecup/group&G=" letter
    void REcupChamPacket(int page);                    // "c=ecup/cham&page=" from 1
    void REcupMinePacket();                            // "c=ecup/mine"
    void REcupNextPacket();                            // "c=ecup/next" (sent by nothing)

    // ---- The stadium hub (defined by the stadium module, stadium/StadiumCalls.cpp) ----
    void RInitHedgePacket();  // "c=init/hedge"
    void RTorobPacket();      // "c=seize/getInfo"

    // ---- Negotiation rooms (defined by the scout module, scout/NegotiationRoomCalls.cpp) ----
    void RGetNegotiationRoomInfoPacket();         // "c=invite/getInfo"
    void RGoAwayNegotiationRoomPacket(int pos);   // "c=invite/goaway&pos=" room position
    void RGoVIPNegotiationRoomPacket(int pos);    // "c=invite/govip&pos="
    void RGetPlayerTaskInfoPacket(int pos);       // "c=invite/getTask&pos="
    void RDoPlayerTaskPacket(int pos, int type);  // "c=invite/doTask&pos=&type=" 0 done, 1 at once
    void RContractPlayerPacket(int pos);          // "c=invite/contract&pos="
    // ---- The club league (defined by the world club module, worldclub/LeagueCalls.cpp) ----
    void RLeagueGetPageInfo(int page, const std::string& slvl, int maxPage);  // "c=league/Page&page=&slvl=&maxPage="
    void RLeagueReadyPacket(int user);                            // "c=league/ready&user="
    void RLeagueShopListItemPacket(int type);                     // "c=league/shop_list&type=" 1
    void RLeagueShopListPlayerPacket(int type);                   // "c=league/shop_list&type=" 2
    void RLeagueShopBuyPacket(int id);                            // "c=league/shop_buy&id="
    void RLeagueChangeSanPacket(const std::string& slvl, int maxPage);  // "c=league/chSlvl&slvl=&maxPage="
    void RLeagueClearPacket();                                    // "c=league/clear"
    void RLeagueBuyNumPacket();                                   // "c=league/buyNum"
    void RLeagueGetMomeyPacket();                                 // "c=league/getMoney"

    // ---- Tactics department (defined by the tactics module, tactics/TacticsCalls.cpp) ----
    void RTacticsGetSkillInfoPacket();              // "c=zhanlue/getJNInfo"
    void RTacticsSkillResearchedPacket(int jid);    // "c=zhanlue/getJN&jid="
    void RTacticsFormationResearchPacket(int zid);  // "c=zhanlue/getZX&zid="
    void RTacticsFormationLevelUpPacket(int zid);   // "c=zhanlue/goUp&zid="
    void RTacticsTrainingFormationPacket(int zid);  // "c=zhanlue/upZX&zid="
    void RTacticsBuyInvitationPacket();             // "c=zhanlue/buyYqh"
    void RTacticsFlyToGloryLandPacket();            // "c=zhanlue/flyOZ"
    void RTacticsFormationEffectPacket(int zid);    // "c=zhanlue/showInfo&zid="
    // Talent points (tactics/TalentCalls.cpp).
    void RTacticsViewSkillTalentPacket();                   // "c=zhanlue/getTFInfo"
    void RTacticsSaveTalentPointPacket(const std::string& str);  // "c=zhanlue/saveTFJN&str=" reservations
    void RTacticsResetTalentPointPacket();                  // "c=zhanlue/resetJNTF"

    // ---- Position guide and special training (tactics/PositionGuideCalls.cpp;
    // getInfo is the chapter tasks' builder above) ----
    void RTacticsPositionGuideShowPositionPacket(int type);      // "c=posguide/showPos&type=" position 1..4
    void RTacticsPositionGuideShowBooksPacket(int page);         // "c=posguide/showBooks&page=" from 1
    void RTacticsPositionGuideSortBooksPacket();                 // "c=posguide/sortBooks"
    void RTacticsPositionGuideGotoUpBooksPacket(int key);        // "c=posguide/goUp&key=" book id
    void RTacticsPositionGuideUpBooksPacket(int flag, int key);  // "c=posguide/upBook&flag=&key="
    void RTacticsPositionGuideGotoBreakBooksPacket(int key);     // "c=posguide/goBreak&key="
    void RTacticsPositionGuideBreakBookPacket(std::string str);  // "c=posguide/breakBook&str=" ids joined by ","
    void RTacticsPositionGuideSetPositionPacket(int from, int to);  // "c=posguide/setPos&from=&to="
    void RTacticsPositionGuideUnlockPositionPacket(int pos);     // "c=posguide/unlockPos&pos="
    void RTacticsPositionGuideSpecialTrainingPacket();           // "c=posguide/goTexun"
    void RTacticsPositionGuideClickIconPacket(int icon);         // "c=posguide/clkIcon&icon=" trainer
    void RTacticsPositionGuidePickupOnePacket(int bid);          // "c=posguide/pickOne&bid=" book type
    void RTacticsPositionGuidePickupAllPacket();                 // "c=posguide/pickAll"
    void RTacticsPositionGuideMGTexunPacket();                   // "c=posguide/mgTexun"

    // ---- Chapter rewards and the stage sweep (stadium/RewardSweepCalls.cpp) ----
    void RshowAdPacket(int id);        // "c=stage/showAd&id=" race area
    void RgetAdPacket(int id);         // "c=stage/getAd&id=" chapter
    void RdivAdPacker();               // "c=stage/divAd"
    void RSweepReadyPacker(int id);    // "c=stage/sweepReady&id=" stage team
    void RSweepStartPacker(int num);   // "c=stage/startSweep&num=" runs
    void RSweepResultPacker(int id);   // "c=stage/sweep&id=" stage team

    // ---- The football star (stadium/FootballStarCalls.cpp; getInfo is the root
    // layer's above, start the match road's) ----
    void RFootballStarReadyPacket(int chapter);   // "c=fbhero/ready&P2=" chapter
    void RFootballSubEnergyPacket(int chapter);   // "c=fbhero/subJl&P2="
    void RFootballStarEnlistPacket(int chapter);  // "c=fbhero/enlist&P2="
    void RFootballChallege_again(int chapter);    // "c=fbhero/again&P2="

    // ---- Recharge pay orders and the first-recharge gift (commerce/RechargeCalls.cpp) ----
    // "c=game/zelk&sid=&pf=zelk&dbc=&snsid=&itemNo=&price=&itemName=&itemDes="
    void RGameZelkPacket(const std::string& snsid, const std::string& itemNo, const std::string& price,
                         const std::string& itemName, const std::string& itemDes);
    // "c=game/mpomraOrder&pf=mpomra&dbc=&snsid=&id=&price=&name=" (no session id)
    void RGamePomRaPacket(const std::string& snsid, const std::string& id, const std::string& price,
                          const std::string& name);
    void RFirstRechageGetAwardPacker();  // "c=award/getCost"

    // ---- The ladder (crossserver/LadderCalls.cpp; ladder/info is the root
    // layer's and ladder/sort the city's builder) ----
    void RTiantisaiAddPacket();              // "c=ladder/add": join the queue
    void RTiantisaiLeavePacket();            // "c=ladder/leave"
    void RTiantisaiShopRowsPacket(int type); // "c=ladder/shop_rows&type=" 0 show, 1 paid refresh
    void RTiantisaiShopBuyPacket(int id);    // "c=ladder/shop_buy&id=" goods row id
    void RTiantisaiJLPacket(int n);          // "c=ladder/lryulogs&n=" reward zone 1..5
    void RTiantisaiJLGetPacket();            // "c=ladder/lryuget": collect the honour
    void RTiantisaiJLAwardPacket(int n);     // "c=ladder/award&n=" reward zone

    // ---- URL and the builder shape ----
    // The root, then "__rnt=<0..9999>&".
    std::string getURLRoot();
    // getURLRoot() + "c=" + call + "&sid=" + sid + "&dbc=" + area.
    std::string sessionUrl(const char* call);
    // Appends "&name=value" with the value percent-encoded.
    static void addParam(std::string& url, const char* name, const std::string& value);
    static void addParam(std::string& url, const char* name, long long value);
    // Refills the instance (body " ") and queues it; blocks touch first unless
    // told not to. Refuses (false) an instance that is in flight.
    bool sendRequest(NetPacketReqBase& req, const std::string& url, bool blockTouch = true);
    // Logs "<what> ------- url : <url>" with the secrets removed.
    static void logUrl(const char* what, const std::string& url);

    // ---- Hand-over to the HTTP worker ----
    void setURLServer(const std::string& url) { mWorkerUrl = url; }
    std::vector<char>& sendBytes() { return mSendBytes; }
    void markSendPending(NetPacketReqBase* req);
    // The per-frame network step: transport errors, the answer, the next send.
    void receiveData();
    void ReceiveDataFromNet();
    void SendDataToNet();
    void showNetConnectionError();
    void showNetConnectionTimeOut();
    void clearReceiveDataFromNet() { mReceivedBytes.clear(); mParseBytes.clear(); }
    // Forgets every request of the session (account switch): the queue is
    // emptied, the request in flight counts as answered so it can be sent
    // again, and its answer, should it still arrive, is taken by nobody.
    void abandonRequests();
    // Whether a transfer is on the wire (handed over, its result not taken).
    bool isTransferOpen() const { return mInFlightId != 0; }

    // ---- Answers ----
    int ParseNetData(const char* bytes, size_t length, int unused = 0);
    // The same for an answer handed over whole: the text is parsed where it
    // lies, never copied.
    int ParseNetData(std::string&& text);
    // Runs the front request's parser on the answer, then dispatches its number.
    void ParseCmd(MProtocolType ignored, const NetAnswer& answer);
    void AddDelegate(MDispatchDelegate* d);
    void RemoveDelegate(MDispatchDelegate* d);
    void Dispatch(MProtocolType type, void* data);
    // Tells every receiver that request `type` ended without its answer.
    void DispatchFailed(MProtocolType type);
    // Set by the battle-report parser when the report is missing.
    void setBattleLogMissing(bool missing) { mBattleLogMissing = missing; }
    bool isBattleLogMissing() const { return mBattleLogMissing; }
    // Reads a JSON text; false (and `out` null) when it is not JSON. Never throws.
    static bool ParseJson(const std::string& text, Json::Value* out);

    // ---- JSON scalars and reward texts ----
    static int JsonValueToInt(const Json::Value& v);
    static unsigned JsonValueToUnInt(const Json::Value& v);
    static double JsonValueToDouble(const Json::Value& v);
    static std::string JsonValueToString(const Json::Value& v);
    static bool JsonValueToBool(const Json::Value& v);
    int getMaterialFromFormatString(std::string text);

    // ---- Passport and token calls (update/PassportCalls.cpp) ----
    // MD5 (RFC 1321) of the bytes, as 32 lowercase hexadecimal digits.
    static std::string md5Hex(const std::string& text);
    // The constant the passport signatures are made with: a build setting
    // (GAME_PASSPORT_SIGN_KEY); never sent, shown or logged by itself.
    static void setPassportSignKey(const std::string& key);
    // Whether a password may be sent to the URL root: only over https, or to
    // a loopback host.
    bool isPasswordTransportSafe() const;
    // "c=passport/time&dbc=1". Each passport builder returns false, sending
    // nothing, when the URL root is not safe for a password.
    bool RPassPortTimePacket();
    // "c=passport/user": signed over the passport time only.
    bool RPassportUserPacket();
    // "c=passport/register": the passport user id, the password, the
    // passport user time and the device id, signed.
    bool RPassportRegisterPacket(const std::string& password);
    // "c=passport/login", signed; touch stays on.
    bool RPassportLoginPacket(const std::string& uid, const std::string& password);
    // "c=game/token&sid=..&dbc=..", touch stays on.
    void RGameTokenPacket();

    // ---- Manager card and VIP (city/ManagerCalls.cpp) ----
    // "c=award/gpvip&id=" level: claims the gift of a VIP level.
    void ReqUserVipAward(int level);

    // ---- Upserts (applied by the game-state module through NetStateSink) ----
    void upsertMailAndMoney(const Json::Value& upsert);
    void upsertMyMoney(const Json::Value& money);
    void upsertMyselfInfo(const Json::Value& info);

    // ---- Stored login ----
    void saveUserName(const std::string& name);
    void savePassword(const std::string& password);
    void saveUser(const std::string& name, const std::string& password);
    void saveUPStatus(bool rememberName, bool rememberPassword);
    void readUser();
    const std::string& getUserName() const { return mUserName; }
    const std::string& getUserPasswrod() const { return mUserPassword; }
    bool getUserNameStatus() const { return mUserNameStatus; }
    bool getUserPasswordStatus() const { return mUserPasswordStatus; }
    void saveViewFrameDday(const std::string& key, const std::string& value);
    std::string getViewFrameDday(const std::string& key);

    // ---- Parsers, one per line of the protocol table ----
    // Each takes the answer with its body already parsed (NetAnswer); called
    // with a bare text it parses the text itself.
#define PARSER(fn) void fn(const NetAnswer& answer);
#define SHARED(fn)
#define PENDING(fn)
#define NOPARSER
#define NET_PROTO(num, name, cls, inst, key, parser) parser
#include "net/ProtocolTable.def"
#undef NET_PROTO
#undef PARSER
#undef SHARED
#undef PENDING
#undef NOPARSER

    // Screen state kept for the whole run.
    bool mOpenLadderPending = false;
    int mWTRaceIndex = 0;  // the race area the chapter screen shows, 0-based (P1 of c=stage/getInfo)
    int mWTTeamId = 0;     // the stage team whose challenge or sweep was pressed last

private:
    MyDatabase();
    void endRequestInFlight();
    void failAnswer(const char* why);
    void heartbeatCheck();
    std::string protectPassword(const std::string& plain) const;
    std::string unprotectPassword(const std::string& stored) const;

    std::string mUserName;
    std::string mUserPassword;
    bool mUserNameStatus = false;
    bool mUserPasswordStatus = false;
    std::string mSid;
    int mOpenRequests = 0;
    bool mHeartbeatOn = false;
    std::string mUrlRoot;
    std::string mChatHost;
    std::string mChatPort;
    std::string mWorkerUrl;
    std::string mServerAreaId;
    std::vector<char> mSendBytes;
    std::string mParseBytes;
    std::string mReceivedBytes;
    // Each registration has its own number, so a receiver born during a
    // dispatch at the address of one removed by it is not taken for it.
    struct Registration {
        uint64_t number;
        MDispatchDelegate* receiver;
    };
    // Calls every receiver registered now and still registered when its turn comes.
    void forEachReceiver(const std::function<void(MDispatchDelegate*)>& call);
    std::vector<Registration> mDelegates;  // in registration order
    uint64_t mRegistrationCount = 0;
    std::mutex mDelegateLock;

    long mConnectTimeoutMs = kDefaultConnectTimeoutMs;
    long mTransferLimitMs = kDefaultTransferLimitMs;
    size_t mAnswerLimitBytes = kDefaultAnswerLimitBytes;
    size_t mSendLimitBytes = kDefaultAnswerLimitBytes;  // the request on the wire's
    std::string mLoginProtectKey;
    double (*mClock)() = nullptr;
    double mLastHeartbeatTime = 0;
    bool mBattleLogMissing = false;
    bool mSendPending = false;
    uint64_t mHandOverCount = 0;
    uint64_t mInFlightId = 0;  // the hand-over whose answer is owed, 0 for none
    NetWorker* mWorker = nullptr;
};
