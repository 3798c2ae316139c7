// Every row of the screen table walked as a finger would, over the club city
// `host city` builds (the stand-in game server with the scripted account, the
// chat server, the city's entry calls). For each row, and each other kind
// of a row whose argument changes what it draws (kOtherKinds):
//   - the row's road must open it (a row that opens only on another road is
//     listed with that road in Reviewed.cpp);
//   - its layout is looked at (Layout.h), as it opens and again in each
//     state a drag or a tap that opened nothing over it leaves: texts over
//     texts, texts and controls leaving the window, controls some part of
//     which another handler takes (probed at a grid of points across each);
// then, each in a fresh opening of the screen:
//   - every shown list whose content is larger than its view is dragged from
//     the middle of its view: its offset follows the finger within its ends,
//     and the cells then in view are the ones the geometry puts there, the
//     next ones after those in view before;
//   - every shown, enabled button, toggle, text button and list cell is
//     tapped once at its centre: once the answers are in, the touch switch is
//     on again, no waiting indicator is left up and no request is left open;
//     a tap that did nothing a player could see (no request to the server or
//     the platform shell, no screen opened or closed, no shown node of the
//     walked screen changed) is a finding.
// Every finding fails its row unless the reviewed lists (Reviewed.cpp)
// accept it or mark it as a known fault; an accepted case no longer found is
// printed so it can go. Each row writes its report under walk-report/ in the
// build folder, the whole walk is walk-report.txt.
//
// The hostile walk (HostileWalk, in the sanitizer build) opens every row
// again with the stand-in's answers turned hostile, one variant after
// another (standin/HostileAnswers.h), and taps its controls: no sanitizer
// report (the build stops at one), the screen opens or its refusal is
// logged or shown, touch comes back, and nodes and memory stay bounded.
//
// Independence: each row walks a city of its own, entered for it and left
// with everything the root layer, the network and the shell kept (the
// stand-in servers stopped with it), so no state a tap changes (money, a
// claimed reward, the stand-in server's own state, a tutorial step) reaches
// another row, and the binary runs whole, in any order, as ctest runs it a
// row a process. Between the openings of one row the city is only put back
// as it stood before the screen (answers settled, whatever the screen or its
// taps opened removed, touch on): the game state a tap changed stays, which
// is what a player tapping on would see, and every control is found again by
// its place in the new tree. A tap that leaves the city (the account switch,
// a match) ends the row's walk there.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChatVisit.h"
#include "Layout.h"
#include "Reviewed.h"
#include "WalkTree.h"
#include "OpenScreen.h"
#include "CityVisit.h"
#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "app/ScreenSlots.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/JavaCall.h"
#include "eng/Label.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/TableView.h"
#include "eng/Touch.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "platform/desktop/DesktopShell.h"
#include "standin/HostileAnswers.h"
#include "standin/SceneQuery.h"
#include "support/ProcessMemory.h"
#include "standin/StandInChatServer.h"
#include "standin/TouchInjector.h"
#include "widgets/Dialog.h"
#include "widgets/DialogOps.h"
#include "data/MNetData.h"
#include "guide/GuideConfig.h"
#include "guide/GuideKey.h"
#include "widgets/MButton.h"

namespace {

using namespace walk;

constexpr int kSettledFrames = 10;     // the network idle this long: the answers are in
constexpr int kFramesAfterOpen = 75;   // past a screen's one-second slide-in
constexpr int kFramesAfterTap = 30;    // what a tap starts (a slide, a prompt) shows
constexpr int kRestlessFrames = 90;    // a countdown's second goes by
constexpr float kMinDrag = 20.f;
constexpr const char* kHeartbeat = "init/timer";

// Scroll views that only their screen moves, never a finger: the screen
// takes every touch first by design. Not dragged.
const std::set<std::pair<int, std::string>> kStillViews = {
    // The strengthen-type gallery turns by its type buttons and a touched
    // card; dragging it is switched off.
    {1098, "MTableView tag=-1 horizontal"},
};

// The rows whose opening argument changes what they draw, and the other
// arguments they are walked with besides the road's own (each a row of the
// walk of its own; 0 keeps an argument's road value).
const std::vector<std::pair<int, std::vector<int>>> kOtherKinds = {
    // The seize side panels: ranking, reports and protection besides the rules.
    {1149, {9000002}}, {1149, {9000003}}, {1149, {9000004}},
    // The building level-up screen of each other building.
    {1018, {102}}, {1018, {103}}, {1018, {105}}, {1018, {106}}, {1018, {109}},
    // The black market's plain page, besides the one opened for the middleman.
    {1092, {0}},
    // The heir chooser for the second player, besides the first's.
    {1101, {0}},
    // The batch window's discard, besides its use.
    {1127, {0, 1}},
    // The item description with its use button, besides the plain one.
    {1129, {0, 1}},
    // The talent view without its learn button.
    {1061, {0, 0}},
};

// Opens the row as a player reaches it: its opener's call, then the screen
// on the answer.
bool openRow(cityvisit::CityVisit& visit, int tag, const std::vector<int>& args) {
    return cityvisit::openScreen(visit, tag, args);
}

// ------------------------------------------------------------------ the city

class City {
public:
    static City& get() {
        static City city;
        return city;
    }

