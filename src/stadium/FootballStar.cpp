/*
 * Runs the star challenge of one chapter as three pages, begin, challenge and sign, drawn over one
 * background from the shared state in footballstar::block(). CreateLayer opens the page that suits
 * that state; after that the buttons send requests and the answers in NetCmdReceived move the
 * screen on. Several requests end in the same getInfo answer, so mBeginPressed, mAgainPressed and
 * mSignOpen record what was asked, and NETCMD_FS_GetInfo_Callback tests them in that order.
 * Closing waits for an answer too, that of the world road.
 */
#include "stadium/FootballStar.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "data/WorldTourData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "net/MyDatabase.h"
#include "stadium/StadiumArt.h"
#include "stadium/FootballStarState.h"
#include "stadium/WorldTourState.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

namespace {

constexpr const char* kTag = "FootballStar";
const eng::Color3B kWhite(255, 255, 255);
const eng::Vec2 kLeftTop(0, 1);
const eng::Vec2 kLeftMid(0, 0.5f);
const eng::Vec2 kCentre(0.5f, 0.5f);

// A reference into the shared block, not a copy taken at creation, so a page shows the state as it
// stands when it is drawn.
const FootballStarGetInfo& info() { return footballstar::block().info; }
// The table is keyed by text, so id 7 is looked up as "7". The result may be null, and the methods
// below test it before use.
const Chapter* chapterOf(int id) { return WorldTourData::share()->getChapter(std::to_string(id)); }
// str6 holds the number as text: "12" means twelve stars. A missing chapter counts as a need of 0.
int starNeed(const Chapter* c) { return c ? datatext::toInt(c->str6) : 0; }
// Null when FID is not in the star table; the name, the description, the team icon and the begin
// page's rewards are then left out.
const Ball_Star* star() { return PvePlayersData::share()->getBallStar(info().FID); }


// "500 <euro>" for a currency, "<item> 500" for an item price; "" under three parts.
std::string priceText(const std::string& text) {
    // The kind decides the wording: "P" puts the sign-player text before the count, "M" puts the
    // currency's text after it, and another kind gives the bare count. With kind "M", key "2" and
    // count 500 the result is 500 followed by the text of c_moneyType_2.
    const footballstar::Price p = footballstar::price(text);
    if (!p.ok) return "";
    const std::string count = std::to_string(p.count);
    if (p.kind == "P") return screenart::lang("c_item_signPlayer") + count;
    if (p.kind == "M") return count + screenart::lang("c_moneyType_" + p.key);
    return count;
}

}  // namespace

FootballStar* FootballStar::create(int raceId, int chapterId) {
    FootballStar* s = new FootballStar();
    // Both ids are set before finishCreate because building the screen looks the chapter up by
    // mChapterId.
    s->mRaceId = raceId;
    s->mChapterId = chapterId;
    return finishCreate(s);
}

FootballStar::~FootballStar() {
    screenart::removeSheet(kSheet);
    screenart::removeSheet(kSignSheet);
}

