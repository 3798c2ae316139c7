/*
 * Lays out a settlement screen from the pre-match state's balance block and the stage team named
 * by mEnemyTeamId, so both must be set before the layer is built. CreateLayer draws in one pass,
 * measuring from the background's top-left corner: the more is subtracted from o.y, the lower a
 * part lies. The frame pieces go in first, then stars, conditions, celebrities and gains over
 * them; the celebrity step may hide lines the frame step stored. A single bottom button leads out
 * or on to the card draw.
 */
#include "matchroad/GameBalance.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/CCelebrityBoxConfig.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "eng/Actions.h"
#include "eng/Scale9Sprite.h"
#include "eng/SpriteFrame.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/TextFit.h"
#include "matchroad/MatchScreens.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/MNumber.h"
#include "widgets/WidgetUtil.h"

GAME_SCREEN(gotoGameBalance, &GameBalance::create);

namespace {
constexpr const char* kSheet = "gameshow/gamebalance/gameBalance.plist";
constexpr const char* kBox = "LableBaseImg.png";
constexpr int kConditionRows = 5;  // a stage has five conditions, one per star
constexpr float kRightBoxX = 400;  // the right-hand boxes' left edge
using matchscreens::addFrame;
using matchscreens::addLabel;

// A box of the frame: the nine-slice picture stretched to `size`, top-left
// at `topLeft`; a placeholder of that size where the sheet lacks it.
void addBox(eng::Node* parent, const eng::Vec2& topLeft, const eng::Size& size) {
    eng::Node* box = nullptr;
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(kBox))
        if (eng::Scale9Sprite* nine = eng::Scale9Sprite::createWithSpriteFrameName(kBox)) {
            nine->setContentSize(size);
            box = nine;
        }
    // Reached both when the cache lacks the frame and when the nine-slice could not be made, so
    // the anchor and position below apply to either kind of node.
    if (!box) box = eng::Sprite::createPlaceholder(kBox, size);
    box->setAnchorPoint(eng::Vec2(0, 1));
    box->setPosition(topLeft);
    parent->addChild(box);
}
}  // namespace

// Static, so it can be set before a screen exists. An id for which getTeam gives null leaves out
// the condition texts, marks and rewards.
int GameBalance::mEnemyTeamId = 0;

GameBalance* GameBalance::create() { return finishCreate(new GameBalance()); }

GameBalance::~GameBalance() { matchscreens::removeSheet(kSheet); }