    // A city of its own for a row, entered afresh; false when it was not
    // reached. guideStep >= 0: the account stands at that tutorial step.
    bool enter(int guideStep) {
        leave();
        mVisit = std::make_unique<cityvisit::CityVisit>();
        if (!mVisit->startServer() || !mVisit->enterCity({}, guideStep)) return false;
        mEntered = true;
        MainLayer* root = MainLayer::share();
        // The seven-day targets open by themselves after the first entry;
        // the walk opens its screen without them (their row opens them).
        if (root->getChildByTag(1139)) root->goOutDayInfo();
        eng::Director::getInstance()->step(1);
        mRootChildren = root->getChildren();
        mSceneChildren = scene()->getChildren();
        mScene = scene();
        return true;
    }

    // The city left with what the root layer, the network and the shell
    // keep between entries, for the next row's city to start clean.
    void leave() {
        if (!mVisit) return;
        if (mEntered) {
            cityvisit::framesUntil([] { return cityvisit::networkIdle(); });
            if (MainLayer* root = MainLayer::share(); root && root->getChatController()) chatvisit::close(root, mNull);
        }
        MyDatabase* db = MyDatabase::share();
        db->abandonRequests();
        mVisit->leave();
        db->setHeartbeatOn(false);
        db->setUrlRootSetting(MyDatabase::kDefaultUrlRoot);
        db->setSid("");
        db->setServerAreaId("");
        DesktopShell::uninstall();
        NetQueue::share()->clear();
        MNetData::destroy();
        GuideKey::destroy();  // the tutorial's step and its events, and its script
        GuideConfig::destroy();
        DialogOps::clearMasks();
        MainLayer::m_nFuncPromptCount = 0;
        // What the clean-up above woke (a root layer asked for again) goes too.
        MainScene::purge();
        MainLayer::purge();
        eng::Director::getInstance()->reset();
        // Gone before the statics it uses (the audio stand-in) go at exit.
        mVisit.reset();
        mEntered = false;
        mScene = nullptr;
        mRootChildren.clear();
        mSceneChildren.clear();
    }

    cityvisit::CityVisit& visit() { return *mVisit; }
    eng::Node* scene() { return eng::Director::getInstance()->getRunningScene(); }

    // Whether the city still stands as it was entered (a tap may have
    // switched the account, or left for a match).
    bool standing() {
        MainLayer* root = MainLayer::share();
        if (!mEntered || scene() != mScene) return false;
        const std::vector<eng::Node*>& now = root->getChildren();
        for (eng::Node* n : mRootChildren)  // compared, never followed: it may be gone
            if (std::find(now.begin(), now.end(), n) == now.end()) return false;
        return root->getMainUILayer() != nullptr;
    }

    // What the screen and its taps added to the root layer and the scene.
    std::vector<eng::Node*> added() {
        std::vector<eng::Node*> out;
        for (eng::Node* n : MainLayer::share()->getChildren())
            if (std::find(mRootChildren.begin(), mRootChildren.end(), n) == mRootChildren.end()) out.push_back(n);
        for (eng::Node* n : scene()->getChildren())
            if (std::find(mSceneChildren.begin(), mSceneChildren.end(), n) == mSceneChildren.end()) out.push_back(n);
        return out;
    }

    // The city as it stood before the screen: its answers in, then what the
    // screen or its answers opened removed, and touch on.
    void settle() {
        cityvisit::framesUntil([] { return cityvisit::networkIdle(); });
        // One at a time: closing one (a dialog) may take another (its mask).
        for (int i = 0; i < 100; ++i) {
            const std::vector<eng::Node*> extra = added();
            if (extra.empty()) break;
            extra.front()->removeFromParentAndCleanup(true);
        }
        MainLayer* root = MainLayer::share();
        root->hideLoading();
        MainLayer::m_nFuncPromptCount = 0;
        eng::TouchDispatcher::getInstance()->setDispatchEvents(true);
        eng::Director::getInstance()->step(1);
    }

