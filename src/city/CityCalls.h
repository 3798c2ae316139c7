#pragma once
// What the city keeps of its own calls beside the core city block: which
// building a construction call (c=build/lvup) was sent for, so its answer
// reaches that building only. A block of MNetData
// (MNetData::share()->block<CityBuildState>()).
struct CityBuildState {
    int pendingId = 0;   // the building whose construction is on its way, 0 for none
    int answeredId = 0;  // the building the last construction answer raised
};

namespace citycalls {
// Forgets the construction on its way (its request failed).
void dropPendingBuild();
}  // namespace citycalls
