/*
 * Builds the avatar and name screen and carries it through to the city. CreateLayer loads the
 * picture sheets and the config, then gives each avatar a floating holder and, for a known type, a
 * title and a toggle. The toggles and the name field hold the state that matters: the chosen id
 * and the typed name, which the start button checks and sends. Server answers come back through
 * NetCmdReceived, which defers them to an action. The registration answer asks for the main data,
 * and that answer replaces this screen with the main one.
 */
#include "login/CreateRole.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "eng/SpriteFrame.h"
#include "framework/MLanguage.h"
#include "framework/ScreenRect.h"
#include "framework/Utils.h"
#include "login/CreateRoleConfig.h"
#include "login/ScreenCreate.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/WidgetUtil.h"

GAME_SCREEN(gotoCreateRole, &CreateRole::create);

namespace {
// CreateLayer adds these sheets and the destructor removes them. The public sheet that CreateLayer
// also loads is not in this list, so closing the screen leaves it in the cache.
const char* const kSheets[] = {"createrole/createrole_a4.plist", "createrole/createrole_a8.plist"};

// The five avatar kinds: their title picture and its place, the toggle's
// two pictures in the order the toggle takes them, and the toggle's place
// in its holder.
struct AvatarKind {
    const char* title;
    float titleX, titleY;  // from the background's top-left corner
    const char* first;
    const char* second;
    float toggleX, toggleY;
};
// Indexed by IniPlayer::type, so the order of the rows is part of the data format: type 2 takes
// the third row, with its title at (435, -295). Offsets are negative because y grows upwards from
// the top-left corner.
const AvatarKind kKinds[] = {
    {"cr_title_mx.png", 70, -300, "cr_role_mx_down.png", "cr_role_mx_up.png", 85, -390},
    {"cr_title_c_lned.png", 215, -327, "cr_role_clned_down.png", "cr_role_clned_up.png", 245, -387},
    {"cr_title_lned.png", 435, -295, "cr_role_lned_down.png", "cr_role_lned_up.png", 405, -395},
    {"cr_title_bkhm.png", 590, -320, "cr_role_bkhm_down.png", "cr_role_bkhm_up.png", 570, -400},
    {"cr_title_bq.png", 740, -288, "cr_role_bq_up.png", "cr_role_bq_down.png", 715, -385},
};

constexpr float kStartX = 560;  // the start button's left edge from the background's

eng::Sprite* frame(const char* name) { return widgetutil::pictureOrPlaceholder(name, true); }

MButton* frameButton(float x, float y, const char* up, const char* down, eng::Ref* target,
                     eng::SEL_MenuHandler selector) {
    MButton* b = MButton::create(x, y, nullptr, nullptr, nullptr, target, selector, true);
    b->setNormalImg(frame(up));
    b->setSelectedImg(frame(down));
    b->unSelected();
    // With the anchor at the bottom-left corner, x and y name that corner, which is why kStartX
    // can be measured to the button's left edge.
    b->setAnchorPoint(eng::Vec2(0, 0));
    return b;
}

// A pause drawn in [0, 0.25] s, anew each time the float is built.
eng::DelayTime* floatPause() { return eng::DelayTime::create(static_cast<float>(Utils::random(0, 0) * 0.25)); }
}  // namespace

// The static lives inside the function, so the hook exists on first use and outlasts each screen.
// It is returned by reference for the tutorial to assign, and stays empty until then, so callers
// test it first.
std::function<void(const std::string&)>& CreateRole::guideNameHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

CreateRole* CreateRole::create() { return finishCreate(new CreateRole()); }

CreateRole::~CreateRole() {
    for (const char* sheet : kSheets) eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
    CreateRoleConfig::destroy();
}

