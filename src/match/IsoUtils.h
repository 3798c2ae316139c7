#pragma once
// Turns points of the logical pitch (x 30..1080 along, y 60..740 across,
// heights in the same unit) into isometric 3D points and those into screen
// points of the pitch layer. All arithmetic in doubles, in a fixed order, so
// the replay places sprites exactly where the reader computed them.

struct Point2D {
    double x = 0;
    double y = 0;
};

// y is the height.
struct Point3D {
    double x = 0;
    double y = 0;
    double z = 0;
};

class IsoUtils {
public:
    // Screen stretch of a height: the square root of 1.5.
    static constexpr double Y_CORRECT = 1.2247448713915892;

    // Stateless; kept as a singleton for callers that hold it.
    static IsoUtils* share();

    // (pitch x, pitch y) -> isometric point on the ground (y = 0).
    static Point3D coord2DtoG3D(const Point2D& p) {
        return {(p.y - 60) * 952 / 680, 0, (1050 - (p.x - 30)) * 1470 / 1050};
    }
    // (pitch x, height, pitch y) -> isometric point.
    static Point3D coord3DtoG3D(const Point3D& p) {
        return {(p.z - 60) * 952 / 680, p.y, (1050 - (p.x - 30)) * 1470 / 1050};
    }
    static Point2D IsoToScreen(const Point3D& q) { return {q.x - q.z, q.y * Y_CORRECT + (q.x + q.z) * 0.5}; }
    // There is no inverse transform; answers zeros.
    static Point3D ScreenToIso(const Point2D& s);

    // The two steps together, as the reader applies them.
    static Point2D groundToScreen(double x, double y) { return IsoToScreen(coord2DtoG3D({x, y})); }
    static Point2D raisedToScreen(double x, double y, double height) {
        return IsoToScreen(coord3DtoG3D({x, height, y}));
    }
};
