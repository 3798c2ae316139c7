/*
 * Shows one position-guide book and passes the player's choice back to the guide that opened it.
 * CreateLayer looks the book up by id in the guide's data block and lays its texts out from the
 * top down, then adds the three action buttons whether or not the book was found. The button
 * callbacks go through takeGuide, which closes the dialog and returns the guide only if it is
 * still on the main layer. The guide then does the work on its own chosen cell, so no book id is
 * handed back.
 */
#include "tactics/PgPropDialog.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "framework/AudioManager.h"
#include "tactics/PositionGuide.h"
#include "tactics/PositionGuideArt.h"
#include "tactics/PositionGuideBlock.h"
#include "tactics/PositionGuideConfig.h"
#include "tactics/TacticsArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace {

const eng::Color3B kNameColour(135, 3, 1);
// Must equal the tag the main layer's position guide carries. Otherwise takeGuide finds no match
// and the three actions only close the dialog.
constexpr int kGuideTag = 1068;

MLabel* effectText(eng::Node* parent, const std::string& shown, float x, float top) {
    MLabel* l = MLabel::create(shown, "Arial", 15, eng::Size(280, 0), eng::TextHAlignment::LEFT);
    if (!l) return nullptr;
    l->setAnchorPoint(eng::Vec2(0, 1));
    l->setPosition(x, top);
    parent->addChild(l, 1);
    return l;
}

// Lets texts of unknown height be stacked, since wrapping decides how tall a label is. A label
// that could not be made takes no room and its top is returned.
float bottomOf(const MLabel* l, float top) { return l ? top - l->getContentSize().height : top; }

}  // namespace

PgPropDialog* PgPropDialog::create(int bookId, PositionGuide* guide) {
    return eng::createAutoreleasedWith<PgPropDialog>([bookId, guide](PgPropDialog* d) {
        // Both values are set before init, because CreateLayer reads them to find the book and to
        // decide on the resolve button.
        d->mBookId = bookId;
        d->mGuide = guide;
        return d->init();
    });
}

void PgPropDialog::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "posGuide_prop_dialog_base.png", &size);
    MButton* close = screenart::button(0, 0, "btn_old_close_up.png", nullptr, this,
                                       menu_selector(PgPropDialog::btn_Close_Callback));
    if (close) {
        close->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // The button is placed by its centre, so half its touch size is taken off to leave a 13
        // unit gap to the top and right edges.
        const eng::Rect r = close->touchRect();
        close->setPosition(o.x + size.width - 13 - r.size.width / 2, o.y - 13 - r.size.height / 2);
        addChild(close, 2);
    }
    PositionGuideBook* book = MNetData::share()->block<PositionGuideBlock>().info.getPositionGuideBook(mBookId);
    // A book the server lists may lack a row in the config. In that case, as for an unknown id,
    // the texts are left out and mShowsBook stays false.
    const PositionGuideItem* row = book ? PositionGuideConfig::share()->getPositionGuideItem(book->bid) : nullptr;
    if (book && row) {
        mShowsBook = true;
        if (eng::Sprite* pic = posguideart::filePicture(posguide::bookPicture(book->bid, true), false)) {
            pic->setPosition(o.x + 43, o.y - 40);
            addChild(pic, 1);
        }
        tacticsart::text(this, row->name, "Arial", 20, kNameColour, eng::Vec2(0, 0.5f), o.x + 85, o.y - 39);
        MLabel* level = tacticsart::text(this,
                                         screenart::lang("c_td_cur_level") + ":" + screenart::lang("c_cl_lv") +
                                             std::to_string(book->lv),
                                         "Arial", 15, eng::Color3B::WHITE, eng::Vec2(0, 1), o.x + 15, o.y - 87);
        // With a level label 18 high, its bottom is at o.y - 105 and the current effect starts at
        // o.y - 115. The next effect is placed below that one in the same way.
        const float curTop = bottomOf(level, o.y - 87) - 10;
        MLabel* cur = effectText(this, screenart::lang("c_td_cur_effect") + ":" + book->buff, o.x + 15, curTop);
        effectText(this, screenart::lang("c_td_next_lv_effect") + ":" + book->nbuff, o.x + 15, bottomOf(cur, curTop) - 10);
    }
    const eng::Vec2 left(0, 0.5f);
    mEquip = tacticsart::button(this, "posGuide_btn_equip_up.png", "posGuide_btn_equip_down.png", this,
                                menu_selector(PgPropDialog::btn_Equip_Callback), o.x + 13, o.y - 268, left);
    mStrengthen = tacticsart::button(this, "posGuide_btn_strengthen_up.png", "posGuide_btn_strengthen_down.png", this,
                                     menu_selector(PgPropDialog::btn_Strengthen_Callback), o.x + 117, o.y - 268, left);
    mResolve = tacticsart::button(this, "posGuide_btn_resolve_up.png", "posGuide_btn_resolve_down.png", this,
                                  menu_selector(PgPropDialog::btn_Resolve_Callback), o.x + 220, o.y - 268, left);
    // Five books at most go into the resolve area.
    if (mResolve && mGuide && mGuide->resolveCursor() >= 4) mResolve->setEnabled(false);
}

// Null when the guide that opened the dialog has since been replaced.
PositionGuide* PgPropDialog::takeGuide() {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    // The stored pointer is only compared, never followed, until the guide found under the tag
    // proves to be the same object. The result sits in a local, so no member is read after the
    // dialog has been told to close.
    PositionGuide* guide = ml->getChildByTag(kGuideTag) == mGuide ? mGuide : nullptr;
    ml->goOutTacticsPGPropDialog();
    return guide;
}

void PgPropDialog::btn_Close_Callback(eng::Ref*) { takeGuide(); }

void PgPropDialog::btn_Equip_Callback(eng::Ref*) {
    if (PositionGuide* g = takeGuide()) g->gotoPositionItem();
}

void PgPropDialog::btn_Strengthen_Callback(eng::Ref*) {
    if (PositionGuide* g = takeGuide()) g->gotoStrengthenItem();
}

void PgPropDialog::btn_Resolve_Callback(eng::Ref*) {
    if (PositionGuide* g = takeGuide()) g->gotoResolveItem();
}

GAME_SCREEN(gotoTacticsPGPropDialog, &PgPropDialog::create);
