/*
 * Draws the chart's outline in the node's own coordinates, joining each point to the next.
 */
#include "widgets/Hexagon.h"

#include "eng/DrawRecorder.h"
#include "widgets/WidgetMath.h"

namespace {
uint8_t toByte(float v) {
    // Written as a negation so that NaN also gives 0; fractions are cut, 254.9 becoming 254.
    if (!(v > 0.f)) return 0;
    if (v >= 255.f) return 255;
    return static_cast<uint8_t>(v);
}
}  // namespace

void Hexagon::draw() {
    eng::draw::setTransform(nodeToWorldTransform());
    eng::draw::setLineWidth(2.0f);
    eng::draw::setColor4B(toByte(r), toByte(g), toByte(b), toByte(a));
    const auto p = widgetmath::hexagonPoints(center, {a1, a2, a3, a4, a5, a6});
    for (size_t i = 0; i < p.size(); ++i) eng::draw::line(p[i], p[(i + 1) % p.size()]);
}