void FootballStar::CreateLayer() {
    screenart::addSheet(kSheet);
    // Kept in a member because the page builders also run later, from answers, and place their
    // parts from this same corner; offsets down the screen are subtracted from its y.
    mOrigin = screenart::centredBackground(this, "public_background.png", &mSize, 0);
    const eng::Vec2& o = mOrigin;
    const float w = mSize.width, h = mSize.height;
    screenart::placeButton(this, "btn_close_up.png", "btn_close_down.png", this,
                           menu_selector(FootballStar::btn_Close_Callback), o.x + w - 30, o.y - 30, kCentre, 10);
    screenart::placeButton(this, "btn_back_up.png", "btn_back_down.png", this,
                           menu_selector(FootballStar::btn_Back_Callback), o.x + 30, o.y - 30, kCentre, 10);
    screenart::placePicture(this, "ftbs_football.png", kCentre, o.x + 160, o.y - 60, 1);
    screenart::placeText(this, info().heroFname, "Arial", 40, kWhite, kCentre, o.x + w / 2, o.y - 40, 5);
    screenart::placePicture(this, "star_league.png", kCentre, o.x + w / 2, o.y - 85, 1);

    const Chapter* chapter = chapterOf(mChapterId);
    if (!chapter) ENG_LOGW(kTag, "FootballStar --- chapter %d is not in the world-tour table: no photo", mChapterId);
    if (chapter) {
        if (eng::Sprite* photo = stadium::fileSprite("public/photo/" + chapter->str5 + ".bin")) {
            photo->setAnchorPoint(eng::Vec2(0, 0));
            photo->setPosition(o.x + 20, o.y - h + 20);
            addChild(photo, 2);
            const eng::Size ps = photo->getContentSize();
            // The player-info button is centred on the photo's lower edge, so it exists only with
            // the photo: a photo 240 wide puts it at o.x + 20 + 120.
            screenart::placeButton(this, "btn_viewplayerInfo_down.png", "btn_viewplayerInfo_up.png", this,
                                   menu_selector(FootballStar::Btn_View_PlayerInfo_Callback),
                                   o.x + 20 + ps.width / 2, o.y - h + 20, kCentre, 3);
        }
    }
    if (!star()) ENG_LOGW(kTag, "FootballStar --- star \"%s\" is not in the star table", info().FID.c_str());

    // The page follows from the held step, cost and maximum, so a series already under way can be
    // resumed instead of opening on the begin page.
    switch (footballstar::openingPage(info().step, info().cost, info().MAX)) {
    case footballstar::Page::Begin: BeganPage_UI(); break;
    case footballstar::Page::Challenge: refInfo_UI(); break;
    case footballstar::Page::Sign: SignPage_UI(); break;
    }
    // Comes last, so the chosen page is already in place when the move starts.
    openWithMoveToRight();
}

eng::Node* FootballStar::pageNode(eng::Node*& node) {
    // The pointer is passed by reference, so the new node is stored in the caller's own member and
    // a later call finds it. It is made visible each time because other steps hide pages rather
    // than remove them.
    if (!node) {
        node = eng::Node::create();
        addChild(node, 4);
    }
    node->setVisible(true);
    return node;
}

void FootballStar::showStarText() {
    const Ball_Star* s = star();
    if (!s) return;
    const eng::Vec2& o = mOrigin;
    // The panel hangs on the screen, not on a page, so the begin and challenge pages share one
    // copy and refInfo_UI can empty its own node without losing it.
    if (!mStarPanel) {
        mStarPanel = eng::Node::create();
        mStarPanel->setPosition(o.x + 300, o.y - 120);
        addChild(mStarPanel, 4);
        mNameLabel = screenart::placeText(mStarPanel, "", "Arial", 25, kWhite, kLeftTop, 0, 0);
        mDesLabel = MLabel::create("", "Arial", 14, eng::Size(480, 95), eng::TextHAlignment::LEFT);
        if (mDesLabel) {
            mDesLabel->setAnchorPoint(kLeftTop);
            mDesLabel->setPosition(0, -36);
            mStarPanel->addChild(mDesLabel, 1);
        }
    }
    mStarPanel->setVisible(true);
    // Set on every call, while the labels are made once; either label may be null if it could not
    // be created.
    if (mNameLabel) mNameLabel->setString(s->name);
    if (mDesLabel) mDesLabel->setString(s->description);
}

