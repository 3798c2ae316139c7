#pragma once
// The pictures of a player that the squad's screens share: his bust and his
// head (star base, head picture, position and star level), each falling
// back to its default picture and then to a labelled stand-in.
#include <string>
#include <vector>

#include "data/Records.h"
#include "eng/Node.h"
#include "eng/Sprite.h"

namespace playerart {

// A packaged picture, else its default, else a stand-in of `size`.
eng::Sprite* filePicture(const std::string& path, const std::string& fallback, const eng::Size& size);
eng::Sprite* bust(const SPlayerBaseInfo& p);
// The head centred on the returned node; `starLevel` picks the star picture
// (1..10, else 1).
eng::Node* head(const SPlayerBaseInfo& p, int starLevel);
constexpr int kMostStars = 20;  // the longest star row drawn

// qlv + adv, the length of a player's star row, kept within 0..kMostStars.
int starCount(const SPlayerBaseInfo& p);
// A star row of `count` stars from the server, cut to kMostStars (with one
// warning) when longer. Every star row is drawn this long.
int starRowLength(int count);
// The star row of the hub, the card and the break-up page: `count` stars
// (the caller's count, at most kMostStars; the first always yellow, the rest by the star rule)
// spaced by the star picture's width less 5, centred on x (the half width
// cut to a whole number when wholeHalf), at y, added to parent on z.
std::vector<eng::Sprite*> addStarRow(eng::Node* parent, const SPlayerBaseInfo& p, int count, float x, float y, int z,
                                     bool wholeHalf = false);
// A star or quality level clamped to the star pictures' range: 1..10, else 1.
int starPicture(int level);

}  // namespace playerart
