/*
 * Builds the settings panel as one layer and carries out its touches. CreateLayer raises the mask,
 * loads the sheet and lays out rows measured from the background's top left corner; onExit lowers
 * the mask and the destructor drops the sheet. Each sound switch is a pair of buttons in one place
 * with one of them visible, so a touch swaps the pair through flip and then tells AudioManager the
 * new state. Help, account switch and closing all go through MainLayer, which the panel relies on
 * to take it off the screen.
 */
#include "city/GameSet.h"

#include "app/MainLayer.h"
#include "framework/AudioManager.h"
#include "update/DownloadTask.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

GameSet* GameSet::create() { return eng::createAutoreleased<GameSet>(); }

// The sheet stays loaded past onExit and goes only with the panel itself, since the sprites made
// from it live until then.
GameSet::~GameSet() { screenart::removeSheet(kSheet); }

// Pairs with the showMask in CreateLayer, so a built panel has to enter and leave the scene once
// for the mask to be balanced.
void GameSet::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void GameSet::CreateLayer() {
    MainLayer::share()->showMask();
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "gameset_background.png", &size);
    mClose = screenart::button(0, 0, "public_newcloseBtn.png", "public_newcloseBtn2.png", this,
                               menu_selector(GameSet::btn_Close_Callback));
    // The button is made at 0,0 because its real place depends on the background's corner and
    // size, known only now.
    screenart::placeAtTopRight(mClose, o, size, 7, 5);
    if (mClose) addChild(mClose, 10);
    eng::Sprite* title = screenart::frame("gameset_title_gameset.png");
    title->setAnchorPoint(eng::Vec2(0.5f, 1));
    title->setPosition(o.x + size.width / 2, o.y - 22);
    addChild(title, 1);

    AudioManager* audio = AudioManager::share();
    // The two switches: the button showing the state now is visible, its
    // touch switches to the other.
    const struct {
        // Rows count down from the top. The "on" members describe the button seen while the sound
        // is on, so onTouch is the handler that turns it off.
        int row;
        const char* caption;
        int onTag, offTag;
        // Read once while building; afterwards only the handlers keep the visible button in step
        // with AudioManager.
        bool on;
        eng::SEL_MenuHandler onTouch, offTouch;
    } switches[] = {
        {0, "gameset_word_music.png", kTagMusicOn, kTagMusicOff, audio->isMusicEnabled(),
         menu_selector(GameSet::btn_Music_State_Open_Callback), menu_selector(GameSet::btn_Music_State_Close_Callback)},
        {1, "gameset_word_soundeffect.png", kTagEffectOn, kTagEffectOff, audio->isEffectEnabled(),
         menu_selector(GameSet::btn_Sound_Effect_Open_Callback), menu_selector(GameSet::btn_Sound_Effect_Close_Callback)},
    };
    // x, y is the row's top left corner. The base lies at depth 1, the caption at 2 and the
    // buttons at 3, so the base never covers them.
    auto rowAt = [&](float x, float y, const char* caption) {
        eng::Sprite* base = screenart::frame("gameset_item_base.png");
        base->setAnchorPoint(eng::Vec2(0, 1));
        base->setPosition(x, y);
        addChild(base, 1);
        eng::Sprite* c = screenart::frame(caption);
        c->setAnchorPoint(eng::Vec2(0, 0.5f));
        c->setPosition(x + 20, y - base->getContentSize().height / 2);
        addChild(c, 2);
    };
    for (const auto& s : switches) {
        // Rows are 110 apart: row 0 starts at o.y - 80, row 1 at o.y - 190.
        const float x = o.x + 23, y = o.y - 80 - 110 * static_cast<float>(s.row);
        rowAt(x, y, s.caption);
        const struct {
            int tag;
            const char* up;
            const char* down;
            eng::SEL_MenuHandler touch;
            bool visible;
        } pair[] = {{s.onTag, "gameset_btn_openmusic_up.png", "gameset_btn_openmusic_down.png", s.onTouch, s.on},
                    {s.offTag, "gameset_btn_closemusic_up.png", "gameset_btn_closemusic_down.png", s.offTouch, !s.on}};
        // Both buttons of a pair get the same place and opposite visibility. The tag is what flip
        // finds them by later; a button that could not be made is left out.
        for (const auto& b : pair)
            if (MButton* button = screenart::button(x + 230, y - 54, b.up, b.down, this, b.touch)) {
                button->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
                button->setVisible(b.visible);
                addChild(button, 3, b.tag);
            }
    }
    // 220 is two row steps, so this row stands where row 2 of the switches would, at o.y - 300.
    rowAt(o.x + 23, o.y - 80 - 220, "gameset_word_switch_user.png");
    mAccount = screenart::button(o.x + 23 + 202, o.y - 80 - 220 - 29, "gameset_btn_switch_up.png",
                                 "gameset_btn_switch_down.png", this, menu_selector(GameSet::btn_Switch_Account_Callback));
    rowAt(o.x + 330, o.y - 80, "gameset_word_gamehelp.png");
    mHelp = screenart::button(o.x + 330 + 178, o.y - 80 - 29, "gameset_btn_view_up.png", "gameset_btn_view_down.png",
                              this, menu_selector(GameSet::btn_Help_View_Callback));
    // The anchor is moved to the middle, so the places given above are the buttons' centres and
    // not corners.
    for (MButton* b : {mAccount, mHelp})
        if (b) {
            b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            addChild(b, 3);
        }
    MLabel* service = MLabel::create(screenart::lang("c_group_service"), "Arial", 18, eng::Size(600, 0),
                                     eng::TextHAlignment::LEFT);
    service->createShadowLabel();
    service->setAnchorPoint(eng::Vec2(0, 1));
    service->setPosition(o.x + 25, o.y - 370);
    addChild(service, 2);
}

// Null for a tag no child has, and also for a child that is not an MButton; callers must check.
MButton* GameSet::switchButton(int tag) const { return dynamic_cast<MButton*>(getChildByTag(tag)); }

// Changes only what is seen; the caller sets the sound state. Each half is checked alone, so a
// missing button does not stop the other from changing.
void GameSet::flip(int hide, int show) {
    if (MButton* b = switchButton(hide)) b->setVisible(false);
    if (MButton* b = switchButton(show)) b->setVisible(true);
}

// Each handler plays the click first, so the touch that turns effects off
// still clicks.
void GameSet::btn_Music_State_Open_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    flip(kTagMusicOn, kTagMusicOff);
    AudioManager::share()->setMusicEnabled(false);
}

void GameSet::btn_Music_State_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    flip(kTagMusicOff, kTagMusicOn);
    AudioManager::share()->setMusicEnabled(true);
}

// Turns effects off; the music pair and its state are not touched.
void GameSet::btn_Sound_Effect_Open_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    flip(kTagEffectOn, kTagEffectOff);
    AudioManager::share()->setEffectEnabled(false);
}

// Keeps the common order, so the click is asked for before effects are enabled again.
void GameSet::btn_Sound_Effect_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    flip(kTagEffectOff, kTagEffectOn);
    AudioManager::share()->setEffectEnabled(true);
}

void GameSet::btn_Help_View_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoHelpSystem();
}

// The logout flag is set before switchAccount starts, so it is already in place for whatever login
// follows. Nothing after goOutGameSet uses a member of the panel; keep it that way, as the panel
// is being taken down by then.
void GameSet::btn_Switch_Account_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    ml->setLogoutOnNextLogin(true);
    ml->goOutGameSet();
    DownloadTask::share()->switchAccount();
}

void GameSet::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutGameSet();
}

GAME_SCREEN(gotoGameSet, &GameSet::create);
