// The bet tab of the hegemony window: the gallery of the clubs that can be
// bet on, the two bet buttons with their chip prices, the odds and the
// rules button. The tab is built anew at every visit.
#include <string>

#include "app/MainLayer.h"
#include "competitions/ScreenBits.h"
#include "data/MNetData.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "worldclub/BetPlayerSelected.h"
#include "worldclub/HegemonyMatch.h"

namespace {
using screenart::lang;
using screenbits::addFrame;
using screenbits::addText;

const eng::Color3B kWhite(255, 255, 255);
const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kLeftCentre(0, 0.5f);

// The two bet kinds: their buttons' pictures and places.
struct BetRow {
    const char* up;
    const char* down;
    float x, y;
};
const BetRow kBetRows[2] = {
    {"hm_btn_bs_bet_up.png", "hm_btn_bs_bet_down.png", 247, -440},
    {"hm_btn_gzyz_up.png", "hm_btn_gzyz_down.png", 434, -440},
};
}  // namespace

// Shows an empty container and asks for the bet state. The widgets appear when the answer reaches
// NetCmdReceived, which calls updateBet if this tab is still the current one.
void HegemonyMatch::showBet() {
    tabContainer(kBet)->setVisible(true);
    MyDatabase::share()->RHegemonyMatchqQuizGetInfoPacket();
}

// Removing the container takes its widgets along, so every pointer to them must be cleared in the
// same step. Otherwise updateBet would take them for existing widgets at the next visit. The
// gallery goes too, so its selection starts again at the first club.
void HegemonyMatch::hideBet() {
    if (mContainers[kBet]) mContainers[kBet]->removeFromParentAndCleanup(true);
    mContainers[kBet] = nullptr;
    forgetBetWidgets();
}

// Each widget that updateBet keeps in a member must be reset here, since a null pointer is what
// makes updateBet build it again.
void HegemonyMatch::forgetBetWidgets() {
    mBet1 = mBet2 = mBetRule = mBetLeft = mBetRight = nullptr;
    mBetPrice1 = mBetPrice2 = mOdds = mBetTitle = nullptr;
    mOddsWord = nullptr;
    mGallery = nullptr;
}

// May run several times in one visit: a widget is created when its pointer is null, and otherwise
// only its text or state is refreshed.
void HegemonyMatch::updateBet() {
    const HegemonyBlock& h = hegemony::state();
    eng::Node* c = tabContainer(kBet);
    const float mid = mSize.width / 2;
    const std::string title = lang("c_hm_quiz1") + h.mHegemonyQuizSlvl + lang("c_hm_quiz2");
    if (!mBetTitle) {
        mBetTitle = addText(c, title, 30, mid, -100, eng::Vec2(0.5f, 1), 3);
        if (mBetTitle) mBetTitle->setColor(kWhite);
    } else {
        mBetTitle->setString(title);
    }

    MButton** buttons[2] = {&mBet1, &mBet2};
    MLabel** prices[2] = {&mBetPrice1, &mBetPrice2};
    // Without two prices no price label is made, and labels from an earlier answer are hidden.
    const bool priced = h.mHegemonyQuizRs.size() >= 2;
    for (int k = 0; k < 2; ++k) {
        // A reference to the member itself, so a button created here is stored in mBet1 or mBet2.
        MButton*& b = *buttons[k];
        if (!b) {
            b = screenart::button(kBetRows[k].x, kBetRows[k].y, kBetRows[k].up, kBetRows[k].down, this,
                                  menu_selector(HegemonyMatch::btn_DoBet_Callback));
            if (b) {
                b->setAnchorPoint(kCentre);
                // The bet kind, 1 or 2, which btn_DoBet_Callback reads back from the sender.
                b->mUserNumber = k + 1;
                c->addChild(b, 3);
            }
        }
        MLabel*& price = *prices[k];
        if (priced) {
            const std::string shown = std::to_string(h.mHegemonyQuizRs[k]) + lang("c_honor");
            if (!price) {
                // Its top on the button's middle: the text fills the button's lower half.
                price = addText(c, shown, 20, kBetRows[k].x, kBetRows[k].y, eng::Vec2(0.5f, 1), 6);
                if (price) price->setColor(kWhite);
            }
            if (price) price->setString(shown);
        }
        if (price) price->setVisible(priced);
        // Both buttons follow the same bet state: once a bet of 1 or more is recorded, neither can
        // be pressed.
        if (b) b->setEnabled(h.mHegemonyQuizBet < 1);
    }

    if (!mBetRule) {
        mBetRule = screenart::button(674, -434, "hm_btn_betrule_up.png", "hm_btn_betrule_down.png", this,
                                     menu_selector(HegemonyMatch::btn_BetRule_Callback));
        if (mBetRule) {
            mBetRule->setAnchorPoint(kCentre);
            c->addChild(mBetRule, 3);
        }
    }
    if (!mOddsWord) mOddsWord = addFrame(c, "hm_word_odds.png", 346, -375, kLeftCentre, 3);
    const std::string odds = std::to_string(h.mHegemonyQuizOdds) + lang("c_hm_times");
    if (!mOdds) {
        mOdds = addText(c, odds, 20, 426, -375, kLeftCentre, 3);
        if (mOdds) mOdds->setColor(kWhite);
    } else {
        mOdds->setString(odds);
    }

    // Built once per visit from the clubs known at that moment. A second answer during the visit
    // leaves its cards and the chosen club as they are.
    if (!mGallery) {
        mGallery = BetPlayerSelected::create(this);
        if (mGallery) {
            mGallery->showLocation(eng::Vec2(172, -368));
            c->addChild(mGallery, 2);
        }
    }
    if (!mBetLeft) {
        mBetLeft = screenart::button(120, -335, "hm_btn_toleft.png", nullptr, this,
                                     menu_selector(HegemonyMatch::btn_BetLeft_Callback));
        mBetRight = screenart::button(650, -335, "hm_btn_toright.png", nullptr, this,
                                      menu_selector(HegemonyMatch::btn_BetRight_Callback));
        for (MButton* a : {mBetLeft, mBetRight}) {
            if (!a) continue;
            a->setAnchorPoint(kCentre);
            c->addChild(a, 4);
        }
    }
    updateBetBtnEnabled();
}