void GameBalance::CreateLayer() {
    matchscreens::addSheet(kSheet);
    const MatchBalance& b = MNetData::share()->prematch.balance;
    MLanguage* lang = MLanguage::share();
    eng::Size size;
    const eng::Vec2 o = addCentredBackground(this, "public_bluebackground.png", &size);
    const float w = size.width;
    addFrame(this, "match_result_mainbase.png", eng::Vec2(o.x + w / 2, o.y - 50), eng::Vec2(0.5f, 1));
    addFramePieces(o);  // under everything the settlement shows
    addFrame(this, "MatchResult.png", eng::Vec2(o.x + 410, o.y - 25));
    addFrame(this, "score.png", eng::Vec2(o.x + 150, o.y - 80));
    addFrame(this, "goal.png", eng::Vec2(o.x + 171, o.y - 123));
    addFrame(this, "reward.png", eng::Vec2(o.x + 360, o.y - 123));

    // Stars: a grey one per condition on an arc, then the lit ones fly in.
    int lit = 0;
    // starDrop gives 0, 25, 50, 25, 0 for stars 0 to 4, so the middle star hangs lowest. A star's
    // place in mGrayStars is its index, which the lit stars rely on below.
    for (size_t j = 0; j < b.star.size(); ++j) {
        eng::Sprite* g = widgetutil::pictureOrPlaceholder("match_result_graystar.png", true);
        const float sw = g->getContentSize().width;
        g->setPosition(eng::Vec2(o.x + 480 + j * sw, o.y - 100 - starDrop(static_cast<int>(j))));
        addChild(g);
        mGrayStars.push_back(g);
        if (b.star[j] != 0) ++lit;
    }
    // Lit stars fill up from the left by count, not by which condition was met: star values 1, 0,
    // 1, 0, 0 give lit = 2 and light stars 0 and 1.
    for (int k = 0; k < lit && k < static_cast<int>(mGrayStars.size()); ++k) {
        const eng::Vec2 to = mGrayStars[k]->getPosition();
        eng::Sprite* s = addFrame(this, "match_result_lightStar.png", eng::Vec2(400, 240), eng::Vec2(0.5f, 0.5f), 1);
        // Flies 10 points past the left of its place, then 10 past the right, then settles, 0.9 s
        // in all.
        s->runAction(eng::Sequence::create(eng::MoveTo::create(0.2f, eng::Vec2(to.x - 10, to.y)),
                                           eng::MoveTo::create(0.2f, eng::Vec2(to.x + 10, to.y)),
                                           eng::MoveTo::create(0.5f, to)));
    }

    // The stage's conditions, their rewards and whether each was met.
    if (const Team* team = WorldTourData::share()->getTeam(mEnemyTeamId)) {
        for (size_t l = 0; l < team->texts.size(); ++l) {
            // Rows step down by 43 points, the same step addFramePieces uses for the box and its
            // lines, so the two must change together.
            const float y = o.y - 133 - 43.f * l;
            addLabel(this, team->texts[l], "Arial", 18, eng::Vec2(o.x + 160, y));
            // When the result has fewer stars than the team has texts, the surplus conditions
            // count as unmet.
            const bool met = l < b.star.size() && b.star[l] != 0;
            if (l < team->textRewards.size()) {
                // Reward icons stand in a row of their own near the bottom, at x offsets 70, 155,
                // 220, 285 and 350 for the first five.
                const eng::Vec2 at(l == 0 ? o.x + 70 : o.x + 90 + 65.f * l, o.y - 420);
                const Item* item = ItemData::share()->getItem(team->textRewards[l].key);
                const std::string icon = item ? "public/item/" + item->icon + ".bin" : std::string();
                // A known item with an icon file becomes a button whose tag carries the item key
                // to btn_item_Callback. A key that names no item shows a picture instead, chosen
                // by whether the condition was met. A known item without its file draws no icon.
                if (item && ResManager::share()->fileIsExsit(icon)) {
                    MButton* btn = MButton::create(at.x, at.y, ResManager::share()->getResPath(icon).c_str(), nullptr,
                                                   nullptr, this, menu_selector(GameBalance::btn_item_Callback), false);
                    btn->setTag(team->textRewards[l].key);
                    addChild(btn);
                } else if (!item) {
                    addFrame(this, met ? "icon_team_visit.png" : "gb_icon_team_unvisitation_right_gray.png", at);
                }
                addFrame(this, met ? "match_result_complete.png" : "match_result_uncomplete.png",
                         eng::Vec2(o.x + 345, y));
            }
        }
    }

    // Centred 50 points right of its box's left edge: a caption wider than
    // that room both ways is drawn smaller so it stays inside the box.
    textfit::toWidth(addLabel(this, lang->getLocalLang("c_hm_match_coming") + "\n" +
                                        lang->getLocalLang("c_hm_match_famous"),
                              "Arial", 18, eng::Vec2(o.x + 450, o.y - 365)),
                     2 * (450 - kRightBoxX - 4));
    mCelebrityCount = static_cast<int>(b.mr.size());
    const eng::Color3B red(255, 0, 0);
    for (size_t l = 0; l < b.mr.size(); ++l) {
        const SCelebrityMemberConfig m = CCelebrityBoxConfig::share()->getCelebrityMemberConfigByID(b.mr[l]);
        // Two names to a row, at x offsets 537 and 684: indexes 0 and 1 go 350 points below the
        // top, 2 and 3 go 380 below.
        const eng::Vec2 at = l < 2 ? eng::Vec2(o.x + 537 + 147.f * l, o.y - 350)
                                   : eng::Vec2(o.x + 537 + 147.f * (l - 2), o.y - 380);
        if (MLabel* n = addLabel(this, m.str1, "Arial", 16, at)) n->setColor(red);
    }
    if (b.mr.empty()) {
        if (MLabel* t = addLabel(this, lang->getLocalLang("c_mr_no_famous"), "Arial", 16, eng::Vec2(o.x + 617, o.y - 350)))
            t->setColor(red);
        if (MLabel* t =
                addLabel(this, lang->getLocalLang("c_mr_no_famous_build"), "Arial", 16, eng::Vec2(o.x + 617, o.y - 380)))
            t->setColor(red);
        // The lower lines of the celebrity box show only under names.
        for (eng::Sprite* line : mCelebrityLines) line->setVisible(false);
    }

    // Gains.
    const eng::Vec2 leftMid(0, 0.5f);
    if (MNumber* exp = MNumber::create(b.playerExp, "gb_number.png", 22, 28, true)) {
        exp->setAnchorPoint(leftMid);
        exp->setPosition(eng::Vec2(o.x + 643, o.y - 190));
        addChild(exp);
    }
    addFrame(this, "AllGetExp.png", eng::Vec2(o.x + 470, o.y - 190), leftMid);
    struct Gain {
        std::string text;
        float x, y;
        const char* icon;
        float iconX;
    };
    // The numbers are offsets from o, with y counting downwards; iconX places the picture at its
    // text's height. The left-middle anchor keeps a text's start fixed however many digits it has.
    const Gain gains[] = {
        {std::to_string(b.managerExp), 530, 230, "managerExp.png", 420},
        {std::to_string(b.fans), 708, 230, "footballFans.png", 620},
        {std::to_string(b.rzl) + "%", 530, 270, "AttendanceRate.png", 420},
        {std::to_string(b.gz) + lang->getLocalLang("c_person"), 708, 270, "ArrivedAudience.png", 620},
        {std::to_string(b.ic) + lang->getLocalLang("c_moneyType_qiubi"), 620, 315, "TicketSale.png", 470},
    };
    for (const Gain& g : gains) {
        addLabel(this, g.text, "Arial", 16, eng::Vec2(o.x + g.x, o.y - g.y), leftMid);
        addFrame(this, g.icon, eng::Vec2(o.x + g.iconX, o.y - g.y), leftMid);
    }

    const eng::Vec2 bottom(o.x + w / 2 + 200, o.y - 435);
    // cj is compared as text: "0" gives the OK button, any other value the one for the draw. They
    // share one place, and their tags tell them apart.
    if (b.cj != "0")
        matchscreens::addButton(this, "btn_lottery_up.png", "btn_lottery_down.png", bottom, eng::Vec2(0.5f, 0.5f), this,
                                menu_selector(GameBalance::btn_Lottery_Callback))
            ->setTag(kTagLotteryButton);
    else
        matchscreens::addButton(this, "btn_ok_up.png", "btn_ok_down.png", bottom, eng::Vec2(0.5f, 0.5f), this,
                                menu_selector(GameBalance::btn_Ok_Callback))
            ->setTag(kTagOkButton);
}

