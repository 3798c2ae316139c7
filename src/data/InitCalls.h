#pragma once
// The init calls of the protocol core and the full pack load:
//   c=init/main   the player's whole standing state, on the way into the city
//   c=init/config player cards by id (screens showing players not owned)
//   c=init/data   with hash=props: the whole bag
// Their builders (MyDatabase::RInitMainPacket, RInitConfigPacket,
// RInitPackData), their parsers (ParseInitMain, ParseInitConfig,
// ParseInitPackData, declared from the protocol table) and the filler
// forwarders MyDatabase::FillPlayerBaseInfoByData and FillPackDataInfo are
// members of MyDatabase, defined in InitCalls.cpp.
#include "net/MyDatabase.h"
