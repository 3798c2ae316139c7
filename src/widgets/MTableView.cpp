#include "widgets/MTableView.h"

#include "eng/Touch.h"
#include "widgets/WidgetMath.h"

MTableView* MTableView::create(eng::TableViewDataSource* dataSource, const eng::Size& viewSize,
                               eng::Node* container) {
    MTableView* t = new MTableView();
    if (!t->initWithViewSize(viewSize, container)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    t->setDataSource(dataSource);
    t->reloadData();  // cell positions and content size from the data source
    t->mCreated = true;
    return t;
}

void MTableView::registerWithTouchDispatcher() {
    eng::TouchDispatcher::getInstance()->addTargetedDelegate(this, kTouchPriority, true);
}

bool MTableView::onTouchBegan(eng::Touch* touch) {
    mDown = touch->getLocation();
    return eng::TableView::onTouchBegan(touch);
}

void MTableView::onTouchMoved(eng::Touch* touch) {
    if (!mCreated) return;
    mLastMove = touch->getLocation();
    if (!mTouchSwitch) return;
    // Measured from where the touch went down, not from the last move.
    if (!widgetmath::tableMoveStartsScroll(mDown, mLastMove)) return;
    eng::TableView::onTouchMoved(touch);
}

void MTableView::onTouchEnded(eng::Touch* touch) {
    if (mLettingGo) {
        // Reached again from the cancel below: only drop the tracking.
        eng::ScrollView::onTouchEnded(touch);
        return;
    }
    if (mTouchSwitch) {
        mLastEnd = touch->getLocation();
        eng::TableView::onTouchEnded(touch);
        return;
    }
    // The view first lets go of the real touch, so no finished touch stays
    // tracked and a held row loses its highlight; the placeholder then stands
    // in for the real end and reaches no row.
    mLettingGo = true;
    eng::TableView::onTouchCancelled(touch);
    mLettingGo = false;
    eng::Touch placeholder;
    placeholder.startAt(touch->getID(), 0, 0);
    mLastEnd = placeholder.getLocation();
    eng::TableView::onTouchEnded(&placeholder);
}

MScrollView::~MScrollView() { destroy(); }

void MScrollView::addSelectItem(eng::Sprite* sprite) {
    if (!sprite) return;
    sprite->retain();
    mSelectItems.push_back(sprite);
}

void MScrollView::setVisibility(bool visible) {
    for (eng::Sprite* s : mSelectItems) s->setVisible(visible);
}

void MScrollView::destroy() {
    for (eng::Sprite* s : mSelectItems) s->release();
    mSelectItems.clear();
}