// Also called by the gallery's moveTo, so that a tap on a card updates the arrows just as the
// arrows themselves do.
void HegemonyMatch::updateBetBtnEnabled() {
    const int index = mGallery ? mGallery->getIndex() : 0;
    const int last = mGallery ? mGallery->getCount() - 1 : 0;
    if (mBetLeft) mBetLeft->setEnabled(index != 0);
    // With 3 clubs, index 0 allows only right, 1 both and 2 only left. At index 0 right stays
    // enabled even with a single club; the gallery then ignores the step.
    if (mBetRight) mBetRight->setEnabled(index == 0 || index != last);
}

void HegemonyMatch::btn_BetLeft_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // The left arrow selects the previous card, for which the row slides to the right.
    if (mGallery) mGallery->Gallery_Move_To_Right();
    updateBetBtnEnabled();
}

void HegemonyMatch::btn_BetRight_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    if (mGallery) mGallery->Gallery_Move_To_Left();
    updateBetBtnEnabled();
}

void HegemonyMatch::btn_BetRule_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    showBetRule();
}

void HegemonyMatch::showBetRule() { MainLayer::share()->gotoBetRule(); }

void HegemonyMatch::btn_DoBet_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    const int kind = b->mUserNumber;
    const HegemonyBlock& h = hegemony::state();
    // No price for the kind, or no club under the gallery's index: nothing
    // to bet on, so nothing is sent.
    if (kind < 1 || static_cast<size_t>(kind) > h.mHegemonyQuizRs.size()) {
        ENG_LOGW("HegemonyMatch", "bet %d not sent: no price", kind);
        return;
    }
    // Without a gallery the index is -1 and the test below refuses the bet. The index is also
    // checked against the current club list, because the gallery's count dates from when it was
    // built.
    const int index = mGallery ? mGallery->getIndex() : -1;
    if (!mGallery || mGallery->getCount() == 0 || index < 0 ||
        static_cast<size_t>(index) >= h.mHegemonyQuizUsers.size()) {
        ENG_LOGW("HegemonyMatch", "bet %d not sent: no club chosen", kind);
        return;
    }
    // Kind 1 uses the first price and kind 2 the second; the range was checked above.
    const int price = h.mHegemonyQuizRs[static_cast<size_t>(kind - 1)];
    // Exactly the price is enough: with 500 chips a price of 500 is sent and one of 501 is
    // refused.
    if (MNetData::share()->money.chouma < price) {
        MainLayer::share()->showDialogWithString(lang("c_chip_not_enough").c_str());
        return;
    }
    // Sends the club's uid and the kind, not the price. The chips are taken off only when the
    // answer arrives.
    MyDatabase::share()->RHegemonyMatchQuizDoBetPacket(h.mHegemonyQuizUsers[static_cast<size_t>(index)].uid, kind);
}
