/*
 * Builds the announcement for one level and leads from it into the guide. The level is fixed in
 * create, and CreateLayer uses it to look up the row whose pictures go on the wing and the panel,
 * then reports the milestones for it. The panel slides in from above the screen with its button
 * attached. Pressing the button closes the layer and then starts the guide.
 */
#include "city/OpenFunction.h"

#include "city/CityArt.h"
#include "city/CityHooks.h"
#include "city/OpenFuncConfig.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Layer.h"
#include "eng/SpriteFrame.h"
#include "framework/ResManager.h"
#include "framework/ScreenRect.h"
#include "platform/CallJava.h"
#include "update/MVersionManager.h"
#include "widgets/MButton.h"

namespace {

// Row ids in the function-open table; reportMilestones reads the opening levels from those rows,
// so no level is fixed here.
constexpr int kFuncTraining = 1;
constexpr int kFuncTasks = 34;

// A picture of the level row, only when its frame exists.
eng::Sprite* rowPicture(const std::string& base) {
    const std::string name = base + ".png";
    // The empty case is tested on base, because name then holds ".png" and is not empty. Callers
    // take null as "leave this picture out".
    if (base.empty() || !eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name)) return nullptr;
    return eng::Sprite::createWithSpriteFrameName(name);
}

}  // namespace

OpenFunction* OpenFunction::create(int level) {
    auto* o = new OpenFunction();
    // Set before init, so that whatever is built from there on sees the final level. A level of 0
    // or less falls back to the manager's current one.
    o->mLevel = level > 0 ? level : MNetData::share()->mUserInfo.lv;
    if (o->init()) {
        o->autorelease();
        return o;
    }
    // The object has not been autoreleased at this point, so a failed init is cleaned up by a
    // plain delete.
    delete o;
    return nullptr;
}

void OpenFunction::CreateLayer() {
    // The panel's pictures belong to the tutorial's sheets, which are not
    // loaded while no tutorial runs; loading a loaded sheet does nothing.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(ResManager::share()->getResPath(kSheet));
    const eng::Rect screen = ScreenRect::GetScreenRect();
    const float W = screen.size.width;
    const float H = screen.size.height;
    addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 119)), -100);
    // May be null when no row matches the level exactly. The wing, the panel and the button are
    // still shown then, without the row's pictures.
    const OpenFuncLimit* row = OpenFuncConfig::share()->getOpenFuncLimit(mLevel);

    eng::Node* box = eng::Node::create();
    box->setAnchorPoint(eng::Vec2(0.5f, 1));
    // The box sits on the screen's top edge, so a negative y in its children means further down
    // the screen.
    box->setPosition(W / 2 - 70, H);
    addChild(box, -1);
    eng::Sprite* wing = cityart::frame("ofp_wing.png");
    wing->setAnchorPoint(eng::Vec2(0.5f, 1));
    wing->setPosition(0, 0);
    box->addChild(wing);
    if (row)
        if (eng::Sprite* p = rowPicture(row->wingImage)) {
            p->setPosition(0, -88);
            box->addChild(p);
        }
    eng::Sprite* panel = cityart::frame("ofp_panel.png");
    const eng::Size ps = panel->getContentSize();
    panel->setAnchorPoint(eng::Vec2(0.5f, 0));
    panel->setPosition(0, 0);
    // The panel starts with its bottom on the top edge, just out of sight, and slides down. At a
    // height of 300 its bottom ends at -395 and its top at -95. Depth -2 keeps it behind the wing
    // on the way.
    panel->runAction(eng::MoveTo::create(0.4f, eng::Vec2(0, -95 - ps.height)));
    box->addChild(panel, -2);
    if (row)
        if (eng::Sprite* p = rowPicture(row->panelImage)) {
            p->setPosition(ps.width / 2, ps.height / 2);
            panel->addChild(p);
        }
    // The position is in the panel's own coordinates, centred and 13 above its bottom edge; as a
    // child of the panel the button rides along with the slide.
    mButton = cityart::button(ps.width / 2, 13, "ofp_btn_i_know_up.png", "ofp_btn_i_know_down.png", this,
                              menu_selector(OpenFunction::btn_IKnow_Callback));
    if (mButton) {
        mButton->setAnchorPoint(eng::Vec2(0.5f, 0));
        panel->addChild(mButton);
    }
    eng::Sprite* walker = cityart::frame("xm_walk_1.png");
    walker->setAnchorPoint(eng::Vec2(0, 0));
    walker->setPosition(W / 2 + 150, 10);
    addChild(walker, 10);
    reportMilestones();
}

// The analytics milestones of the level this panel announces.
void OpenFunction::reportMilestones() {
    OpenFuncConfig* table = OpenFuncConfig::share();
    const std::string& version = MVersionManager::share()->getLocalClientVersion();
    const OpenFunc* training = table->getOpenFunc(kFuncTraining);
    // Equality, not "at least": with training opening at level 5, a panel for level 6 reports
    // nothing. A missing row is passed over in the same way.
    if (training && training->level == mLevel) CallJava::CallJava::mobEventOnce("reachTrainLevel", version);
    const OpenFunc* tasks = table->getOpenFunc(kFuncTasks);
    if (tasks && tasks->level == mLevel) CallJava::CallJava::mobEventOnce("openMissionSys", version);
}

void OpenFunction::btn_IKnow_Callback(eng::Ref*) {
    // Closing can drop the last reference to this layer while its own callback is still running.
    // The extra reference keeps it alive through startGuide and is balanced by the autorelease
    // below.
    retain();
    city::close(city::kTagOpenFunction);
    city::startGuide();
    autorelease();  // gone at the end of the frame, after the button's handler
}