void FootballStar::BeganPage_UI() {
    const eng::Vec2& o = mOrigin;
    // Must be read before pageNode, which fills mBeganPage; afterwards the first showing could no
    // longer be told from a later one.
    const bool first = !mBeganPage;
    eng::Node* page = pageNode(mBeganPage);
    if (first) {
        mBegin = screenart::placeButton(page, "ftbs_btn_began_up.png", "ftbs_btn_began_down.png", this,
                                        menu_selector(FootballStar::btn_changeState_Callback), o.x + 610,
                                        o.y - 440);
        mCostLabel = screenart::placeText(page, "", "Arial", 18, kWhite, kLeftMid, o.x + 300, o.y - 250);
        const char* fixed[] = {"c_fstar_lable_copy_player_tz", "c_fstar_lable_copy_player_reward_chance",
                               "c_fstar_lable_copy_player_getplayer"};
        for (int i = 0; i < 3; ++i)
            screenart::placeText(page, screenart::lang(fixed[i]), "Arial", 16, kWhite, kLeftMid, o.x + 300,
                                 o.y - 280 - 24.f * static_cast<float>(i));
    }
    // Refreshed on every call, unlike the three fixed lines above, because subJl may have changed
    // with a newer answer.
    if (mCostLabel)
        mCostLabel->setString(screenart::lang("c_fstar_lable_copy_player_costEnergy") + info().subJl +
                              screenart::lang("c_fstar_lable_copy_player_point"));
    const Chapter* chapter = chapterOf(mChapterId);
    // The series can be begun only with enough lit stars in the chapter: with a need of 12, 11
    // stars disable the button and 12 enable it. Without the chapter the button is left as it is.
    if (mBegin && chapter) mBegin->setEnabled(worldtour::chapterLitStars(chapter->id) >= starNeed(chapter));
    showStarText();
    // The rewards are added on the first showing only, as a later pass would lay a second row over
    // the first.
    if (!first || !star() || !chapter) return;
    float x = o.x + 467;
    for (const WRRewardItem& r : chapter->rewards) {
        eng::Sprite* slot = widgetutil::pictureOrPlaceholder("public/item/item_default.bin", false);
        slot->setPosition(x, o.y - 365);
        page->addChild(slot, 1);
        // A count of 1 is left unwritten; 5 appears as "5" at the slot's lower right.
        if (r.count != 1)
            screenart::placeText(page, std::to_string(r.count), "Arial", 12, kWhite, eng::Vec2(1, 0), x + 25,
                                 o.y - 390, 3);
        if (const Item* item = ItemData::share()->getItem(r.key)) {
            if (MButton* b = screenart::placeFileButton(page, "public/item/" + item->icon + ".bin", this,
                                                        menu_selector(FootballStar::Btn_Item_Callback), x,
                                                        o.y - 365, 2))
                b->mUserNumber = r.key;
        }
        // Moves on even when the item is unknown, so that slot keeps its default picture. The
        // first three centres are at 467, 532 and 597 from the left.
        x += 65;
    }
}

void FootballStar::refInfo_UI() {
    const eng::Vec2& o = mOrigin;
    // One set of parts, rebuilt on every call.
    if (mChallengePage) mChallengePage->removeAllChildren();
    eng::Node* page = pageNode(mChallengePage);
    // mChallenge and mProgress are assigned anew here, since the removal above took away the parts
    // they pointed to.
    mChallenge = screenart::placeButton(page, "ftbs_btn_challenge_up.png", "ftbs_btn_challenge_down.png", this,
                                        menu_selector(FootballStar::btn_Tz_Callback), o.x + 610, o.y - 420);
    // Step 2 of a maximum of 5 is shown as "2/5".
    mProgress = screenart::placeText(page, std::to_string(info().step) + "/" + std::to_string(info().MAX), "Arial",
                                     25, kWhite, kCentre, o.x + 610, o.y - 340);
    const Ball_Star* s = star();
    if (!s) return;
    if (eng::Sprite* icon = stadium::fileSprite("public/teamicon/" + s->icon + ".bin")) {
        icon->setPosition(o.x + 450, o.y - 340);
        page->addChild(icon, 1);
    }
    showStarText();
}

