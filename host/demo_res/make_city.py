#!/usr/bin/env python3
# Writes the city's stand-in art: the sprite sheets (plists) the city reads
# its frames from, the buildings' slice animations with a small atlas of
# solid boxes (grey while not built, coloured once built), the city picture's
# size and the two city tables. No artwork: frames without a picture are
# drawn as labelled boxes of the sizes given here. Standard library only.
#   python3 host/demo_res/make_city.py [ROOT]     (ROOT: host/demo_res)
import os
import struct
import sys
import zlib

DEMO = len(sys.argv) < 2
ROOT = os.path.dirname(os.path.abspath(__file__)) if DEMO else sys.argv[1]

# Buildings: slice file, box size, built colour.
BUILDINGS = [
    ('mainstadium', 190, 130, (70, 120, 200)),
    ('scoutcenter', 120, 95, (200, 150, 60)),
    ('trainingcenter', 150, 130, (80, 170, 90)),
    ('logisticscenter', 130, 100, (170, 90, 170)),
    ('tacticscenter', 130, 120, (200, 80, 80)),
    ('businesscenter', 120, 100, (60, 170, 170)),
    ('shop', 110, 110, (220, 200, 70)),
]
GREY = (120, 120, 120)

# A few letters, 5 x 7, for the words painted on buttons that have no
# picture of their own.
GLYPHS = {
    'O': ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
    'K': ['10001', '10010', '10100', '11000', '10100', '10010', '10001'],
    'V': ['10001', '10001', '10001', '10001', '10001', '01010', '00100'],
    'I': ['01110', '00100', '00100', '00100', '00100', '00100', '01110'],
    'P': ['11110', '10001', '10001', '11110', '10000', '10000', '10000'],
    'N': ['10001', '11001', '10101', '10011', '10001', '10001', '10001'],
    'W': ['10001', '10001', '10001', '10101', '10101', '10101', '01010'],
    '+': ['00000', '00100', '00100', '11111', '00100', '00100', '00000'],
    'X': ['10001', '10001', '01010', '00100', '01010', '10001', '10001'],
    '<': ['00010', '00100', '01000', '10000', '01000', '00100', '00010'],
    ' ': ['00000'] * 7,
    'S': ['01111', '10000', '10000', '01110', '00001', '00001', '11110'],
    'A': ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
    'E': ['11111', '10000', '10000', '11110', '10000', '10000', '11111'],
    'T': ['11111', '00100', '00100', '00100', '00100', '00100', '00100'],
    'R': ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'L': ['10000', '10000', '10000', '10000', '10000', '10000', '11111'],
    'C': ['01110', '10001', '10000', '10000', '10000', '10001', '01110'],
    'U': ['10001', '10001', '10001', '10001', '10001', '10001', '01110'],
    'D': ['11110', '10001', '10001', '10001', '10001', '10001', '11110'],
    'B': ['11110', '10001', '10001', '11110', '10001', '10001', '11110'],
    '>': ['01000', '00100', '00010', '00001', '00010', '00100', '01000'],
}
# Words on the painted buttons, by frame name.
WORDS = {'usp_btn_add_up.png': '+', 'userVip_up.png': 'VIP', 'userVip_down.png': 'VIP',
         'fpd_btn_ok_up.png': 'OK', 'fpd_btn_ok_down.png': 'OK',
         'ofp_btn_i_know_up.png': 'OK', 'ofp_btn_i_know_down.png': 'OK',
         'public_blueLayerCloseBtn_up.png': 'X', 'public_blueLayerCloseBtn_down.png': 'X',
         'public_blueLayerBackBtn_up.png': '<', 'public_blueLayerBackBtn_down.png': '<',
         # The line-up screen's buttons and slots.
         'formation_saveBtn.png': 'SAVE', 'formation_lockPos.png': 'LOCK', 'formation_openPos.png': 'OPEN',
         'formation_removeBtn.png': 'OUT', 'formation_viewBtn.png': 'VIEW', 'formation_addBtn.png': '+',
         'formation_leftArrow.png': '<', 'formation_rightArrow.png': '>', 'formation_smallCloseBtn.png': 'X',
         'formation_formationBtnUp.png': 'NO', 'formation_formationBtnDown.png': 'NO',
         'formation_scoreBtn.png': 'AP', 'formation_scoreBtnDown.png': 'AP',
         'formation_talentBtn.png': 'STAR', 'formation_talentBtnDown.png': 'STAR',
         'public_newcloseBtn.png': 'X', 'btn_close_up.png': 'X',
         'pb_page_btn_left_up.png': '<', 'pb_page_btn_right_up.png': '>',
         # The chat screen's tabs and buttons.
         'cc_btn_all_up.png': 'ALL', 'cc_btn_all_down.png': 'ALL', 'cc_btn_sociaty_up.png': 'CLUB',
         'cc_btn_sociaty_down.png': 'CLUB', 'cc_btn_private_chat_up.png': 'PRIVATE',
         'cc_btn_private_chat_down.png': 'PRIVATE', 'cc_btn_world_up.png': 'WORLD', 'cc_btn_world_down.png': 'WORLD',
         'cc_btn_notice_up.png': 'NOTICE', 'cc_btn_notice_down.png': 'NOTICE', 'cc_btn_send_up.png': 'SEND',
         'cc_btn_send_down.png': 'SEND', 'cc_btn_private_chat1_up.png': 'PRIVATE',
         'cc_btn_private_chat1_down.png': 'PRIVATE', 'cc_btn_view_up.png': 'VIEW', 'cc_btn_view_down.png': 'VIEW',
         'btn_old_close_up.png': 'X'}