    size_t callsSoFar() const { return callsIn(mVisit->server().requests()); }

private:
    static size_t callsIn(const std::vector<testsupport::RecordedRequest>& all) {
        size_t n = 0;
        for (const auto& r : all) n += r.call != kHeartbeat;
        return n;
    }

    std::unique_ptr<cityvisit::CityVisit> mVisit;
    std::vector<eng::Node*> mRootChildren;
    std::vector<eng::Node*> mSceneChildren;
    eng::Node* mScene = nullptr;
    std::ostringstream mNull;
    bool mEntered = false;
};

// The calls to the platform shell (a payment, a web page), past the
// waiting indicator's own, which every request makes.
size_t shellCalls() {
    size_t n = 0;
    for (const eng::JavaCallRecord& c : eng::JavaShellRegistry::calls())
        n += c.name != "showWaiting" && c.name != "hideWaiting";
    return n;
}

bool idleAWhile() {
    int idle = 0;
    return cityvisit::framesUntil([&] { return (idle = cityvisit::networkIdle() ? idle + 1 : 0) > kSettledFrames; });
}

// ------------------------------------------------------------ the tree

// What a player sees of a tree: every shown node with its place, size,
// scale, opacity and what it shows (text, picture). Left out: the hidden
// nodes, rotation (spinners turn for ever), and the place, size, scale and
// opacity of a node an action is moving (the city's bobbing marks). A node
// an action runs on stands in the lines shown or hidden: a shine that
// blinks by itself would else change the number of lines, and a look
// caught at another moment of its blink would pass for a tap's doing.
void seen(const eng::Node* n, int depth, std::string& out) {
    if (!n->isVisible() && n->numberOfRunningActions() == 0) return;
    char buf[256];
    if (n->numberOfRunningActions() > 0)
        std::snprintf(buf, sizeof buf, "%d %s %d moving", depth, n->kindName(), n->getTag());
    else
        std::snprintf(buf, sizeof buf, "%d %s %d (%.0f,%.0f) (%.0f,%.0f) (%.2f,%.2f) %d", depth, n->kindName(),
                      n->getTag(), static_cast<double>(n->getPositionX()), static_cast<double>(n->getPositionY()),
                      static_cast<double>(n->getContentSize().width), static_cast<double>(n->getContentSize().height),
                      static_cast<double>(n->getScaleX()), static_cast<double>(n->getScaleY()), n->getOpacity());
    out += buf;
    if (n->numberOfRunningActions() == 0) n->describe(out);
    out += "\n";
    for (const eng::Node* c : n->getChildren()) seen(c, depth + 1, out);
}

// What is seen of the walked screens (those the walk taps; the city under
// them is left out: its clocks change it whenever they will, as the
// energy a heartbeat's answer brings in the middle of a tap).
std::vector<std::string> seenOf(const std::vector<eng::Node*>& nodes) {
    std::string all;
    for (const eng::Node* n : nodes) seen(n, 0, all);
    std::vector<std::string> out;
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The lines of what is seen that change by themselves (a countdown, a
// frame animation) while nobody touches the screen.
std::set<size_t> restlessLines(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::set<size_t> out;
    if (a.size() != b.size()) return out;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) out.insert(i);
    return out;
}

bool seenChanged(const std::vector<std::string>& before, const std::vector<std::string>& after,
                 const std::set<size_t>& restless) {
    if (before.size() != after.size()) return true;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i] && !restless.count(i)) return true;
    return false;
}

// ------------------------------------------------------------ the report

// The walk's folder in the build tree: walk-report.txt, and each row's own
// report under walk-report/.
const std::string kWalkDir = GAME_WALK_DIR;
std::string rowsDir() { return kWalkDir + "/walk-report"; }

bool writeFile(const std::string& path, const std::string& text) {
    const std::string side = path + ".part";
    {
        std::ofstream f(side, std::ios::trunc);
        if (!(f << text)) return false;
    }
    return std::rename(side.c_str(), path.c_str()) == 0;
}