void FootballStar::SignPage_UI() {
    const eng::Vec2& o = mOrigin;
    const FootballStarGetInfo& f = info();
    const bool first = !mSignPage;
    eng::Node* page = pageNode(mSignPage);
    if (first) {
        screenart::placePicture(this, "ftbs_lable_congratulations.png", kCentre, o.x + 560, o.y - 130, 4);
        screenart::placeText(this, f.heroFname, "Arial Bold", 40, kWhite, kCentre, o.x + 560, o.y - 175, 4);
        screenart::placePicture(this, "ftbs_join_in.png", kCentre, o.x + 560, o.y - 215, 4);
        mSign = screenart::placeButton(page, "ftbs_btn_signplayer_down.png", "ftbs_btn_signplayer_up.png", this,
                                       menu_selector(FootballStar::btn_Contract_Callback), o.x + 640, o.y - 420);
        if (mSign) mSign->setTag(kTagSign);
        // Lies on the same spot as mSign and shares its callback; the end of this method shows
        // just one of the two, depending on zm.
        mSignAgain = screenart::placeButton(page, "ftbs_btn_sign_again_down.png", "ftbs_btn_sign_again_UP.png", this,
                                            menu_selector(FootballStar::btn_Contract_Callback), o.x + 640,
                                            o.y - 420);
        if (mSignAgain) mSignAgain->setTag(kTagSignAgain);
        // What is left is MNum less num, held at 0 or more: 3 and 1 give 2, while 3 and 4 give 0
        // rather than -1.
        screenart::placeText(page,
                             " (" + screenart::lang("c_fstar_lable_copy_player_lastnum") +
                                 std::to_string(std::max(0, f.MNum - f.num)) + screenart::lang("c_fstar_lable_copy_player_num") +
                                 ")",
                             "Arial", 14, kWhite, kCentre, o.x + 640, o.y - 455);
        screenart::placeText(page, screenart::lang("c_fstar_lable_copy_player_reward"), "Arial", 16, kWhite,
                             kLeftMid, o.x + 300, o.y - 250);
        mChallengeAgain = screenart::placeButton(this, "ftbs_btn_challenge_again_up.png",
                                                 "ftbs_btn_challenge_again_down.png", this,
                                                 menu_selector(FootballStar::btn_challenge_again_Callback),
                                                 o.x + 450, o.y - 420, kCentre, 4);
    }
    // With zm at 1 the sign step counts as closed: both price rows are hidden below, and
    // mSignAgain takes the place of mSign.
    if (f.zm == 1) {
        mSignOpen = false;
        if (mSign) mSign->setEnabled(false);
    }
    const Chapter* chapter = chapterOf(mChapterId);
    mStars = chapter ? worldtour::chapterLitStars(chapter->id) : 0;
    // Both rows are created together, so testing mPriceRow also covers mDiscountRow. Their texts
    // are written once; later calls only place, show or hide them.
    if (!mPriceRow) {
        mPriceRow = eng::Node::create();
        addChild(mPriceRow, 4);
        if (chapter)
            screenart::placeText(mPriceRow,
                                 screenart::lang("c_fstar_lable_copy_player_complete") + std::to_string(mStars) + "/" +
                                     std::to_string(f.off),
                                 "Arial", 16, kWhite, kLeftMid, 0, 0);
        screenart::placePicture(mPriceRow, "old_public_Img_corner_star.png", kCentre, 150, 0);
        screenart::placeText(mPriceRow, screenart::lang("c_fstar_lable_copy_player_original_price") + priceText(f.resi),
                             "Arial", 16, kWhite, kLeftMid, 180, 0);
        mDiscountRow = eng::Node::create();
        addChild(mDiscountRow, 4);
        screenart::placePicture(mDiscountRow, "ftbs_print_discount.png", kCentre, 20, 0);
        screenart::placeText(mDiscountRow,
                             screenart::lang("c_fstar_lable_copy_player_current_price") + priceText(f.offResi), "Arial",
                             16, kWhite, kLeftMid, 50, 0);
    }
    // The places are set afresh on each call, so the shift of 10 below does not add up over
    // repeated calls.
    mPriceRow->setPosition(o.x + 300, o.y - 300);
    mDiscountRow->setPosition(o.x + 300, o.y - 335);
    mPriceRow->setVisible(mSignOpen);
    mDiscountRow->setVisible(mSignOpen);
    // Below the required stars there is no discount to show: with off at 30 and 25 stars only the
    // original price remains, lowered from 300 to 310 below the top.
    if (mStars < f.off) {
        mDiscountRow->setVisible(false);
        mPriceRow->setPositionY(mPriceRow->getPositionY() - 10);
    }
    if (mSign) mSign->setVisible(f.zm != 1);
    if (mSignAgain) mSignAgain->setVisible(f.zm == 1);
}

