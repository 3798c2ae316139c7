#include "Reviewed.h"

namespace walk {

namespace {

// The place a finding's text gives its node ("/0/2/14"), and what it says
// of the node before it; false when it names no place.
bool splitPlace(const std::string& text, std::string& what, std::string& place) {
    const size_t at = text.find(" at /");
    if (at == std::string::npos) return false;
    what = text.substr(0, at);
    const size_t from = at + 4;
    place = text.substr(from, text.find(' ', from) - from);
    return true;
}

// A side that names a node accepts that node only; one that names none (a
// state, a variant's node count, nothing) accepts that text exactly, and
// never a side about a node.
bool namesSide(const std::string& spec, const std::string& text) {
    std::string what, place;
    if (splitPlace(spec, what, place)) return namesNode(spec, text);
    return !splitPlace(text, what, place) && text == spec;
}

}  // namespace

bool namesNode(const std::string& spec, const std::string& text) {
    std::string name, place, what, where;
    if (!splitPlace(spec, name, place) || name.empty() || !splitPlace(text, what, where)) return false;
    return place == where && what.find(name) != std::string::npos;
}

bool Case::matches(const std::string& walkName, int row, const Finding& f) const {
    return row == tag && walkName.rfind(walk, 0) == 0 && f.kind == kind && namesSide(a, f.a) && namesSide(b, f.b);
}

// clang-format off
const std::vector<Case>& acceptedCases() {
    static const std::vector<Case> cases = {
        // A tab already selected: a tap on the selected toggle of a lock-off
        // group does nothing (the group keeps its one choice).
        {"plain", 1049, "did nothing", "hm_btn_final4_up.png at /0/1/2", "selected, lock-off", "a tab already selected"},
        {"plain", 1058, "did nothing", "skillresearch_btn_attack_up.png at /0/1/2", "selected, lock-off", "a tab already selected"},
        {"plain", 1058, "did nothing", "skillresearch_btn_unselected_unable.png at /0/1/12/9", "selected, lock-off", "a tab already selected"},
        {"plain", 1068, "did nothing", "posGuide_btn_front_up.png at /0/1/11", "selected, lock-off", "a tab already selected"},
        {"plain", 1072, "did nothing", "formation_formationBtnUp.png at /0/2/32", "selected, lock-off", "a tab already selected"},
        {"plain", 1076, "did nothing", "cc_btn_all_up.png at /0/2/6", "selected, lock-off", "a tab already selected"},
        {"plain", 1077, "did nothing", "shop_btn_prop_shop_up.png at /0/2/12", "selected, lock-off", "a tab already selected"},
        {"plain", 1082, "did nothing", "ballbet_btn_history_up.png at /0/1/4", "selected, lock-off", "a tab already selected"},
        {"plain", 1089, "did nothing", "seekPlayerInfo_playerBtn.png at /0/1/12", "selected, lock-off", "a tab already selected"},
        {"plain", 1102, "did nothing", "playerInfo_listBtn_up.png at /0/2/17/0", "selected, lock-off", "a tab already selected"},
        {"plain", 1115, "did nothing", "\"Keeper\" at /0/1/2/9", "selected, lock-off", "a tab already selected"},
        {"plain", 1115, "did nothing", "\"Speed boots\" at /0/1/2/10", "selected, lock-off", "a tab already selected"},
        {"plain", 1115, "did nothing", "equipmentReform_strengthenBtn.png at /0/1/14", "selected, lock-off", "a tab already selected"},
        {"plain", 1116, "did nothing", "public_unSelectBtn.png at /0/2/39", "selected, lock-off", "a tab already selected"},
        {"plain", 1128, "did nothing", "ic_btn_func_unselected.png at /0/2/2/1", "selected, lock-off", "a tab already selected"},
        {"plain", 1128, "did nothing", "ic_btn_sxcl_up.png at /0/2/4", "selected, lock-off", "a tab already selected"},
        {"plain", 1132, "did nothing", "btn_manager_up.png at /0/1/79", "selected, lock-off", "a tab already selected"},
        {"plain", 1134, "did nothing", "btn_mail_getreward_up.png at /0/1/13", "selected, lock-off", "a tab already selected"},
        {"plain", 1139, "did nothing", "whiteBorder.png at /0/2/2/0", "selected, lock-off", "a tab already selected"},
        {"plain", 1145, "did nothing", "ecupsign_rightbtn_up.png at /0/2/0/3", "selected, lock-off", "a tab already selected"},
        // The page arrows at the end they point past: the previous page on
        // the first page, the next zone on the last zone, send nothing.
        {"plain", 1146, "did nothing", "tag=6666 ecuplook_pageLeft.png at /0/2/0/1/10", "", "previous group on group A"},
        {"plain", 1146, "did nothing", "tag=8888 ecuplook_pageLeft.png at /0/2/0/2/0/0", "", "previous round on the first round"},
        {"plain", 1151, "did nothing", "tag=2 paihang_btn_jiantou2_up.png at /0/2/4", "", "previous page on page 1"},
        {"plain", 1153, "did nothing", "tag=3 jiangli_btn_jiantou1_up.png at /0/2/7", "", "next zone on zone 5, the last"},
        {"plain", 1142, "did nothing", "tag=666 ecupchampion_leftPage.png at /0/2/0/9", "", "previous page on page 1"},
        // One hegemony group: the right arrow stays enabled and keeps the page.
        {"plain", 1042, "did nothing", "tag=8002 pb_page_btn_right_up.png at /0/2/5", "", "the only group's page"},
        // The world tour's chapter arrows at the ends they point past, and its
        // stage cards, whose touch only records the card.
        {"plain", 1021, "did nothing", "tag=1000 nwt_page_left.png at /0/1/9", "", "previous chapter on the area's first"},
        {"plain", 1021, "did nothing", "tag=1001 nwt_page_right.png at /0/1/10", "", "next chapter past the open one"},
        {"plain", 1021, "did nothing", "cell MTableViewCell tag=-1 idx=0 at /0/1/3/0/0/0", "", "a stage card's touch records it, nothing more"},
        {"plain", 1021, "did nothing", "cell MTableViewCell tag=-1 idx=1 at /0/1/3/0/0/1", "", "a stage card's touch records it, nothing more"},
        {"plain", 1021, "did nothing", "cell MTableViewCell tag=-1 idx=2 at /0/1/3/0/0/2", "", "a stage card's touch records it, nothing more"},
        {"plain", 1021, "did nothing", "cell MTableViewCell tag=-1 idx=3 at /0/1/3/0/0/3", "", "a stage card's touch records it, nothing more"},
        // A pairing still being played has no report to replay.
        {"plain", 1049, "did nothing", "\"Playing\" at /0/1/1/32", "", "no report yet"},
        {"plain", 1049, "did nothing", "\"Playing\" at /0/1/1/33", "", "no report yet"},
        {"plain", 1049, "did nothing", "\"Playing\" at /0/1/1/34", "", "no report yet"},
        {"plain", 1049, "did nothing", "\"Playing\" at /0/1/1/35", "", "no report yet"},
        // The rankings' caption line and the player's own line open no card
        // (the own line's name carries no user id).
        {"plain", 1132, "did nothing", "MLabelButton tag=0 \"Manager\" at /0/1/11", "", "the caption line's name"},
        {"plain", 1132, "did nothing", "MLabelButton tag=11 \"Coach\" at /0/1/75", "", "the player's own name"},
        // Rows that only show: their buttons act, the rows do not.
        {"plain", 1143, "did nothing", "cell MTableViewCell tag=-1 idx=0 at /0/2/0/2/0/0/0", "", "a record row (its playback button replays)"},
        {"plain", 1143, "did nothing", "cell MTableViewCell tag=-1 idx=1 at /0/2/0/2/0/0/1", "", "a record row (its playback button replays)"},
        {"plain", 1153, "did nothing", "cell MTableViewCell tag=-1 idx=0 at /0/2/0/0/0/0/0", "", "a rank reward row"},
        {"plain", 1153, "did nothing", "cell MTableViewCell tag=-1 idx=1 at /0/2/0/0/0/0/1", "", "a rank reward row"},
        {"plain", 1153, "did nothing", "cell MTableViewCell tag=-1 idx=2 at /0/2/0/0/0/0/2", "", "a rank reward row"},
        {"plain", 1153, "did nothing", "cell MTableViewCell tag=-1 idx=3 at /0/2/0/0/0/0/3", "", "a rank reward row"},
        // Controls that have no action by design. The chat's society
        // channel toggle shows the same picture and must act: it is not the
        // button named here.
        {"plain", 1076, "did nothing", "MButton tag=-1 cc_btn_sociaty_up.png at /0/2/13", "", "the society button has no action"},
        {"plain", 1076, "did nothing", "MButton tag=-1 cc_btn_face.png at /0/2/14", "", "the face button has no action"},
        {"plain", 1155, "did nothing", "tg_restar_freeBtn.png at /0/4/2", "", "the free reset plays the click sound only"},
        {"plain", 1155, "did nothing", "tg_restar_euroBtn.png at /0/4/4", "", "the advanced reset plays the click sound only"},
        {"plain", 1018, "did nothing", "tag=101 btn_trainingcenter_up.png at /0/3/10", "", "the building shown already (its toggle is the selected one)"},
        // A stage's star buttons only show its stars: no action, and where
        // two overlap neither has a part a finger would miss.
        {"plain", 1023, "did nothing", "public_star_yellow.png at /0/1/4/5", "", "a stage's star buttons only show its stars"},
        {"plain", 1023, "did nothing", "public_star_yellow.png at /0/1/4/6", "", "a stage's star buttons only show its stars"},
        {"plain", 1023, "did nothing", "public_star_yellow.png at /0/1/4/7", "", "a stage's star buttons only show its stars"},
        {"plain", 1023, "did nothing", "public_star_yellow.png at /0/1/5/5", "", "a stage's star buttons only show its stars"},
        {"plain", 1023, "did nothing", "public_star_yellow.png at /0/1/5/6", "", "a stage's star buttons only show its stars"},
        {"plain", 1023, "covered", "public_star_yellow.png at /0/1/4/5", "public_star_gray.png at /0/1/4/8", "stars over stars, none acts"},
        {"plain", 1023, "covered", "public_star_yellow.png at /0/1/4/5", "public_star_yellow.png at /0/1/4/6", "stars over stars, none acts"},
        {"plain", 1023, "covered", "public_star_yellow.png at /0/1/4/6", "public_star_gray.png at /0/1/4/8", "stars over stars, none acts"},
        {"plain", 1023, "covered", "public_star_yellow.png at /0/1/4/6", "public_star_gray.png at /0/1/4/9", "stars over stars, none acts"},
        {"plain", 1023, "covered", "public_star_yellow.png at /0/1/4/6", "public_star_yellow.png at /0/1/4/7", "stars over stars, none acts"},
        {"plain", 1023, "covered", "public_star_yellow.png at /0/1/4/7", "public_star_gray.png at /0/1/4/9", "stars over stars, none acts"},
        {"plain", 1023, "covered", "public_star_yellow.png at /0/1/5/5", "public_star_gray.png at /0/1/5/8", "stars over stars, none acts"},
        {"plain", 1023, "covered", "public_star_yellow.png at /0/1/5/5", "public_star_yellow.png at /0/1/5/6", "stars over stars, none acts"},
        {"plain", 1023, "covered", "public_star_yellow.png at /0/1/5/6", "public_star_gray.png at /0/1/5/8", "stars over stars, none acts"},
        {"plain", 1023, "covered", "public_star_yellow.png at /0/1/5/6", "public_star_gray.png at /0/1/5/9", "stars over stars, none acts"},
        {"plain", 1023, "covered", "public_star_yellow.png at /0/1/5/6", "public_star_gray.png at /0/1/5/7", "stars over stars, none acts"},
        // The manager card's building icons are buttons without action.
        {"plain", 1045, "did nothing", "mi_traininground_light.png at /0/1/24/0", "", "a building icon has no action"},
        {"plain", 1045, "did nothing", "mi_business_center_light.png at /0/1/24/1", "", "a building icon has no action"},
        {"plain", 1045, "did nothing", "mi_scout_center_light.png at /0/1/24/2", "", "a building icon has no action"},
        {"plain", 1045, "did nothing", "mi_logistics_center_light.png at /0/1/24/3", "", "a building icon has no action"},
        {"plain", 1045, "did nothing", "mi_mainstadium_light.png at /0/1/24/5", "", "a building icon has no action"},
        {"plain", 1080, "did nothing", "item_default.bin at /0/1/3/0/0/4/2", "", "a level reward's slot without an item keeps an empty frame button"},
        // The base training's open places carry no place id (only a locked
        // one tells its condition), and its first row is the one selected.
        {"plain", 1096, "did nothing", "trainGround_barrierImage.png at /0/1/11", "", "an open place does nothing"},
        {"plain", 1096, "did nothing", "trainGround_barrierImage.png at /0/1/12", "", "an open place does nothing"},
        {"plain", 1096, "did nothing", "trainGround_barrierImage.png at /0/1/13", "", "an open place does nothing"},
        {"plain", 1096, "did nothing", "trainGround_barrierImage.png at /0/1/14", "", "an open place does nothing"},
        {"plain", 1096, "did nothing", "trainGround_barrierImage.png at /0/1/15", "", "an open place does nothing"},
        {"plain", 1096, "did nothing", "trainGround_barrierImage.png at /0/1/16", "", "an open place does nothing"},
        {"plain", 1096, "did nothing", "cell MTableViewCell tag=-1 idx=0 at /0/1/2/0/0/0", "", "the row selected already"},
        {"plain", 1098, "did nothing", "cell MTableViewCell tag=-1 idx=0 \"Attack drill\" at /0/2/1/0/0/3", "", "the type card selected already (a touch moves only to a neighbour)"},
        {"plain", 1115, "did nothing", "equipmentReform_playerOptionFrame.png at /0/1/10", "", "the player list shown already, on its first page and player"},
        {"plain", 1120, "did nothing", "celebrityPalace.png at /0/1/5", "", "the celebrity tab shown already, on its first team"},
        // The task screen opens on the current chapter's main tasks with the
        // last task selected: its tab, the main tab and that task show already.
        {"plain", 1131, "did nothing", "tag=2 \"Ch. 2\" at /0/1/11", "", "the chapter shown already"},
        {"plain", 1131, "did nothing", "tag=1 \"Main\" at /0/1/16", "", "the main tasks shown already"},
        {"plain", 1131, "did nothing", "tag=2 TaskBaseImgdown.png at /0/1/19", "", "the task selected already"},
        // The daily activity: the player-seek tile's row has no open
        // condition, so no jump; box 1 (the fourth box button) is claimed
        // already today. An unclaimed box shows the same picture and must
        // send its reward request: it is not the one named here.
        {"plain", 1137, "did nothing", "active_type3.png at /0/1/1/0/0/7", "", "a tile without open condition has no jump"},
        {"plain", 1137, "did nothing", "active_boxLightImg.png at /0/1/3/3", "", "a box claimed today plays the click sound only"},
        // The writer's name is a text button laid over the name part of its
        // chat line, so a tap on the name opens the caller panel.
        {"plain", 1076, "overprint", "\"[World][Stand-in]:hello\" at /0/2/1/0/0/0/1", "\"[Stand-in]:\" at /0/2/1/0/0/0/1/0/0", "the name button over its line"},
        // The hubs' close button centred 45 left of the background's right
        // edge and 22 below its top: a 50-point button stands 3 points above
        // a background as high as the window.
        {"plain", 1057, "off screen", "public_blueLayerCloseBtn_up.png at /0/2/2", "", "the close button's own place"},
        {"plain", 1083, "off screen", "public_blueLayerCloseBtn_up.png at /0/2/2", "", "the close button's own place"},
        {"plain", 1095, "off screen", "public_blueLayerCloseBtn_up.png at /0/2/2", "", "the close button's own place"},
        {"plain", 1114, "off screen", "public_blueLayerCloseBtn_up.png at /0/2/2", "", "the close button's own place"},
        {"plain", 1122, "off screen", "public_blueLayerCloseBtn_up.png at /0/2/2", "", "the close button's own place"},
        // The line-up and its relations: the close button at the
        // background's top right, 10 out and 15 up from its corner.
        {"plain", 1072, "off screen", "public_newcloseBtn.png at /0/2/30", "", "the close button's own place"},
        {"plain", 1073, "off screen", "public_newcloseBtn.png at /0/3/4", "", "the close button's own place"},
        // The strengthen gallery's cards stand 67 apart, narrower than a
        // card: they overlap by design, the selected one drawn over its
        // neighbours, whose texts it covers.
        {"plain", 1098, "overprint", "\"Costs points\" at /0/2/1/0/0/2/5", "\"Costs points\" at /0/2/1/0/0/3/5", "the gallery's cards overlap, the selected on top"},
        // The pack's close button has its lower left corner 25 in from the
        // background's right edge and 23 below its top, so a 40-point button
        // reaches 17 above a background that must stand nearly as high as
        // the window to hold the container toggles 445 below its top.
        {"plain", 1125, "off screen", "btn_close_up.png at /0/2/5", "", "the close button's own place"},
        // The double-feedback window's close button has its lower left
        // corner at the screen point (760, 440): a 44-point button reaches
        // past the window's right and top edges.
        {"plain", 1140, "off screen", "public_newcloseBtn.png at /0/1/6", "", "the close button's own place"},
        // The dialogs opened by tag with nothing to show: a button given no
        // picture keeps a layer's window size. Every caller gives them their
        // pictures and texts.
        {"plain", 1015, "off screen", "MButton tag=-1 at /0/3/0", "", "an empty dialog's first button"},
        {"plain", 1015, "off screen", "MButton tag=-1 at /0/3/1", "", "an empty dialog's second button"},
        {"plain", 1015, "covered", "MButton tag=-1 at /0/3/0", "MButton tag=-1 at /0/3/1", "an empty dialog's buttons, window-sized, over each other"},
        {"plain", 1017, "off screen", "MButton tag=-1 at /0/1/1", "", "an empty prompt's item button"},
        {"plain", 1017, "covered", "public_sureBtn.png at /0/1/0/1", "MButton tag=-1 at /0/1/1", "an empty prompt's window-sized item button over its sure button"},
        // The team option's reward item stands on its team's panel button:
        // a control of its own, whose taps show the item.
        {"plain", 1054, "covered", "tag=11 to_team_low_bg.png at /0/2/36", "tag=1001 public/item/item_default.bin at /0/2/47", "the panel's reward item answers its own part"},
        {"plain", 1054, "covered", "tag=12 to_team_middle_bg.png at /0/2/37", "tag=1001 public/item/item_default.bin at /0/2/48", "the panel's reward item answers its own part"},
        {"plain", 1054, "covered", "tag=13 to_team_high_bg.png at /0/2/38", "tag=1001 public/item/item_default.bin at /0/2/49", "the panel's reward item answers its own part"},
        // As the walk's taps leave the screens, and the other kinds of a row.
        {"plain", 1098, "overprint", "\"Vision, passing, stamina\" at /0/2/1/0/0/2/4", "\"Shooting, passing, dribbling\" at /0/2/1/0/0/3/4", "the gallery's cards overlap, the selected on top (as a touch leaves them)"},
        {"plain", 1098, "overprint", "\"Shooting, passing, dribbling\" at /0/2/1/0/0/0/4", "\"Vision, passing, stamina\" at /0/2/1/0/0/4/4", "the gallery's cards overlap, the selected on top (as a touch leaves them)"},
        {"plain", 1098, "overprint", "\"Tackling, marking, heading\" at /0/2/1/0/0/3/4", "\"Vision, passing, stamina\" at /0/2/1/0/0/4/4", "the gallery's cards overlap, the selected on top (as a touch leaves them)"},
        {"plain_102", 1018, "did nothing", "button MButton tag=102 btn_businesscenter_up.png at /0/3/13", "", "the building shown already (its button is the screen's own building)"},
        {"plain_103", 1018, "did nothing", "button MButton tag=103 btn_scoutcenter_up.png at /0/3/9", "", "the building shown already (its button is the screen's own building)"},
        {"plain_105", 1018, "did nothing", "button MButton tag=105 btn_logisticscenter_up.png at /0/3/11", "", "the building shown already (its button is the screen's own building)"},
        {"plain_109", 1018, "did nothing", "button MButton tag=109 btn_mainstadium_up.png at /0/3/8", "", "the building shown already (its button is the screen's own building)"},
        {"plain", 1054, "covered", "button MButton tag=12 to_team_low_bg.png at /0/2/36", "MButton tag=1001 public/item/item_default.bin at /0/2/47", "the panel's reward item answers its own part (the panels as a choice leaves them)"},
        {"plain", 1054, "covered", "button MButton tag=13 to_team_middle_bg.png at /0/2/37", "MButton tag=1001 public/item/item_default.bin at /0/2/48", "the panel's reward item answers its own part (the panels as a choice leaves them)"},
        {"plain", 1054, "covered", "button MButton tag=11 to_team_high_bg.png at /0/2/38", "MButton tag=1001 public/item/item_default.bin at /0/2/49", "the panel's reward item answers its own part (the panels as a choice leaves them)"},
        {"plain", 1072, "covered", "button MButton tag=-1 formation_lockPos.png at /0/2/24/1", "MButton tag=-1 formation_smallCloseBtn.png at /0/2/48/0", "the tactic's panel a tap opens stands over the line-up"},
        {"plain", 1072, "overprint", "MLabel \"DEF\" at /0/2/10/3", "MLabel \"Wing play\" at /0/2/48/1", "the tactic's panel a tap opens stands over the line-up"},
        {"plain", 1072, "overprint", "MLabel \"937\" at /0/2/10/4", "MLabel \"Wing play\" at /0/2/48/1", "the tactic's panel a tap opens stands over the line-up"},
        {"plain", 1072, "overprint", "MLabel \"Back\" at /0/2/10/5", "MLabel \"Stretch the pitch and cross early.\" at /0/2/48/2", "the tactic's panel a tap opens stands over the line-up"},
        {"plain", 1072, "covered", "button MButton tag=-1 formation_firstPlayerBtn.png at /0/2/10/1", "MButton tag=-1 formation_smallCloseBtn.png at /0/2/48/5", "the tactic's panel a tap opens stands over the line-up"},
        {"plain", 1076, "overprint", "MLabel \"[World][Stand-in]:hello\" at /0/2/4/0/0/0/0", "MLabel \"[Stand-in]:\" at /0/2/4/0/0/0/0/0/0", "the name button over its line"},
        {"plain", 1076, "overprint", "MLabel \"[World][Coach]:\" at /0/2/1/0/0/0/2", "MLabel \"[Coach]:\" at /0/2/1/0/0/0/2/0/0", "the name button over its line"},
        {"plain", 1076, "covered", "button MButton tag=-1 cc_btn_private_chat1_up.png at /0/2/1/3/0", "ChatController tag=1076 \"[System]You have joined the chat.\" at /0/2", "the caller panel a tap on a name opens: the probes of the name buttons before it begin touches in the list, which close the panel as every touch there does; while it shows, its buttons take their touches first"},
        {"plain", 1076, "covered", "button MButton tag=-1 cc_btn_view_up.png at /0/2/1/3/1", "ChatController tag=1076 \"[System]You have joined the chat.\" at /0/2", "the caller panel a tap on a name opens: the probes of the name buttons before it begin touches in the list, which close the panel as every touch there does; while it shows, its buttons take their touches first"},
        {"plain", 1098, "overprint", "MLabel \"Shooting, passing, dribbling\" at /0/2/1/0/0/0/4", "MLabel \"Tackling, marking, heading\" at /0/2/1/0/0/3/4", "the gallery's cards overlap, the selected on top (as a touch leaves them)"},
        {"plain", 1098, "overprint", "MLabel \"Costs points\" at /0/2/1/0/0/0/5", "MLabel \"Costs points\" at /0/2/1/0/0/4/5", "the gallery's cards overlap, the selected on top (as a touch leaves them)"},
        {"plain", 1098, "overprint", "MLabel \"Costs points\" at /0/2/1/0/0/3/5", "MLabel \"Costs points\" at /0/2/1/0/0/4/5", "the gallery's cards overlap, the selected on top (as a touch leaves them)"},
        {"plain", 1125, "off screen", "button MButton tag=-1 btn_close_up.png at /0/2/6", "", "the close button's own place (the pack as a tap leaves it)"},
    };
    return cases;
}

const std::vector<Case>& knownFailures() {
    // Faults the walk finds that are not mended yet, each with its reason;
    // a row that meets one is skipped with it. None stands open today.
    static const std::vector<Case> cases = {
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
