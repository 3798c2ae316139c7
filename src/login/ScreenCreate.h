#pragma once
// Shared pieces of the login screens.
#include "widgets/ScreenParts.h"