void FootballStar::ReduceCost() {
    // The rows are hidden before the chapter is looked up, so they go even when nothing is
    // charged.
    if (mPriceRow) mPriceRow->setVisible(false);
    if (mDiscountRow) mDiscountRow->setVisible(false);
    const Chapter* chapter = chapterOf(mChapterId);
    if (!chapter) {
        ENG_LOGW(kTag, "FootballStar --- chapter %d is not in the world-tour table: nothing charged", mChapterId);
        return;
    }
    // The charge is worked out here from the chapter's lit stars, its need, the discount threshold
    // and both prices, then applied to the data held by the game.
    const FootballStarBlock& b = footballstar::block();
    footballstar::applyCharge(footballstar::chargeFor(worldtour::chapterLitStars(chapter->id), starNeed(chapter),
                                                      b.info.off, b.info.resi, b.info.offResi, b.enlistSetMoney));
}

// ---------------------------------------------------------------- buttons

void FootballStar::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The screen stays open until this request is answered: NetCmd_WR_GetInfo_Callback is what
    // leaves it.
    MyDatabase::share()->RWorldRoadGetInfoPacket(mRaceId, mChapterId);
}

void FootballStar::btn_Back_Callback(eng::Ref* sender) { btn_Close_Callback(sender); }

void FootballStar::Btn_View_PlayerInfo_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The player card opens from NETCMD_FS_InitPlayerInfo once the PT_InitConfig answer is in.
    MyDatabase::share()->RInitConfigPacket("hero", std::to_string(info().heroId));
}

void FootballStar::btn_changeState_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    const FootballStarGetInfo& f = info();
    const int cost = datatext::toInt(f.subJl);
    const int energy = MNetData::share()->mUserInfo.curJingli;
    if (f.MNum >= f.num && cost < energy && mBeganPage) mBeganPage->setVisible(false);
    if (f.num != f.MNum && cost <= energy) {
        mBeginPressed = true;
    } else {
        if (mBeganPage) mBeganPage->setVisible(true);
        if (mBegin) mBegin->setEnabled(false);
        mBeginPressed = true;
    }
    // The press itself spends nothing. It asks for the current state, and mBeginPressed makes the
    // answer's handler send the energy request, whose own answer opens the challenge page.
    MyDatabase::share()->RFootballStarGetInfoPacket(mChapterId);
}

void FootballStar::btn_Tz_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The pre-match screen is opened by NetCmd_Ready_Callback, not here.
    MyDatabase::share()->RFootballStarReadyPacket(mChapterId);
}

void FootballStar::btn_Contract_Callback(eng::Ref*) {
    // Set before any request goes out, because the getInfo answer that follows an enlist takes its
    // signed branch only when this is false.
    mSignOpen = false;
    AudioManager::share()->playEffectClickButton();
    // With enough stars for the discount the request goes out at once; with fewer a dialog asks
    // first, and its first button sends the same request. For a threshold of 30, 30 stars sign
    // directly and 29 lead to the dialog.
    if (mStars >= info().off) {
        MyDatabase::share()->RFootballStarEnlistPacket(mChapterId);
        return;
    }
    MainLayer::share()->showDialogWithSpriteAndBtns(1, "pd_btn_yjqy_up.png", "pd_btn_yjqy_down.png", this,
                                                    callfunc_selector(FootballStar::Firstbtn_Callback),
                                                    "pd_btn_close_up.png", "pd_btn_close_down.png", this,
                                                    callfunc_selector(FootballStar::SecondBtn_Callback),
                                                    "pd_text_hint.png");
}

void FootballStar::Firstbtn_Callback() { MyDatabase::share()->RFootballStarEnlistPacket(mChapterId); }

void FootballStar::SecondBtn_Callback() {}

void FootballStar::btn_challenge_again_Callback(eng::Ref*) {
    // Two answers follow this press: the one to the request below makes NETCMD_FS_Challege_again
    // ask for getInfo, and the flag then steers that second answer to the begin page.
    mAgainPressed = true;
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RFootballChallege_again(mChapterId);
}

void FootballStar::Btn_Item_Callback(eng::Ref* sender) {
    const MButton* b = dynamic_cast<MButton*>(sender);
    // A sender that is no MButton, or one without a positive item id, is ignored before the click
    // sound.
    if (!b || b->mUserNumber < 1) return;
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoPublicItemDes(b->mUserNumber, false);
}

// ---------------------------------------------------------------- answers

