/*
 * Assembles the city from the picture layer and the display over it, and keeps the title sheet
 * loaded for as long as the city exists. The getters reach the display's parts through its tag.
 */
#include "city/MainUI.h"

#include "city/DeskController.h"
#include "city/MainBottom.h"
#include "eng/SpriteFrame.h"
#include "framework/ResManager.h"

MainUI* MainUI::create() { return eng::createAutoreleased<MainUI>(); }

MainUI::~MainUI() {
    eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(ResManager::share()->getResPath(kTitleSheet));
}

void MainUI::CreateLayer() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(ResManager::share()->getResPath(kTitleSheet));
    mBottom = MainBottom::create();
    addChild(mBottom, 0);
    // Same depth as the picture, so being added second is what puts the display on top.
    addChild(DeskController::create(), 0, kTagDesk);
}

// Null until CreateLayer has run; the two getters below pass that null on.
DeskController* MainUI::getDeskController() const { return dynamic_cast<DeskController*>(getChildByTag(kTagDesk)); }

UserPanel* MainUI::getUserPanel() const {
    DeskController* d = getDeskController();
    return d ? d->getUserPanel() : nullptr;
}

FunctionButtons* MainUI::getUserButten() const {
    DeskController* d = getDeskController();
    return d ? d->getUserButten() : nullptr;
}
