#pragma once
// Chat rooms "public/chatroom.xml": by server area, the values handed to the
// shell's chat start.
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct ChatRoomSC {
    std::string area;
    std::string value1;
    std::string value2;
};

class ChatRoomConfig : public StaticTable<ChatRoomConfig> {
public:
    static constexpr const char* kFile = "public/chatroom.xml";
    // The first row of that area; the first row of the table when none
    // matches; null when the table is empty.
    ChatRoomSC* getChatRoom(const std::string& area) const;
    void clear() { DeletePointerFromVector(m_rooms); }

private:
    friend class StaticTable<ChatRoomConfig>;
    ChatRoomConfig() = default;
    ~ChatRoomConfig() { clear(); }
    void readRoot(const TiXmlElement* root);
    std::vector<ChatRoomSC*> m_rooms;
};
