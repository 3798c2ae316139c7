/*
 * Shows the level-up screen for a building, with its next level's cost and effect, and reads the
 * table of level texts it displays. buildingId, first taken from Building::mCurrentBuildingId and
 * then changed by the toggles on the left, decides what refresh and selectLevel put on screen. Two
 * panels share the right side, one for cost and level-up, one for browsing the effects by level,
 * and showView switches between them. A level-up request sets pending; its answer is filed in the
 * shared data, after which the screen is refreshed and the prompt opened.
 */
#include "city/BuildingLevelUp.h"

#include <cstdlib>

#include "app/MainLayer.h"
#include "city/Building.h"
#include "city/CBuildingConfigData.h"
#include "city/CityArt.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Numbers.h"
#include "framework/AudioManager.h"
#include "framework/LoadManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

constexpr const char* kSheet = "mainui/buildinglevelup/buildinglevelup.plist";
constexpr int kPromptBuild = 6;

struct BuildingArt {
    int id;
    const char* toggleUp;
    const char* toggleDown;
    const char* picture;
};
// CreateLayer builds toggle i from entry i, and refresh pairs them by the same index, so the order
// here is the order on screen. The ids also serve as the toggles' tags.
const BuildingArt kArt[] = {
    {109, "btn_mainstadium_up.png", "btn_mainstadium_down.png", "building_mainstadium.png"},
    {103, "btn_scoutcenter_up.png", "btn_scoutcenter_down.png", "building_scout_center.png"},
    {101, "btn_trainingcenter_up.png", "btn_trainingcenter_down.png", "building_training_field_center.png"},
    {105, "btn_logisticscenter_up.png", "btn_logisticscenter_down.png", "building_logistics_center.png"},
    {106, "btn_tacticscenter_up.png", "btn_tacticscenter_down.png", "building_tactics_center.png"},
    {102, "btn_businesscenter_up.png", "btn_businesscenter_down.png", "building_business_center.png"},
};

// Centres the anchor, so the coordinates passed in are the middle of the button.
MButton* button(float x, float y, const char* up, const char* down, eng::Ref* target, eng::SEL_MenuHandler sel) {
    MButton* b = cityart::button(x, y, up, down, target, sel);
    b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return b;
}

eng::Sprite* picture(const std::string& name, float x, float y, eng::Node* parent) {
    eng::Sprite* s = cityart::frame(name);
    s->setPosition(x, y);
    parent->addChild(s);
    return s;
}

// Labels go in at z-order 5, above pictures added to the same parent with the default order.
MLabel* label(const std::string& text, float size, float x, float y, eng::Node* parent) {
    MLabel* l = cityart::label(text, size);
    l->setPosition(x, y);
    parent->addChild(l, 5);
    return l;
}

}  // namespace

const int BuildingLevelUp::kBuildingIds[kBuildings] = {109, 103, 101, 105, 106, 102};

// ---------------------------------------------------------------- table

BDLevelUpLvSC* BuildingLevelUpConfig::getBDLevelUpLvSC(int id) const {
    for (BDLevelUpLvSC* r : mRows)
        if (r->id == id) return r;
    return nullptr;
}

// Levels count from 1 and the texts from 0, so level 10 reads desc[9]. Outside 1 to 10, or for an
// id without a row, the result is null and callers show an empty text. The pointer belongs to the
// table's string, so the caller must not free it.
const char* BuildingLevelUpConfig::getLevelDesc(int id, int level) const {
    if (level < 1 || level > 10) return nullptr;
    const BDLevelUpLvSC* r = getBDLevelUpLvSC(id);
    return r ? r->desc[level - 1].c_str() : nullptr;
}

void BuildingLevelUpConfig::readRoot(const TiXmlElement* root) {
    // The rows are the children of the root's first child, not of the root itself.
    for (const TiXmlElement* e : xmlutil::children(xmlutil::childAt(root, 0))) {
        auto* r = new BDLevelUpLvSC();
        mRows.push_back(r);
        XmlRow row(e);
        r->id = row.integer(0);
        r->unused = row.integer(1);
        for (int i = 0; i < 10; ++i) {
            // Column 0 is the id and column 1 is kept unread, so the text for level 3 (i = 2)
            // comes from column 4.
            std::string d = row.text(static_cast<size_t>(i) + 2);
            // A '#' in the table stands for a line break: "A#B" shows as two lines.
            for (char& c : d)
                if (c == '#') c = '\n';
            r->desc[i] = d;
        }
    }
}

