#!/usr/bin/env python3
# Writes the stand-in sheets, pictures and tables the demo road's screens
# read past the city (the login, the stadium, the match and its results):
# each sheet
# lists the frames its screen asks for, over a texture that is an empty file,
# so every frame is drawn as a box labelled with its name, of the size
# sizes.txt gives it (or of its kind's usual size). No artwork. Standard
# library only.
#   python3 host/demo_res/make_screens.py
import os
import sys

ROOT = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing but the folder's files is written into it
sys.path.insert(0, ROOT)
from make_city import plist, write  # noqa: E402  (the same sheet writer, into ROOT)

# Sheet -> the frames its screen asks for (names with %d run 1..n).
SHEETS = {
    'ground/ground_match_ui.plist': ['gr_btn_skip_match_up.png', 'gr_btn_skip_match_down.png', 'gr_btn_big.png',
                                     'gr_btn_middle.png', 'gr_btn_small.png', 'gr_skillname_base.png'],
    'public/pb_shangguang_a4.plist': [('pb_shangguang_%d.png', 9)],
    'mainui/deskcontroller/dayinfo/dayInfo_1.plist': [
        'whiteBorder.png', 'whiteBorder_down.png', 'receive_up.png', 'receive_down.png', 'dayInfo_gongnueBtn1.png',
        'dayInfo_gongnueBtn2.png', 'getaward_up.png', 'getaward_down.png'],
    'mainui/deskcontroller/managerinfo_a8.plist': [
        'btn_old_close_up.png', 'mi_traininground_light.png', 'mi_trainingground_dark.png',
        'mi_business_center_light.png', 'mi_business_center_dark.png', 'mi_scout_center_light.png',
        'mi_scout_center_dark.png', 'mi_logistics_center_light.png', 'mi_logistics_center_dark.png',
        'mi_tacticscenter_light.png', 'mi_tacticscenter_dark.png', 'mi_mainstadium_light.png',
        'mi_mainstadium_dark.png', 'mi_building_110_light.png', 'mi_building_110_dark.png',
        'mi_btn_building_up.png', 'mi_btn_building_down.png', 'mi_btn_player_up.png', 'mi_btn_player_down.png',
        'mi_btn_lastpage_up.png', 'mi_btn_lastpage_down.png', 'mi_btn_nextpage_up.png', 'mi_btn_nextpage_down.png'],
    'mainui/deskcontroller/ManagerVipInfo/ManagerVipInfo_4.plist': [
        'Xup.png', 'Xdown.png', 'rechangeup.png', 'rechangedown.png', ('vipup%d.png', 6), ('vipdown%d.png', 6),
        'turnleft_up.png', 'turnleft_down.png', 'turnright_up.png', 'turnright_dwon.png', 'VipGetReward.png',
        'VipGetrewardAlready.png'],
    'mainui/deskcontroller/gameset.plist': [
        'public_newcloseBtn2.png', 'gameset_btn_openmusic_up.png', 'gameset_btn_openmusic_down.png',
        'gameset_btn_closemusic_up.png', 'gameset_btn_closemusic_down.png', 'gameset_btn_switch_up.png',
        'gameset_btn_switch_down.png', 'gameset_btn_view_up.png', 'gameset_btn_view_down.png'],
    'mainui/apertureanimation/buildingoption_ani.plist': [('bo_ani_%d.png', 9), 'btn_building_newlevelup_up.png',
                                                          'btn_building_newlevelup_down.png'],
    'mainui/stadium/newworldtour/nwt_1.plist': [
        'nwt_page_left.png', 'nwt_page_right.png', 'nwt_saiqujiangli_up.png', 'nwt_saiqujiangli_down.png',
        'nwt_fuben.png', 'nwt_tzBtn_up.png', 'nwt_tzBtn_down.png', 'nwt_jlBtn_up.png', 'nwt_jlBtn_down.png',
        'nwt_sdBtn_up.png', 'nwt_sdBtn_down.png'],
    'mainui/apertureanimation/matchVictory_animation.plist': [('victory_%d.png', 8)],
    'gameshow/gamebalance/gameBalance.plist': ['gb_number.png'],
    'gameshow/gamelottery/gameLottery_8plist.plist': ['gL_card_front.png'],
}

