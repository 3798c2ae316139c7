#pragma once
// What the stand-in game server answers of the shops and the recharge,
// over one small state per install (thread-safe):
//   shop center   the item shop (type 0: eight goods in euro and glory
//                 score, one hidden), the glory-score shop (type 2: four
//                 goods) and the limited shop (type 3: four goods one of
//                 each, the second bought out); a purchase takes its price
//                 and, in the limited shop, takes the goods off sale
//   mysterious    six offers (the third sold); one free refresh, then 20
//   shop          euro a refresh; a purchase takes its price and sells
//                 the offer out
//   first         the gift can be taken once: five training balls, 100
//   recharge      euro, speed boots and its star player (key 9201)
//   pay orders    c=game/zelk and c=game/mpomraOrder answer a made order
// The prices draw on `wallet`.
#include <memory>

#include "standin/AnswerKit.h"
#include "standin/StandInServer.h"

namespace testsupport {

// `session`, when given, refuses a request of another session.
void installShopAnswers(StandInServer& server, const std::shared_ptr<Wallet>& wallet,
                        const SessionCheck& session = nullptr);

}  // namespace testsupport