// The frame round the settlement's parts, laid out by the parts' own
// places: a box under the condition rows with a line between each two of
// the five, the stars' caption on their base, a box under the gains with
// its caption, and the celebrity box whose lower lines separate and close
// the two rows of names.
void GameBalance::addFramePieces(const eng::Vec2& o) {
    constexpr float kLeftWidth = 365, kRightWidth = 380;
    addBox(this, eng::Vec2(o.x + 20, o.y - 105), eng::Size(kLeftWidth, 43 * kConditionRows + 10));
    for (int l = 1; l < kConditionRows; ++l) {
        // Line l falls midway between rows l - 1 and l: for l = 1 it lies 154.5 below the top,
        // between the texts at 133 and 176.
        eng::Sprite* line = addFrame(this, "cmp_line.png", eng::Vec2(o.x + 20 + kLeftWidth / 2, o.y - 111.5f - 43.f * l));
        const float lw = line->getContentSize().width;
        // The width test avoids dividing by zero. A scaled line is 345 points wide, 10 short of
        // the box at either end.
        if (lw > 0) line->setScaleX((kLeftWidth - 20) / lw);
    }
    addFrame(this, "baseImg.png", eng::Vec2(o.x + 400 + kRightWidth / 2, o.y - 120));
    addFrame(this, "ArrivedStar.png", eng::Vec2(o.x + 410, o.y - 100), eng::Vec2(0, 0.5f), 1);
    addBox(this, eng::Vec2(o.x + kRightBoxX, o.y - 165), eng::Size(kRightWidth, 170));
    addFrame(this, "operation.png", eng::Vec2(o.x + 410, o.y - 160), eng::Vec2(0, 0.5f), 1);
    addBox(this, eng::Vec2(o.x + kRightBoxX, o.y - 338), eng::Size(kRightWidth, 62));
    // The lines lie 15 points under the two rows of names, at 350 and 380. They are stored so that
    // CreateLayer can hide them when there are no names, so this must run before that check.
    for (const float y : {o.y - 365, o.y - 395})
        mCelebrityLines.push_back(addFrame(this, "splitline.png", eng::Vec2(o.x + 617, y), eng::Vec2(0.5f, 0.5f), 1));
}

void GameBalance::btn_Ok_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Leaving may drop the screen's last other reference while this method still runs; the extra
    // one keeps it alive until autorelease lets it go later.
    retain();
    MainLayer::share()->goOutGameBalance();
    autorelease();
}

void GameBalance::btn_Lottery_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* root = MainLayer::share();
    // The hold spans both steps here, as this screen leaves before the draw screen enters.
    retain();
    root->goOutGameBalance();
    root->gotoGameLottery();
    autorelease();
}

void GameBalance::btn_item_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // The tag is the item key set in CreateLayer; a sender that is null or not a node gives 0.
    eng::Node* n = dynamic_cast<eng::Node*>(sender);
    MainLayer::share()->gotoPublicItemDes(n ? n->getTag() : 0, false);
}
