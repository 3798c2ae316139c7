#pragma once
// The cup and cup-sweep calls (builders and parsers on MyDatabase, defined in
// CupCalls.cpp) and the reward-list reader they share with the cup screens.
#include <string>
#include <vector>

#include "data/Records.h"

// Entries "kind:a:b:c" joined by ",": one RewardItem per entry, the kind
// dropped, missing numbers 0 (also for an entry of fewer fields).
std::vector<RewardItem> ParseItem(const std::string& text);
