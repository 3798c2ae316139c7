#pragma once
// The match road's calls: builders and parsers live on MyDatabase; these are
// the pieces the other competitions' ready and start parsers share.
#include <json/value.h>

#include <string>

class NetAnswer;

namespace matchroad {

// Fills MNetData's pre-match sides P1 and P2 (and the ready energy cost)
// from the "data" of a ready answer in the c=stage/ready form. The heroes'
// strengths `AP` are read for the own side, and for the opponent only where
// the answer sends them (`opponentAP`: the cup's ready).
void fillPreMatchSides(const Json::Value& data, bool opponentAP = false);

// How a start answer carries its battle key.
enum class KeyForm { KeyMember, DataText };

// The start answers' common part: the old battle key is dropped first, so an
// answer without a key never leads to an old report; a new key empties the
// last balance, card list and draw result. Returns whether a key arrived.
bool readStartAnswer(const NetAnswer& answer, KeyForm form, bool readEnergyCost);

// Reward and price entries "kind:key:count" split at ":".
bool splitEntry(const std::string& entry, std::string* kind, std::string* key, int* count);

}  // namespace matchroad
