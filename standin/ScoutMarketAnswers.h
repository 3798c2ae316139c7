#pragma once
// The stand-in game server's answers of the black market, its turntable,
// the legend translation and the middleman, as one account's market would
// give them: three market slots (the second drawn), a draw that fills the
// slot it was asked for, a sign that moves the player into the club, a ring
// of twelve cells whose first spin wins an item (cell 2) and every later
// one a gold ball (cell 4), two rank pages, the rank rewards, a middleman
// plan of legend 7001 (options "A:1" of one heart and "B:2" of two, ending
// ten minutes after it is asked for) and four legend hearts (pos 7, 3, 9
// and 5). The answers keep their state per install; thread-safe.
#include "standin/StandInServer.h"

namespace testsupport {

// The broker table row the plan names, as "public/middleman_broker_Config.xml"
// holds it (for a test that loads the table from bytes).
extern const char* const kScoutMarketBrokerTable;

void installScoutMarketAnswers(StandInServer& server);

}  // namespace testsupport
