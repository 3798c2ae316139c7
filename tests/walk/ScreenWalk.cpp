// Every row of the screen table walked as a finger would, over the club city
// `host city` builds (the stand-in game server with the scripted account, the
// chat server, the city's entry calls). For each row, each in a fresh
// opening of the screen:
//   - every shown list whose content is larger than its view is dragged from
//     the middle of its view: its offset follows the finger within its ends,
//     and the cells then in view are the ones the geometry puts there, the
//     next ones after those in view before;
//   - every shown, enabled button, toggle, text button and list cell is
//     tapped once at its centre: once the answers are in, the touch switch is
//     on again, no waiting indicator is left up and no request is left open;
//   - the controls whose tap did nothing a player could see (no request to
//     the server or the platform shell, no screen opened or closed, no shown
//     node of the walked screen changed) go into the row's
//     report, a text file under walk-report/ in the build folder.
//
// Independence: the city is entered once per test process, and ctest runs
// each row in its own process, so no state a tap changes (money, a claimed
// reward, the stand-in server's own state, a tutorial step) reaches another
// row there. Run by hand over several rows in one process, the rows share
// the city and walk over what the rows before left; run them through ctest
// (ctest -L walk) to have each row on a city of its own. Between the
// openings of one row the city is only put back as it stood before the
// screen (answers settled, whatever the screen or its taps opened removed,
// touch on): the game state a tap changed stays, which is what a player
// tapping on would see, and every control is found again by its place in
// the new tree. A tap that leaves the city (the account switch, a match)
// ends the row's walk there.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChatVisit.h"
#include "OpenScreen.h"
#include "CityVisit.h"
#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/JavaCall.h"
#include "eng/Label.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/TableView.h"
#include "eng/Touch.h"
#include "standin/SceneQuery.h"
#include "standin/StandInChatServer.h"
#include "standin/TouchInjector.h"
#include "widgets/Dialog.h"
#include "widgets/MButton.h"

namespace {

constexpr int kSettledFrames = 10;     // the network idle this long: the answers are in
constexpr int kFramesAfterOpen = 75;   // past a screen's one-second slide-in
constexpr int kFramesAfterTap = 30;    // what a tap starts (a slide, a prompt) shows
constexpr int kRestlessFrames = 90;    // a countdown's second goes by
constexpr float kMinDrag = 20.f;
constexpr const char* kHeartbeat = "init/timer";

// The lists that a fault being mended elsewhere stops today: their drag is
// walked and reported all the same, but what it finds about the list itself
// skips its row instead of failing it (anything else the row finds still
// fails it). Remove a mark once its mend has landed.
struct KnownFault {
    int tag;
    const char* list;  // as the report names it
    const char* why;
};
// None today: every list the walk reaches drags.
const std::vector<KnownFault> kKnownFailures = {};

// Scroll views that only their screen moves, never a finger: the screen
// takes every touch first by design. Not dragged.
const std::set<std::pair<int, std::string>> kStillViews = {
    // The special-training card strip slides as the answers add cards.
    {1070, "ScrollView tag=-1 horizontal"},
    // The strengthen-type gallery turns by its type buttons and a touched
    // card; dragging it is switched off.
    {1098, "MTableView tag=-1 horizontal"},
};

// Opens the row as a player reaches it: its opener's call, then the screen
// on the answer.
bool openRow(cityvisit::CityVisit& visit, int tag) { return cityvisit::openScreen(visit, tag, {}); }

// ------------------------------------------------------------------ the city

class City {
public:
    static City& get() {
        static City city;
        return city;
    }

