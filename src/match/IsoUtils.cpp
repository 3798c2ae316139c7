/*
 * Supplies the shared instance, built on first use, and the zero-answering inverse.
 */
#include "match/IsoUtils.h"

IsoUtils* IsoUtils::share() {
    static IsoUtils instance;
    return &instance;
}

Point3D IsoUtils::ScreenToIso(const Point2D&) { return Point3D{}; }
