#pragma once
// The tactics department's state (researched skills and formations, talents,
// the training formation, the position guide), reached as
// MNetData::share()->block<TacticsBlock>(); filled as its calls are built.
struct TacticsBlock {};
