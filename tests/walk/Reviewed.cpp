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
        {"plain", 1023, "did nothing", "public_star_yellow.png", "", "a stage's star buttons only show its stars"},
        // The manager card's building icons are buttons without action.
        {"plain", 1045, "did nothing", "_light.png", "", "a building icon has no action"},
        {"plain", 1080, "did nothing", "item_default.bin", "", "a level reward's slot without an item keeps an empty frame button"},
        // The base training's open places carry no place id (only a locked
        // one tells its condition), and its first row is the one selected.
        {"plain", 1096, "did nothing", "trainGround_barrierImage.png", "", "an open place does nothing"},
        {"plain", 1096, "did nothing", "cell MTableViewCell tag=-1 idx=0 ", "", "the row selected already"},
        {"plain", 1098, "did nothing", "cell MTableViewCell tag=-1 idx=0 \"Attack drill\"", "", "the type card selected already (a touch moves only to a neighbour)"},
        {"plain", 1115, "did nothing", "equipmentReform_playerOptionFrame.png", "", "the player list shown already, on its first page and player"},
        {"plain", 1120, "did nothing", "celebrityPalace.png", "", "the celebrity tab shown already, on its first team"},
        // The task screen opens on the current chapter's main tasks with the
        // last task selected: its tab, the main tab and that task show already.
        {"plain", 1131, "did nothing", "tag=2 \"Ch. 2\"", "", "the chapter shown already"},
        {"plain", 1131, "did nothing", "tag=1 \"Main\"", "", "the main tasks shown already"},
        {"plain", 1131, "did nothing", "tag=2 TaskBaseImgdown.png", "", "the task selected already"},
        // The daily activity: the player-seek tile's row has no open
        // condition, so no jump; box 1 is claimed already today.
        {"plain", 1137, "did nothing", "active_type3.png", "", "a tile without open condition has no jump"},
        {"plain", 1137, "did nothing", "active_boxLightImg.png", "", "a box claimed today plays the click sound only"},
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
        // The strengthen gallery's cards stand 67 apart, narrower than a
        // card: they overlap by design, the selected one drawn over its
        // neighbours, whose texts it covers.
        {"plain", 1098, "overprint", "Costs points", "Costs points", "the gallery's cards overlap, the selected on top"},
        // The pack's close button has its lower left corner 25 in from the
        // background's right edge and 23 below its top, so a 40-point button
        // reaches 17 above a background that must stand nearly as high as
        // the window to hold the container toggles 445 below its top.
        {"plain", 1125, "off screen", "btn_close_up.png", "", "the close button's own place"},
        // The double-feedback window's close button has its lower left
        // corner at the screen point (760, 440): a 44-point button reaches
        // past the window's right and top edges.
        {"plain", 1140, "off screen", "public_newcloseBtn.png", "", "the close button's own place"},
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
    // None today: every finding the walk makes is mended or accepted.
    static const std::vector<Case> cases = {};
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
