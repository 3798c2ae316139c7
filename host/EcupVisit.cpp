/*
 * Opens one of the e-cup's numbered screens over the running city: it sends the overview request,
 * waits for the main screen, then sends the request or makes the root layer's call that belongs to
 * the tag and waits again.
 */
#include "EcupVisit.h"

#include "CityVisit.h"
#include "app/MainLayer.h"
#include "net/MyDatabase.h"

namespace ecupvisit {
namespace {

constexpr int kMain = 1141;
constexpr int kChampions = 1142;
constexpr int kRecords = 1143;
constexpr int kRules = 1144;
constexpr int kSignUp = 1145;
constexpr int kGroups = 1146;

bool until(int tag) {
    MainLayer* root = MainLayer::share();
    return cityvisit::framesUntil([&] { return cityvisit::networkIdle() && root->getChildByTag(tag); });
}

}  // namespace

bool isEcupRow(int tag) { return tag >= kMain && tag <= kGroups; }

bool open(int tag) {
    MainLayer* root = MainLayer::share();
    MyDatabase* db = MyDatabase::share();
    // As the events panel's entry opens it: on the overview's answer.
    db->REcupPacket();
    if (!until(kMain)) return false;
    switch (tag) {
    case kChampions: db->REcupChamPacket(1); break;
    case kRecords: db->REcupMinePacket(); break;
    case kSignUp: db->REcupSignShowPacket(); break;
    case kRules: root->gotoEcupRuleLayer(); break;
    case kGroups: root->gotoEcupTournamentLayer(); break;
    // kMain ends up here: nothing more is sent, and the last wait finds the screen that is already
    // open.
    default: break;
    }
    return until(tag);
}

}  // namespace ecupvisit
