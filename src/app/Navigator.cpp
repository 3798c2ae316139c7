// The root layer's navigator: the openers, closers and getters derived from
// the screen table, and the few rows whose opening or closing does more.
#include <vector>

#include "app/MainLayer.h"
#include "data/EntryBlocks.h"
#include "data/MNetData.h"
#include "data/Records.h"
#include "eng/FrameStats.h"
#include "eng/Log.h"
#include "net/MyDatabase.h"
#include "widgets/DialogOps.h"

namespace {
constexpr const char* kTag = "MainLayer";
constexpr int kTagWorldRoad = 1023;
constexpr int kTagFootballStar = 1026;
constexpr int kTagHegemonyMatch = 1049;
constexpr int kTagShopBuyPanel = 1078;
constexpr int kTagMyTask = 1131;

const screens::RowInfo kRows[] = {
#define SCREEN(tag, cls, z, closer, guideOpen, guideClose, kind) \
    {tag, #cls, z, #closer, guideOpen, guideClose, screens::kind},
#define OPENER(tag, id, name, params, args)
#define GETTER(tag, name)
#include "app/ScreenTable.def"
#undef SCREEN
#undef OPENER
#undef GETTER
};
constexpr int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);

const screens::NamedOp kOpeners[] = {
#define SCREEN(tag, cls, z, closer, guideOpen, guideClose, kind)
#define OPENER(tag, id, name, params, args) {tag, #name},
#define GETTER(tag, name)
#include "app/ScreenTable.def"
#undef SCREEN
#undef OPENER
#undef GETTER
};
const screens::NamedOp kGetters[] = {
#define SCREEN(tag, cls, z, closer, guideOpen, guideClose, kind)
#define OPENER(tag, id, name, params, args)
#define GETTER(tag, name) {tag, #name},
#include "app/ScreenTable.def"
#undef SCREEN
#undef OPENER
#undef GETTER
};

// Indexed by tag minus kFirstTag: 1155 - 1000 + 1 gives 156 slots, and tag 1023 uses slot 23.
// Plain pointers here are null before any constructor runs, so GAME_SCREEN lines in other modules
// may fill them in any order.
screens::Caster gCasters[screens::kLastTag - screens::kFirstTag + 1];
screens::Caster gCityCaster = nullptr;
}  // namespace

// ---------------------------------------------------------------- table data

namespace screens {

const RowInfo* rows(int* count) {
    if (count) *count = kRowCount;
    return kRows;
}

const RowInfo* row(int tag) {
    for (const RowInfo& r : kRows)
        if (r.tag == tag) return &r;
    return nullptr;
}

const NamedOp* openers(int* count) {
    if (count) *count = static_cast<int>(sizeof kOpeners / sizeof kOpeners[0]);
    return kOpeners;
}

const NamedOp* getters(int* count) {
    if (count) *count = static_cast<int>(sizeof kGetters / sizeof kGetters[0]);
    return kGetters;
}

Caster& casterSlot(int tag) {
    static Caster none = nullptr;
    // An out-of-range tag such as 1156 gets a scratch slot instead of memory past the array. It
    // goes back to null on each such call, so a caster written there earlier is never found again.
    if (tag < kFirstTag || tag > kLastTag) {
        none = nullptr;
        return none;
    }
    return gCasters[tag - kFirstTag];
}

void* cast(int tag, eng::Node* node) {
    if (!node) return nullptr;
    Caster c = casterSlot(tag);
    return c ? c(node) : nullptr;
}

CityCreate& cityScreenSlot() {
    // Built on first use, so a static initialiser in another module can fill it whatever the
    // start-up order.
    static CityCreate create;
    return create;
}

Caster& cityCasterSlot() { return gCityCaster; }

void clearAll() {
#define SCREEN(tag, cls, z, closer, guideOpen, guideClose, kind)
#define OPENER(tag, id, name, params, args) Opener<Op::id>::slot() = nullptr;
#define GETTER(tag, name)
#include "app/ScreenTable.def"
#undef SCREEN
#undef OPENER
#undef GETTER
    for (Caster& c : gCasters) c = nullptr;
    cityScreenSlot() = nullptr;
    gCityCaster = nullptr;
}

}  // namespace screens

// ---------------------------------------------------------------- derived members

#define SCREEN(tag, cls, z, closer, guideOpen, guideClose, kind) SCREEN_CLOSER_##kind(tag, closer)
#define SCREEN_CLOSER_PLAIN(tag, closer) \
    void MainLayer::closer() { closeRow(tag); }
// These kinds share the plain body; what a custom row does differently is chosen by tag inside
// openRow and closeRow.
#define SCREEN_CLOSER_OPEN_CUSTOM SCREEN_CLOSER_PLAIN
#define SCREEN_CLOSER_CLOSE_CUSTOM SCREEN_CLOSER_PLAIN
#define SCREEN_CLOSER_CUSTOM SCREEN_CLOSER_PLAIN
#define SCREEN_CLOSER_DIALOG(tag, closer)
#define SCREEN_CLOSER_LOADER(tag, closer)
// args brings its own parentheses, so "create args" is a call. The lambda may hold the parameters
// by reference because openRow calls it before returning. With no creator filled, openRow gets an
// empty function and only logs.
#define OPENER(tag, id, name, params, args)                                              \
    void MainLayer::name params {                                                        \
        const auto& create = screens::Opener<screens::Op::id>::slot();                   \
        if (create)                                                                      \
            openRow(tag, [&]() -> eng::Node* { return create args; });                   \
        else                                                                             \
            openRow(tag, nullptr);                                                       \
    }