def word_pixels(word, bx, by, bw, bh):
    """The white pixels of a word centred in a box, as (x, y) pairs."""
    scale = max(1, min(3, bh // 10, bw // (6 * max(1, len(word)))))
    width = (6 * len(word) - 1) * scale
    x0, y0 = bx + (bw - width) // 2, by + (bh - 7 * scale) // 2
    out = []
    for i, ch in enumerate(word):
        for gy, row in enumerate(GLYPHS[ch]):
            for gx, bit in enumerate(row):
                if bit == '1':
                    for dy in range(scale):
                        for dx in range(scale):
                            out.append((x0 + (6 * i + gx) * scale + dx, y0 + gy * scale + dy))
    return out

# Sheets without a picture: frame name -> size.
SHEETS = {
    'mainui/building_title_a8.plist': [
        ('t_title_mainstadium.png', 150, 34), ('t_title_scoutcenter.png', 130, 30),
        ('t_title_trainingfield.png', 140, 30), ('t_title_logisticscenter.png', 150, 30),
        ('t_title_tacticscenter.png', 140, 30), ('t_title_businesscenter.png', 150, 30),
        ('t_title_shop.png', 90, 30)],
    # The title's glow: a thin strip under the title that brightens and fades.
    'mainui/apertureanimation/buildingtitle_ani.plist':
        [('bn_ani_%d.png' % i, 150, 4, (255, 200 + 7 * i, 60 + 20 * i)) for i in range(1, 8)],
    'mainui/apertureanimation/buildingbuild_ani.plist':
        [('make_%d.png' % i, 60, 50) for i in range(1, 7)] + [('buildingUptools.png', 40, 40)],
    'mainui/building_arrow_plist.plist': [('mainUI_jump_arrow.png', 40, 30, (250, 220, 60)),
                                          ('t_icon_remove_over.png', 30, 30, (250, 220, 60))],
    'mainui/deskcontroller/userpanel.plist': [
        ('usp_energy_gray.png', 150, 30, (45, 50, 70)), ('usp_word_base.png', 120, 20, (60, 65, 85)),
        ('usp_exp_gray.png', 85, 10, (35, 35, 40)), ('usp_exp_light.png', 85, 10, (90, 200, 90)),
        ('usp_energy_light.png', 85, 9, (235, 185, 40)), ('usp_frame_number.png', 120, 28, (45, 50, 70)),
        ('usp_word_qiubi.png', 28, 28, (240, 200, 60)), ('usp_word_dollar.png', 28, 28, (80, 200, 120)),
        ('usp_word_research_point.png', 28, 28, (120, 160, 240)), ('usp_btn_add_up.png', 26, 26, (80, 200, 80)),
        ('userVip_up.png', 70, 40, (210, 165, 40)), ('userVip_down.png', 70, 40, (170, 130, 30))],
    'mainui/deskcontroller/deskfuncbtns.plist': [
        ('desk_btn_funtion_up.png', 70, 70), ('desk_btn_funtion_down.png', 70, 70),
        ('desk_btn_newset_up.png', 60, 60), ('desk_btn_newset_down.png', 60, 60),
        ('desk_btn_task_up.png', 80, 80), ('desk_btn_task_down.png', 80, 80),
        ('desk_btn_worldRoad_Ballbet_up.png', 70, 70), ('desk_btn_worldRoad_Ballbet_down.png', 70, 70),
        ('desk_btn_message_up.png', 70, 70), ('desk_btn_message_down.png', 70, 70),
        ('desk_btn_formation_up.png', 90, 80), ('desk_btn_formation_down.png', 90, 80),
        ('desk_btn_pack_up.png', 90, 80), ('desk_btn_pack_down.png', 90, 80),
        ('desk_btn_player_up.png', 80, 80), ('desk_btn_player_down.png', 80, 80),
        ('desk_btn_online_reward_up.png', 64, 64), ('desk_btn_online_reward_get.png', 64, 20),
        ('desk_btn_set_up.png', 90, 90), ('desk_btn_chat_up.png', 90, 90), ('desk_btn_rank_up.png', 90, 90),
        ('desk_btn_selectFrame_down.png', 580, 85), ('desk_btn_selectFrame_up.png', 580, 85),
        ('desk_btn_sevenday_up.png', 64, 64), ('Welfare_activities_up.png', 64, 64),
        ('desk_btn_energy_up.png', 64, 64), ('desk_btn_FirstRechageup.png', 64, 64),
        ('desk_btn_active_degree_up.png', 64, 64), ('desk_btn_ecup_up.png', 64, 64),
        ('desk_btn_tiantisai_up.png', 64, 64), ('desk_btn_mysteriousMainEntry_up.png', 64, 64),
        ('desk_btn_doubleFeed_up.png', 64, 64), ('desk_btn_doubleFeed_down.png', 64, 64)],
    # The seven-day button's badge: a small light that turns through 23 frames.
    'mainui/deskcontroller/dayinfo/dayInfo_action_1.plist':
        [('dayInfo_action_%d.png' % i, 24, 24, (250, 150 + 4 * i, 40)) for i in range(1, 24)],
    'public/public_res2.plist': [
        ('public_bluebackground.png', 800, 480, (40, 70, 140)), ('public_blueLayerBackBtn_up.png', 60, 50, (90, 120, 190)),
        ('public_blueLayerBackBtn_down.png', 60, 50, (70, 100, 160)),
        ('public_blueLayerCloseBtn_up.png', 50, 50, (190, 70, 70)),
        ('public_blueLayerCloseBtn_down.png', 50, 50, (150, 50, 50)),
        # The frame of the line-up screen and its relation pop-up, which may
        # open without the line-up's own sheets (the demo keeps them here).
        ('public_newbackground.png', 800, 480, (52, 60, 78)), ('public_newcloseBtn.png', 44, 44, (190, 70, 70)),
        ('formation_relationTitle.png', 200, 30, (205, 170, 60)), ('formation_relationTitleFrame.png', 780, 20, (72, 82, 104)),
        ('formation_relationSmallFrame.png', 760, 116, (230, 225, 210)),
        # The full-screen frame of the tactics department's pages.
        ('public_background.png', 790, 470, (44, 56, 84))],
    'mainui/deskcontroller/chatcontroller_a8.plist': [
        ('cc_chat_controller_base.png', 780, 460, (40, 46, 60)), ('btn_old_close_up.png', 40, 40, (190, 70, 70)),
        ('cc_btn_all_up.png', 100, 40, (70, 80, 110)), ('cc_btn_all_down.png', 100, 40, (200, 150, 50)),
        ('cc_btn_sociaty_up.png', 100, 40, (70, 80, 110)), ('cc_btn_sociaty_down.png', 100, 40, (200, 150, 50)),
        ('cc_btn_private_chat_up.png', 100, 40, (70, 80, 110)),
        ('cc_btn_private_chat_down.png', 100, 40, (200, 150, 50)),
        ('cc_btn_world_up.png', 100, 40, (70, 80, 110)), ('cc_btn_world_down.png', 100, 40, (200, 150, 50)),
        ('cc_btn_notice_up.png', 100, 40, (70, 80, 110)), ('cc_btn_notice_down.png', 100, 40, (200, 150, 50)),
        ('cc_frame_input.png', 460, 40, (22, 25, 32)), ('cc_btn_send_up.png', 110, 44, (80, 160, 90)),
        ('cc_btn_send_down.png', 110, 44, (60, 130, 70)), ('cc_btn_face.png', 44, 44, (210, 180, 60)),
        ('cc_scroll_background.png', 12, 336, (60, 64, 76)), ('cc_scroll_box_up.png', 12, 60, (170, 170, 190)),
        ('cc_scroll_box_down.png', 12, 60, (140, 140, 160)), ('cc_frame_private_chat.png', 150, 100, (230, 225, 210)),
        ('cc_btn_private_chat1_up.png', 120, 40, (90, 120, 190)),
        ('cc_btn_private_chat1_down.png', 120, 40, (70, 100, 160)),
        ('cc_btn_view_up.png', 120, 40, (90, 120, 190)), ('cc_btn_view_down.png', 120, 40, (70, 100, 160))],
    'funcpromptdialog/funcpromptdialog_a8.plist': [
        ('fpd_dialog_base.png', 420, 330, (240, 230, 200)), ('fpd_btn_ok_up.png', 120, 44, (90, 170, 90)),
        ('fpd_btn_ok_down.png', 120, 44, (70, 140, 70))],
    'guide/openfunction_panel_a8.plist': [
        ('ofp_wing.png', 360, 90, (205, 170, 60)), ('ofp_panel.png', 330, 220, (240, 230, 200)),
        ('ofp_btn_i_know_up.png', 120, 44, (90, 170, 90)), ('ofp_btn_i_know_down.png', 120, 44, (70, 140, 70)),
        ('xm_walk_1.png', 90, 140, (150, 120, 90)),
        ('ofp_w_scout.png', 220, 40, (120, 80, 160)), ('ofp_p_scout.png', 240, 120, (200, 150, 60))],
    'mainui/func_open_bg.plist': [('fo_background.png', 110, 40)],
    # The tutorial's talk box, portrait, arrows and skip button.
    'guide/guide_a4.plist': [
        ('gd_talk_frame.png', 800, 150, (30, 40, 70)), ('gd_arrow.png', 24, 24, (250, 220, 60)),
        ('gd_btn_skip_up.png', 90, 40, (170, 70, 70)), ('gd_btn_skip_down.png', 90, 40, (130, 50, 50))],
    'guide/xmsayhello_a8.plist': [('xm_image1.png', 130, 190, (150, 120, 90))],
    'guide/guide_clickpanel_a8.plist': [('cp_hint_arrow.png', 40, 24, (250, 220, 60))],
    # The chapter-task screen and the building level-up screen.
    'mainui/myTask/myTask_4plist.plist': [
        ('chapterTab_up.png', 90, 50, (70, 90, 150)), ('chapterTab_down.png', 90, 50, (120, 150, 220)),
        ('taskTab_up.png', 120, 40, (70, 90, 150)), ('taskTab_down.png', 120, 40, (120, 150, 220)),
        ('TaskBaseImgup.png', 220, 56, (60, 80, 130)), ('TaskBaseImgdown.png', 220, 56, (110, 140, 210)),
        ('finishedImg.png', 56, 28, (90, 170, 90)), ('getReward.png', 56, 28, (230, 180, 50)),
        ('noTask.png', 220, 120, (60, 70, 100)), ('taskTaken.png', 140, 44, (90, 170, 90))],
    'mainui/myTask/myTask_8plist.plist': [
        ('pageLeft_up.png', 40, 40, (200, 200, 220)), ('pageLeft_down.png', 40, 40, (150, 150, 170)),
        ('pageRight_up.png', 40, 40, (200, 200, 220)), ('pageRight_down.png', 40, 40, (150, 150, 170)),
        ('taskGo_up.png', 300, 36, (200, 120, 50)), ('taskGo_down.png', 300, 36, (160, 90, 40)),
        ('icon_team_base.png', 64, 64, (150, 150, 160)), ('getRewardBtn_up.png', 140, 44, (90, 170, 90)),
        ('getRewardBtn_down.png', 140, 44, (70, 140, 70))],
    'mainui/buildinglevelup/buildinglevelup.plist': [
        ('building_levelup_base.png', 720, 420, (40, 60, 110)), ('btn_close_up.png', 44, 44, (190, 70, 70)),
        ('btn_close_down.png', 44, 44, (150, 50, 50)),
        ('btn_mainstadium_up.png', 130, 55, (70, 120, 200)), ('btn_mainstadium_down.png', 130, 55, (120, 170, 240)),
        ('btn_scoutcenter_up.png', 130, 55, (200, 150, 60)), ('btn_scoutcenter_down.png', 130, 55, (240, 190, 100)),
        ('btn_trainingcenter_up.png', 130, 55, (80, 170, 90)), ('btn_trainingcenter_down.png', 130, 55, (120, 210, 130)),
        ('btn_logisticscenter_up.png', 130, 55, (170, 90, 170)),
        ('btn_logisticscenter_down.png', 130, 55, (210, 130, 210)),
        ('btn_tacticscenter_up.png', 130, 55, (200, 80, 80)), ('btn_tacticscenter_down.png', 130, 55, (240, 120, 120)),
        ('btn_businesscenter_up.png', 130, 55, (60, 170, 170)),
        ('btn_businesscenter_down.png', 130, 55, (100, 210, 210)),
        ('building_mainstadium.png', 190, 130, (70, 120, 200)), ('building_scout_center.png', 120, 95, (200, 150, 60)),
        ('building_training_field_center.png', 150, 130, (80, 170, 90)),
        ('building_logistics_center.png', 130, 100, (170, 90, 170)),
        ('building_tactics_center.png', 130, 120, (200, 80, 80)),
        ('building_business_center.png', 120, 100, (60, 170, 170)),
        ('word_level_cost.png', 120, 26, (90, 100, 140)), ('word_qb.png', 60, 26, (240, 200, 60)),
        ('word_research_point.png', 60, 26, (120, 160, 240)), ('word_level_effect.png', 120, 26, (90, 100, 140)),
        ('btn_levelup_up.png', 120, 44, (90, 170, 90)), ('btn_levelup_down.png', 120, 44, (70, 140, 70)),
        ('btn_vieweffect_up.png', 140, 40, (200, 120, 50)), ('btn_vieweffect_down.png', 140, 40, (160, 90, 40)),
        ('btn_buildinglevelup_up.png', 140, 40, (90, 170, 90)),
        ('btn_buildinglevelup_down.png', 140, 40, (70, 140, 70)),
        ('btn_level_base_up.png', 38, 38, (70, 90, 150)), ('btn_level_base_down.png', 38, 38, (120, 150, 220)),
        ('icon_team_base.png', 64, 64, (150, 150, 160))] +
        [('lv_%d.png' % l, 36, 24, (230, 190, 60)) for l in range(1, 11)],
    # The line-up screen: its frame, the pitch, the slots, the side panel and the small windows.
    'mainui/deskcontroller/formationImg.plist': [
        ('formation_titleImg.png', 220, 32, (205, 170, 60)), ('formation_groundImg.png', 630, 300, (70, 140, 70)),
        ('formation_opFrameImg.png', 148, 420, (72, 82, 104)), ('formation_firstPlayerBtn.png', 50, 60, (60, 110, 60)),
        ('formation_selectFrame.png', 60, 70, (250, 220, 60)), ('formation_lockPos.png', 60, 72, (90, 90, 90)),
        ('formation_openPos.png', 60, 72, (120, 150, 120)), ('formation_playerInfoBtn.png', 60, 72, (70, 100, 150)),
        ('formation_removeBtn.png', 60, 36, (190, 90, 60)), ('formation_headSelectFrame.png', 94, 94, (250, 220, 60)),
        ('formation_formationBtnUp.png', 52, 26, (90, 120, 190)), ('formation_formationBtnDown.png', 52, 26, (60, 90, 150)),
        ('formation_scoreBtn.png', 52, 26, (90, 120, 190)), ('formation_scoreBtnDown.png', 52, 26, (60, 90, 150)),
        ('formation_talentBtn.png', 52, 26, (90, 120, 190)), ('formation_talentBtnDown.png', 52, 26, (60, 90, 150)),
        ('formation_leftArrow.png', 28, 40, (200, 200, 200)), ('formation_rightArrow.png', 28, 40, (200, 200, 200)),
        ('formation_teamAP.png', 130, 28, (120, 80, 40)), ('formation_chooseBtn.png', 136, 34, (60, 100, 170)),
        ('formation_curLiveWage.png', 140, 28, (45, 50, 70)), ('formation_addBtn.png', 24, 24, (80, 200, 80)),
        ('formation_saveBtn.png', 120, 42, (80, 170, 90)), ('formation_curLiveRelation.png', 130, 28, (45, 50, 70)),
        ('formation_viewBtn.png', 36, 24, (80, 150, 220)), ('formation_smallCloseBtn.png', 28, 28, (190, 70, 70)),
        ('public_numberImage.png', 200, 22, (45, 50, 70), 'digits')],
    # The player card's sheet: its panel and the player frame.
    'mainui/ScoutCenter/seekPlayerInfoImg.plist': [
        ('public_background2.png', 600, 480, (44, 56, 84)),
        ('seekPlayerInfo_attrFrameImage.png', 220, 70, (230, 225, 210)),
        ('public_playerInfo_attrFrame.png', 220, 53, (230, 225, 210)),
        ('seekPlayerInfo_introduceImage.png', 220, 110, (230, 225, 210)),
        ('seekPlayerInfo_relationUnActivateFrame.png', 430, 62, (200, 200, 200)),
        ('seekPlayerInfo_relationActivateFrame.png', 430, 62, (240, 225, 170))] +
        [('public_playerBaseFrame%d.png' % n, 230, 340, (200, 190, 150)) for n in (0, 2, 3, 4, 5, 6, 7, 8, 9, 10)],
    # The negotiation rooms' sheet: a room's frame and its two backgrounds.
    'mainui/ScoutCenter/negotiationRoomImg.plist': [
        ('negotiationRoom_roomImage.png', 350, 170, (72, 82, 104)),
        ('negotiationRoom_commonRoom.png', 340, 160, (90, 110, 150)),
        ('negotiationRoom_smallVIP.png', 340, 160, (170, 140, 70))],
    # One player's relation page.
    'mainui/myPlayerInfo/playerRelation_plist.plist': [
        ('playerInfo_smallUI.png', 660, 460, (52, 60, 78)), ('btn_close_up.png', 40, 40, (190, 70, 70)),
        ('playerIntorduceBaseImg.png', 630, 390, (72, 82, 104)), ('playerInfo_playerRelation.png', 180, 30, (205, 170, 60)),
        ('relation_noActivateInfoImg.png', 300, 60, (120, 120, 120)), ('relation_unActivateFrame.png', 470, 110, (200, 200, 200)),
        ('relation_activateFrame.png', 470, 110, (240, 225, 170)), ('relation_activateLogo.png', 50, 50, (245, 73, 0))],
    'mainui/deskcontroller/formationBigImg.plist': [
        ('formation_formationWindow.png', 300, 360, (230, 225, 210)), ('formation_tacticsWindow.png', 300, 200, (230, 225, 210)),
        ('formation_moraleWindow.png', 360, 300, (230, 225, 210)), ('pb_page_base.png', 150, 28, (200, 190, 160)),
        ('pb_page_btn_left_up.png', 28, 28, (120, 120, 160)), ('pb_page_btn_right_up.png', 28, 28, (120, 120, 160))],
    # The tactics department: the big pictures its pages lay out on (the
    # rest stand in as labelled boxes).
    'mainui/tacticsdepartment/trainingformationBigImg.plist': [
        ('trainingformation_turntable.png', 372, 372, (62, 112, 72)),
        ('trainingformation_current_racearea.png', 275, 390, (52, 72, 112)),
        ('trainingformation_result_panel.png', 110, 110, (235, 230, 215)),
        ('team_intro_dialog.png', 430, 110, (240, 230, 200)), ('mainland_intro_dialog.png', 380, 200, (240, 230, 200)),
        ('rule_declaration_base.png', 400, 300, (240, 230, 200))],
    'mainui/tacticsdepartment/formationDevelopImg.plist': [
        ('formationDevelop_formation_base.png', 190, 400, (62, 82, 122))],
    'mainui/tacticsdepartment/formationEffectBigImg.plist': [
        ('formation_effect_frame1.png', 380, 390, (62, 82, 122)), ('formation_effect_frame2.png', 360, 390, (62, 82, 122))],
    'public/playerHeadFrame.plist':
        [('publicHeadFrame_frame.png', 88, 88, (40, 45, 60))] +
        [('publicHeadFrame_star%d.png' % i, 76, 76, (70 + 20 * i, 90, 120)) for i in range(1, 7)] +
        [('publicHeadFrame_posImage%d.png' % i, 22, 22, c) for i, c in
         ((1, (90, 10, 125)), (2, (11, 88, 158)), (3, (32, 169, 36)), (4, (236, 33, 32)))] +
        [('publicHeadFrame_starImg%d.png' % i, 18, 18, (240, 200, 60)) for i in range(1, 11)],
}
# The my-players hub, the player card and the skill dialog (whose frames
# ride in the hub's sheet: the demo reaches the dialog over the hub).
GLYPHS.update({
    'D': ['11110', '10001', '10001', '10001', '10001', '10001', '11110'],
    'B': ['11110', '10001', '10001', '11110', '10001', '10001', '11110'],
})
WORDS.update({'playerInfo_introduceBtn.png': 'CARD', 'playerInfo_relationBtn.png': 'LINK',
              'playerInfo_equipmentBtn.png': 'KIT', 'playerInfo_itemBtn.png': 'EXP',
              'playerInfo_upStarBtn.png': 'STAR', 'playerInfo_skillBtn.png': 'SKILL',
              'playerInfo_breakBtn.png': 'BREAK', 'playerInfo_leftBtn_down.png': '<',
              'playerInfo_rightBtn_down.png': '>',
              'ability_0.png': 'E', 'ability_1.png': 'C', 'ability_2.png': 'B', 'ability_3.png': 'A',
              'ability_4.png': 'S', 'ability_5.png': 'SS'})
STAR_FRAMES = [('public_star_yellow.png', 22, 22, (250, 210, 40)), ('public_breakStarImg.png', 22, 22, (230, 110, 40)),
               ('public_star_gray.png', 22, 22, (130, 130, 130))]
POSITION_COLOURS = ((1, (90, 10, 125)), (2, (11, 88, 158)), (3, (32, 169, 36)), (4, (236, 33, 32)), (5, (120, 120, 120)))
BIG_IMAGE_FRAMES = [('playImageBase.png', 200, 370, (72, 82, 104)), ('playImage_Up_bluebox.png', 200, 16, (40, 110, 200)),
                    ('playImage_Buttom_bluebox.png', 200, 16, (40, 110, 200))] + \
    [('public_playerBaseFrame%d.png' % i, 190, 300, (60 + 15 * i, 70, 100)) for i in range(0, 11)] + \
    [('playerInfo_posBigImage%d.png' % i, 40, 40, c) for i, c in POSITION_COLOURS[:4]]
# The message dialogs: the window and the two buttons a player answers them
# with (ok, cancel), and the box for not asking again that day.
SHEETS['public/public_res3.plist'] = [
    ('public_smallInfoWindow.png', 420, 300, (235, 228, 205)),
    ('public_sureBtn.png', 110, 44, (80, 170, 90)), ('public_sureBtn2.png', 110, 44, (60, 140, 70)),
    ('public_cancelBtn.png', 110, 44, (190, 80, 70)), ('public_cancelBtn2.png', 110, 44, (150, 60, 50)),
    ('public_smallSelectBtn.png', 26, 26, (80, 170, 90)), ('public_smallUnSelectBtn.png', 26, 26, (200, 200, 200))]
WORDS.update({'public_sureBtn.png': 'OK', 'public_sureBtn2.png': 'OK', 'public_cancelBtn.png': 'NO',
              'public_cancelBtn2.png': 'NO'})

SHEETS.update({
    'mainui/myPlayerInfo/playinfo8_plist.plist': [
        ('playInfo_mainLable.png', 200, 32, (205, 170, 60)), ('playInfoListbaseImg.png', 240, 340, (72, 82, 104)),
        ('playerInfo_listBtn_up.png', 220, 46, (200, 200, 200)), ('playerInfo_listBtn_down.png', 220, 46, (240, 225, 170)),
        ('public_playerCanUpStar.png', 22, 22, (80, 200, 80)), ('playerInfo_TurnpageBaseImg.png', 100, 30, (200, 190, 160)),
        ('playerInfo_leftBtn_down.png', 36, 36, (120, 120, 160)), ('playerInfo_rightBtn_down.png', 36, 36, (120, 120, 160)),
        ('playinfoRightbaseImage.png', 320, 370, (230, 225, 210)), ('playerInfo_attrFrameImage.png', 300, 100, (200, 190, 160)),
        ('btn_close_up.png', 40, 40, (190, 70, 70)), ('btn_close_down.png', 40, 40, (150, 50, 50)),
        ('public_numberImage.png', 200, 22, (45, 50, 70), 'digits'),
        ('pub_skillDecImg.png', 450, 470, (40, 50, 80)), ('public_skillNameFrame.png', 300, 44, (70, 80, 110)),
        ('public_iconFrame.png', 64, 64, (150, 150, 160)), ('public_cutLine.png', 400, 4, (200, 200, 200))] +
        [(name, 66, 48, (60, 100, 170)) for name in
         ('playerInfo_introduceBtn.png', 'playerInfo_relationBtn.png', 'playerInfo_equipmentBtn.png',
          'playerInfo_itemBtn.png', 'playerInfo_upStarBtn.png', 'playerInfo_skillBtn.png', 'playerInfo_breakBtn.png')] +
        [('playerInfo_posImage%d.png' % i, 26, 26, c) for i, c in POSITION_COLOURS] +
        [('ability_%d.png' % g, 40, 40, (240, 200, 90)) for g in range(0, 6)] + STAR_FRAMES,
    'mainui/myPlayerInfo/playerInfo_bigImg.plist': BIG_IMAGE_FRAMES,
    # The card's panel is narrower than the relation page's: its star row
    # stands at a fixed place of the screen, under the bust of a 500 panel.
    'mainui/myPlayerInfo/playerIntroduce_plist.plist': [
        ('playerInfo_smallUI.png', 500, 460, (52, 60, 78)), ('btn_close_up.png', 40, 40, (190, 70, 70)),
        ('btn_close_down.png', 40, 40, (150, 50, 50)), ('playerIntorduceBaseImg.png', 470, 390, (72, 82, 104)),
        ('playerInfo_playerIntroduce.png', 180, 30, (205, 170, 60)),
        ('playerIntroduce_smallFrame.png', 220, 110, (230, 225, 210)),
        ('playerIntroduce_bigFrame.png', 260, 180, (230, 225, 210)),
        ('public_numberImage.png', 200, 22, (45, 50, 70), 'digits')] + BIG_IMAGE_FRAMES + STAR_FRAMES,
})
CITY_PICTURE = ('mainui/city_background.pvr.ccz', 1024, 640)
# The player sub-pages: star-up, break-up, experience items, equipment.
SMALL_PAGE = [('playerInfo_smallUI.png', 490, 460, (52, 60, 78)), ('btn_close_up.png', 40, 40, (190, 70, 70)),
              ('btn_close_down.png', 40, 40, (150, 50, 50)), ('playerIntorduceBaseImg.png', 460, 390, (72, 82, 104)),
              ('public_iconFrame.png', 64, 64, (150, 150, 160))]
WORDS.update({'playerInfo_upStarBigBtn.png': 'STAR',
              'playerInfo_upStarBigBtn2.png': 'STAR', 'playerInfo_breakLimitBtn.png': 'BREAK',
              'playerInfo_breakLimitBtn2.png': 'BREAK', 'playerInfo_addItemBtn.png': '+',
              'playerInfo_addItemBtn2.png': '+', 'playerInfo_useItemBtn.png': 'USE', 'playerInfo_useItemBtn2.png': 'USE',
              'itemdes_equipBtn.png': 'USE', 'itemdes_equipBtn2.png': 'USE', 'playerInfo_leftBtn_up.png': '<',
              'playerInfo_rightBtn_up.png': '>'})
GROUPS = ('attack', 'organize', 'defend', 'quality', 'keepGoal')
SHEETS.update({
    'mainui/myPlayerInfo/playerUpStar_plist.plist': SMALL_PAGE + STAR_FRAMES + [
        ('playerInfo_upStar.png', 160, 30, (205, 170, 60)), ('playerInfo_upStarLabelAward.png', 130, 22, (90, 100, 140)),
        ('playerInfo_upStarFrame.png', 440, 140, (230, 225, 210)),
        ('playerInfo_upStarRequitbase.png', 440, 190, (230, 225, 210)),
        ('playerInfo_upStarRequit.png', 130, 22, (90, 100, 140)),
        ('playerInfo_upStarBigBtn.png', 130, 46, (90, 170, 90)), ('playerInfo_upStarBigBtn2.png', 130, 46, (70, 140, 70))],
    'mainui/myPlayerInfo/playerBreak_plist.plist': SMALL_PAGE + STAR_FRAMES + [
        ('playerInfo_break.png', 160, 30, (205, 170, 60)), ('playerInfo_breakFrame.png', 440, 390, (230, 225, 210)),
        ('playerInfo_breakLimitBtn.png', 150, 40, (200, 120, 50)),
        ('playerInfo_breakLimitBtn2.png', 150, 40, (160, 90, 40)),
        ('public_numberImage.png', 200, 22, (45, 50, 70), 'digits')] +
        [('playerInfo_unBreakType%d.png' % t, 70, 70, (140, 140, 150)) for t in range(1, 7)] +
        [('playerInfo_breakType%d.png' % t, 70, 70, (240, 190, 60)) for t in range(1, 7)] +
        [('playerInfo_breakTimes%d.png' % n, 60, 26, (120, 80, 160)) for n in range(0, 5)] +
        [('posImage%d.png' % i, 26, 26, c) for i, c in POSITION_COLOURS[:4]],
    'mainui/myPlayerInfo/playerItem_plist.plist': SMALL_PAGE + [
        ('playerInfo_item.png', 160, 30, (205, 170, 60)), ('playerInfo_expFrame.png', 149, 12, (60, 60, 60)),
        ('playerInfo_expImg.png', 149, 12, (80, 200, 80)), ('playerInfo_itemFrame.png', 450, 90, (230, 225, 210)),
        ('playerInfo_itemNumberFrame.png', 60, 30, (255, 255, 255)),
        ('playerInfo_reduceItemBtn.png', 30, 30, (120, 120, 160)), ('playerInfo_reduceItemBtn2.png', 30, 30, (90, 90, 130)),
        ('playerInfo_addItemBtn.png', 30, 30, (120, 120, 160)), ('playerInfo_addItemBtn2.png', 30, 30, (90, 90, 130)),
        ('playerInfo_useItemBtn.png', 80, 30, (90, 170, 90)), ('playerInfo_useItemBtn2.png', 80, 30, (70, 140, 70))],
    'mainui/myPlayerInfo/playerEquip_plist.plist': SMALL_PAGE + [
        ('playerEquipmentChangeMainBase.png', 310, 460, (52, 60, 78)),
        ('playerEquipmentChangeBase.png', 280, 390, (72, 82, 104)),
        ('playerInfo_equipment.png', 160, 30, (205, 170, 60)), ('playerInfo_changeEquipment.png', 160, 30, (205, 170, 60)),
        ('playerEquipment_playerImg.png', 110, 280, (200, 60, 60)),
        ('Playinfo_equ_Info.png', 230, 340, (230, 225, 210)), ('PlayerInfo_equ_specialInfo.png', 230, 320, (230, 225, 210)),
        ('playerInfo_specialAttrFrame.png', 220, 305, (245, 240, 225)),
        ('playerInfo_equipmentFrame.png', 280, 78, (230, 225, 210)),
        ('itemdes_equipBtn.png', 80, 40, (90, 170, 90)), ('itemdes_equipBtn2.png', 80, 40, (70, 140, 70)),
        ('playerInfo_TurnpageBaseImg.png', 100, 30, (200, 190, 160)),
        ('playerInfo_leftBtn_down.png', 36, 36, (90, 90, 130)), ('playerInfo_leftBtn_up.png', 36, 36, (120, 120, 160)),
        ('playerInfo_rightBtn_down.png', 36, 36, (90, 90, 130)), ('playerInfo_rightBtn_up.png', 36, 36, (120, 120, 160))] +
        [('public_equipment%d.png' % n, 56, 56, (110, 110, 120)) for n in range(1, 6)] +
        [('public_playerInfo_%sImg.png' % g, 44, 44, (60 + 30 * i, 110, 170 - 20 * i)) for i, g in enumerate(GROUPS)] +
        [('public_playerInfo_%sColour.png' % g, 54, 54, (250, 200, 40)) for g in GROUPS],
})
# The skill page and its understand panel.
WORDS.update({'playInfo_understandBtn_New.png': 'LEARN', 'playInfo_upgradeBtn_New.png': 'UP',
              'playInfo_upgradeBtn2_New.png': 'UP', 'understand_refreshBtn.png': 'NEW',
              'understand_refreshBtn2.png': 'NEW', 'understand_graspBtn.png': 'TAKE', 'understand_praspBtn2.png': 'TAKE',
              'understand_replaceBtn.png': 'SET', 'understand_replaceBtn2.png': 'SET',
              'understand_notReplaceBtn.png': 'KEEP', 'understand_notReplaceBtn2.png': 'KEEP',
              'understand_understandBtn.png': 'REDO', 'understand_understandBtn2.png': 'REDO',
              'understand_restarBtn.png': 'RESET', 'understand_restarBtn2.png': 'RESET',
              'understand_leaveBtn.png': 'EXIT'})
SHEETS.update({
    'mainui/myPlayerInfo/playInfo_Skill.plist': SMALL_PAGE + [
        ('playInfo_skillBg_New.png', 490, 460, (52, 60, 78)),
        ('playInfo_skillFrameBg_New.png', 460, 250, (72, 82, 104)),
        ('playInfo_skillFrame_New.png', 125, 190, (230, 225, 210)),
        ('playerInfo_skillFrame.png', 60, 60, (150, 150, 160)), ('playInfo_Lock_new_New.png', 44, 44, (120, 120, 120)),
        ('playInfo_understandBtn_New.png', 48, 30, (90, 170, 90)),
        ('playInfo_upgradeBtn_New.png', 48, 30, (200, 120, 50)), ('playInfo_upgradeBtn2_New.png', 48, 30, (160, 90, 40)),
        ('playerInfo_upSkillFrameImg.png', 470, 400, (72, 82, 104))],
    'mainui/myPlayerInfo/playInfo_understandSkill.plist': [
        ('understand_understand_bg.png', 470, 436, (72, 82, 104)),
        ('understand_boxBottomBg.png', 60, 40, (60, 70, 90)), ('understand_refreshFrame.png', 200, 110, (230, 225, 210)),
        ('understand_transparentBg.png', 180, 40, (245, 240, 225)),
        ('understand_skillWriting1.png', 150, 22, (90, 100, 140)),
        ('understand_skillWriting2.png', 150, 22, (90, 100, 140)),
        ('understand_skillFrame.png', 70, 70, (150, 150, 160)), ('understand_lightFrame.png', 78, 78, (250, 220, 60)),
        ('understand_leaveWriting.png', 160, 22, (90, 100, 140)), ('understand_leaveBtn.png', 100, 36, (190, 70, 70))] +
        [(name, 86, 36, colour) for name, colour in (
            ('understand_refreshBtn.png', (90, 130, 200)), ('understand_refreshBtn2.png', (70, 100, 160)),
            ('understand_graspBtn.png', (90, 170, 90)), ('understand_praspBtn2.png', (70, 140, 70)),
            ('understand_replaceBtn.png', (90, 170, 90)), ('understand_replaceBtn2.png', (70, 140, 70)),
            ('understand_notReplaceBtn.png', (200, 120, 50)), ('understand_notReplaceBtn2.png', (160, 90, 40)),
            ('understand_understandBtn.png', (90, 130, 200)), ('understand_understandBtn2.png', (70, 100, 160)),
            ('understand_restarBtn.png', (200, 120, 50)), ('understand_restarBtn2.png', (160, 90, 40)))],
})
# The black market with its turntable, the legend translation, the
# middleman's plan and the heart list.
GLYPHS.update({
    'G': ['01110', '10001', '10000', '10111', '10001', '10001', '01111'],
    'M': ['10001', '11011', '10101', '10101', '10001', '10001', '10001'],
    'H': ['10001', '10001', '10001', '11111', '10001', '10001', '10001'],
})
WORDS.update({'blackMarket_seekBtn.png': 'DRAW', 'blackMarket_seekBtn2.png': 'DRAW',
              'blackMarket_signBtn.png': 'SIGN', 'blackMarket_signBtn2.png': 'SIGN',
              'blackMarket_trunTableBtn.png': 'WHEEL', 'blackMarket_trunTableBtn2.png': 'WHEEL',
              'blackMarket_blackMarketeBtn.png': 'MARKET', 'blackMarket_blackMarketeBtn2.png': 'MARKET',
              'blackMarket_goBtn.png': 'SPIN', 'blackMarket_goBtn2.png': 'SPIN',
              'blackMarket_desBtn.png': 'I', 'blackMarket_desBtn2.png': 'I',
              'blackMarket__magnifier.png': 'I', 'blackMarket__magnifier2.png': 'I',
              'blackMarket_rankLastBtn.png': '<', 'blackMarket_rankLastBtn2.png': '<',
              'blackMarket_rankNextBtn.png': '>', 'blackMarket_rankNextBtn2.png': '>',
              'legend_translation_btn_up.png': 'TRANSLATE', 'legend_translation_btn_down.png': 'TRANSLATE',
              'player_legend_cancel_btn_up.png': 'CANCEL', 'player_legend_cancel_btn_down.png': 'CANCEL',
              'middleman_plan_refresh_btn_up.png': 'NEW', 'middleman_plan_refresh_btn_down.png': 'NEW',
              'middleman_plan_reset_btn_up.png': 'RESET', 'middleman_plan_reset_btn_down.png': 'RESET',
              'middleman_make_deal_btn_up.png': 'DEAL', 'middleman_make_deal_btn_down.png': 'DEAL',
              'middleman_plan_look_btn_up.png': 'LOOK', 'middleman_plan_look_btn_down.png': 'LOOK',
              'middleman_plan_select_background_2.png': '+',
              'legend_heart_ok_btn_up.png': 'OK', 'legend_heart_ok_btn_down.png': 'OK'})
CLOSE = [('btn_close_up.png', 40, 40, (190, 70, 70)), ('btn_close_down.png', 40, 40, (150, 50, 50))]
GREEN, GREEN2, BLUE, BLUE2 = (90, 170, 90), (70, 140, 70), (90, 130, 200), (70, 100, 160)
SHEETS.update({
    'mainui/ScoutCenter/blackMarketImg.plist': CLOSE + [
        ('blackMarket_title.png', 200, 40, (205, 170, 60)), ('blackMarket_myMoney.png', 34, 30, (240, 200, 60)),
        ('blackMarket_trunTableBtn.png', 120, 40, BLUE), ('blackMarket_trunTableBtn2.png', 120, 40, BLUE2),
        ('blackMarket_blackMarketeBtn.png', 120, 40, BLUE), ('blackMarket_blackMarketeBtn2.png', 120, 40, BLUE2),
        ('blackMarket_desBtn.png', 24, 24, BLUE), ('blackMarket_desBtn2.png', 24, 24, BLUE2),
        ('blackMarket_mark.png', 120, 150, (60, 60, 70)), ('blackMarketmoneyBaseimg.png', 150, 28, (230, 225, 210)),
        ('blackMarket_marketMoney.png', 24, 24, (240, 200, 60)),
        ('blackMarket__magnifier.png', 34, 34, BLUE), ('blackMarket__magnifier2.png', 34, 34, BLUE2),
        ('blackMarket_seekBtn.png', 110, 40, GREEN), ('blackMarket_seekBtn2.png', 110, 40, GREEN2),
        ('blackMarket_signBtn.png', 110, 40, (200, 120, 50)), ('blackMarket_signBtn2.png', 110, 40, (160, 90, 40)),
        ('blackMarket_turnTableItemFrame.png', 60, 60, (150, 150, 160)),
        ('blackMarket_turnTableLightFrame.png', 66, 66, (250, 220, 60)),
        ('blackMarket_goBtn.png', 100, 100, (200, 80, 80)), ('blackMarket_goBtn2.png', 100, 100, (160, 60, 60)),
        ('blackMarket_rewardFrame1.png', 28, 28, (250, 210, 40)), ('blackMarket_rewardFrame2.png', 28, 28, (200, 200, 210)),
        ('blackMarket_rewardFrame3.png', 28, 28, (200, 130, 70)), ('blackMarket_rewardFrame4.png', 28, 28, (150, 150, 160)),
        ('blackMarket_goldBallRewardSort1.png', 24, 24, (250, 210, 40)),
        ('blackMarket_goldBallRewardSort2.png', 24, 24, (200, 200, 210)),
        ('blackMarket_goldBallRewardSort3.png', 24, 24, (200, 130, 70)),
        ('blackMarket_rewardDecImg.png', 180, 30, (90, 100, 140)),
        ('blackMarket_myGoldBallNumImg.png', 90, 22, (90, 100, 140)),
        ('blackMarket_notInRankImg.png', 120, 22, (120, 120, 120)), ('blackMarket_myCurRank.png', 90, 22, (90, 100, 140)),
        ('blackMarket_rankLastBtn.png', 32, 28, BLUE), ('blackMarket_rankLastBtn2.png', 32, 28, BLUE2),
        ('blackMarket_rankNextBtn.png', 32, 28, BLUE), ('blackMarket_rankNextBtn2.png', 32, 28, BLUE2)] +
        [('public_playerBaseFrame%d.png' % n, 230, 340, (200, 190, 150)) for n in range(4, 11)],
    'mainui/ScoutCenter/blackMarketBigImg.plist': [
        ('blackMarket_backGround.png', 790, 460, (44, 56, 84)),
        ('blackMarket_turnTableFrame.png', 380, 400, (72, 82, 104)),
        ('blackMarket_goldBallRewardFrame.png', 196, 400, (72, 82, 104)),
        ('blackMarket_goldBallInfoFrame.png', 196, 400, (72, 82, 104))],
    'mainui/ScoutCenter/playerLegendTranslation/player_legend_translation_img.plist': CLOSE + [
        ('player_legend_background.png', 440, 440, (44, 56, 84)),
        ('player_legend_background_02.png', 380, 340, (230, 225, 210)),
        ('legend_translation_btn_up.png', 120, 40, GREEN), ('legend_translation_btn_down.png', 120, 40, GREEN2),
        ('player_legend_cancel_btn_up.png', 120, 40, (200, 120, 50)),
        ('player_legend_cancel_btn_down.png', 120, 40, (160, 90, 40))],
    'mainui/ScoutCenter/middleman/middleman_plan_first_img.plist': CLOSE + [
        ('middleman_plan_background_first.png', 790, 470, (44, 56, 84)),
        ('middleman_plan_back_second_background.png', 470, 370, (72, 82, 104)),
        ('middleman_plan_girl_background.png', 250, 380, (120, 90, 110)),
        ('middleman_chat_windown_1.png', 220, 80, (245, 240, 225)),
        ('middleman_chat_windown_2.png', 440, 60, (245, 240, 225)),
        ('middleman_player_background.png', 120, 150, (200, 190, 150))],
    'mainui/ScoutCenter/middleman/middleman_plan_second_img.plist': [
        ('middleman_plan_refresh_btn_up.png', 50, 40, BLUE), ('middleman_plan_refresh_btn_down.png', 50, 40, BLUE2),
        ('middleman_plan_reset_btn_up.png', 110, 40, (200, 120, 50)),
        ('middleman_plan_reset_btn_down.png', 110, 40, (160, 90, 40)),
        ('middleman_make_deal_btn_up.png', 110, 40, GREEN), ('middleman_make_deal_btn_down.png', 110, 40, GREEN2),
        ('middleman_plan_look_btn_up.png', 110, 40, BLUE), ('middleman_plan_look_btn_down.png', 110, 40, BLUE2),
        ('middleman_plan_select_background_1.png', 140, 110, (230, 225, 210)),
        ('middleman_plan_select_background_2.png', 56, 56, (150, 150, 160)),
        ('public_star_yellow.png', 22, 22, (250, 210, 40))],
    'mainui/ScoutCenter/legendHeartlist/legend_heart_list_img.plist': CLOSE + [
        ('legend_heart_list_background.png', 490, 460, (44, 56, 84)),
        ('legend_heart_list_cell_back_1.png', 439, 94, (72, 82, 104)),
        ('legend_heart_list_cell_back_2.png', 439, 94, (110, 120, 150)),
        ('legend_heart_list_lit_background.png', 76, 76, (230, 225, 210)),
        ('legend_heart_ok_btn_up.png', 120, 40, GREEN), ('legend_heart_ok_btn_down.png', 120, 40, GREEN2)],
})
# The manager level table of the demo (level, experience of that level).
LEVELS = ','.join('%d,%d' % (lv, 100 * lv * lv) for lv in range(1, 101))


def png(path, w, h, boxes, outline=True, words=()):
    """A palette-free RGBA picture: background transparent, solid boxes (x, y, w, h, rgb)."""
    rows = [bytearray(4 * w) for _ in range(h)]
    for (bx, by, bw, bh, rgb) in boxes:
        for y in range(by, by + bh):
            row = rows[y]
            edge = outline and y in (by, by + bh - 1)
            for x in range(bx, bx + bw):
                c = (40, 40, 40) if edge or (outline and x in (bx, bx + bw - 1)) else rgb
                row[4 * x:4 * x + 4] = bytes((c[0], c[1], c[2], 255))
    for (bx, by, bw, bh, word) in words:
        for (x, y) in word_pixels(word, bx, by, bw, bh):
            rows[y][4 * x:4 * x + 4] = bytes((255, 255, 255, 255))
    raw = b''.join(b'\x00' + bytes(r) for r in rows)

    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
    write(path, data)


# Seven-segment digits 0..9, each segment a box (x, y, w, h) in a 20 x 22 cell.
SEGMENTS = {'a': (5, 2, 10, 3), 'b': (14, 3, 3, 7), 'c': (14, 12, 3, 7), 'd': (5, 17, 10, 3),
            'e': (3, 12, 3, 7), 'f': (3, 3, 3, 7), 'g': (5, 10, 10, 2)}
DIGITS = ['abcdef', 'bc', 'abged', 'abgcd', 'fgbc', 'afgcd', 'afgedc', 'abc', 'abcdefg', 'abcdfg']


def digit_boxes(x0, cell_w, cell_h):
    out = []
    for d, segs in enumerate(DIGITS):
        for seg in segs:
            sx, sy, sw, sh = SEGMENTS[seg]
            out.append((x0 + d * cell_w + sx * cell_w // 20, sy * cell_h // 22, sw, sh, (250, 230, 120)))
    return out


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'wb' if isinstance(data, bytes) else 'w') as f:
        f.write(data)


def plist(path, texture, frames):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', '<dict>',
           '    <key>frames</key>', '    <dict>']
    for name, x, y, w, h in frames:
        out += ['        <key>%s</key>' % name, '        <dict>',
                '            <key>frame</key><string>{{%d,%d},{%d,%d}}</string>' % (x, y, w, h),
                '            <key>offset</key><string>{0,0}</string>',
                '            <key>rotated</key><false/>',
                '            <key>sourceSize</key><string>{%d,%d}</string>' % (w, h), '        </dict>']
    out += ['    </dict>', '    <key>metadata</key>', '    <dict>', '        <key>format</key><integer>2</integer>',
            '        <key>textureFileName</key><string>%s</string>' % texture, '    </dict>', '</dict>', '</plist>', '']
    write(path, '\n'.join(out))


def slice_xml(name, w, h):
    # Two pictures (not built, built), one module each, frames 0..3 for the
    # actions not built / pressed / built / pressed; the box stands on the
    # building's position, centred.
    off, on = 'b_%s_off.png' % name, 'b_%s_on.png' % name
    piece = '      <p m02="%d" m12="%d" module_id="%%d" m00="1" m01="0" m10="0" m11="1"/>' % (-w // 2, -h)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<anim first="%s" name="%s" second="%s">' % (off, name, on), '  <modules>',
             '    <m x="0" y="0" w="%d" h="%d" image_id="0"/>' % (w, h),
             '    <m x="0" y="0" w="%d" h="%d" image_id="1"/>' % (w, h), '  </modules>', '  <frames>']
    for module in (0, 0, 1, 1):
        lines += ['    <f>', piece % module, '    </f>']
    lines += ['  </frames>', '  <actions>']
    for frame in range(4):
        lines += ['    <a>', '      <e id="%d"/>' % frame, '    </a>']
    lines += ['  </actions>', '</anim>', '']
    write('mainui/%s.xml' % name, '\n'.join(lines))


def main():
    frames, boxes, x = [], [], 0
    for name, w, h, rgb in BUILDINGS:
        for suffix, colour in (('off', GREY), ('on', rgb)):
            frames.append(('b_%s_%s.png' % (name, suffix), x, 0, w, h))
            boxes.append((x, 0, w, h, colour))
            x += w
        slice_xml(name, w, h)
    png('mainui/building.png', x, max(b[2] for b in BUILDINGS), boxes)
    plist('mainui/building.plist', 'building.png', frames)
    for path, entries in SHEETS.items():
        if all(len(e) >= 4 for e in entries):
            # Plain boxes the snapshot paints: the panels and frames a player
            # reads the texts on; a digit strip gets its ten digits drawn in.
            sheet, boxes, words, x = [], [], [], 0
            for (n, w, h, rgb, *extra) in entries:
                sheet.append((n, x, 0, w, h))
                boxes.append((x, 0, w, h, rgb))
                if n in WORDS:
                    words.append((x, 0, w, h, WORDS[n]))
                if extra == ['digits']:
                    boxes += digit_boxes(x, w // 10, h)
                x += w
            texture = os.path.basename(path).replace('.plist', '.png')
            png(os.path.join(os.path.dirname(path), texture), x, max(e[2] for e in entries), boxes, words=words)
            plist(path, texture, sheet)
        else:
            # Labelled stand-ins: the buttons and titles show their picture's name.
            plist(path, os.path.basename(path).replace('.plist', '.pvr.ccz'),
                  [(n, 0, 0, w, h) for (n, w, h) in entries])
    name, w, h = CITY_PICTURE
    if DEMO:
        write('public/level.xml', '<?xml version="1.0" encoding="UTF-8"?>\n<level>\n  <self>%s</self>\n'
              '  <player>%s</player>\n</level>\n' % (LEVELS, LEVELS))
        # Grass with a few paths; the engine reads PNG content whatever the name says.
        paths = [(0, 300, w, 26, (196, 180, 140)), (480, 0, 26, h, (196, 180, 140)),
                 (120, 120, 300, 18, (196, 180, 140)), (600, 420, 340, 18, (196, 180, 140))]
        png(name, w, h, [(0, 0, w, h, (92, 150, 80))] + paths, outline=False)
        # The default bust and head of a player: a shirt and a face.
        png('public/bust_big/0.bin', 220, 260, [(70, 10, 80, 90, (225, 190, 160)), (20, 110, 180, 150, (200, 60, 60))])
        png('public/head/icon_default.bin', 60, 60, [(15, 8, 30, 30, (225, 190, 160)), (5, 40, 50, 20, (200, 60, 60))])
        # The manager's club badge (init/main's "ico" m01): the team icon the
        # manager card opens from.
        png('public/teamicon/m01.bin', 60, 60, [(4, 4, 52, 52, (30, 60, 140)), (18, 14, 24, 32, (250, 210, 60))])
        # Three club badges for the training formation's turntable.
        for i, (a, b) in enumerate((((200, 60, 60), (240, 240, 240)), ((60, 90, 200), (250, 210, 60)),
                                   ((40, 150, 80), (30, 30, 30)))):
            png('public/teamicon/t%d.bin' % (i + 1), 44, 44, [(2, 2, 40, 40, a), (12, 12, 20, 20, b)])
    else:
        write(name, b'')  # size from the manifest
    manifest = os.path.join(ROOT, 'sizes.txt')
    lines = open(manifest).read().splitlines() if os.path.exists(manifest) else []
    lines = [l for l in lines if not l.startswith(name + ' ')] + ['%s %d %d' % (name, w, h)]
    write('sizes.txt', '\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
