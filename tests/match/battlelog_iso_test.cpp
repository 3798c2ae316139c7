/*
 * Checks the projection from pitch coordinates to the screen, first through the isometric point
 * and then through the direct call, which must agree. For (30, 740) the isometric x is 1.4 * (740
 * - 60) = 952 and z is 1.4 * (1080 - 30) = 1470; the screen x is their difference, -518, and the
 * screen y half their sum, 1211.
 */
#include <gtest/gtest.h>

#include "match/IsoUtils.h"

namespace {

TEST(BattleLogIso, CornersAndCentre) {
    const struct {
        double x, y, h;
        double isoX, isoZ;
        double sx, sy;
    } cases[] = {
        {30, 60, 0, 0, 1470, -1470, 735},
        {1080, 60, 0, 0, 0, 0, 0},
        {30, 740, 0, 952, 1470, -518, 1211},
        {1080, 740, 0, 952, 0, 952, 476},
        {555, 400, 0, 476, 735, -259, 605.5},
        {555, 400, 100, 476, 735, -259, 727.9744871391589},
    };
    for (const auto& c : cases) {
        Point3D q = c.h == 0 ? IsoUtils::coord2DtoG3D({c.x, c.y}) : IsoUtils::coord3DtoG3D({c.x, c.h, c.y});
        EXPECT_NEAR(q.x, c.isoX, 1e-9);
        EXPECT_NEAR(q.z, c.isoZ, 1e-9);
        EXPECT_DOUBLE_EQ(q.y, c.h);
        Point2D s = IsoUtils::IsoToScreen(q);
        EXPECT_NEAR(s.x, c.sx, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(s.y, c.sy, 1e-9) << c.x << "," << c.y;
        Point2D t = IsoUtils::raisedToScreen(c.x, c.y, c.h);
        EXPECT_DOUBLE_EQ(t.x, s.x);
        EXPECT_DOUBLE_EQ(t.y, s.y);
        // On the pitch layer (origin 1517, 1292, y up) every corner is positive.
        EXPECT_GT(1517 + s.x, 0);
        // The lowest corner has a screen y of 1211, which leaves 81 above zero.
        EXPECT_GT(1292 - s.y, 0);
    }
    // Height moves only the screen y.
    EXPECT_DOUBLE_EQ(IsoUtils::raisedToScreen(555, 400, 100).y - IsoUtils::groundToScreen(555, 400).y,
                     100 * IsoUtils::Y_CORRECT);
}

TEST(BattleLogIso, NoInverse) {
    Point3D q = IsoUtils::ScreenToIso({10, 20});
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 0);
    EXPECT_EQ(q.z, 0);
    EXPECT_EQ(IsoUtils::share(), IsoUtils::share());
}

}  // namespace
