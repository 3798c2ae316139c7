/*
 * Builds a modal panel over the city and turns two server answers into screen changes. A tapped
 * row only sends its request through MyDatabase; the panel stays until the matching answer reaches
 * NetCmdReceived, which queues a callback that closes it and opens the next screen. The mask shown
 * in CreateLayer is hidden in onExit, and the sprite sheet added there is removed in the
 * destructor.
 */
#include "centers/BusinessCenter.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "centers/CentersRules.h"
#include "city/Building.h"
#include "city/CityArt.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/ScreenArt.h"

const std::vector<CBusinessCenterOption::Row>& CBusinessCenterOption::rows() {
    static const std::vector<Row> kRows = {
        {"petitionBoxBtn.png", "petitionBoxBtn2.png", [] { MyDatabase::share()->RGetPetitionBoxInfo(); }},
        {"souvenirSellBtn.png", "souvenirSellBtn2.png", [] { MyDatabase::share()->RGetSouvenirSellInfo(); }},
    };
    return kRows;
}

CBusinessCenterOption* CBusinessCenterOption::create() { return eng::createAutoreleased<CBusinessCenterOption>(); }

void CBusinessCenterOption::CreateLayer() {
    const int cells = centers::businessRowsNow();
    if (build(cells, cells)) stillWhileGuiding();
}

CBusinessCenter* CBusinessCenter::create() { return eng::createAutoreleased<CBusinessCenter>(); }

CBusinessCenter::~CBusinessCenter() { screenart::removeSheet(kSheet); }

void CBusinessCenter::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void CBusinessCenter::CreateLayer() {
    // The level-up button raises this building whatever was tapped last.
    Building::mCurrentBuildingId = centers::kBusinessBuildingId;
    MainLayer::share()->showMask();
    screenart::addSheet(kSheet);
    const cityart::EntryPanel panel =
        cityart::entryPanel(this, "businesscenter_title.png", this, menu_selector(CBusinessCenter::btn_Close_Callback),
                            menu_selector(CBusinessCenter::btn_Building_LevelUp_Callback));
    mClose = panel.close;
    mLevelUp = panel.levelUp;
    mOption = CBusinessCenterOption::create();
    if (mOption) {
        // 100 points lower a row: the list's top stays put.
        const eng::Vec2& o = panel.topLeft;
        // One row puts the list at o.y - 155, two rows at o.y - 255.
        mOption->showLocation(eng::Vec2(o.x, o.y - 55 - 100.f * static_cast<float>(mOption->cellCount())));
        addChild(mOption, 5);
    }
}

void CBusinessCenter::NetCmdReceived(MProtocolType type, void*) {
    void (CBusinessCenter::*cb)() = nullptr;
    switch (type) {
    case PT_GetPetitionBoxInfo: cb = &CBusinessCenter::NetCmd_GetPetitionBoxInfo_Callback; break;
    case PT_GetSouvenirSellInfo: cb = &CBusinessCenter::NetCmd_GetSouvenirSellInfo_Callback; break;
    default: return;
    }
    // The callback closes this panel, so it runs as an action rather than inside the answer
    // dispatch, which would otherwise still be calling into a layer being removed.
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void CBusinessCenter::NetCmd_GetPetitionBoxInfo_Callback() {
    MainLayer* ml = MainLayer::share();
    // Closing may destroy this object, so from here on only the local ml is used.
    ml->goOutBusinessCenter();
    ml->gotoPetitionBox();
}

void CBusinessCenter::NetCmd_GetSouvenirSellInfo_Callback() {
    MainLayer* ml = MainLayer::share();
    ml->goOutBusinessCenter();
    ml->gotoSouvenirSell();
}

void CBusinessCenter::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutBusinessCenter();
}

void CBusinessCenter::btn_Building_LevelUp_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoBuildingLevelUp();
}

// Runs during static initialisation: it fills the opener's creator slot and teaches the row's
// getter to recognise CBusinessCenter.
GAME_SCREEN(gotoBusinessCenter, &CBusinessCenter::create);
