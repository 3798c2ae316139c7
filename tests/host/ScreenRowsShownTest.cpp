// Every row of the screen table, opened over the city as `host city --open`
// opens it, as a player sees it in the demo's world: no text shows a raw
// language key, no picture is laid out at the made-up size of one the
// demo's size list lacks, and no large picture of the screen (a panel, a
// background) lets the city under it show through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "CityVisit.h"
#include "OpenScreen.h"
#include "app/MainLayer.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Label.h"
#include "eng/Log.h"
#include "eng/Node.h"
#include "eng/Scene.h"
#include "eng/Snapshot.h"
#include "eng/Sprite.h"

namespace {

const int kRows[] = {
#define SCREEN(tag, ...) tag,
#define OPENER(...)
#define GETTER(...)
#include "app/ScreenTable.def"
#undef SCREEN
#undef OPENER
#undef GETTER
};

// Smaller than this a picture is a button or an icon, not a panel.
constexpr float kPanelWidth = 250, kPanelHeight = 140;

struct Box {
    float x0, y0, x1, y1;  // image pixels, y down
    std::string what;
};

std::string nodeName(eng::Node* n) {
    auto* s = dynamic_cast<eng::Sprite*>(n);
    if (!s) return "node";
    if (!s->getPlaceholderName().empty()) return s->getPlaceholderName();
    if (!s->getFrameName().empty()) return s->getFrameName();
    return s->getTexture() ? s->getTexture()->getFileName() : "sprite";
}

// The texts shown and the panel-sized pictures under `n`, walking only
// what is drawn.
void collect(eng::Node* n, float screenH, bool panels, std::vector<std::string>& texts, std::vector<Box>& boxes) {
    if (!n->isVisible() || n->getOpacity() == 0) return;
    if (auto* l = dynamic_cast<eng::Label*>(n)) {
        texts.push_back(l->getString());
    } else if (panels && dynamic_cast<eng::Sprite*>(n)) {
        const eng::Size& cs = n->getContentSize();
        const eng::Vec2 a = n->convertToWorldSpace(eng::Vec2(0, 0)), b = n->convertToWorldSpace(eng::Vec2(cs.width, cs.height));
        const float w = std::fabs(b.x - a.x), h = std::fabs(b.y - a.y);
        if (w >= kPanelWidth && h >= kPanelHeight)
            boxes.push_back({std::min(a.x, b.x), screenH - std::max(a.y, b.y), std::max(a.x, b.x),
                             screenH - std::min(a.y, b.y), nodeName(n)});
    }
    for (eng::Node* c : n->getChildren()) collect(c, screenH, panels, texts, boxes);
}

// Whether the text holds a language key as it is: "c_", a word, "_" and
// more, standing on its own.
bool showsKey(const std::string& t) {
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t at = t.find("c_"); at != std::string::npos; at = t.find("c_", at + 1)) {
        if (at > 0 && word(t[at - 1])) continue;
        size_t end = at + 2;
        while (end < t.size() && std::isalnum(static_cast<unsigned char>(t[end]))) ++end;
        if (end > at + 2 && end < t.size() && t[end] == '_') return true;
    }
    return false;
}