    // The city entered once for this process (the walk's end leaves it);
    // false when it was not reached.
    bool enter() {
        if (mEntered) return true;
        mVisit = std::make_unique<cityvisit::CityVisit>();
        if (!mVisit->startServer() || !mVisit->enterCity({})) return false;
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

    void leave() {
        if (!mEntered) return;
        MainLayer* root = MainLayer::share();
        cityvisit::framesUntil([] { return cityvisit::networkIdle(); });
        if (root->getChatController()) chatvisit::close(root, mNull);
        mVisit->leave();
        // Gone before the statics it uses (the audio stand-in) go at exit.
        mVisit.reset();
        mEntered = false;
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

// A node's place: the child indices from the scene down.
std::string placeOf(const eng::Node* n) {
    std::vector<size_t> steps;
    for (; n && n->getParent(); n = n->getParent()) {
        const auto& siblings = n->getParent()->getChildren();
        steps.push_back(static_cast<size_t>(std::find(siblings.begin(), siblings.end(), n) - siblings.begin()));
    }
    std::string out;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) out += "/" + std::to_string(*it);
    return out;
}

eng::Node* nodeAt(const std::string& place) {
    eng::Node* n = City::get().scene();
    size_t pos = 0;
    while (n && pos < place.size()) {
        size_t next = place.find('/', pos + 1);
        size_t i = std::stoul(place.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1));
        const auto& children = n->getChildren();
        n = i < children.size() ? children[i] : nullptr;
        pos = next == std::string::npos ? place.size() : next;
    }
    return n;
}

eng::Rect intersect(const eng::Rect& a, const eng::Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return eng::Rect();
    return eng::Rect(x0, y0, x1 - x0, y1 - y0);
}

// The part of a world rectangle a player sees: inside the window and inside
// every clipping view it lies in.
eng::Rect seenPart(const eng::Node* n, eng::Rect r) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    r = intersect(r, eng::Rect(0, 0, win.width, win.height));
    for (const eng::Node* p = n->getParent(); p; p = p->getParent())
        if (auto* v = dynamic_cast<const eng::ScrollView*>(p); v && v->isClippingToBounds())
            r = intersect(r, v->getViewRect());
    return r;
}

// The text a player reads on a control, or its picture's name.
std::string shownName(eng::Node* n) {
    std::vector<eng::Label*> labels = scenequery::findAll<eng::Label>(n);
    for (eng::Label* l : labels)
        if (scenequery::isShown(l) && l->getString().find_first_not_of(' ') != std::string::npos)
            return "\"" + l->getString() + "\"";
    std::vector<eng::Node*> all = scenequery::findAll<eng::Node>(n);
    for (eng::Node* c : all) {
        if (!scenequery::isShown(c)) continue;
        std::string d;
        c->describe(d);
        for (const char* key : {"frame=\"", "missing=\"", "texture=\""}) {
            size_t at = d.find(key);
            if (at != std::string::npos) {
                size_t from = at + std::string(key).size();
                return d.substr(from, d.find('"', from) - from);
            }
        }
    }
    return "";
}

struct Control {
    std::string place;
    std::string what;  // kind, tag and the shown name, for the report
    eng::Rect rect;    // where the finger goes: its seen part
};

eng::Rect cellRect(eng::TableView* table, eng::TableViewCell* cell) {
    const eng::Size s = table->getDataSource()->tableCellSizeForIndex(table, cell->getIdx());
    return cell->nodeToWorldTransform().apply(eng::Rect(0, 0, s.width, s.height));
}

void collectControls(eng::Node* n, std::vector<Control>& out) {
    if (!n->isVisible()) return;
    eng::Rect touch;
    const char* kind = nullptr;
    if (auto* b = dynamic_cast<MButton*>(n)) {
        if (b->isEnabled()) touch = b->touchRect(), kind = "button";
    } else if (auto* t = dynamic_cast<MToggleButton*>(n)) {
        if (t->isEnabled() && !t->mTouchOff) touch = t->touchRect(), kind = "toggle";
    } else if (auto* l = dynamic_cast<MLabelButton*>(n)) {
        touch = l->touchRect(), kind = "text button";
    } else if (auto* c = dynamic_cast<eng::TableViewCell*>(n)) {
        auto* table = c->getParent() ? dynamic_cast<eng::TableView*>(c->getParent()->getParent()) : nullptr;
        if (table && table->getDataSource() && c->getIdx() != eng::TableViewCell::kInvalidIndex)
            touch = cellRect(table, c), kind = "cell";
    }
    if (kind) {
        eng::Rect seen = seenPart(n, touch);
        if (seen.size.width > 0 && seen.size.height > 0) {
            std::string what = std::string(kind) + " " + n->kindName() + " tag=" + std::to_string(n->getTag());
            if (auto* c = dynamic_cast<eng::TableViewCell*>(n)) what += " idx=" + std::to_string(c->getIdx());
            const std::string name = shownName(n);
            if (!name.empty()) what += " " + name;
            out.push_back({placeOf(n), what, seen});
        }
    }
    for (eng::Node* c : n->getChildren()) collectControls(c, out);
}

struct List {
    std::string place;
    std::string what;
    bool vertical;
};

void collectLists(eng::Node* n, std::vector<List>& out) {
    if (!n->isVisible()) return;
    if (auto* v = dynamic_cast<eng::ScrollView*>(n); v && v->getContainer()) {
        const eng::Vec2 mn = v->minContainerOffset(), mx = v->maxContainerOffset();
        const auto dir = v->getDirection();
        const std::string what = std::string(n->kindName()) + " tag=" + std::to_string(n->getTag());
        if ((dir == eng::ScrollViewDirection::VERTICAL || dir == eng::ScrollViewDirection::BOTH) && mx.y - mn.y >= 1)
            out.push_back({placeOf(n), what + " vertical", true});
        if ((dir == eng::ScrollViewDirection::HORIZONTAL || dir == eng::ScrollViewDirection::BOTH) && mx.x - mn.x >= 1)
            out.push_back({placeOf(n), what + " horizontal", false});
    }
    for (eng::Node* c : n->getChildren()) collectLists(c, out);
}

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
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".txt") == 0 && n.rfind("row-", 0) == 0) names.push_back(n);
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
};

