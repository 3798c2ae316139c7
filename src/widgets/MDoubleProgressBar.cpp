/*
 * Draws a fraction as two stacked pictures, scaled in the first class and resized in the second.
 * In both, init loads the pictures by frame or file name, hands them to keep, which stores,
 * retains and adds them as children, and lays them out from the rectangle. After that setProgress
 * changes only the bar's picture, and the destructors give back the references taken by keep.
 */
#include "widgets/MDoubleProgressBar.h"

#include "eng/Log.h"

namespace {
// The slot is written even for a null node, so callers test it afterwards. The bottom-left anchor
// makes positions mean the lower left corner and fixes the left edge when the width changes. Each
// retain here needs the release in the owner's destructor.
template <class T>
void keep(eng::Node* owner, T*& slot, T* node) {
    slot = node;
    if (!node) return;
    node->retain();
    node->setAnchorPoint(eng::Vec2(0, 0));
    owner->addChild(node);
}
}  // namespace

MDoubleProgressBar* MDoubleProgressBar::create(const std::string& background, const std::string& bar,
                                               const eng::Rect& rect, bool fromFrame) {
    return eng::createAutoreleased<MDoubleProgressBar>(background, bar, rect, fromFrame);
}

MDoubleProgressBar::~MDoubleProgressBar() {
    if (mBackground) mBackground->release();
    if (mBar) mBar->release();
}

bool MDoubleProgressBar::init(const std::string& background, const std::string& bar, const eng::Rect& rect,
                              bool fromFrame) {
    if (!eng::Layer::init()) return false;
    auto make = [fromFrame](const std::string& n) {
        return fromFrame ? eng::Sprite::createWithSpriteFrameName(n) : eng::Sprite::create(n);
    };
    keep(this, mBackground, make(background));
    keep(this, mBar, make(bar));
    mSize = rect.size;
    if (!mBackground || !mBar) {
        // Missing art, as every other picture the resources lack: a warning.
        eng::logMissing(eng::LogLevel::Warn, "MDoubleProgressBar", mBackground ? bar : background,
                        "picture missing: %s / %s", background.c_str(), bar.c_str());
        // mFullScale is still 0 here, so a later setProgress gives a bar that did load no width.
        return true;  // an empty bar rather than a missing screen
    }
    const eng::Size bg = mBackground->getContentSize();
    const eng::Size fg = mBar->getContentSize();
    mBackground->setPosition(rect.origin);
    // The inset uses the unscaled picture sizes: a 200x20 background and a 180x12 bar give an
    // offset of 10 and 4 from the origin.
    mBar->setPosition(rect.origin.x + (bg.width - fg.width) / 2, rect.origin.y + (bg.height - fg.height) / 2);
    // A picture without width or height gets scale 0 instead of a division by zero. Both pictures
    // share these factors, so the bar keeps its proportion to the background: a 300 wide rectangle
    // over a 200 wide background gives 1.5, and a 180 wide bar is 270 when full.
    mFullScale = bg.width > 0 ? rect.size.width / bg.width : 0.f;
    mScaleY = bg.height > 0 ? rect.size.height / bg.height : 0.f;
    mBackground->setScaleX(mFullScale);
    mBackground->setScaleY(mScaleY);
    mBar->setScaleX(0);
    mBar->setScaleY(mScaleY);
    return true;
}

void MDoubleProgressBar::setProgress(float p) {
    // Half progress at a full scale of 1.5 sets 0.75.
    if (mBar) mBar->setScaleX(p * mFullScale);
}

MDoubleProgressBarWithScale9* MDoubleProgressBarWithScale9::create(const std::string& background,
                                                                   const std::string& bar, const eng::Rect& rect,
                                                                   bool fromFrame) {
    return eng::createAutoreleased<MDoubleProgressBarWithScale9>(background, bar, rect, fromFrame);
}

MDoubleProgressBarWithScale9::~MDoubleProgressBarWithScale9() {
    if (mBackground) mBackground->release();
    if (mBar) mBar->release();
}

bool MDoubleProgressBarWithScale9::init(const std::string& background, const std::string& bar,
                                        const eng::Rect& rect, bool fromFrame) {
    if (!eng::Layer::init()) return false;
    auto make = [fromFrame](const std::string& n) {
        return fromFrame ? eng::Scale9Sprite::createWithSpriteFrameName(n) : eng::Scale9Sprite::create(n);
    };
    mRect = rect;
    keep(this, mBackground, make(background));
    keep(this, mBar, make(bar));
    if (mBackground) {
        mBackground->setPosition(rect.origin);
        mBackground->setContentSize(rect.size);
    }
    // Only the position is set here; the bar takes its size from setProgress.
    if (mBar) mBar->setPosition(rect.origin);
    return true;
}

void MDoubleProgressBarWithScale9::setProgress(float p) {
    // The height stays that of the rectangle: 0.25 of a 300 wide one gives a width of 75.
    if (mBar) mBar->setContentSize(eng::Size(p * mRect.size.width, mRect.size.height));
}