// walk-report.txt: every row's report, rebuilt under a lock by each row
// that ends, so the last one leaves the whole walk in it.
void rebuildWholeReport() {
    const std::string dir = rowsDir();
    int lock = ::open((dir + "/.lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock < 0) return;
    ::flock(lock, LOCK_EX);
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".txt") == 0 && n.find("row-") != std::string::npos) names.push_back(n);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    std::string all;
    for (const std::string& n : names) {
        std::ifstream f(dir + "/" + n);
        std::stringstream s;
        s << f.rdbuf();
        all += s.str();
    }
    writeFile(kWalkDir + "/walk-report.txt", all);
    ::flock(lock, LOCK_UN);
    ::close(lock);
}

// ------------------------------------------------------------ the walk

struct RowParam {
    int tag;
    std::string className;
    std::vector<int> args;  // empty: the road's own
};

std::string argsText(const std::vector<int>& args) {
    std::string out;
    for (int a : args) out += "_" + std::to_string(a);
    return out;
}

void PrintTo(const RowParam& row, std::ostream* out) {
    *out << row.tag << " " << row.className << (row.args.empty() ? "" : " with" + argsText(row.args));
}

std::vector<RowParam> walkedRows() {
    std::vector<RowParam> out;
    int count = 0;
    const screens::RowInfo* rows = screens::rows(&count);
    for (int i = 0; i < count; ++i) {
        out.push_back({rows[i].tag, rows[i].className, {}});
        for (const auto& [tag, args] : kOtherKinds)
            if (tag == rows[i].tag) out.push_back({rows[i].tag, rows[i].className, args});
    }
    return out;
}

class ScreenWalk : public ::testing::TestWithParam<RowParam> {
protected:
    static void SetUpTestSuite() {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        eng::FileUtils::getInstance()->setResourceRoot(GAME_DEMO_RES);
    }
    static void TearDownTestSuite() {
        City::get().leave();
        eng::setLogSink(nullptr);
    }

    void SetUp() override {
        tag = GetParam().tag;
        ASSERT_TRUE(City::get().enter(walk::guideStepFor(tag))) << "the city was not reached";
    }
    void TearDown() override { City::get().leave(); }

    // A fresh opening of the row: the city put back, the screen opened, its
    // answers in and its slide-in over; `opened` is what the road said
    // (the screen stands). False when the city is gone.
    bool openFresh(bool* opened = nullptr) {
        City& city = City::get();
        if (!city.standing()) return false;
        city.settle();
        const bool stands = openRow(city.visit(), tag, GetParam().args);
        if (opened) *opened = stands;
        idleAWhile();
        eng::Director::getInstance()->step(kFramesAfterOpen);
        return true;
    }

    // A finding once: the layout is looked at again in each state the taps
    // and drags leave, and most of what it finds stands in each.
    void finding(const std::string& kind, const std::string& a, const std::string& b) {
        for (const Finding& f : findings)
            if (f.kind == kind && f.a == a && f.b == b) return;
        findings.push_back({kind, a, b});
    }

    // The layout of the walked screens as they stand: texts over texts,
    // texts and controls leaving the window, controls another handler takes
    // part of.
    void checkLayout() {
        std::vector<Finding> found;
        walk::checkTexts(walked(), found);
        walk::checkControls(controlsNow(), found);
        for (const Finding& f : found) finding(f.kind, f.a, f.b);
    }

    // After a touch: the answers in, then what they start shown; the touch
    // switch on and nothing left waiting.
    void checkSettled(const std::string& what) {
        MainLayer* root = MainLayer::share();
        eng::Director::getInstance()->step(1);
        if (!idleAWhile()) finding("settle", what, "requests still open after " + std::to_string(cityvisit::kWaitMs) + " ms");
        eng::Director::getInstance()->step(kFramesAfterTap);
        if (!eng::TouchDispatcher::getInstance()->isDispatchEvents()) finding("settle", what, "the touch switch is left off");
        if (root->isWaitingShown()) finding("settle", what, "the waiting indicator is left up");
        for (Waiting* w : scenequery::findAll<Waiting>(City::get().scene()))
            if (scenequery::isShown(w)) finding("settle", what, "a waiting spinner is left on screen");
    }

