// The activity table joins the city's staged load (its screens fill their
// own rows where they are defined).
#include "app/LoaderWork.h"
#include "events/ActiveCalls.h"

GAME_LOADER_WORK(CDailyRegisterConfig, [] { CDailyRegisterConfig::share()->load(); });