// ---------------------------------------------------------------- screen

BuildingLevelUp* BuildingLevelUp::create() {
    auto* b = new BuildingLevelUp();
    if (b->init()) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

// Gives back the sheet that CreateLayer loaded.
BuildingLevelUp::~BuildingLevelUp() { LoadManager::unloadSheet(kSheet); }

// The manager level needed to rise from the given building level: 20 from level 1, 40 from level
// 3, 100 from level 9. Zero means that no manager level is asked for, which covers level 0 and
// levels past 9.
int BuildingLevelUp::requiredManagerLevel(int level) { return level >= 1 && level <= 9 ? 10 * (level + 1) : 0; }

// Read from the shared data at each call and not kept here, so a newly filed level shows at the
// next refresh.
int BuildingLevelUp::level() const { return MNetData::share()->getBuildingLevelByID(buildingId); }

void BuildingLevelUp::CreateLayer() {
    // The sheet has to be loaded before the first picture, since the pictures and buttons below
    // are made from its frames.
    LoadManager::loadSheet(kSheet);
    showMask();
    buildingId = Building::mCurrentBuildingId;
    picture("building_levelup_base.png", 400, 240, this);
    MButton* close = button(730, 420, "btn_close_up.png", "btn_close_down.png", this,
                            menu_selector(BuildingLevelUp::btn_close_Callback));
    addChild(close, 10);
    for (int i = 0; i < kBuildings; ++i) {
        // The toggles run down the left side 65 apart, from y = 400 for the first to 400 - 325 =
        // 75 for the sixth.
        MButton* t = button(110, 400 - 65 * static_cast<float>(i), kArt[i].toggleUp, kArt[i].toggleDown, this,
                            menu_selector(BuildingLevelUp::btn_building_Callback));
        // btn_building_Callback reads the building id back from this tag.
        t->setTag(kArt[i].id);
        addChild(t, 10);
        toggles[i] = t;
    }
    curLevelText = label(MLanguage::share()->getLocalLang("c_blu_cur_level") + ":", 18, 270, 400, this);
    // This picture and the building picture are first fillings. refresh replaces them but takes
    // over their positions, so both must exist before it runs.
    levelPicture = picture("lv_1.png", 350, 400, this);
    buildingPicture = picture(kArt[0].picture, 300, 260, this);

    levelUpPanel = eng::Node::create();
    addChild(levelUpPanel, 5);
    picture("word_level_cost.png", 500, 400, levelUpPanel);
    picture("icon_team_base.png", 480, 345, levelUpPanel);
    // The button lies over the base picture at the same place; refresh gives it the item's icon
    // and hides it when there is none to show.
    costItem = button(480, 345, "icon_team_base.png", nullptr, this, menu_selector(BuildingLevelUp::btn_costItem_Callback));
    levelUpPanel->addChild(costItem, 2);
    costs[0] = label("", 16, 540, 345, levelUpPanel);
    picture("word_qb.png", 470, 300, levelUpPanel);
    costs[1] = label("0", 16, 560, 300, levelUpPanel);
    picture("word_research_point.png", 470, 265, levelUpPanel);
    costs[2] = label("0", 16, 560, 265, levelUpPanel);
    levelUpButton = button(640, 300, "btn_levelup_up.png", "btn_levelup_down.png", this,
                           menu_selector(BuildingLevelUp::btn_levelUp_Callback));
    levelUpPanel->addChild(levelUpButton, 2);
    picture("word_level_effect.png", 500, 220, levelUpPanel);
    effectText = MLabel::create("", "Arial", 16, eng::Size(300, 80), eng::TextHAlignment::LEFT);
    effectText->setPosition(560, 170);
    levelUpPanel->addChild(effectText, 2);
    MButton* viewEffect = button(560, 80, "btn_vieweffect_up.png", "btn_vieweffect_down.png", this,
                                 menu_selector(BuildingLevelUp::btn_viewEffect_Callback));
    levelUpPanel->addChild(viewEffect, 2);

    effectPanel = eng::Node::create();
    addChild(effectPanel, 5);
    // Buttons start at level 2, so level l sits in slot l - 2. Level 5 takes slot 3 at x = 440 + 3
    // * 41.5 = 564.5.
    for (int l = 2; l <= kMaxLevel; ++l) {
        const float x = 440 + 41.5f * static_cast<float>(l - 2);
        MButton* b = button(x, 360, "btn_level_base_up.png", "btn_level_base_down.png", this,
                            menu_selector(BuildingLevelUp::btn_level_Callback));
        b->setTag(l);
        b->addChild(cityart::frame("lv_" + std::to_string(l) + ".png"), 5);
        effectPanel->addChild(b, 2);
        levelButtons[l - 2] = b;
    }
    levelDescText = MLabel::create("", "Arial", 16, eng::Size(330, 120), eng::TextHAlignment::LEFT);
    levelDescText->setPosition(580, 240);
    effectPanel->addChild(levelDescText, 2);
    MButton* back = button(560, 80, "btn_buildinglevelup_up.png", "btn_buildinglevelup_down.png", this,
                           menu_selector(BuildingLevelUp::btn_backToLevelUp_Callback));
    effectPanel->addChild(back, 2);

    // Has to come after both panels are built, because refresh and selectLevel write straight into
    // their labels and buttons without null checks.
    refresh();
    selectLevel(level() <= 1 ? 2 : level());
    showView(LevelUpView);
}

void BuildingLevelUp::refresh() {
    MNetData* d = MNetData::share();
    for (int i = 0; i < kBuildings; ++i) {
        MButton* t = toggles[i];
        if (kArt[i].id == buildingId)
            t->selected();
        else
            t->unSelected();
        // A building that is not yet constructed, at level 0, cannot be chosen here.
        t->setEnabled(d->getBuildingLevelByID(kArt[i].id) > 0);
        if (kArt[i].id == buildingId) {
            // The position is read before the removal, because the old sprite may be gone once its
            // parent lets go of it.
            eng::Vec2 at = buildingPicture->getPosition();
            buildingPicture->removeFromParentAndCleanup(true);
            buildingPicture = picture(kArt[i].picture, at.x, at.y, this);
        }
    }
    const int lv = level();
    // There are pictures for levels 1 to kMaxLevel; at any other level the picture already shown
    // stays.
    if (lv >= 1 && lv <= kMaxLevel) {
        eng::Vec2 at = levelPicture->getPosition();
        levelPicture->removeFromParentAndCleanup(true);
        levelPicture = picture("lv_" + std::to_string(lv) + ".png", at.x, at.y, this);
    }
    // The level the server sent may be any number: the next one saturates.
    const int next = eng::satAdd(lv, 1);
    const SBuildingConfig* row = CBuildingConfigData::share()->getBuildingConfig(buildingId);
    // Cleared first, so a building or level without an item cost shows nothing left over from the
    // one before, and a tap on the icon finds no item.
    costItemId = 0;
    costItem->setVisible(false);
    costs[0]->setString("");
    if (row) {
        // Costs are keyed by the level to be reached, so a building at level 3 looks up 4. The
        // entry holds the item id first and the count second.
        auto item = row->itemCost.find(next);
        if (item != row->itemCost.end()) {
            costs[0]->setString("X" + std::to_string(item->second.second));
            // A cost item the item table does not know shows no icon.
            if (const Item* it = ItemData::share()->getItem(item->second.first)) {
                costItemId = item->second.first;
                eng::Sprite* pic = eng::Sprite::create(ResManager::share()->getResPath(ItemData::iconFile(it)));
                if (pic) costItem->setNormalImg(pic);
                costItem->setVisible(true);
            }
        }
    }
    // A missing config row and a level without an entry both count as cost 0.
    auto costAt = [row, next](const std::map<int, int>* m) {
        if (!row || !m) return 0;
        auto it = m->find(next);
        return it == m->end() ? 0 : it->second;
    };
    costs[1]->setString(std::to_string(costAt(row ? &row->qiubiCost : nullptr)));
    costs[2]->setString(std::to_string(costAt(row ? &row->yanjiuCost : nullptr)));
    // At level 10 the next level is 11, which has no text, so the effect is left empty.
    const char* effect = BuildingLevelUpConfig::share()->getLevelDesc(buildingId, next);
    effectText->setString(effect ? effect : "");
}

void BuildingLevelUp::showView(View v) {
    view = v;
    levelUpPanel->setVisible(v == LevelUpView);
    effectPanel->setVisible(v == EffectView);
}

// Marks the button of level l, unmarks the rest and shows what the current building does at that
// level. It depends on buildingId, so it has to run again whenever the building changes.
void BuildingLevelUp::selectLevel(int l) {
    effectLevel = l;
    for (MButton* b : levelButtons) {
        if (b->getTag() == l)
            b->selected();
        else
            b->unSelected();
    }
    const char* d = BuildingLevelUpConfig::share()->getLevelDesc(buildingId, l);
    levelDescText->setString(d ? d : "");
}

void BuildingLevelUp::btn_building_Callback(eng::Ref* sender) {
    // Set before the calls below, which all work from buildingId. The effect panel starts over at
    // level 2, its lowest button.
    buildingId = static_cast<MButton*>(sender)->getTag();
    refresh();
    showView(LevelUpView);
    selectLevel(2);
}

void BuildingLevelUp::btn_viewEffect_Callback(eng::Ref*) {
    // Opens at the building's own level. Levels 0 and 1 have no button, so they open at 2.
    selectLevel(level() <= 1 ? 2 : level());
    showView(EffectView);
}

void BuildingLevelUp::btn_backToLevelUp_Callback(eng::Ref*) { showView(LevelUpView); }

void BuildingLevelUp::btn_level_Callback(eng::Ref* sender) { selectLevel(static_cast<MButton*>(sender)->getTag()); }

void BuildingLevelUp::btn_costItem_Callback(eng::Ref*) {
    // costItemId is 0 when the cost has no item or the item table does not know it; the tap then
    // does nothing.
    if (costItemId) MainLayer::share()->gotoPublicItemDes(costItemId, false);
}

void BuildingLevelUp::btn_close_Callback(eng::Ref*) {
    // Going out may drop the last outside reference to this layer, so it holds one itself until
    // the call has returned.
    retain();
    MainLayer::share()->goOutBuildingLevelUp();
    release();
}

void BuildingLevelUp::btn_levelUp_Callback(eng::Ref*) {
    // Past level 9 no manager level is asked for and the rise is sent all
    // the same: the server, which knows the building's top, refuses it.
    const int need = requiredManagerLevel(level());
    // At building level 3 a manager at 39 gets the dialog and nothing is sent; at 40 the request
    // goes out.
    if (need > 0 && MNetData::share()->mUserInfo.lv < need) {
        const std::string text = MLanguage::share()->getLocalLang("c_blu_need_manager_lv") + std::to_string(need);
        MainLayer::share()->showDialogWithString(text.c_str());
        return;
    }
    AudioManager::share()->playEffectBuildingLevelUp();
    // pending is set when the request was taken for sending, so a refused send leaves no answer to
    // wait for.
    if (MyDatabase::share()->RBuildingLevelUpPacket(buildingId)) pending = true;
}

void BuildingLevelUp::NetCmdReceived(MProtocolType type, void*) {
    // Constructing a building in the city is answered with the same type, so pending tells this
    // screen's own request from that one.
    if (type != PT_BuildingLevelUp || !pending) return;
    // The zero delay hands the work to the scheduler, so the screen is not rebuilt inside the
    // network dispatch.
    scheduleOnce([this](float) { onLevelUp(); }, 0.f, "levelUp");
}

// After a failure pending is dropped, and a later answer of this type is ignored unless a new
// request was made.
void BuildingLevelUp::NetCmdFailed(MProtocolType type) {
    if (type == PT_BuildingLevelUp) pending = false;
}

void BuildingLevelUp::onLevelUp() {
    pending = false;
    MNetData* d = MNetData::share();
    const int reached = d->city.buildingLevelReached;
    // Filed before refresh, which reads the level from the shared data for the picture, the costs
    // and the effect.
    d->city.buildings[buildingId] = reached;
    refresh();
    // The prompt text joins id and level, as in "109_4" for building 109 at level 4.
    MainLayer::share()->gotoFuncPromptDialog(kPromptBuild, std::to_string(buildingId) + "_" + std::to_string(reached),
                                             "", "");
}
