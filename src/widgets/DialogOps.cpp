/*
 * Puts the pop-ups on whatever root node the caller passes, and takes them off again by the fixed
 * tag each was added under, so no dialog pointer is kept here. A null root makes a show call do
 * nothing. The file keeps two pieces of state: the borrowed root pointer and the stack of dimming
 * layers, which showMask() pushes and hideMask() pops. Floating texts need no hide call, since
 * their own action sequence removes them.
 */
#include "widgets/DialogOps.h"

#include <cstdio>
#include <vector>

#include "data/ItemData.h"
#include "eng/Actions.h"
#include "eng/SpriteFrame.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "framework/Utils.h"
#include "widgets/Dialog.h"
#include "widgets/MLabel.h"
#include "widgets/WidgetMath.h"

namespace {

// Borrowed: whoever sets it must set null or another root before that layer is destroyed.
eng::Node* gRoot = nullptr;

// Most recent first; each layer retained while listed.
std::vector<eng::LayerColor*>& masks() {
    // Allocated once and never deleted, so the list is still usable by code that runs during
    // static destruction.
    static auto* list = new std::vector<eng::LayerColor*>();
    return *list;
}

void promptTone() { AudioManager::share()->playEffectPromptTone(); }

}  // namespace

void DialogOps::setRoot(eng::Node* root) { gRoot = root; }
eng::Node* DialogOps::root() { return gRoot; }

void DialogOps::showDialogWithString(eng::Node* root, const char* text) {
    if (!text || !root) return;
    showDialog(root, text, Dialog::kHintNone);
}

void DialogOps::showDialogWithStringFromAction(eng::Node* root, const char* text, int hintType) {
    if (!text || !root) return;
    promptTone();
    // Copied into a string because the caller's buffer may be gone by the time the action runs.
    const std::string content = text;
    root->runAction(eng::CallFunc::create([root, content, hintType] { showDialog(root, content, hintType); }));
}

void DialogOps::showDialog(eng::Node* root, const std::string& content, int hintType) {
    if (!root) return;
    promptTone();
    root->addChild(Dialog::create(Dialog::kOneButton, nullptr, nullptr, nullptr, nullptr, "", content, hintType),
                   kZDialog, kTagDialog);
}

void DialogOps::hideDialog(eng::Node* root) {
    if (root) root->removeChildByTag(kTagDialog, true);
}

// A null text still opens the dialog, with empty content, whereas showDialogWithString() shows
// nothing for it.
void DialogOps::showDialogWithStringAndTwoBtn(eng::Node* root, const char* text, eng::Ref* okTarget,
                                              eng::SEL_CallFunc okSelector, eng::Ref* cancelTarget,
                                              eng::SEL_CallFunc cancelSelector, const std::string& key) {
    if (!root) return;
    promptTone();
    root->addChild(Dialog::create(Dialog::kTwoButtons, okTarget, okSelector, cancelTarget, cancelSelector, key,
                                  text ? text : ""),
                   kZTwoButtonDialog, kTagTwoButtonDialog);
}

void DialogOps::hideDialogWithStringAndTwoBtn(eng::Node* root) {
    if (root) root->removeChildByTag(kTagTwoButtonDialog, true);
}

void DialogOps::showDialogWithSpriteAndBtns(eng::Node* root, int kind, const std::string& btn1Normal,
                                            const std::string& btn1Pressed, eng::Ref* target1,
                                            eng::SEL_CallFunc selector1, const std::string& btn2Normal,
                                            const std::string& btn2Pressed, eng::Ref* target2,
                                            eng::SEL_CallFunc selector2, const std::string& image) {
    if (!root) return;
    AudioManager::share()->playEffectClickButton();
    root->addChild(PopDialog::create(kind, btn1Normal, btn1Pressed, target1, selector1, btn2Normal, btn2Pressed,
                                     target2, selector2, image),
                   kZPopDialog, kTagPopDialog);
}

void DialogOps::hideDialogWithSpriteAndBtns(eng::Node* root) {
    if (root) root->removeChildByTag(kTagPopDialog, true);
}

void DialogOps::showItemPromptBox(eng::Node* root, const std::string& text, const std::string& items) {
    if (!root) return;
    promptTone();
    root->addChild(CItemPromptBox::create(text, items), kZItemPromptBox, kTagItemPromptBox);
}

void DialogOps::hideItemPromptBox(eng::Node* root) {
    if (root) root->removeChildByTag(kTagItemPromptBox, true);
}

