#pragma once
// The ladder's screens over a root layer with nothing on the wire: their
// rows filled, a ladder state in the game state, the queued calls read as
// "call" (the report call with its key), dialogs found by their text.
#include <string>
#include <vector>

#include "app/ScreenSlots.h"
#include "crossserver/LadderBlock.h"
#include "crossserver/TiantisaiJLLayer.h"
#include "crossserver/TiantisaiLayer.h"
#include "crossserver/TiantisaiShopLayer.h"
#include "crossserver/TiantisaiSortLayer.h"
#include "data/MNetData.h"
#include "support/PictureSizes.h"
#include "support/Taps.h"
#include "standin/SceneQuery.h"
#include "widgets/Dialog.h"
#include "widgets/DialogOps.h"
#include "widgets/MLabel.h"

namespace ladderworld {

inline void fillLadderRows() {
    using screens::Op;
    screens::fill<Op::gotoTiantisaiLayer>(&TiantisaiLayer::create);
    screens::fill<Op::gotoTiantisaiSortLayer>(&TiantisaiSortLayer::create);
    screens::fill<Op::gotoTiantisaiShopLayer>(&TiantisaiShopLayer::create);
    screens::fill<Op::gotoTiantisaiJLLayer>(&TiantisaiJLLayer::create);
}

constexpr const char* kLeavePicture = "tiantisai_btn_left_normal.png";
constexpr const char* kSearchPicture = "tiantisai_btn_xunzhao_normal.png";

// The ladder screen's queue button draws `picture` now.
inline bool queueDraws(const TiantisaiLayer* t, const char* picture) {
    return taps::pictureDrawn(t->queueButton()).find(picture) != std::string::npos;
}

class Fixture : public taps::NoWireTapFixture {
protected:
    void SetUp() override {
        rootworld::NoWireFixture::SetUp();
        fillLadderRows();
    }
    static LadderBlock& block() { return ladder::state(); }
    // The queued calls, "ladder/add", "battle/getReport?key=k"; emptied.
    static std::vector<std::string> calls() {
        std::vector<std::string> out;
        for (const std::string& q : queued()) {
            const std::string call = q.substr(0, q.find('&'));
            const size_t key = q.find("&key=");
            out.push_back(key == std::string::npos ? call
                                                   : call + "?key=" + q.substr(key + 5, q.find('&', key + 5) - key - 5));
        }
        return out;
    }
    Dialog* dialog(int tag) const {
        if (auto* d = dynamic_cast<Dialog*>(ml->getChildByTag(tag))) return d;
        eng::Node* root = DialogOps::root();
        return root ? dynamic_cast<Dialog*>(root->getChildByTag(tag)) : nullptr;
    }
    // The one-button dialog shows `key` (texts are their keys here).
    bool saying(const std::string& key) const {
        Dialog* d = dialog(DialogOps::kTagDialog);
        return d && scenequery::findByText(d, key) != nullptr;
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    testsupport::PictureSizes pictures{GAME_FIXTURES "/crossserver/ladder"};
};

}  // namespace ladderworld