// The void* comes out of the caster's dynamic_cast, so it is already the address of the class
// object and static_cast is enough. A missing child, another class or an unfilled slot gives null.
#define GETTER(tag, name)                                                                \
    screens::Row<tag>::Class* MainLayer::name() const {                                  \
        return static_cast<screens::Row<tag>::Class*>(screens::cast(tag, getChildByTag(tag))); \
    }
#include "app/ScreenTable.def"
#undef SCREEN
#undef OPENER
#undef GETTER

bool MainLayer::openByTag(int tag) {
    switch (tag) {
    case kTagLoading:
        showLoading();
        return true;
    case DialogOps::kTagDialog:
        showDialog();
        return true;
    case DialogOps::kTagPopDialog:
        showDialogWithSpriteAndBtns(0, "", "", nullptr, nullptr, "", "", nullptr, nullptr, "");
        return true;
    case DialogOps::kTagTwoButtonDialog:
        showDialogWithStringAndTwoBtn("", nullptr, nullptr, nullptr, nullptr, "");
        return true;
    case DialogOps::kTagItemPromptBox:
        showItemPromptBox("", "");
        return true;
    default:
        break;
    }
    // The first opener of the row.
#define SCREEN(tag, cls, z, closer, guideOpen, guideClose, kind)
// The macro parameter is t so that tag still means the function's argument. Each match returns, so
// a row with several openers runs the one listed first. An opener taking one int is called with 0.
// The result is true even when the creator slot is empty and nothing opens.
#define OPENER(t, id, name, params, args)                                                         \
    if (tag == t) {                                                                               \
        screens::Defaults<screens::Opener<screens::Op::id>::Signature>::call(                     \
            [this](auto&&... a) { this->name(std::forward<decltype(a)>(a)...); });                 \
        return true;                                                                              \
    }
#define GETTER(tag, name)
#include "app/ScreenTable.def"
#undef SCREEN
#undef OPENER
#undef GETTER
    return false;
}

// ---------------------------------------------------------------- the family

void MainLayer::openRow(int tag, const std::function<eng::Node*()>& make) {
    const screens::RowInfo* info = screens::row(tag);
    if (!info) return;
    // Checked before any removal, so a screen already open under the tag stays when no creator is
    // filled.
    if (!make) {
        ENG_LOGW(kTag, "screen not built: %s", info->className);
        return;
    }
    // This row and the next keep the open screen rather than replace it; the next also moves the
    // tutorial on.
    if (tag == kTagFootballStar && getChildByTag(tag)) return;
    if (tag == kTagHegemonyMatch && getChildByTag(tag)) {
        guiding();
        return;
    }
    int childTag = tag, z = info->z;
    // Prompts stack instead of replacing each other. m_nFuncPromptCount is an offset, not a count:
    // at 0 the prompt gets tag 1010, at 300 the next gets 1310 and a z 300 higher.
    if (tag == kTagFuncPrompt) {
        childTag += m_nFuncPromptCount;
        z += m_nFuncPromptCount;
    }
    // Opening replaces: the open screen of that kind goes first, with its
    // pending callbacks; no second child under one tag.
    eng::framestats::Scope timed("screen", info->className, tag);
    while (getChildByTag(childTag)) removeChildByTag(childTag, true);
    // The old screen is already gone here, so a failed creation leaves none under this tag.
    eng::Node* node = make();
    if (!node) {
        ENG_LOGW(kTag, "%s was not created", info->className);
        return;
    }
    addChild(node, z, childTag);
    // Moved only after the prompt was added, so a failed creation takes no place in the stack.
    if (tag == kTagFuncPrompt) m_nFuncPromptCount += kFuncPromptStep;
    // A new overlay is started by its own hook; returning here keeps guiding() from pushing it on
    // as well.
    if (tag == kTagGuide) {
        if (featureHooks().guideStart) featureHooks().guideStart(node);
        return;
    }
    if (tag == kTagWorldRoad) ParseBox(MNetData::share()->block<WorldRoadBlock>().box);
    if (info->guideAfterOpen) guiding();
}

void MainLayer::closeRow(int tag) {
    const screens::RowInfo* info = screens::row(tag);
    if (!info) return;
    if (tag == kTagFuncPrompt) {
        // The prompt removes itself; only its place in the stack is given back.
        m_nFuncPromptCount -= kFuncPromptStep;
        // An extra close would give 0 - 300 = -300 and put the next prompt at tag 710; the floor
        // keeps it at 1010.
        if (m_nFuncPromptCount < 0) m_nFuncPromptCount = 0;
        return;
    }
    eng::Node* open = getChildByTag(tag);
    // The hook gets the overlay while it is still attached, so it must come before the removal, as
    // must the changed-flag check below.
    if (tag == kTagGuide && open && featureHooks().guideClear) featureHooks().guideClear(open);
    if (tag == kTagShopBuyPanel) MNetData::share()->purchase.missingItemCount = 0;
    if (tag == kTagMyTask && open && featureHooks().myTaskChanged && featureHooks().myTaskChanged(open))
        MyDatabase::share()->RGetCurTaskNumber();
    if (open) removeChildByTag(tag, true);
    // Runs even when nothing was open. After the tutorial overlay itself closes, guiding() finds
    // no child and does nothing.
    if (info->guideAfterClose) guiding();
}

void MainLayer::guiding() {
    eng::Node* guide = getChildByTag(kTagGuide);
    if (guide && featureHooks().guideGoOn) featureHooks().guideGoOn(guide);
}

MainLayer::FeatureHooks& MainLayer::featureHooks() {
    static FeatureHooks hooks;
    return hooks;
}
