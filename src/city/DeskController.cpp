/*
 * Puts the city's two desk layers together as children and finds them again by tag, keeping no
 * pointers, so both getters return null until CreateLayer has added them.
 */
#include "city/DeskController.h"

#include "city/FuncLevelLimit.h"
#include "city/FunctionButtons.h"
#include "city/UserPanel.h"
#include "eng/Actions.h"

DeskController* DeskController::create() { return eng::createAutoreleased<DeskController>(); }

void DeskController::CreateLayer() {
    addChild(UserPanel::create(), 0, kTagUserPanel);
    addChild(FunctionButtons::create(), 0, kTagFunctionButtons);
}

UserPanel* DeskController::getUserPanel() const { return dynamic_cast<UserPanel*>(getChildByTag(kTagUserPanel)); }

FunctionButtons* DeskController::getUserButten() const {
    return dynamic_cast<FunctionButtons*>(getChildByTag(kTagFunctionButtons));
}

void DeskController::updateFuncLevelLimit() {
    // The banner is looked up when the action runs, not when it is queued, so one removed in
    // between is simply skipped.
    runAction(eng::CallFunc::create([this] {
        if (auto* banner = dynamic_cast<FuncLevelLimit*>(getChildByTag(kTagFuncLevelLimit))) banner->updateLimit();
    }));
}