# Further sheets of the road's screens, with the frames each screen asks
# for; a sheet its screen reads for frames the demo never shows gets one
# frame named after it.
MORE_SHEETS = {
    # The welfare events, which closing the seven-day targets after login opens.
    'mainui/deskcontroller/Annoucement/Activities_4.plist':
        ['Lable_welfare_activities.png',
         'Annoucement_middleBaseImg.png',
         'Announcement_CellBase_up.png',
         'Announcement_CellBase_down.png',
         'public_option_uparrow.png',
         'public_option_downarrow.png',
         'Managermoneygoldbox.png',
         'Announcement_uplv_mainLable.png',
         'AnnoucementUplv_timebaseimg.png',
         'Annoucement_upLV_time.png',
         'AnnouncementUplv_test.png',
         'Annoucement_uplv_reward.png',
         'AnnoucementUplv_blackBaseImg.png',
         'public/item/item_default.bin',
         'Annoucement_upLv_getreward_up.png',
         'Annoucement_upLv_getreward_down.png',
         'AlreadygetReward.png'],
    'mainui/deskcontroller/Annoucement/Activities_8.plist': ['Activities_8.png'],
    # The tutorial's sheets its start loads with the open-function panel's.
    'guide/xm_walk_a8.plist': ['xm_walk_a8.png'],
    'guide/openfunc_icon.plist': ['openfunc_icon.png'],
    'guide/openfunc_info.plist': ['openfunc_info.png'],
    'ground/ground_ani_match_start.plist':
        ['gr_info_bar.png',
         'gr_info_timer.png',
         'gr_bar_zhibo.png',
         'gr_goalin_panel.png'],
    'ground/ground_ani_first_half_over.plist':
        ['ground_ani_first_half_over_sheet.png'],
    'ground/ground_ani_second_half_start.plist':
        ['ground_ani_second_half_start_sheet.png'],
    'ground/gr_ani_goalin.plist':
        ['gr_ani_goalin_sheet.png'],
    'ground/map/ground_goal.plist':
        ['goal_right.png',
         'goal_left.png',
         'gr_pop_intro.png'],
    'selserver/selserver_a8.plist':
        ['selserver_a8_sheet.png'],
    'public/public_a8res1.plist':
        ['ss_background.png',
         'ss_selserver_base.png',
         'ss_server_sprite.png',
         'ss_server_firstselserver_frame.png',
         'ss_btn_selserver_frame_down.png',
         'ss_firle_Icon.png',
         'ss_btn_selserver_frame_up.png',
         'ss_new_Icon.png',
         'ss_btn_start_game_up.png',
         'ss_btn_start_game_down.png'],
    'createrole/createrole_a4.plist':
        ['cr_createrole_background.png',
         'cr_title_mx.png',
         'cr_role_mx_down.png',
         'cr_role_mx_up.png',
         'cr_title_c_lned.png',
         'cr_role_clned_down.png',
         'cr_role_clned_up.png',
         'cr_title_lned.png',
         'cr_role_lned_down.png',
         'cr_role_lned_up.png',
         'cr_title_bkhm.png',
         'cr_role_bkhm_down.png',
         'cr_role_bkhm_up.png',
         'cr_title_bq.png',
         'cr_role_bq_up.png',
         'cr_role_bq_down.png',
         'cr_sel_role_hint.png',
         'cr_langan.png',
         'cr_role_sieve_up.png',
         'cr_role_sieve_down.png',
         'cr_btn_startgame_up.png',
         'cr_btn_startgame_down.png'],
    'createrole/createrole_a8.plist':
        ['createrole_a8_sheet.png'],
    'public/public_a4res1.plist':
        ['public_a4res1_sheet.png'],
    'public/old_public_Img.plist':
        ['old_public_Img_sheet.png'],
    'public/public_res4.plist':
        ['icon_team_base.png'],
    'mainui/deskcontroller/ManagerVipInfo/ManagerVipInfo_8.plist':
        ['VipMainBaseImg.png',
         'VippurpleBaseTopImg.png',
         'stepBaseImg.png',
         'stepeffect.png',
         'LightBlue.png',
         'blueButtomImg.png',
         'VipLv4.png',
         'point_1.png',
         'point_2.png'],
    'mainui/deskcontroller/helpsystem/r_helpsystem_argb_4.plist':
        ['hs_help.png'],
    'mainui/stadium/stadium_option.plist':
        ['icon_world_tour.png',
         'icon_world_tour2.png',
         'icon_cup_match.png',
         'icon_cup_match2.png'],
    'mainui/stadium/stadium_public.plist':
        ['st_word_world_tour.png'],
    'mainui/stadium/prematchready_a8.plist':
        ['st_pre_match_ready.png',
         'pr_ground.png',
         'pr_point_goalkeeper.png',
         'pr_point_back.png',
         'pr_point_center.png',
         'pr_point_forward.png',
         'pr_icon_ability.png',
         'pr_btn_battle_up.png',
         'pr_btn_battle_down.png'],
    'ground/match_ready_a8.plist':
        ['bg_left_dk.png',
         'bg_right_dk.png',
         'icon_vs.png',
         'bg_xk.png'],
    'ground/match_results_a8.plist':
        ['result_background.png',
         'result_word_match_count.png',
         'result_btn_continue_up.png',
         'result_btn_continue_down.png',
         'result_playback_up.png',
         'result_playback_down.png',
         'result_word_newbg.png',
         'match_result_mainbase.png',
         'MatchResult.png',
         'score.png',
         'goal.png',
         'reward.png',
         'match_result_graystar.png',
         'match_result_lightStar.png',
         'icon_team_visit.png',
         'match_result_complete.png',
         'AllGetExp.png',
         'managerExp.png',
         'footballFans.png',
         'AttendanceRate.png',
         'ArrivedAudience.png',
         'TicketSale.png',
         'btn_lottery_up.png',
         'btn_lottery_down.png'],
    'gameshow/gamelottery/gameLottery_4plist.plist':
        ['lotteryLable.png',
         'gl_card_back.png',
         'btn_continue_up.png',
         'btn_continue_down.png',
         'gl_btn_battle_again_up.png',
         'gl_btn_battle_again_down.png',
         'btn_task_up.png',
         'btn_task_down.png'],
}
# Frames more screens ask for, in sheets above.
MORE_FRAMES = {
    'gameshow/gamebalance/gameBalance.plist':
        ['match_result_mainbase.png', 'MatchResult.png', 'score.png', 'goal.png', 'reward.png',
         'match_result_graystar.png', 'match_result_lightStar.png', 'icon_team_visit.png',
         'match_result_complete.png', 'AllGetExp.png', 'managerExp.png', 'footballFans.png',
         'AttendanceRate.png', 'ArrivedAudience.png', 'TicketSale.png', 'btn_lottery_up.png',
         'btn_lottery_down.png', 'LableBaseImg.png', 'cmp_line.png', 'baseImg.png', 'ArrivedStar.png',
         'operation.png', 'splitline.png'],
    'mainui/deskcontroller/dayinfo/dayInfo_1.plist':
        ['dayInfoTag.png',
         'writing.png',
         'dayInfo_leftbase.png',
         'can_get_award.png',
         'ongoing.png',
         'notbegin.png',
         'greenFrame.png',
         'equippedBottomFrame.png',
         'public/item/item_default.bin',
         'completionAward.png',
         'timebase.png'],
    'mainui/deskcontroller/managerinfo_a8.plist':
        ['mi_manager_info_base.png',
         'mi_word_manager_name.png',
         'mi_word_team_week_pay.png',
         'mi_word_rank.png',
         'mi_word_manager_level.png',
         'mi_word_ticket_price.png',
         'mi_word_sociaty.png',
         'mi_word_honor.png',
         'mi_word_fans.png',
         'mi_word_sociaty_position.png',
         'mi_word_team_strength.png',
         'mi_ability_frame.png'],
    'mainui/deskcontroller/gameset.plist':
        ['gameset_background.png',
         'gameset_title_gameset.png',
         'gameset_item_base.png',
         'gameset_word_music.png',
         'gameset_word_soundeffect.png',
         'gameset_word_switch_user.png',
         'gameset_word_gamehelp.png'],
    'mainui/stadium/newworldtour/nwt_1.plist':
        ['nwt_leftIten_down.png',
         'nwt_leftIten_up.png',
         'nwt_page_bg.png',
         'nwt_rightItem.png',
         'nwt_star_3.png',
         'nwt_star_1.png',
         'nwt_lock.png'],
}
for _sheet, _frames in MORE_FRAMES.items():
    SHEETS[_sheet] = SHEETS[_sheet] + [f for f in _frames if f not in SHEETS[_sheet]]