int luma(const eng::Color4B& c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

// How much of the city a box lets through: 0 for a box that covers it,
// else k of the light the shown picture takes from the city's picture
// (shown = k * city + c), found over points inside the box where the city
// varies and held by most of them (a translucent fill gives about 0.82; a
// dimming veil under it less).
double showThrough(const eng::SnapshotImage& city, const eng::SnapshotImage& shown, const Box& b) {
    std::vector<std::pair<int, int>> pts;  // (city, shown) luma
    const int n = 16;
    for (int gy = 0; gy < n; ++gy)
        for (int gx = 0; gx < n; ++gx) {
            const int x = static_cast<int>(b.x0 + 4 + (b.x1 - b.x0 - 8) * (gx + 0.5) / n);
            const int y = static_cast<int>(b.y0 + 4 + (b.y1 - b.y0 - 8) * (gy + 0.5) / n);
            if (x < 0 || y < 0 || x >= shown.width || y >= shown.height) continue;
            pts.emplace_back(luma(city.pixel(x, y)), luma(shown.pixel(x, y)));
        }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    std::vector<double> ratios;
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); j += 7) {
            const int dc = pts[i].first - pts[j].first;
            if (std::abs(dc) >= 30) ratios.push_back(static_cast<double>(pts[i].second - pts[j].second) / dc);
        }
    if (ratios.size() < 20) return 0;  // the city is too even there to tell
    const double k = median(ratios);
    if (k <= 0) return 0;
    std::vector<double> offsets, cityLight;
    for (const auto& [c, s] : pts) {
        offsets.push_back(s - k * c);
        cityLight.push_back(c);
    }
    const double c = median(offsets), usual = median(cityLight);
    // Held where the city is unlike its usual light there: an even stretch
    // of city under an even fill would agree with any k.
    size_t telling = 0, held = 0;
    for (const auto& [ci, si] : pts)
        if (std::fabs(ci - usual) >= 15) {
            ++telling;
            held += std::fabs(si - (k * ci + c)) <= 4 ? 1 : 0;
        }
    return telling >= 10 && 2 * held >= telling ? k : 0;
}

// What the row shows wrong, one line each ("" when nothing), over a city
// entered as `host city` enters it.
std::string rowFaults(int tag) {
    std::mutex guard;
    std::vector<std::string> fallbacks;
    eng::setLogSink([&](eng::LogLevel, const std::string&, const std::string& text) {
        std::lock_guard<std::mutex> lock(guard);
        if (text.rfind("no size known for ", 0) == 0) fallbacks.push_back(text);
    });
    eng::FileUtils::getInstance()->setResourceRoot(GAME_DEMO_RES);
    cityvisit::CityVisit visit;
    // The tutorial overlay stands only over a city entered at a step.
    const int guideStep = tag == 1008 ? 1 : -1;
    if (!visit.startServer() || !visit.enterCity({}, guideStep)) return "the city was not entered\n";
    MainLayer* root = MainLayer::share();
    eng::Director* director = eng::Director::getInstance();
    if (guideStep >= 0) director->step(180);  // the talk types itself out
    // The seven-day targets open by themselves after login: put away first.
    if (root->getChildByTag(cityvisit::kSevenDayTargets) && !cityvisit::closeSevenDayTargets())
        return "the seven-day targets did not close\n";
    director->step(1);

    eng::SnapshotImage city, shown;
    const std::vector<eng::Node*> before = root->getChildren();
    if (!eng::renderSnapshot(nullptr, city)) return "no picture of the city\n";
    if (!cityvisit::openScreen(visit, tag, {})) return "the row did not open\n";
    if (!eng::renderSnapshot(nullptr, shown)) return "no picture of the row\n";

    std::vector<std::string> texts;
    std::vector<Box> boxes;
    const float screenH = static_cast<float>(shown.height);
    collect(director->getRunningScene(), screenH, false, texts, boxes);
    // The panels are those of what the opening added to the root layer.
    for (eng::Node* c : root->getChildren())
        if (std::find(before.begin(), before.end(), c) == before.end()) {
            std::vector<std::string> unused;
            collect(c, screenH, true, unused, boxes);
        }

    std::ostringstream out;
    for (const std::string& t : texts)
        if (showsKey(t)) out << "raw key drawn: \"" << t << "\"\n";
    {
        std::lock_guard<std::mutex> lock(guard);
        for (const std::string& f : fallbacks) out << f << "\n";
    }
    for (const Box& b : boxes)
        if (showThrough(city, shown, b) >= 0.15)
            out << "the city shows through " << b.what << " at (" << b.x0 << ", " << b.y0 << ") " << b.x1 - b.x0
                << " x " << b.y1 - b.y0 << "\n";
    return out.str();
}

class ScreenRowsShownTest : public ::testing::TestWithParam<int> {};

// Each row in a process of its own (the city's singletons start afresh, as
// in `host city --open`); the child prints what it found and ends with 0
// only when it found nothing.
TEST_P(ScreenRowsShownTest, ShowsNoRawKeyNoMadeUpSizeAndNoCityThroughItsPanels) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string faults = rowFaults(GetParam());
            std::fputs(faults.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(faults.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << "row " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Rows, ScreenRowsShownTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param); });

}  // namespace