void PrintTo(const RowParam& row, std::ostream* out) { *out << row.tag << " " << row.className; }

std::vector<RowParam> walkedRows() {
    std::vector<RowParam> out;
    int count = 0;
    const screens::RowInfo* rows = screens::rows(&count);
    for (int i = 0; i < count; ++i) out.push_back({rows[i].tag, rows[i].className});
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
        ASSERT_TRUE(City::get().enter()) << "the city was not reached";
    }

    // A fresh opening of the row: the city put back, the screen opened, its
    // answers in and its slide-in over. False when the city is gone.
    bool openFresh() {
        City& city = City::get();
        if (!city.standing()) return false;
        city.settle();
        openRow(city.visit(), tag);
        idleAWhile();
        eng::Director::getInstance()->step(kFramesAfterOpen);
        return true;
    }

    void finding(const std::string& text) { findings.push_back(text); }

    // After a touch: the answers in, then what they start shown; the touch
    // switch on and nothing left waiting.
    void checkSettled(const std::string& what) {
        MainLayer* root = MainLayer::share();
        eng::Director::getInstance()->step(1);
        if (!idleAWhile()) finding(what + ": requests still open after " + std::to_string(cityvisit::kWaitMs) + " ms");
        eng::Director::getInstance()->step(kFramesAfterTap);
        if (!eng::TouchDispatcher::getInstance()->isDispatchEvents()) finding(what + ": the touch switch is left off");
        if (root->isWaitingShown()) finding(what + ": the waiting indicator is left up");
        for (Waiting* w : scenequery::findAll<Waiting>(City::get().scene()))
            if (scenequery::isShown(w)) finding(what + ": a waiting spinner is left on screen");
    }

    void dragList(const List& list) {
        auto* view = dynamic_cast<eng::ScrollView*>(nodeAt(list.place));
        if (!view) {
            finding(list.what + " at " + list.place + ": not found in a fresh opening");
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
            finding(what + buf);
        }
        if (now.x < mn.x - 0.5f || now.x > mx.x + 0.5f || now.y < mn.y - 0.5f || now.y > mx.y + 0.5f)
            finding(what + ": offset past its ends");
        if (table) checkCells(table, before, what);
        checkSettled("drag of " + what);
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
            if (intersect(r, view).size.width > 0 && intersect(r, view).size.height > 0) want.insert(i);
        }
        if (after != want) finding(what + ": the cells in view are not those the offset shows");
        for (unsigned i : after) {
            eng::TableViewCell* cell = table->cellAtIndex(i);
            if (!cell || cell->getPosition() != table->offsetFromIndex(i))
                finding(what + ": cell " + std::to_string(i) + " is not at its place");
        }
        std::set<unsigned> came;
        for (unsigned i : after)
            if (!before.count(i)) came.insert(i);
        if (came.empty()) {
            finding(what + ": no cell came into view");
            return;
        }
        if (before.empty()) return;
        const bool forward = *came.begin() > *before.rbegin();
        unsigned expect = forward ? *before.rbegin() + 1 : *before.begin() - 1;
        if (!forward && *came.rbegin() >= *before.begin()) {
            finding(what + ": the cells that came into view do not follow on");
            return;
        }
        if (forward) {
            for (unsigned i : came)
                if (i != expect++) return finding(what + ": the cells that came into view do not follow on");
        } else {
            for (auto it = came.rbegin(); it != came.rend(); ++it)
                if (*it != expect--) return finding(what + ": the cells that came into view do not follow on");
        }
    }

    void tapControl(const Control& c, const std::set<size_t>& restless, std::string& report) {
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
            return;
        }
        const size_t calls = city.callsSoFar();
        const size_t shell = shellCalls();
        const std::vector<eng::Node*> addedBefore = city.added();
        const std::vector<eng::Node*> rootBefore = MainLayer::share()->getChildren();
        const std::vector<std::string> seenBefore = seenNow();
        touchinjector::tapRect(it->rect);
        checkSettled("tap on " + c.what);
        if (!city.standing()) {
            report += "  " + c.what + ": left the city\n";
            return;
        }
        const bool requested = city.callsSoFar() != calls || shellCalls() != shell;
        const bool screens = MainLayer::share()->getChildren() != rootBefore || city.added() != addedBefore;
        if (!requested && !screens && !seenChanged(seenBefore, seenNow(), restless))
            report += "  did nothing: " + c.what + "\n";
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

    int tag = 0;
    std::vector<std::string> findings;
};

