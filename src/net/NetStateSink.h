#pragma once
// The network layer's window onto the game state and the item table, which
// live above it. The game-state module installs an implementation; until then
// the default keeps nothing and knows no item.
#include <json/value.h>
#include <string>

class NetStateSink {
public:
    virtual ~NetStateSink();

    // The name of an item of the item table; false when the table has none.
    virtual bool itemName(const std::string& itemId, std::string* name);
    // How many items the last "props_notEnough" answer said were missing.
    virtual void setMissingItemCount(int count);
    // The heartbeat's answer: the energy-feast state and the ladder text.
    virtual void setHeartbeatState(int feast, const std::string& ladder);
    // The shared upserts of an answer (mail count, balances).
    virtual void upsertMailAndMoney(const Json::Value& upsert);
    virtual void upsertMyMoney(const Json::Value& money);
    virtual void upsertMyselfInfo(const Json::Value& info);
};

void setNetStateSink(NetStateSink* sink);  // null restores the default; not owned
NetStateSink& netStateSink();
