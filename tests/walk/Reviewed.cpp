#include "Reviewed.h"

namespace walk {

bool Case::matches(const std::string& walkName, int row, const Finding& f) const {
    return row == tag && walkName.rfind(walk, 0) == 0 && f.kind == kind && f.a.find(a) != std::string::npos &&
           f.b.find(b) != std::string::npos;
}

// clang-format off
const std::vector<Case>& acceptedCases() {
    static const std::vector<Case> cases = {
        // A tab already selected: a tap on the selected toggle of a lock-off
        // group does nothing (the group keeps its one choice).
        {"plain", 1049, "did nothing", "hm_btn_final4_up.png", "selected, lock-off", "a tab already selected"},
        {"plain", 1058, "did nothing", "skillresearch_btn_attack_up.png", "selected, lock-off", "a tab already selected"},
        {"plain", 1058, "did nothing", "skillresearch_btn_unselected_unable.png", "selected, lock-off", "a tab already selected"},
        {"plain", 1068, "did nothing", "posGuide_btn_front_up.png", "selected, lock-off", "a tab already selected"},
        {"plain", 1072, "did nothing", "formation_formationBtnUp.png", "selected, lock-off", "a tab already selected"},
        {"plain", 1076, "did nothing", "cc_btn_all_up.png", "selected, lock-off", "a tab already selected"},
        {"plain", 1077, "did nothing", "shop_btn_prop_shop_up.png", "selected, lock-off", "a tab already selected"},
        {"plain", 1082, "did nothing", "ballbet_btn_history_up.png", "selected, lock-off", "a tab already selected"},
        {"plain", 1089, "did nothing", "seekPlayerInfo_playerBtn.png", "selected, lock-off", "a tab already selected"},
        {"plain", 1102, "did nothing", "playerInfo_listBtn_up.png", "selected, lock-off", "a tab already selected"},
        {"plain", 1115, "did nothing", "\"Keeper\"", "selected, lock-off", "a tab already selected"},
        {"plain", 1115, "did nothing", "\"Speed boots\"", "selected, lock-off", "a tab already selected"},
        {"plain", 1115, "did nothing", "equipmentReform_strengthenBtn.png", "selected, lock-off", "a tab already selected"},
        {"plain", 1116, "did nothing", "public_unSelectBtn.png", "selected, lock-off", "a tab already selected"},
        {"plain", 1128, "did nothing", "ic_btn_func_unselected.png", "selected, lock-off", "a tab already selected"},
        {"plain", 1128, "did nothing", "ic_btn_sxcl_up.png", "selected, lock-off", "a tab already selected"},
        {"plain", 1132, "did nothing", "btn_manager_up.png", "selected, lock-off", "a tab already selected"},
        {"plain", 1134, "did nothing", "btn_mail_getreward_up.png", "selected, lock-off", "a tab already selected"},
        {"plain", 1139, "did nothing", "whiteBorder.png", "selected, lock-off", "a tab already selected"},
        {"plain", 1145, "did nothing", "ecupsign_rightbtn_up.png", "selected, lock-off", "a tab already selected"},
        // The page arrows at the end they point past: the previous page on
        // the first page, the next zone on the last zone, send nothing.
        {"plain", 1146, "did nothing", "tag=6666 ecuplook_pageLeft.png", "", "previous group on group A"},
        {"plain", 1146, "did nothing", "tag=8888 ecuplook_pageLeft.png", "", "previous round on the first round"},
        {"plain", 1151, "did nothing", "tag=2 paihang_btn_jiantou2_up.png", "", "previous page on page 1"},
        {"plain", 1153, "did nothing", "tag=3 jiangli_btn_jiantou1_up.png", "", "next zone on zone 5, the last"},
        {"plain", 1142, "did nothing", "tag=666 ecupchampion_leftPage.png", "", "previous page on page 1"},
        // One hegemony group: the right arrow stays enabled and keeps the page.
        {"plain", 1042, "did nothing", "tag=8002 pb_page_btn_right_up.png", "", "the only group's page"},
        // The world tour's chapter arrows at the ends they point past, and its
        // stage cards, whose touch only records the card.
        {"plain", 1021, "did nothing", "tag=1000 nwt_page_left.png", "", "previous chapter on the area's first"},
        {"plain", 1021, "did nothing", "tag=1001 nwt_page_right.png", "", "next chapter past the open one"},
        {"plain", 1021, "did nothing", "cell MTableViewCell", "", "a stage card's touch records it, nothing more"},
        // A pairing still being played has no report to replay.
        {"plain", 1049, "did nothing", "\"Playing\"", "", "no report yet"},
        // The rankings' caption line and the player's own line open no card
        // (the own line's name carries no user id).
        {"plain", 1132, "did nothing", "MLabelButton tag=0 ", "", "the caption line's name"},
        {"plain", 1132, "did nothing", "MLabelButton tag=11 ", "", "the player's own name"},
        // Rows that only show: their buttons act, the rows do not.
        {"plain", 1143, "did nothing", "cell MTableViewCell", "", "a record row (its playback button replays)"},
        {"plain", 1153, "did nothing", "cell MTableViewCell", "", "a rank reward row"},
        // Controls that have no action by design.
        {"plain", 1076, "did nothing", "cc_btn_sociaty_up.png", "", "the society button has no action"},
        {"plain", 1076, "did nothing", "cc_btn_face.png", "", "the face button has no action"},
        {"plain", 1155, "did nothing", "tg_restar_freeBtn.png", "", "the free reset plays the click sound only"},
        {"plain", 1155, "did nothing", "tg_restar_euroBtn.png", "", "the advanced reset plays the click sound only"},
        {"plain", 1018, "did nothing", "tag=101 btn_trainingcenter_up.png", "", "the building shown already (its toggle is the selected one)"},
        // The writer's name is a text button laid over the name part of its
        // chat line, so a tap on the name opens the caller panel.
        {"plain", 1076, "overprint", "\"[World][Stand-in]:hello\"", "\"[Stand-in]:\"", "the name button over its line"},
        // The hubs' close button centred 45 left of the background's right
        // edge and 22 below its top: a 50-point button stands 3 points above
        // a background as high as the window.
        {"plain", 1057, "off screen", "public_blueLayerCloseBtn_up.png", "", "the close button's own place"},
        {"plain", 1083, "off screen", "public_blueLayerCloseBtn_up.png", "", "the close button's own place"},
        {"plain", 1095, "off screen", "public_blueLayerCloseBtn_up.png", "", "the close button's own place"},
        {"plain", 1114, "off screen", "public_blueLayerCloseBtn_up.png", "", "the close button's own place"},
        {"plain", 1122, "off screen", "public_blueLayerCloseBtn_up.png", "", "the close button's own place"},
        // The line-up and its relations: the close button at the
        // background's top right, 10 out and 15 up from its corner.
        {"plain", 1072, "off screen", "public_newcloseBtn.png", "", "the close button's own place"},
        {"plain", 1073, "off screen", "public_newcloseBtn.png", "", "the close button's own place"},
        // The dialogs opened by tag with nothing to show: a button given no
        // picture keeps a layer's window size. Every caller gives them their
        // pictures and texts.
        {"plain", 1015, "off screen", "MButton tag=-1 at", "", "an empty dialog's buttons"},
        {"plain", 1015, "covered", "MButton tag=-1 at", "MButton tag=-1 at", "an empty dialog's buttons"},
        {"plain", 1017, "off screen", "MButton tag=-1 at", "", "an empty prompt's item button"},
    };
    return cases;
}

const std::vector<Case>& knownFailures() {
    static const std::vector<Case> cases = {
        // Being mended with the screens (what the finger and the eye meet).
        {"plain", 1037, "overprint", "", "", "being mended: the reminder texts stand on the log panel"},
        {"plain", 1051, "off screen", "gr_btn_rank.png", "", "being mended: the ranking button past the right edge"},
        {"plain", 1077, "off screen", "friendship points", "", "being mended: the shop prices leave their frames"},
        {"plain", 1128, "off screen", "This costs", "", "being mended: the combine cost starts off-screen left"},
        {"plain", 1141, "off screen", "", "", "being mended: the e-cup club names and countdown leave their frames"},
        {"plain", 1113, "overprint", "", "", "being mended: the attribute blocks run into the special block"},
        {"plain", 1099, "overprint", "", "", "being mended: the description's font and box"},
        {"plain", 1098, "overprint", "Costs points", "Costs points", "being mended: the gallery's offsets"},
        // Found by the walk, in files being changed elsewhere: reported.
        {"plain", 1037, "off screen", "fm_btn_rand_search_up.png", "", "reported: the random search button past the right edge"},
        {"plain", 1055, "did nothing", "gr_btn_group_star_up.png", "selected", "reported: a tap on the chosen group sends nothing (it should ask the ranking again)"},
        // Over hostile answers: signed overflow on what the server sends
        // stops the sanitizer build (the variant is not walked on its row).
        {"hostile/int-max", 1023, "sanitizer", "", "", "overflow being mended: WorldRoad.cpp"},
        {"hostile/int-max", 1038, "sanitizer", "", "", "overflow being mended: WorldClubLeague.cpp"},
        {"hostile/int-max", 1039, "sanitizer", "", "", "overflow being mended: WorldClubLeague.cpp"},
        {"hostile/int-max", 1041, "sanitizer", "", "", "overflow being mended: WorldClubLeague.cpp"},
        {"hostile/int-max", 1042, "sanitizer", "", "", "overflow being mended: WorldClubLeague.cpp"},
        {"hostile/int-max", 1043, "sanitizer", "", "", "overflow being mended: WorldClubLeague.cpp"},
        {"hostile/int-max", 1044, "sanitizer", "", "", "overflow being mended: WorldClubLeague.cpp"},
        {"hostile/int-max", 1047, "sanitizer", "", "", "overflow being mended: WorldClubLeague.cpp"},
        {"hostile/int-max", 1048, "sanitizer", "", "", "overflow being mended: WorldClubLeague.cpp"},
        {"hostile/int-max", 1046, "sanitizer", "", "", "overflow being mended: ManagerVipInfo.cpp"},
        {"hostile/int-max", 1099, "sanitizer", "", "", "overflow being mended: TrainingCalls.cpp"},
        {"hostile/int-max", 1132, "sanitizer", "", "", "overflow being mended: RankCalls.cpp"},
        {"hostile/int-max", 1150, "sanitizer", "", "", "overflow being mended: TiantisaiSortLayer.cpp"},
        {"hostile/int-max", 1151, "sanitizer", "", "", "overflow being mended: TiantisaiSortLayer.cpp"},
        {"hostile/int64-max", 1023, "sanitizer", "", "", "overflow being mended: WorldRoad.cpp"},
        {"hostile/int64-max", 1039, "sanitizer", "", "", "overflow being mended: WorldClubLeague.cpp"},
        {"hostile/int64-max", 1041, "sanitizer", "", "", "overflow being mended: WorldClubLeague.cpp"},
        {"hostile/int64-max", 1042, "sanitizer", "", "", "overflow being mended: WorldClubLeague.cpp"},
        {"hostile/int64-max", 1043, "sanitizer", "", "", "overflow being mended: WorldClubLeague.cpp"},
        {"hostile/int64-max", 1044, "sanitizer", "", "", "overflow being mended: WorldClubLeague.cpp"},
        {"hostile/int64-max", 1047, "sanitizer", "", "", "overflow being mended: WorldClubLeague.cpp"},
        {"hostile/int64-max", 1048, "sanitizer", "", "", "overflow being mended: WorldClubLeague.cpp"},
        {"hostile/int64-max", 1046, "sanitizer", "", "", "overflow being mended: ManagerVipInfo.cpp"},
        {"hostile/int64-max", 1132, "sanitizer", "", "", "overflow being mended: RankCalls.cpp"},
        {"hostile/int64-max", 1151, "sanitizer", "", "", "overflow being mended: TiantisaiSortLayer.cpp"},
        {"hostile/int-min", 1150, "sanitizer", "", "", "overflow being mended: TiantisaiSortLayer.cpp"},
        {"hostile/int-min", 1151, "sanitizer", "", "", "overflow being mended: TiantisaiSortLayer.cpp"},
        // Over hostile answers: lists that still build a node per entry.
        {"hostile", 1031, "nodes", "lists", "", "list bound being mended: one label per id of battle/result"},
        {"hostile", 1032, "nodes", "lists", "", "list bound being mended: battle/result, under the draw"},
        {"hostile", 1037, "nodes", "lists", "", "list bound being mended: pvpfship/getLog"},
        {"hostile", 1051, "nodes", "lists", "", "list bound being mended: the glory road's lists"},
        {"hostile", 1052, "nodes", "lists", "", "list bound being mended: the glory road's lists"},
        {"hostile", 1053, "nodes", "lists", "", "list bound being mended: climb/challenge"},
        {"hostile", 1054, "nodes", "lists", "", "list bound being mended: climb/challenge"},
        {"hostile", 1054, "memory", "lists", "", "list bound being mended: climb/challenge"},
        {"hostile", 1055, "nodes", "lists", "", "list bound being mended: the glory road's lists"},
        {"hostile", 1056, "nodes", "lists", "", "list bound being mended: the glory road's lists"},
        {"hostile", 1073, "nodes", "lists", "", "list bound being mended: team/getInfo's hero"},
        {"hostile", 1073, "memory", "lists", "", "list bound being mended: team/getInfo's hero"},
        // Found by the walk, for review against their screens.
        {"plain", 1086, "off screen", "Seeking again costs", "", "to review: the seek price past the right edge"},
        {"plain", 1125, "off screen", "btn_close_up.png", "", "to review: the pack's close button above the window"},
        {"plain", 1129, "off screen", "Sells for", "", "to review: the sell price below the window"},
        {"plain", 1140, "off screen", "", "", "to review: the pay and close buttons past the window"},
        {"plain", 1023, "did nothing", "public_star_yellow.png", "", "to review: taps that show nothing"},
        {"plain", 1045, "did nothing", "", "", "to review: taps that show nothing"},
        {"plain", 1080, "did nothing", "item_default.bin", "", "to review: taps that show nothing"},
        {"plain", 1096, "did nothing", "", "", "to review: taps that show nothing"},
        {"plain", 1098, "did nothing", "\"Attack drill\"", "", "to review: taps that show nothing"},
        {"plain", 1115, "did nothing", "equipmentReform_playerOptionFrame.png", "", "to review: taps that show nothing"},
        {"plain", 1120, "did nothing", "celebrityPalace.png", "", "to review: taps that show nothing"},
        {"plain", 1131, "did nothing", "", "", "to review: taps that show nothing"},
        {"plain", 1137, "did nothing", "", "", "to review: taps that show nothing"},
    };
    return cases;
}

const std::vector<OtherRoad>& otherRoads() {
    static const std::vector<OtherRoad> roads = {
        // The match loader's screen stands only between a start call's
        // answer and the match; the match road walks it
        // (tests/host/MatchRoadTest, `host demo`).
        {1029, "the match loader, between a competition's start answer and the match: the match road"},
    };
    return roads;
}
// clang-format on

int guideStepFor(int tag) {
    // The tutorial overlay stands only over an account inside the tutorial,
    // as `host city --guide-step 1` enters it.
    return tag == 1008 ? 1 : -1;
}

}  // namespace walk