void CreateRole::CreateLayer() {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // The sheets go into the cache before the first frame() call below, which looks its pictures
    // up by name.
    for (const char* sheet : kSheets) frames->addSpriteFramesWithFile(sheet);
    frames->addSpriteFramesWithFile("public/public_res3.plist");
    CreateRoleConfig* config = CreateRoleConfig::share();
    config->load();

    eng::Size bs;
    const eng::Vec2 origin = addCentredBackground(this, "cr_createrole_background.png", &bs);
    const float x0 = origin.x, y0 = origin.y;

    // An entry with an unknown type still gets a holder but no toggle, so mHolders can be longer
    // than mToggles and the two must not be matched by index.
    for (const IniPlayer* p : config->getIniPlayerVec()) {
        eng::Node* holder = eng::Node::create();
        holder->setAnchorPoint(eng::Vec2(0, 1));
        holder->setPosition(eng::Vec2(x0, y0));
        addChild(holder);
        mHolders.push_back(holder);
        // The type comes from the config file; this test keeps a value such as 5 from reading past
        // the table.
        if (p->type >= 0 && p->type < static_cast<int>(sizeof kKinds / sizeof kKinds[0])) {
            const AvatarKind& k = kKinds[p->type];
            eng::Sprite* title = frame(k.title);
            title->setPosition(eng::Vec2(x0 + k.titleX, y0 + k.titleY));
            // The title is a child of the screen, not of the holder, so it stays still while the
            // toggle floats.
            addChild(title, 100);
            MToggleButton* t = MToggleButton::create(k.toggleX, k.toggleY, nullptr, nullptr, nullptr, this,
                                                     menu_selector(CreateRole::btn_Role_Callback), true);
            t->setNormalImg(frame(k.first));
            t->setSelectedImg(frame(k.second));
            t->setAnchorPoint(eng::Vec2(0.5f, 0));
            // The button carries the config id, not the position in the list; this is the number
            // that is finally registered.
            t->mUserNumber = p->id;
            // Touching the chosen avatar again keeps it chosen.
            t->mLockOffMode = true;
            holder->addChild(t);
            mToggles.push_back(t);
            // Type 0 starts chosen; of several, the last one's id is the choice.
            if (p->type == 0) {
                t->selected();
                mChosenId = p->id;
            } else {
                t->unSelected();
            }
        }
        // The two moves of 10 points cancel out, so a holder ends each round where it began and
        // never drifts. A round lasts 3 s plus up to 0.75 s of pauses fixed at creation, which
        // puts the avatars out of step.
        holder->runAction(eng::RepeatForever::create(eng::Sequence::create(
            floatPause(), eng::MoveBy::create(1.5f, eng::Vec2(0, 10)), floatPause(),
            eng::MoveBy::create(1.5f, eng::Vec2(0, -10)), floatPause())));
    }
    eng::Sprite* hint = frame("cr_sel_role_hint.png");
    hint->setPosition(eng::Vec2(x0 + bs.width / 2, y0 - 45));
    addChild(hint);
    eng::Sprite* strip = frame("cr_langan.png");
    strip->setAnchorPoint(eng::Vec2(0, 1));
    strip->setPosition(eng::Vec2(0, y0 - 331));
    addChild(strip);

    // The placeholder's key is its own text, so it shows as written until a
    // language file names it.
    mName = MEditText::create(this, MLanguage::share()->getLocalLang("plauer name").c_str(), eng::Size(250, 36), eng::TextHAlignment::LEFT, "Arial Bold", 18);
    mName->setColor(eng::Color3B(255, 204, 10));
    // The field's 250 points end 5 short of the start button, so the whole
    // button answers: the field takes touches before the screen's buttons.
    mName->setPosition(eng::Vec2(x0 + kStartX - 5 - 250, y0 - 463));
    mName->setInputText(config->getRandomName());
    addChild(mName, 0, kTagName);

    mDice = frameButton(x0 + 120, y0 - 463, "cr_role_sieve_up.png", "cr_role_sieve_down.png", this,
                        menu_selector(CreateRole::btn_Sieve_Callback));
    addChild(mDice, 0, kTagSieve);
    mStart = frameButton(x0 + kStartX, y0 - 463, "cr_btn_startgame_up.png", "cr_btn_startgame_down.png", this,
                         menu_selector(CreateRole::btn_Register_Callback));
    addChild(mStart);
}

void CreateRole::btn_Role_Callback(eng::Ref* sender) {
    auto* chosen = dynamic_cast<MToggleButton*>(sender);
    if (!chosen) return;
    mChosenId = chosen->mUserNumber;
    // The toggles act as a radio group: the touched one stays lit through its lock, and the others
    // are put out here.
    for (MToggleButton* t : mToggles)
        if (t != chosen) t->unSelected();
}

void CreateRole::btn_Sieve_Callback(eng::Ref*) {
    mName->setInputText(CreateRoleConfig::share()->getRandomName());
}

void CreateRole::btn_Register_Callback(eng::Ref*) {
    const std::string name = mName->getInputText();
    // The word list must already be loaded, which Download::gameInit does before it opens this
    // screen. A word inside a longer name is enough to refuse it.
    if (MaskWords::share()->findIn(name)) {
        MainLayer::share()->showDialogWithString(MLanguage::share()->getLocalLang("c_mask_words_hint").c_str());
        return;
    }
    // The hook gets the avatar's name from the config, not the name typed by the player, and runs
    // before the request is sent.
    if (guideNameHook()) guideNameHook()(CreateRoleConfig::share()->getIniPlayerName(mChosenId));
    MyDatabase* db = MyDatabase::share();
    db->RGameRegisterPacket(db->getUserName(), name, Utils::longtostr(mChosenId));
}

void CreateRole::NetCmdReceived(MProtocolType type, void*) {
    void (CreateRole::*handler)() = nullptr;
    switch (type) {
    case PT_GameRegister: handler = &CreateRole::onRegistered; break;
    case PT_InitMain: handler = &CreateRole::onInitMainAnswered; break;
    default: return;
    }
    // Running the handler as an action takes it out of the network dispatch, so the screen is not
    // removed while it is still being called.
    runAction(eng::CallFunc::create([this, handler] { (this->*handler)(); }));
}

void CreateRole::onRegistered() { MyDatabase::share()->RInitMainPacket(); }

void CreateRole::onInitMainAnswered() {
    MainLayer* root = MainLayer::share();
    // goOutCreateRole may drop the last reference to this screen; the extra one keeps it alive to
    // the end of the method, and autorelease gives it back later.
    retain();
    root->goOutCreateRole();
    root->gotoMainUI(1);
    autorelease();
}
