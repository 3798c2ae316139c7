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
    // Measured from where the touch went down, not from the last move.
    if (!widgetmath::tableMoveStartsScroll(mDown, mLastMove)) return;
    eng::TableView::onTouchMoved(touch);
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
