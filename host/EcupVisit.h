#pragma once
// The e-cup as `host city --open 1141 ... 1146` visits it (CityVisit's
// stand-in server answers its calls): each screen opened as a player
// reaches it, the events panel's call first, then the main screen's door.

namespace ecupvisit {

bool isEcupRow(int tag);
// False when a screen did not come up in time.
bool open(int tag);

}  // namespace ecupvisit