    void dragList(const List& list) {
        auto* view = dynamic_cast<eng::ScrollView*>(nodeAt(list.place));
        if (!view) {
            finding("list", list.what + " at " + list.place, "not found in a fresh opening");
            return;
        }
        auto* table = dynamic_cast<eng::TableView*>(view);
        const eng::Vec2 mn = view->minContainerOffset(), mx = view->maxContainerOffset();
        const eng::Vec2 start = view->getContentOffset();
        // Towards the end with more room; half the view, at most the room.
        const float lo = list.vertical ? start.y - mn.y : start.x - mn.x;
        const float hi = list.vertical ? mx.y - start.y : mx.x - start.x;
        const float viewLen = list.vertical ? view->getViewSize().height : view->getViewSize().width;
        float along = std::min(std::max(lo, hi), viewLen / 2);
        along = std::max(along, std::min(kMinDrag, std::max(lo, hi)));
        if (lo > hi) along = -along;
        const eng::Vec2 delta = list.vertical ? eng::Vec2(0, along) : eng::Vec2(along, 0);
        const eng::Rect r = seenPart(view, view->getViewRect());
        const eng::Vec2 from(r.getMidX() - delta.x / 2, r.getMidY() - delta.y / 2);
        std::set<unsigned> before = inView(table);
        touchinjector::drag(from, from + delta, 6);
        const eng::Vec2 now = view->getContentOffset();
        const eng::Vec2 want = start + delta;
        const std::string what = list.what + " at " + list.place;
        if (std::fabs(now.x - want.x) > 1 || std::fabs(now.y - want.y) > 1) {
            char buf[160];
            std::snprintf(buf, sizeof buf, ": dragged by (%.0f,%.0f) from (%.0f,%.0f), offset now (%.0f,%.0f)",
                          static_cast<double>(delta.x), static_cast<double>(delta.y), static_cast<double>(start.x),
                          static_cast<double>(start.y), static_cast<double>(now.x), static_cast<double>(now.y));
            finding("list", what, buf + 2);
        }
        if (now.x < mn.x - 0.5f || now.x > mx.x + 0.5f || now.y < mn.y - 0.5f || now.y > mx.y + 0.5f)
            finding("list", what, "offset past its ends");
        if (table) checkCells(table, before, what);
        checkSettled("drag of " + what);
        // The layout as the drag leaves it, the list moved.
        if (City::get().standing()) checkLayout();
    }

    static std::set<unsigned> inView(eng::TableView* table) {
        std::set<unsigned> out;
        if (!table) return out;
        for (eng::Node* c : table->getContainer()->getChildren())
            if (auto* cell = dynamic_cast<eng::TableViewCell*>(c); cell && cell->getIdx() != eng::TableViewCell::kInvalidIndex)
                out.insert(cell->getIdx());
        return out;
    }

    // The cells in view are the ones the offset puts there, each at its own
    // place, and those that came in follow on from those that were there.
    void checkCells(eng::TableView* table, const std::set<unsigned>& before, const std::string& what) {
        const std::set<unsigned> after = inView(table);
        const unsigned n = table->getDataSource()->numberOfCellsInTableView(table);
        std::set<unsigned> want;
        const eng::Rect view = table->getViewRect();
        for (unsigned i = 0; i < n; ++i) {
            const eng::Size s = table->getDataSource()->tableCellSizeForIndex(table, i);
            const eng::Vec2 at = table->offsetFromIndex(i);
            const eng::Rect r = table->getContainer()->nodeToWorldTransform().apply(eng::Rect(at.x, at.y, s.width, s.height));
            if (!isEmpty(r.intersection(view))) want.insert(i);
        }
        if (after != want) finding("list", what, "the cells in view are not those the offset shows");
        for (unsigned i : after) {
            eng::TableViewCell* cell = table->cellAtIndex(i);
            if (!cell || cell->getPosition() != table->offsetFromIndex(i))
                finding("list", what, "cell " + std::to_string(i) + " is not at its place");
        }
        std::set<unsigned> came;
        for (unsigned i : after)
            if (!before.count(i)) came.insert(i);
        if (came.empty()) {
            finding("list", what, "no cell came into view");
            return;
        }
        if (before.empty()) return;
        const bool forward = *came.begin() > *before.rbegin();
        unsigned expect = forward ? *before.rbegin() + 1 : *before.begin() - 1;
        if (!forward && *came.rbegin() >= *before.begin()) {
            finding("list", what, "the cells that came into view do not follow on");
            return;
        }
        if (forward) {
            for (unsigned i : came)
                if (i != expect++) return finding("list", what, "the cells that came into view do not follow on");
        } else {
            for (auto it = came.rbegin(); it != came.rend(); ++it)
                if (*it != expect--) return finding("list", what, "the cells that came into view do not follow on");
        }
    }

