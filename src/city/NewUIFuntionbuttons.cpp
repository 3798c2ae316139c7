/*
 * Shows a fixed table of entries as a touchable list and turns a touch on a row into a call of
 * that row's member function. CreateLayer builds the window first and the table view after it, and
 * the table view then asks this class for its cells. A touch goes from tableCellTouched through
 * selectedFuntionEntry to the action stored in the table, so the row index is what ties picture,
 * texts and action together. The actions leave the panel open; the two window callbacks remove it.
 */
#include "city/NewUIFuntionbuttons.h"

#include "city/CityArt.h"
#include "city/CityHooks.h"
#include "city/FunctionButtons.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

const NewUIFuntionbuttons::Entry* NewUIFuntionbuttons::entries() {
    using N = NewUIFuntionbuttons;
    // The position in this array is the cell index, so moving a row moves its action with it: a
    // touch on the third row gives index 2 and runs showEnergy. The array has kEntries places;
    // with fewer rows the last ones would hold null pointers, so change the constant together with
    // the list.
    static const Entry kEntryRows[kEntries] = {
        {"desk_btn_sevenday_up.png", "c_desk_sevenday_des", "c_desk_sevenday_buttom_des", &N::showSevenDay},
        {"Welfare_activities_up.png", "c_desk_announcement_des", "c_desk_announcement_buttom_des",
         &N::showAnnouncement},
        {"desk_btn_energy_up.png", "c_desk_add_energy_des", "c_desk_add_energy_buttom_des", &N::showEnergy},
        {"desk_btn_FirstRechageup.png", "c_desk_first_enchange_des", "c_desk_first_enchange_buttom_des",
         &N::showFirstRechange},
        {"desk_btn_active_degree_up.png", "c_desk_active_des", "c_desk_active_buttom_des", &N::showActive},
        {"desk_btn_ecup_up.png", "c_desk_euroCup_des", "c_desk_euroCup_buttom_des", &N::showEuroCup},
        {"desk_btn_tiantisai_up.png", "c_desk_tianti_des", "c_desk_tianti_buttom_des", &N::showTianTiSai},
        {"desk_btn_mysteriousMainEntry_up.png", "c_desk_mysterious_des", "c_desk_mysterious_buttom_des",
         &N::showMysterious},
    };
    return kEntryRows;
}

NewUIFuntionbuttons* NewUIFuntionbuttons::Create() { return eng::createAutoreleased<NewUIFuntionbuttons>(); }

void NewUIFuntionbuttons::CreateLayer() {
    mWindow = eng::Node::create();
    mWindow->setPosition(0, 0);
    addChild(mWindow);
    cityart::blueWindow(mWindow, "c_desk_newUi_mainlab", this,
                        menu_selector(NewUIFuntionbuttons::btn_act_back_Callback),
                        menu_selector(NewUIFuntionbuttons::btn_Close_Callback));
    mTable = MTableView::create(this, eng::Size(kCellWidth, 425));
    // Without a table view the window stays up with its back and close buttons and no list, and
    // getTable() returns null.
    if (!mTable) return;
    mTable->setDirection(eng::ScrollViewDirection::VERTICAL);
    mTable->setVerticalFillOrder(eng::TableViewVerticalFillOrder::TOP_DOWN);
    mTable->setDelegate(this);
    mTable->setAnchorPoint(eng::Vec2(0, 0));
    mTable->setPosition(5, 0);
    mWindow->addChild(mTable, 1000);
    // Comes last, once direction, fill order and delegate are set, so that the cells are laid out
    // with them.
    mTable->reloadData();
}

