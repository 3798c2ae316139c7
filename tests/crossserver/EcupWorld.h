#pragma once
// The e-cup's screens over a root layer with nothing on the wire: their
// rows filled, the server clock set, marker nodes for the rows of other
// subsystems they open, and a bracket of clubs to place.
#include <string>
#include <vector>

#include "app/ScreenSlots.h"
#include "crossserver/EcupBlock.h"
#include "crossserver/EcupLayer.h"
#include "crossserver/EcupSideScreens.h"
#include "crossserver/EcupSignLayer.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "framework/Utils.h"
#include "support/PictureSizes.h"
#include "support/RootWorld.h"

namespace ecupworld {

inline void fillEcupRows() {
    using screens::Op;
    screens::fill<Op::gotoEcup>(&EcupLayer::create);
    screens::fill<Op::gotoEcupChampionLayer>(&EcupChampionLayer::create);
    screens::fill<Op::gotoEcupRecordLayer>(&EcupRecordLayer::create);
    screens::fill<Op::gotoEcupRuleLayer>(&EcupRuleLayer::create);
    screens::fill<Op::gotoEcupSignLayer>(&SignEcupLayer::create);
    screens::fill<Op::gotoEcupTournamentLayer>(&LookTournament::create);
}

// A plain node standing in for another subsystem's screen.
template <screens::Op id>
void marker() {
    screens::fillAs<id, eng::Node>([](auto&&...) -> eng::Node* { return eng::Node::create(); });
}

inline EcupMap club(int uid, const std::string& name, const std::string& ico = "t1") {
    EcupMap m;
    m.uid = uid;
    m.name = name;
    m.ico = ico;
    return m;
}

// The e-cup's pictures at their sizes (drawn as placeholders), for as long
// as it lives.
struct EcupPictures : testsupport::PictureSizes {
    EcupPictures() : testsupport::PictureSizes(GAME_FIXTURES "/crossserver/ecup") {}
};

class Fixture : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        rootworld::NoWireFixture::SetUp();
        fillEcupRows();
        marker<screens::Op::gotoManagerInfo>();
        marker<screens::Op::gotoMatchReady>();
        marker<screens::Op::gotoPublicItemDes>();
        // The server clock: init/main said 1 000 000 just now.
        MNetData::share()->city.serverTime = 1000000;
        MNetData::share()->city.receiptTime = Utils::getCurrentTime();
    }
    void TearDown() override {
        ItemData::destroy();
        rootworld::NoWireFixture::TearDown();
    }
    static EcupBlock& e() { return ecup::state(); }
    EcupPictures pictures;
    static int serverNow() { return MNetData::share()->currentServerTime(); }
    // Lets `seconds` pass on every clock, one frame a second.
    static void pass(int seconds) { eng::Director::getInstance()->step(seconds, 1.0); }
    // What was queued since the last look (the queue emptied), with touch
    // given back as the answers would give it.
    std::vector<std::string> sent() {
        std::vector<std::string> out = queued();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        return out;
    }
    // A refused answer, as the envelope dispatches one.
    void refuse() {
        static char text[] = "refused";
        db->Dispatch(PT_ErrRequestFailed, text);
        frames(2);
    }
    template <class T>
    T* open(int tag) {
        ml->openByTag(tag);
        frames(70);  // past the slide-in
        return screen<T>(tag);
    }
};

}  // namespace ecupworld
