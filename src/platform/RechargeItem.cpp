/*
 * Parses the id anew from the first text on each call.
 */
#include "platform/RechargeItem.h"

#include "framework/Utils.h"

long RechargeItem::id() const { return Utils::strtolong(texts[0]); }