// Turns "M:2:500" into the need-cost words, "500", the joining words and the name stored under
// "c_moneyType_2". Any kind other than "M" takes the second part as an item id; an id with no item
// leaves the name empty. Fewer than three parts give an empty string.
std::string DialogOps::costText(const std::string& cost) {
    std::vector<std::string> parts = Utils::split(cost, ":");
    if (parts.size() < 3) return std::string();
    MLanguage* lang = MLanguage::share();
    std::string name;
    if (parts[0] == "M") {
        // A currency, named like every price text names it.
        name = lang->getLocalLang("c_moneyType_" + parts[1]);
    } else if (Item* item = ItemData::share()->getItem(parts[1])) {
        name = item->name;
    }
    return lang->getLocalLang("c_playerSeek_SeekNeedCost") + parts[2] + lang->getLocalLang("c_playerSeek_SeekCostGe") +
           name;
}

void DialogOps::buttonCostDialogWithStringAndTwoBtn(eng::Node* root, const std::string& cost, eng::Ref* target,
                                                    eng::SEL_CallFunc selector) {
    const std::string text = costText(cost);
    // No cancel target or selector is passed, so only the confirm button reports back to the
    // caller.
    showDialogWithStringAndTwoBtn(root, text.c_str(), target, selector, nullptr, nullptr, "");
}

void DialogOps::showMask(eng::Node* root) {
    if (!root) return;
    eng::LayerColor* mask = eng::LayerColor::create(eng::Color4B(0, 0, 0, kMaskAlpha));
    if (!mask) return;
    root->addChild(mask);
    // The stack's own reference keeps the pointer valid even if the root drops all its children
    // before hideMask() is called.
    mask->retain();
    masks().insert(masks().begin(), mask);
}

// Pops the most recent mask, whichever root it was put on; an empty stack is left alone.
void DialogOps::hideMask() {
    if (masks().empty()) return;
    eng::LayerColor* front = masks().front();
    masks().erase(masks().begin());
    // Removed, not just hidden: every masked screen would otherwise leave a
    // full-screen layer behind on the root.
    front->removeFromParentAndCleanup(true);
    // Released last: after the removal this may be the final reference, so the layer must not be
    // touched from here on.
    front->release();
}

size_t DialogOps::maskCount() { return masks().size(); }

// Gives up the stack's references without detaching the layers, so one that is still on a parent
// lives on through that parent.
void DialogOps::clearMasks() {
    for (eng::LayerColor* m : masks()) m->release();
    masks().clear();
}

// Moves the text by delta while fading it out, both over the same duration, then removes the
// label. The final step receives the node from the action itself, so no pointer to the label has
// to be captured.
void DialogOps::showMoveWords(eng::Node* root, float duration, const std::string& text, const eng::Color3B& color,
                              int fontSize, const eng::Vec2& pos, const eng::Vec2& delta) {
    if (!root) return;
    MLabel* l = MLabel::create(text, "Arial", static_cast<float>(fontSize));
    if (!l) return;
    l->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    l->setColor(color);
    l->setPosition(pos);
    root->addChild(l);
    l->runAction(eng::Sequence::create(eng::Spawn::create(eng::MoveBy::create(duration, delta),
                                                          eng::FadeOut::create(duration)),
                                       eng::CallFuncN::create([](eng::Node* n) { hideMoveWords(n); })));
}

// The cast also filters null, so anything but a label is ignored.
void DialogOps::hideMoveWords(eng::Node* node) {
    if (dynamic_cast<MLabel*>(node)) node->removeFromParentAndCleanup(true);
}

// With count 3 and prefix "run_" it looks up run_1.png, run_2.png and run_3.png. A frame the cache
// lacks is skipped, which shortens the animation by one delay rather than failing it.
eng::Animate* DialogOps::createAnimateForFrameAni(int count, float delay, const std::string& prefix) {
    std::vector<eng::SpriteFrame*> frames;
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    for (int i = 1; i <= count; ++i) {
        if (eng::SpriteFrame* f = cache->spriteFrameByName(prefix + std::to_string(i) + ".png")) frames.push_back(f);
    }
    eng::Animation* a = eng::Animation::createWithSpriteFrames(frames, delay);
    return a ? eng::Animate::create(a) : nullptr;
}

eng::Color3B DialogOps::getStarLevelColor(int level) { return widgetmath::starLevelColor(level); }