void FootballStar::runNext(void (FootballStar::*cb)()) {
    // The handler runs as an action of this screen instead of within the dispatch, which matters
    // because some handlers leave the screen. The method pointer is copied into the lambda, so it
    // outlives this call.
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void FootballStar::NetCmdReceived(MProtocolType type, void*) {
    switch (type) {
    // Handlers get no data from the dispatch; they work from the shared block and the flags kept
    // by the screen.
    case PT_InitConfig: runNext(&FootballStar::NETCMD_FS_InitPlayerInfo); break;
    case PT_WorldRoadGetInfo: runNext(&FootballStar::NetCmd_WR_GetInfo_Callback); break;
    case PT_FootballStarGetInfo: runNext(&FootballStar::NETCMD_FS_GetInfo_Callback); break;
    case PT_FootballStarRReady: runNext(&FootballStar::NetCmd_Ready_Callback); break;
    case PT_FootballStarSubEnergy: runNext(&FootballStar::NETCMD_FS_Sub_energy_Callback); break;
    case PT_FootballStarEnlist: runNext(&FootballStar::NetCmd_Contract_Callback); break;
    case PT_FootballStarChallegeAgain: runNext(&FootballStar::NETCMD_FS_Challege_again); break;
    default: break;
    }
}

void FootballStar::NETCMD_FS_InitPlayerInfo() { MainLayer::share()->gotoSeekPlayerInfo(0, 5); }

void FootballStar::NetCmd_WR_GetInfo_Callback() {
    // Leaving may drop the last reference while this method is still running. The extra one keeps
    // the object alive until the call is over, and autorelease gives it back later.
    retain();
    MainLayer::share()->goOutFootballStar();
    autorelease();
}

void FootballStar::NETCMD_FS_GetInfo_Callback() {
    // Tested before mAgainPressed, so a begin pressed on the page that a challenge again brought
    // back still goes on to spend the energy.
    if (mBeginPressed) {
        // Once: a later getInfo answer (after a sign, a challenge again) must
        // not spend a series' energy again.
        mBeginPressed = false;
        MyDatabase::share()->RFootballSubEnergyPacket(mChapterId);
        return;
    }
    if (mAgainPressed) {
        // The price rows are children of the screen, not of the sign page, so hiding the page
        // alone would leave them on view.
        if (mSignPage) mSignPage->setVisible(false);
        if (mPriceRow) mPriceRow->setVisible(false);
        if (mDiscountRow) mDiscountRow->setVisible(false);
        BeganPage_UI();
        return;
    }
    // Neither begun nor repeated, and no sign pressed: the answer just redraws the challenge page.
    // The code below is the signed branch.
    if (mSignOpen) {
        refInfo_UI();
        return;
    }
    // Loaded only once a star has been signed; the destructor removes it together with the main
    // sheet.
    screenart::addSheet(kSignSheet);
    MainLayer::createAnimateForFrameAni(6, 0.1f, "outlight_");
    const SPlayerBaseInfo& p = footballstar::block().scratch;
    // The prompt receives the player's type and qlv joined by an underscore: type 2 and qlv 4
    // become "2_4".
    MainLayer::share()->gotoFuncPromptDialog(9, std::to_string(p.type) + "_" + std::to_string(p.qlv), "", "");
    ReduceCost();
    if (mSignAgain) mSignAgain->setVisible(false);
    if (mSign) mSign->setVisible(true);
}

void FootballStar::NetCmd_Ready_Callback() {
    MainLayer::share()->gotoPreMatchReadyFromFootballStar(mRaceId, mChapterId);
}

void FootballStar::NETCMD_FS_Sub_energy_Callback() { refInfo_UI(); }

void FootballStar::NetCmd_Contract_Callback() {
    // Disabled at once so that a second press cannot enlist again. The getInfo asked for next
    // finds mSignOpen false, and that answer brings the prompt and the charge.
    if (mSign) mSign->setEnabled(false);
    MyDatabase::share()->RFootballStarGetInfoPacket(mChapterId);
}

// The state held here is from before the restart, so it is fetched again before the begin page is
// drawn.
void FootballStar::NETCMD_FS_Challege_again() { MyDatabase::share()->RFootballStarGetInfoPacket(mChapterId); }

GAME_SCREEN(gotoFootballStar, &FootballStar::create);
