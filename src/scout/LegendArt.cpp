/*
 * Maps position codes to language texts through a key table, checking the range before code minus
 * one becomes the index, and builds head file paths with a default picture as fallback.
 */
#include "scout/LegendArt.h"

#include "squad/PlayerArt.h"
#include "widgets/ScreenArt.h"

namespace legendart {

std::string positionText(int code) {
    static const char* const kKeys[] = {"c_PlayerLegend_shoumenyuan", "c_PlayerLegend_houwei",
                                        "c_PlayerLegend_zhongchang", "c_PlayerLegend_qianfeng"};
    if (code < 1 || code > 4) return std::string();
    return screenart::lang(kKeys[code - 1]);
}

eng::Sprite* head(const std::string& icon) {
    return playerart::filePicture("public/head/" + icon + ".bin", "public/head/icon_default.bin", eng::Size(60, 60));
}

}  // namespace legendart
