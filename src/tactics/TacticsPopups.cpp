/*
 * Builds the training formation's three pop-ups on centred backgrounds, with texts from the team
 * and area tables or the language strings. The two descriptions are created with an id, look up
 * its row while building, and close when a touch ends or is cancelled. The rules pop-up needs no
 * id, swallows touches and closes through its button, with a mask shown for as long as it is up.
 * Closing goes through MainLayer in each case.
 */
#include "tactics/TacticsPopups.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "eng/Label.h"
#include "framework/AudioManager.h"
#include "tactics/TacticsArt.h"
#include "tactics/TacticsTables.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace {

const eng::Color3B kTitleColour(255, 77, 32);

// Places a text inside a box of fixed size, aligned to its top left. The anchor is the top-left
// corner too, so x and y name that corner and callers can stack boxes downwards. Returns null,
// with nothing added, when the label cannot be made.
MLabel* boxed(eng::Node* parent, const std::string& shown, float size, const eng::Size& box, float x, float y,
              const eng::Color3B& colour) {
    MLabel* l = MLabel::create(shown, "Arial", size, box, eng::TextHAlignment::LEFT, eng::TextVAlignment::TOP);
    if (!l) return nullptr;
    l->setColor(colour);
    l->setAnchorPoint(eng::Vec2(0, 1));
    l->setPosition(x, y);
    parent->addChild(l, 1);
    return l;
}

}  // namespace

namespace tactics {
std::string opponentLineText(int degree, int areaId) {
    // A degree other than 0 wins whatever the area is. With degree 0, area 4 takes index 3, the
    // glory flight, while area 5 fails the range test and gives an empty text.
    if (degree != 0) return screenart::lang("c_td_skilled_degree") + std::to_string(degree);
    static const char* const kFlights[] = {"c_td_fly_to_africa", "c_td_fly_to_america", "c_td_fly_to_europe",
                                           "c_td_fly_to_glory"};
    if (areaId >= 1 && areaId <= 4) return screenart::lang(kFlights[areaId - 1]);
    return "";
}
}  // namespace tactics

TeamDescription* TeamDescription::create(int teamId) {
    return eng::createAutoreleasedWith<TeamDescription>([teamId](TeamDescription* t) {
        // Stored before init(), so the id is already there when CreateLayer looks up the team.
        t->mTeamId = teamId;
        return t->init();
    });
}

void TeamDescription::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "team_intro_dialog.png", &size);
    const TrainingTeamSC* team = TrainingTeamConfig::share()->getTrainingTeam(mTeamId);
    // An unknown id leaves just the empty frame, which still closes on a touch.
    if (!team) return;
    tacticsart::text(this, team->name, "Arial", 20, kTitleColour, eng::Vec2(0.5f, 1), o.x + size.width / 2, o.y - 10);
    boxed(this, team->desc, 16, eng::Size(389, 62), o.x + 20, o.y - 35, eng::Color3B::WHITE);
}

void TeamDescription::onTouchEnded(eng::Touch*) { MainLayer::share()->goOutTacticsTeamDescription(); }
// A cancelled touch never reaches onTouchEnded, so it has to close the pop-up itself.
void TeamDescription::onTouchCancelled(eng::Touch*) { MainLayer::share()->goOutTacticsTeamDescription(); }

MainLandDescription* MainLandDescription::create(int areaId) {
    return eng::createAutoreleasedWith<MainLandDescription>([areaId](MainLandDescription* m) {
        // As with the team, the id must be set before init() for the lookup in CreateLayer.
        m->mAreaId = areaId;
        return m->init();
    });
}

void MainLandDescription::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "mainland_intro_dialog.png", &size);
    const MainLandRaceAreaSC* area = MainLandTeamConfig::share()->getMainLandRaceArea(mAreaId);
    if (!area) return;
    tacticsart::text(this, area->name, "Arial Bold", 25, kTitleColour, eng::Vec2(0.5f, 1), o.x + size.width / 2,
                     o.y - 18);
    int k = 0;
    for (int id : area->teams) {
        ++k;  // an id without a row keeps its line empty
        const TrainingTeamSC* team = TrainingTeamConfig::share()->getTrainingTeam(id);
        if (!team) continue;
        // The line follows the id's place in the list, not the number of lines drawn: with o.y at
        // 500 the first lies at 440 and the third at 400, even if the second id has no row.
        const float y = o.y - 40 - 20.f * static_cast<float>(k);
        tacticsart::text(this, team->name, "Arial", 16, eng::Color3B::WHITE, eng::Vec2(0, 1), o.x + 20, y);
        const std::string second = tactics::opponentLineText(team->degree, mAreaId);
        // The last area has no onward flight, so a flight slot there shows its name alone.
        if (!second.empty())
            tacticsart::text(this, second, "Arial", 16, eng::Color3B::WHITE, eng::Vec2(0, 1), o.x + 198, y);
        // Counts only ids that had a row, so it can end lower than k.
        ++mLines;
    }
}

void MainLandDescription::onTouchEnded(eng::Touch*) { MainLayer::share()->goOutTacticsMainLandDescription(); }
void MainLandDescription::onTouchCancelled(eng::Touch*) { MainLayer::share()->goOutTacticsMainLandDescription(); }

RuleDeclaration* RuleDeclaration::create() { return eng::createAutoreleased<RuleDeclaration>(); }

void RuleDeclaration::onExit() {
    // Undoes the showMask() of CreateLayer, however the pop-up comes to be removed.
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void RuleDeclaration::CreateLayer() {
    MainLayer::share()->showMask();
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "rule_declaration_base.png", &size);
    mClose = screenart::button(0, 0, "btn_old_close_up.png", nullptr, this,
                               menu_selector(RuleDeclaration::btn_Close_Callback));
    if (mClose) {
        const eng::Size b = mClose->getContentSize();
        mClose->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // The anchor is the button's centre, so half its size is taken off to leave its edges 7
        // from the right and 5 from the top. A background 600 wide and a button 40 wide put the
        // centre at o.x + 573.
        mClose->setPosition(o.x + size.width - b.width / 2 - 7, o.y - 5 - b.height / 2);
        addChild(mClose, 2);
    }
    tacticsart::text(this, screenart::lang("c_td_rule_declaration_title"), "Arial", 22, eng::Color3B::BLACK,
                     eng::Vec2(0, 1), o.x + 20, o.y - 50);
    float top = o.y - 80;
    for (const char* key : {"c_td_rule_declaration1", "c_td_rule_declaration2", "c_td_rule_declaration3"}) {
        MLabel* l = boxed(this, screenart::lang(key), 16, eng::Size(360, 35), o.x + 20, top, eng::Color3B::BLACK);
        // Each paragraph starts 20 below the one before, using the height the label reports: at 35
        // high they start 80, 135 and 190 below the top. A label that could not be made takes no
        // space, and the next moves up into its place.
        if (l) top -= l->getContentSize().height + 20;
    }
}

void RuleDeclaration::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The one way out by touch, as the pop-up's own touch handlers do nothing.
    MainLayer::share()->goOutTacticsRuleDeclaration();
}

GAME_SCREEN(gotoTacticsTeamDescription, &TeamDescription::create);
GAME_SCREEN(gotoTacticsMainLandDescription, &MainLandDescription::create);
GAME_SCREEN(gotoTacticsRuleDeclaration, &RuleDeclaration::create);