    // Taps the control at its centre in the opening now standing; whether
    // the city still stands after it. A tap that did nothing a player can
    // see is a finding.
    bool tapControl(const Control& c, const std::set<size_t>& restless, std::string& report) {
        City& city = City::get();
        // Found again at its place; else (what a tap before added moved it)
        // the same control at the same spot.
        const std::vector<Control> now = controlsNow();
        auto it = std::find_if(now.begin(), now.end(), [&](const Control& x) { return x.place == c.place && x.what == c.what; });
        if (it == now.end())
            it = std::find_if(now.begin(), now.end(), [&](const Control& x) {
                return x.what == c.what && x.rect == c.rect;
            });
        if (it == now.end()) {
            report += "  not found again: " + c.what + "\n";
            return true;
        }
        const size_t calls = city.callsSoFar();
        const size_t shell = shellCalls();
        const std::vector<eng::Node*> addedBefore = city.added();
        const std::vector<eng::Node*> rootBefore = MainLayer::share()->getChildren();
        const std::vector<std::string> seenBefore = seenNow();
        std::string state;
        if (auto* t = dynamic_cast<MToggleButton*>(it->node))
            state = std::string(t->isSelected() ? "selected" : "not selected") + (t->mLockOffMode ? ", lock-off" : "");
        touchinjector::tapRect(it->rect);
        checkSettled("tap on " + c.what + " at " + c.place);
        if (!city.standing()) {
            report += "  " + c.what + ": left the city\n";
            return false;
        }
        const bool requested = city.callsSoFar() != calls || shellCalls() != shell;
        const bool screens = MainLayer::share()->getChildren() != rootBefore || city.added() != addedBefore;
        if (!requested && !screens && !seenChanged(seenBefore, seenNow(), restless))
            finding("did nothing", c.what + " at " + c.place, state);
        // The layout as the tap leaves the screen (a tab, a page, a choice),
        // when it opened nothing over it: what a dialog above covers is
        // covered rightly.
        if (layoutAfterTaps && !screens) checkLayout();
        return true;
    }

    // What the walk touches: the row's own screen when it stands (a road
    // to it may leave the screens it passed under it, whose lists and
    // buttons the row's screen covers), else all that the opening added.
    std::vector<eng::Node*> walked() const {
        if (eng::Node* own = MainLayer::share()->getChildByTag(tag); own && own->isVisible()) return {own};
        return City::get().added();
    }
    std::vector<std::string> seenNow() const { return seenOf(walked()); }
    std::vector<Control> controlsNow() {
        std::vector<Control> out;
        for (eng::Node* n : walked()) collectControls(n, out);
        return out;
    }
    std::vector<List> listsNow() {
        std::vector<List> out;
        for (eng::Node* n : walked()) collectLists(n, out);
        return out;
    }

    // Each finding either accepted, marked as a known fault, or failing the
    // row; the report then written, the known marks and the accepted cases
    // no longer found printed.
    void judge(const std::string& walkName, std::string& report) {
        std::vector<std::string> unknown;
        std::string why;
        std::set<const walk::Case*> seenCases;
        for (const Finding& f : findings) {
            const walk::Case* hit = nullptr;
            for (const walk::Case& c : walk::acceptedCases())
                if (c.matches(walkName, tag, f)) hit = &c;
            if (hit) {
                seenCases.insert(hit);
                report += "  accepted " + f.text() + "\n";
                continue;
            }
            for (const walk::Case& c : walk::knownFailures())
                if (c.matches(walkName, tag, f)) hit = &c;
            if (hit) {
                seenCases.insert(hit);
                report += "  KNOWN " + f.text() + "\n";
                if (why.find(hit->why) == std::string::npos) why += std::string(why.empty() ? "" : "; ") + hit->why;
                continue;
            }
            report += "  FAULT " + f.text() + "\n";
            unknown.push_back(f.text());
        }
        // An entry for every kind of the row is judged on its plain opening,
        // one for a kind of it on that kind's.
        const bool ownKind = !GetParam().args.empty();
        for (const std::vector<walk::Case>* table : {&walk::acceptedCases(), &walk::knownFailures()})
            for (const walk::Case& c : *table)
                if (c.tag == tag && (ownKind ? walkName == c.walk : walkName.rfind(c.walk, 0) == 0) &&
                    !seenCases.count(&c))
                    std::printf("row %d (%s walk): no longer found, its reviewed entry can go: %s: %s | %s\n", tag,
                                walkName.c_str(), c.kind, c.a, c.b);
        ::mkdir(kWalkDir.c_str(), 0755);
        ::mkdir(rowsDir().c_str(), 0755);
        const std::string path = rowsDir() + "/" + walkName.substr(0, walkName.find_first_of("/_")) + "-row-" +
                                 std::to_string(tag) + argsText(GetParam().args) + ".txt";
        EXPECT_TRUE(writeFile(path, report)) << "cannot write " << path;
        rebuildWholeReport();
        std::printf("walk report: %s (all rows: %s/walk-report.txt)\n", path.c_str(), kWalkDir.c_str());
        if (unknown.empty() && !why.empty()) GTEST_SKIP() << "known failure: " << why << "\n" << report;
        EXPECT_TRUE(unknown.empty()) << report;
    }

