/*
 * Serialises a match description into the binary log: a fixed-size head with teams, players and
 * statistics, then two variable-size halves. Each half is a run of lists, and each list is a
 * 16-bit count followed by its records. A record starts with its frame, and where it has a type
 * byte, that type alone decides which payload follows. Nothing marks the end of a record, so the
 * widths written here must match what a reader expects for the type, or everything after it
 * shifts.
 */
#include "match/BattleLogWriter.h"

namespace battlelog {

namespace {

// Payload widths of the game event types that carry plain values.
const std::vector<int>& eventWidths(int type) {
    // Returned for types outside 0..13, which therefore write only their frame and type.
    static const std::vector<int> kNone;
    // Indexed by event type; 1 stands for a byte and 2 for a 16-bit field. Types 4, 10 and 13 get
    // their further payload in writeEvent().
    static const std::vector<int> k[14] = {
        {}, {1, 2}, {1, 1, 1}, {}, {}, {1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1},
        {1, 1}, {1, 2}, {2, 2, 2, 2}, {1, 2, 2}, {}, {},
    };
    return type >= 0 && type <= 13 ? k[type] : kNone;
}

void move(ByteWriter& w, const ActionDesc& a) {
    w.u16(a.d);
    w.i16(a.from.x);
    w.i16(a.from.y);
    w.i16(a.to.x);
    w.i16(a.to.y);
}

void ground(ByteWriter& w, const Pt& p) {
    w.i16(p.x);
    w.i16(p.y);
}

void raised(ByteWriter& w, const Pt& p) {
    w.i16(p.x);
    w.i16(p.y);
    w.i16(p.h);
}

}  // namespace

void ByteWriter::text32(const std::string& s) {
    size_t n = s.size() < 32 ? s.size() : 32;
    mBytes.insert(mBytes.end(), s.begin(), s.begin() + static_cast<long>(n));
    zeros(32 - n);
}

// Expects an id from 1 to 22 and maps these one to one onto 0..21; writeBattleLog() uses the
// result as an array index. Any other id falls through to the last line and may land outside that
// range.
int lineupPosition(int id) {
    if (id == 21) return 0;
    if (id >= 1 && id <= 10) return id;
    if (id == 22) return 11;
    return id + 1;  // 11..20 -> 12..21
}

void writeEvent(ByteWriter& w, const EventDesc& e) {
    w.u16(e.frame);
    w.u8(e.type);
    const std::vector<int>& widths = eventWidths(e.type);
    // The width table drives the loop, so surplus values are ignored. Type 1 with values 7 and 300
    // writes 07 01 2C.
    for (size_t i = 0; i < widths.size(); ++i) {
        int v = i < e.values.size() ? e.values[i] : 0;
        if (widths[i] == 1) w.u8(static_cast<unsigned>(v));
        else w.u16(static_cast<unsigned>(v));
    }
    if (e.type == 4) {
        // Always 23 points, 92 bytes, with missing ones at the origin, because no count is
        // written.
        for (size_t i = 0; i < 23; ++i) ground(w, i < e.points.size() ? e.points[i] : Pt{});
    } else if (e.type == 10) {
        w.text32(e.text);
    } else if (e.type == 13) {
        // The length field and the text are independent: a length of 5 with a 3-byte text writes 5
        // and then 3 bytes. The default of -100000 lies below the 16-bit range and so selects the
        // real size.
        w.i16(e.length >= -32768 ? e.length : static_cast<int>(e.text.size()));
        w.bytes(e.text);
    }
}

// Takes 12 bytes, plus one for each kind equal to 4; the id byte directly follows its own kind.
void writeSkill(ByteWriter& w, const SkillDesc& s) {
    w.u16(s.frame);
    w.u16(s.actor);
    w.u16(s.skill);
    w.u16(s.duration);
    w.u16(s.kind1);
    if (s.kind1 == 4) w.u8(s.target1);
    w.u16(s.kind2);
    if (s.kind2 == 4) w.u8(s.target2);
}

void writeAction(ByteWriter& w, const ActionDesc& a, bool keeper) {
    w.u16(a.frame);
    w.u8(a.type);
    // Goalkeepers have their own type numbers and payloads, so the caller must say which list the
    // action belongs to: type 5 is a shot for a player but has no payload for a keeper.
    if (keeper) {
        switch (a.type) {
            case 3: case 6: case 106: move(w, a); w.u8(a.receiver); break;
            case 101: case 102: case 104: case 105: move(w, a); break;
            case 103: w.u16(0); break;
            default: break;  // 107 and unknown types: no payload
        }
        return;
    }
    switch (a.type) {
        case 1: case 2: case 7: case 8: case 9: case 13:
        case 15: case 16: case 17: case 18: case 19: case 20: case 21: case 22:
            move(w, a);
            break;
        case 3: case 6: move(w, a); w.u8(a.receiver); break;
        case 5: case 10:
            // The target comes after ten zero bytes, which makes a 16-byte payload against the 10
            // bytes of a plain move.
            w.u16(0);
            w.zeros(8);
            raised(w, a.to);
            break;
        case 11:
            w.u16(0);
            ground(w, a.from);
            w.zeros(4);
            break;
        case 12: w.zeros(14); break;
        case 23: w.u16(0); ground(w, a.from); break;
        default: break;  // 4, 14 and unknown types: no payload
    }
}

void writeBall(ByteWriter& w, const BallDesc& b) {
    w.u16(b.frame);
    w.u8(b.type);
    switch (b.type) {
        case 1: w.u16(b.d); ground(w, b.p[0]); ground(w, b.p[1]); w.i16(0); break;
        case 2: w.u16(b.d); ground(w, b.p[0]); ground(w, b.p[1]); break;
        case 3: w.u16(b.d); raised(w, b.p[0]); raised(w, b.p[1]); raised(w, b.p[2]); break;
        case 4: w.u16(b.d); ground(w, b.p[0]); raised(w, b.p[1]); raised(w, b.p[2]); break;
        case 5: ground(w, b.p[0]); break;
        // The eight zeros bring the payload to 18 bytes, where type 2 stops at 10 with the same
        // fields.
        case 6: w.u16(b.d); ground(w, b.p[0]); ground(w, b.p[1]); w.zeros(8); break;
        default: break;
    }
}

// The order of the lists is part of the format. Empty lists still write their count, so an empty
// half is 25 counts, 50 bytes. A list must stay within 65535 entries, since only the low 16 bits
// of its size are written.
void writeHalf(ByteWriter& w, const HalfDesc& h) {
    w.u16(static_cast<unsigned>(h.events.size()));
    for (const EventDesc& e : h.events) writeEvent(w, e);
    w.u16(static_cast<unsigned>(h.skills.size()));
    for (const SkillDesc& s : h.skills) writeSkill(w, s);
    for (const auto& list : h.players) {
        w.u16(static_cast<unsigned>(list.size()));
        for (const ActionDesc& a : list) writeAction(w, a, false);
    }
    for (const auto& list : h.keepers) {
        w.u16(static_cast<unsigned>(list.size()));
        for (const ActionDesc& a : list) writeAction(w, a, true);
    }
    w.u16(static_cast<unsigned>(h.balls.size()));
    for (const BallDesc& b : h.balls) writeBall(w, b);
}

std::vector<uint8_t> writeBattleLog(const MatchDesc& m) {
    ByteWriter w;
    w.i16(m.version);
    w.zeros(6);
    w.text32(m.home.name);
    w.text32(m.home.icon);
    w.zeros(2);
    w.text32(m.away.name);
    w.text32(m.away.icon);
    w.zeros(2);

    // Inverts lineupPosition() so that players go out in line-up order: position 0 holds id 21,
    // taken from players[20], and position 12 holds id 11.
    std::array<int, 22> idAt{};
    for (int id = 1; id <= 22; ++id) idAt[lineupPosition(id)] = id;
    for (int pos = 0; pos < 22; ++pos) {
        const PlayerDesc& p = m.players[idAt[pos] - 1];
        w.u16(0);
        w.text32(p.name);
        w.text32(p.secondName);
        w.zeros(8);
        w.u16(p.star);
    }
    for (const TeamDesc* t : {&m.home, &m.away}) {
        w.u16(t->shots);
        w.u16(t->onTarget);
        w.u16(t->possessionTenths);
        w.u16(t->passSuccess);
        w.u16(t->steals);
        w.u16(t->saves);
    }
    // The head ends here at 140 bytes of version and teams, 22 players of 76 bytes and 24 bytes of
    // statistics: 1836, the value of kFirstHalfOffset. A changed field above must change that
    // constant too.
    for (const HalfDesc& h : m.halves) writeHalf(w, h);
    return std::move(w.data());
}

}  // namespace battlelog