SHEETS.update(MORE_SHEETS)

# Pictures read as files: an empty file is a picture of the size sizes.txt
# gives it, drawn as its labelled box.
PICTURES = [
    'public/item/item_default.bin',
    'loading/ld_hint_base.pvr.ccz',
    'loading/ld_loading_bg.pvr.ccz',
    'natural/logo/logo_kelo.bin',
    'natural/game_cover.pvr.ccz',
    'natural/download_touming.bin',
    'natural/download_loading_down.pvr.ccz',
    'natural/download_loading_up.pvr.ccz',
    'loading/ld_loading_down.pvr.ccz',
    'loading/ld_loading_up.pvr.ccz',
    'loading/ld_loading_people.pvr.ccz',
    'loading/ld_icon_football.pvr.ccz',
]

# The tables the road's screens load, small and plausible: the computer
# clubs' radar values, the shop's items, the chat rooms of the demo's server
# area, skills and attribute names, talk tasks, nations, the defeat hints and
# the club league's rewards.
XML = '<?xml version="1.0" encoding="UTF-8"?>\n'
TABLES = {
    # The packaged version record, as a package built without an update
    # server carries it: the versions, and no URL to update from (host run
    # --update-url and the demo road write one that aims at a server).
    'natural/version.xml': '<?xml version="1.0" encoding="UTF-8"?>\n<version><client_update_url></client_update_url>'
                           '<res_update_url></res_update_url><client_version>1.0.3</client_version>'
                           '<so_version>1</so_version><res_version>1</res_version></version>\n',
    'public/hexagon.xml': XML + '<hexagon>\n' + ''.join(
        '  <h><id>%d</id><v>%s</v></h>\n' % (i, ','.join(str(40 + (i * 7 + k * 11) % 50) for k in range(6)))
        for i in range(1, 9)) + '</hexagon>\n',
    'public/shopItem_config.xml': XML + '<shopItem>\n  <list>1001:3,1002:5,2101:1,3001:4</list>\n</shopItem>\n',
    'public/chatroom.xml': XML + '<rooms>\n  <room><area>10</area><a>demo-room</a><b>demo-key</b></room>\n</rooms>\n',
    'mainui/tacticsdepartment/skill.xml': XML + '<skills>\n'
    '  <skill><a>101</a><b>Long shot</b><c>5</c><d>attack</d><e>4</e><f>shoots from afar</f><g>sk101</g>'
    '<h>a stronger shot</h><i>a stronger shot still</i></skill>\n'
    '  <skill><a>102</a><b>Through ball</b><c>5</c><d>attack</d><e>3</e><f>splits the defence</f><g>sk102</g>'
    '<h>a longer pass</h><i>a surer pass</i></skill>\n'
    '  <skill><a>103</a><b>Tackle</b><c>3</c><d>defend</d><e>2</e><f>wins the ball</f><g>sk103</g>'
    '<h>a cleaner tackle</h><i>a harder tackle</i></skill>\n</skills>\n',
    'mainui/tacticsdepartment/player_attr_info.xml': XML + '<root>\n  <attrs>\n' + ''.join(
        '    <%s>%s</%s>\n' % (k, v, k) for k, v in (
            ('P11', 'Shooting'), ('P12', 'Finishing'), ('P13', 'Heading'), ('P21', 'Passing'), ('P31', 'Dribbling'),
            ('P41', 'Tackling'), ('P51', 'Reflexes'), ('P52', 'Handling'), ('P53', 'Positioning'))) +
    '  </attrs>\n</root>\n',
    'public/talk_task_config.xml': XML + "<!-- The demo's talk tasks of the negotiation rooms: a count, then the rows\n     (id, title, two texts the client keeps, the price of agreeing at once,\n     the task as the player puts it). -->\n<root>\n  <count>2</count>\n  <rows>\n    <row><id>1</id><title>Show me the training ground</title><a>-</a><b>-</b><price>M:meijin:20</price><desc>Let me watch one base training before I sign.</desc></row>\n    <row><id>2</id><title>A place in the line-up</title><a>-</a><b>-</b><price>M:meijin:40</price><desc>Promise me five starts this season.</desc></row>\n  </rows>\n</root>\n",
    'public/nationConfig.xml': XML + '<nations>\n' + ''.join(
        '  <nation><id>%d</id><name>%s</name></nation>\n' % (i + 1, n)
        for i, n in enumerate(('Northland', 'Southland', 'Eastmarch', 'Westvale'))) + '</nations>\n',
    'mainui/stadium/worldroad/fightResult_config.xml': XML + '<fightResult>\n  <hints>\n'
    '    <hint id="1">Raise your players\' stars before the next match.</hint>\n'
    '    <hint id="2">Train a formation that suits your squad.</hint>\n'
    '    <hint id="3">Give your players better equipment.</hint>\n  </hints>\n</fightResult>\n',
    'mainui/stadium/worldclub/worldclubleague/arena_config.xml': XML + '<arena>\n  <firstUp>\n'
    '    <row><id>1</id><name>To league C</name><items>1001,1002</items><counts>2,5</counts></row>\n'
    '    <row><id>2</id><name>To league B</name><items>1001</items><counts>4</counts></row>\n'
    '  </firstUp>\n  <hegemony>\n    <group lv="5">\n'
    '      <row><id>1</id><name>Champion</name><items>1001</items><counts>10</counts></row>\n'
    '      <row><id>2</id><name>Runner-up</name><items>1002</items><counts>6</counts></row>\n'
    '    </group>\n  </hegemony>\n</arena>\n',
}