    // The road a row a player reaches only on another road is walked on
    // (its row is skipped, saying so); null for a row the city reaches.
    const char* otherRoad() {
        for (const walk::OtherRoad& r : walk::otherRoads())
            if (r.tag == tag) {
                const bool opens = openFresh() && (MainLayer::share()->getChildByTag(tag) != nullptr);
                if (opens) std::printf("row %d opens from the city now: its other-road entry can go\n", tag);
                return r.why;
            }
        return nullptr;
    }

    int tag = 0;
    std::vector<Finding> findings;
    bool layoutAfterTaps = true;  // the hostile walk judges what a tap leaves, not its layout
};

TEST_P(ScreenWalk, DragsEveryListAndTapsEveryControl) {
    const RowParam& row = GetParam();
    std::string report = "row " + std::to_string(row.tag) + " " + row.className +
                         (row.args.empty() ? "" : " with" + argsText(row.args)) + "\n";
    if (const char* road = otherRoad()) GTEST_SKIP() << "opened only on another road: " << road;
    bool opened = false;
    ASSERT_TRUE(openFresh(&opened));
    if (!opened) finding("opened nothing", row.className, "its road did not bring the screen up");
    const std::vector<Control> controls = controlsNow();
    const std::vector<List> lists = listsNow();
    // What changes on screen by itself (the city's countdowns and
    // animations under the screen) is no sign of a tap.
    const std::vector<std::string> quiet = seenNow();
    eng::Director::getInstance()->step(kRestlessFrames);
    const std::set<size_t> restless = restlessLines(quiet, seenNow());
    report += "  " + std::to_string(lists.size()) + " lists to drag, " + std::to_string(controls.size()) +
              " controls to tap\n";
    // The layout as the screen stands, each control probed with touches.
    checkLayout();

    for (const List& l : lists) {
        if (kStillViews.count({tag, l.what})) continue;
        if (!openFresh()) break;
        dragList(l);
    }
    size_t tapped = 0;
    for (const Control& c : controls) {
        if (!openFresh()) break;
        tapControl(c, restless, report);
        ++tapped;
    }
    if (!City::get().standing())
        report += "  the city is gone: " + std::to_string(controls.size() - tapped) + " controls left untapped\n";
    judge("plain" + argsText(row.args), report);
}

// ------------------------------------------------------------ the hostile walk

// Bounds a screen holds to over hostile answers.
constexpr size_t kMaxNodes = 20000;       // the whole scene, city included
constexpr size_t kMaxGrowthKb = 512 * 1024;  // resident memory a variant may add

// The variants each row meets: every one, the lists last, as the client
// keeps what they grew where a later answer brings nothing. Taps (each in
// an opening of its own) cost the most, so they go with the variants that
// have found the most: the int ends, alone or side by side, which the
// arithmetic on what the server sends runs into.
std::vector<testsupport::Hostile> hostileOrder() {
    std::vector<testsupport::Hostile> out = testsupport::allHostile();
    std::stable_partition(out.begin(), out.end(), [](testsupport::Hostile h) { return h != testsupport::Hostile::Lists; });
    return out;
}
bool tapsUnder(testsupport::Hostile h) {
    using testsupport::Hostile;
    return h == Hostile::IntMax || h == Hostile::IntMin || h == Hostile::MixedMax || h == Hostile::MixedMaxOdd ||
           h == Hostile::MixedMin || h == Hostile::MixedMinOdd;
}

class HostileWalk : public ScreenWalk {
protected:
    void SetUp() override {
        ScreenWalk::SetUp();
        layoutAfterTaps = false;
        eng::setLogSink([](eng::LogLevel level, const std::string&, const std::string&) {
            if (level >= eng::LogLevel::Warn) ++loud();
        });
    }
    void TearDown() override {
        if (City::get().standing()) City::get().visit().server().rewriteAnswers(nullptr);
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        ScreenWalk::TearDown();
    }
    static std::atomic<int>& loud() {
        static std::atomic<int> n{0};
        return n;
    }

