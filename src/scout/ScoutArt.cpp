/*
 * Turns a badge or bust name into a file path and has playerart::filePicture make the sprite at a
 * set size.
 */
#include "scout/ScoutArt.h"

#include "squad/PlayerArt.h"

namespace scoutart {

eng::Sprite* teamBadge(const std::string& badge) {
    const std::string file = "public/teamicon/" + badge + ".bin";
    // A badge has no default picture, so its own path is also passed as the second file.
    return playerart::filePicture(file, file, eng::Size(90, 90));
}

eng::Sprite* bust(const std::string& res) {
    return playerart::filePicture("public/bust_big/" + res + ".bin", "public/bust_big/0.bin", eng::Size(220, 260));
}

}  // namespace scoutart