# Sizes of frames sizes.txt does not know, by the start of their names.
KIND_SIZES = [('loading/ld_loading_bg', 800, 480), ('loading/ld_hint_base', 560, 40), ('bo_ani_', 160, 160), ('victory_', 300, 120), ('gr_btn_skip', 120, 50), ('gr_btn_', 90, 40), ('gr_skillname_base', 150, 30),
              ('pb_shangguang_', 200, 60), ('mi_building_', 90, 70), ('gb_number', 220, 26)]
DEFAULT_SIZE = (100, 40)


def frame_names(entries):
    for e in entries:
        if isinstance(e, tuple):
            pattern, n = e
            for i in range(1, n + 1):
                yield pattern % i
        else:
            yield e


def main():
    manifest = os.path.join(ROOT, 'sizes.txt')
    lines = open(manifest).read().splitlines()
    sizes = {}
    for l in lines:
        p = l.split()
        if len(p) >= 3 and not l.startswith('#'):
            sizes[p[0]] = (int(p[1]), int(p[2]))

    def size_of(name):
        if name in sizes:
            return sizes[name]
        for prefix, w, h in KIND_SIZES:
            if name.startswith(prefix):
                return (w, h)
        return DEFAULT_SIZE

    new = {}
    for path, entries in SHEETS.items():
        frames = [(n,) + size_of(n) for n in frame_names(entries)]
        texture = os.path.basename(path).replace('.plist', '.pvr.ccz')
        plist(path, texture, [(n, 0, 0, w, h) for (n, w, h) in frames])
        tex_path = os.path.join(os.path.dirname(path), texture)
        write(tex_path, b'')
        new[tex_path] = (max(f[1] for f in frames), max(f[2] for f in frames))
        for n, w, h in frames:
            new.setdefault(n, (w, h))
    for path, text in TABLES.items():
        write(path, text)
    for p in PICTURES:
        write(p, b'')
        new.setdefault(p, size_of(p))
    # The texture files of make_city.py's labelled sheets are empty files too.
    for tex, size in (('mainui/deskcontroller/deskfuncbtns.pvr.ccz', (80, 80)),
                      ('mainui/building_title_a8.pvr.ccz', (150, 34))):
        write(tex, b'')
        new[tex] = size
    # Names sizes.txt knows keep their size; the others are added.
    kept = lines + ['%s %d %d' % (n, w, h) for n, (w, h) in sorted(new.items()) if n not in sizes]
    write('sizes.txt', '\n'.join(kept) + '\n')


main()