eng::TableViewCell* NewUIFuntionbuttons::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    // A dequeued cell still carries the children of the row it showed before. They are removed
    // first, or the new row's pictures and texts would be stacked on the old ones.
    eng::TableViewCell* cell = table->dequeueCell();
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
        cell = MTableViewCell::create();
    // Guards the table lookup below: an index of 8 or more gives back an empty cell.
    if (idx >= kEntries) return cell;
    const Entry& e = entries()[idx];
    eng::Sprite* frame = cityart::frame("desk_btn_selectFrame_down.png");
    frame->setAnchorPoint(eng::Vec2(0, 0));
    cell->addChild(frame, 100);
    eng::Sprite* light = cityart::frame("desk_btn_selectFrame_up.png");
    light->setAnchorPoint(eng::Vec2(0, 0));
    light->setVisible(idx == 0);
    // The tag is how tableCellTouched finds this row's light again. Light and frame share depth
    // 100, so the light covers the frame by being added after it; icon and texts lie above both at
    // 200.
    cell->addChild(light, 100, kTagHighlight);
    addSelectItem(light);
    eng::Sprite* icon = cityart::frame(e.icon);
    icon->setPosition(55, 50);
    cell->addChild(icon, 200);
    MLabel* title = cityart::text(e.titleKey, 21);
    title->setPosition(305, 60);
    cell->addChild(title, 200);
    MLabel* desc = cityart::text(e.descKey, 17);
    desc->setPosition(305, 30);
    cell->addChild(desc, 200);
    return cell;
}

void NewUIFuntionbuttons::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    const int index = static_cast<int>(cell->getIdx());
    // Must run before the touched row's light is switched on below, because that light is itself
    // one of the items handed to addSelectItem.
    setVisibility(false);
    // The click sounds on the first touch, then only when another entry is touched.
    const bool sound = mTouched.empty() || mTouched.back() != index;
    // Pushed only after the sound test has read the last entry; pushed earlier, the index would
    // equal itself and no touch would sound. Touching 2, 2, 5 sounds on the first and third touch,
    // and all three are kept.
    mTouched.push_back(index);
    mLastIndex = index;
    if (sound) AudioManager::share()->playEffectClickButton();
    if (eng::Node* light = cell->getChildByTag(kTagHighlight)) light->setVisible(true);
    selectedFuntionEntry(index);
}

void NewUIFuntionbuttons::selectedFuntionEntry(int index) {
    // The method is public and can be called without a cell, so an index outside 0 to 7 is dropped
    // before it reaches the table.
    if (index < 0 || index >= kEntries) return;
    (this->*entries()[index].action)();
}

void NewUIFuntionbuttons::showSevenDay() { MyDatabase::share()->RDayInfoShow(); }

void NewUIFuntionbuttons::showAnnouncement() {
    // Set before the request goes out, so the flag is already true when the answer is handled.
    FunctionButtons::m_bopenAnnounce = true;
    MyDatabase::share()->RActivitiesShow();
}

void NewUIFuntionbuttons::showEnergy() {
    // This click does not depend on the test in tableCellTouched, so a repeated touch on this row
    // sounds too.
    AudioManager::share()->playEffectClickButton();
    city::open(city::kTagEnergyLayer);
}

void NewUIFuntionbuttons::showFirstRechange() { MyDatabase::share()->RFirstRechageInfoPacker(); }
void NewUIFuntionbuttons::showActive() { MyDatabase::share()->RActiveInfo(); }
void NewUIFuntionbuttons::showEuroCup() { MyDatabase::share()->REcupPacket(); }

void NewUIFuntionbuttons::showTianTiSai() {
    // As with the announcement flag, this has to be set before the answer can arrive.
    MyDatabase::share()->mOpenLadderPending = true;
    MyDatabase::share()->RTiantisaiInfoPacket();
}

void NewUIFuntionbuttons::showMysterious() { MyDatabase::share()->RMySteriousInfoPacker(); }

// Removal can release the last reference to the panel, so no member may be used after this call.
void NewUIFuntionbuttons::btn_Close_Callback(eng::Ref*) { removeFromParentAndCleanup(true); }
void NewUIFuntionbuttons::btn_act_back_Callback(eng::Ref*) { removeFromParentAndCleanup(true); }