    // The screen opened over answers turned `h`: it stands or its refusal
    // is said (a warning logged, a dialog shown); touch comes back; the
    // scene and the memory stay bounded. Then every control it shows is
    // tapped, each in an opening of its own, over the same answers.
    void walkVariant(testsupport::Hostile h, bool taps, std::string& report) {
        City& city = City::get();
        const std::string name = testsupport::hostileName(h);
        if (!city.standing()) return;
        // A variant that stops the sanitizer build on this row today (it
        // would end the whole row), or leaves its road stuck, is left out
        // until its mend lands.
        for (const walk::Case& c : walk::knownFailures())
            if (c.tag == tag && (std::string(c.kind) == "sanitizer" || std::string(c.kind) == "stuck") &&
                "hostile/" + name == c.walk) {
                report += "  " + name + ": KNOWN, not walked: " + c.why + "\n";
                knownSkipped += std::string(knownSkipped.empty() ? "" : "; ") + name + ": " + c.why;
                return;
            }
        city.settle();
        const size_t first = findings.size();  // this variant's findings from here
        testsupport::turnHostile(city.visit().server(), h, MyDatabase::kJsonAnswerLimitBytes);
        const size_t kbBefore = testsupport::residentKb();
        const int loudBefore = loud();
        const bool stands = openRow(city.visit(), tag, GetParam().args);
        checkSettled(name + " opening");
        const bool shown = stands || !city.added().empty();
        if (!shown && loud() == loudBefore)
            finding("silent", name, "the screen did not open and nothing said why");
        const size_t nodes = scenequery::nodesUnder(city.scene());
        const size_t kbAfter = testsupport::residentKb();
        const size_t grew = kbAfter > kbBefore ? kbAfter - kbBefore : 0;
        if (nodes > kMaxNodes) finding("nodes", name, std::to_string(nodes) + " nodes in the scene");
        if (grew > kMaxGrowthKb) finding("memory", name, "resident memory grew by " + std::to_string(grew / 1024) + " MB");
        report += "  " + name + ": " + (stands ? "opened" : shown ? "shown in part" : "refused") + ", " +
                  std::to_string(nodes) + " nodes, +" + std::to_string(grew / 1024) + " MB";
        const std::vector<Control> controls = controlsNow();
        report += ", " + std::to_string(controls.size()) + " controls\n";
        const std::set<size_t> none;
        for (const Control& c : taps ? controls : std::vector<Control>()) {
            if (!openFresh()) break;
            std::string ignored;
            const size_t before = findings.size();
            if (!tapControl(c, none, ignored)) break;
            // What a tap did is not judged over hostile answers; what it left is.
            findings.erase(std::remove_if(findings.begin() + static_cast<long>(before), findings.end(),
                                          [](const Finding& f) { return f.kind == "did nothing"; }),
                           findings.end());
        }
        for (size_t i = first; i < findings.size(); ++i)
            if (findings[i].kind == "settle" && findings[i].a.rfind(name, 0) != 0) findings[i].a = name + " " + findings[i].a;
        city.visit().server().rewriteAnswers(nullptr);
    }

    std::string knownSkipped;
};

TEST_P(HostileWalk, OpensAndGivesTouchBack) {
    const RowParam& row = GetParam();
    std::string report = "row " + std::to_string(row.tag) + " " + row.className +
                         (row.args.empty() ? "" : " with" + argsText(row.args)) + " over hostile answers\n";
    if (const char* road = otherRoad()) GTEST_SKIP() << "opened only on another road: " << road;
    for (testsupport::Hostile h : hostileOrder()) {
        const size_t before = findings.size();
        walkVariant(h, tapsUnder(h), report);
        // Each finding names its variant, so a mark can hold for one.
        for (size_t i = before; i < findings.size(); ++i)
            if (findings[i].kind != "settle") findings[i].b += std::string(" [") + testsupport::hostileName(h) + "]";
    }
    if (!knownSkipped.empty() && findings.empty()) GTEST_SKIP() << "known failure: " << knownSkipped << "\n" << report;
    judge("hostile" + argsText(row.args), report);
}

std::string rowName(const ::testing::TestParamInfo<RowParam>& info) {
    return std::to_string(info.param.tag) + "_" + info.param.className + argsText(info.param.args);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScreenWalk, ::testing::ValuesIn(walkedRows()), rowName);
#if GAME_HOSTILE_WALK
INSTANTIATE_TEST_SUITE_P(Rows, HostileWalk, ::testing::ValuesIn(walkedRows()), rowName);
#else
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HostileWalk);
#endif

}  // namespace