TEST_P(ScreenWalk, DragsEveryListAndTapsEveryControl) {
    const RowParam& row = GetParam();
    std::string report = "row " + std::to_string(row.tag) + " " + row.className + "\n";
    ASSERT_TRUE(openFresh());
    const bool opened = MainLayer::share()->getChildByTag(tag) != nullptr || !City::get().added().empty();
    const std::vector<Control> controls = controlsNow();
    const std::vector<List> lists = listsNow();
    // What changes on screen by itself (the city's countdowns and
    // animations under the screen) is no sign of a tap.
    const std::vector<std::string> quiet = seenNow();
    eng::Director::getInstance()->step(kRestlessFrames);
    const std::set<size_t> restless = restlessLines(quiet, seenNow());
    if (!opened) report += "  opened nothing\n";
    report += "  " + std::to_string(lists.size()) + " lists to drag, " + std::to_string(controls.size()) +
              " controls to tap\n";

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
    for (const std::string& f : findings) report += "  FAULT " + f + "\n";

    ::mkdir(kWalkDir.c_str(), 0755);
    ::mkdir(rowsDir().c_str(), 0755);
    const std::string path = rowsDir() + "/row-" + std::to_string(row.tag) + ".txt";
    EXPECT_TRUE(writeFile(path, report)) << "cannot write " << path;
    rebuildWholeReport();
    std::printf("walk report: %s (all rows: %s/walk-report.txt)\n", path.c_str(), kWalkDir.c_str());

    // Findings a mark covers: about its list itself, not what came after.
    std::vector<const KnownFault*> marks;
    for (const KnownFault& k : kKnownFailures)
        if (k.tag == tag) marks.push_back(&k);
    std::vector<std::string> unknown;
    std::string why;
    for (const std::string& f : findings) {
        auto mark = std::find_if(marks.begin(), marks.end(),
                                 [&](const KnownFault* k) { return f.rfind(std::string(k->list) + " at ", 0) == 0; });
        if (mark == marks.end()) unknown.push_back(f);
        else if (why.find((*mark)->why) == std::string::npos) why += std::string(why.empty() ? "" : "; ") + (*mark)->why;
    }
    if (!marks.empty() && why.empty()) std::printf("row %d walks clean now: its known-failure mark can go\n", tag);
    if (unknown.empty() && !why.empty()) GTEST_SKIP() << "known failure: " << why << "\n" << report;
    EXPECT_TRUE(unknown.empty()) << report;
}

std::string rowName(const ::testing::TestParamInfo<RowParam>& info) {
    return std::to_string(info.param.tag) + "_" + info.param.className;
}

INSTANTIATE_TEST_SUITE_P(Rows, ScreenWalk, ::testing::ValuesIn(walkedRows()), rowName);

}  // namespace
