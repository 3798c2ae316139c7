#pragma once
// What the legend screens (translation, the middleman's plan and heart
// list) draw alike: the position text of a position code and a legend's
// head picture.
#include <string>

#include "eng/Sprite.h"

namespace legendart {

// The text of position code 1 goalkeeper, 2 defender, 3 midfielder,
// 4 forward; "" for any other code.
std::string positionText(int code);
// "public/head/<icon>.bin", else the default head, else a stand-in.
eng::Sprite* head(const std::string& icon);

}  // namespace legendart
