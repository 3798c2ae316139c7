/*
 * Passes game state events on to the city's panels, asking for the city anew on each call, so an
 * event is dropped while the city or its panel is null.
 */
#include "city/CityStateHooks.h"

#include "city/DeskController.h"
#include "city/FunctionButtons.h"
#include "city/MainUI.h"
#include "city/UserPanel.h"

void CityStateHooks::refreshDisplay(Display d) {
    MainUI* city = mCity ? mCity() : nullptr;
    if (UserPanel* panel = city ? city->getUserPanel() : nullptr) panel->refresh(d);
}

void CityStateHooks::managerLevelRose(int newLevel) {
    // Runs before the city is looked up, so the prompt does not depend on one existing.
    if (mLevelPrompt) mLevelPrompt(newLevel);
    MainUI* city = mCity ? mCity() : nullptr;
    if (DeskController* desk = city ? city->getDeskController() : nullptr) desk->updateFuncLevelLimit();
}

void CityStateHooks::refreshMailFlag() {
    MainUI* city = mCity ? mCity() : nullptr;
    if (FunctionButtons* buttons = city ? city->getUserButten() : nullptr) buttons->refreshMsgFlag();
}
