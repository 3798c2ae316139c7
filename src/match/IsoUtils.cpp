#include "match/IsoUtils.h"

IsoUtils* IsoUtils::share() {
    static IsoUtils instance;
    return &instance;
}

Point3D IsoUtils::coord2DtoG3D(const Point2D& p) {
    Point3D q;
    q.x = (p.y - 60) * 952 / 680;
    q.y = 0;
    q.z = (1050 - (p.x - 30)) * 1470 / 1050;
    return q;
}

Point3D IsoUtils::coord3DtoG3D(const Point3D& p) {
    Point3D q;
    q.x = (p.z - 60) * 952 / 680;
    q.y = p.y;
    q.z = (1050 - (p.x - 30)) * 1470 / 1050;
    return q;
}

Point2D IsoUtils::IsoToScreen(const Point3D& q) {
    Point2D s;
    s.x = q.x - q.z;
    s.y = q.y * Y_CORRECT + (q.x + q.z) * 0.5;
    return s;
}

Point3D IsoUtils::ScreenToIso(const Point2D&) { return Point3D{}; }
