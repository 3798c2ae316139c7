/*
 * Plays out a match with random draws and records it as player actions, ball movements, events and
 * skills. makeSyntheticMatch runs one HalfBuilder per half; build() cuts the half into consecutive
 * phases, hands each to one phase method and learns who holds the ball next. The phase methods
 * share pos, the current place of the ball and the players, which run() advances so that a phase
 * starts where the last one ended. One Rng is shared by reference, so adding, dropping or
 * reordering a draw changes what follows for a given seed.
 */
#include "match/SyntheticMatch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "match/GameVideo.h"
#include "match/MatchData.h"

namespace battlelog {

namespace {

// splitmix64: small, fast and the same everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : mState(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t next() {
        uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in lo..hi inclusive.
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }
    // Costs one draw: chance(0) never holds, chance(100) always does. Behind && or || the draw is
    // skipped when the left side already decides.
    bool chance(int percent) { return range(1, 100) <= percent; }

private:
    uint64_t mState;
};

struct P {
    int x = 0;
    int y = 0;
};

constexpr int kMinX = 40, kMaxX = 1070, kMinY = 70, kMaxY = 730;
constexpr int kCentreX = 555, kCentreY = 400;

// Shot targets must not pass through here: goalX gives 30 or 1080, outside these limits.
P clampP(P p) { return {std::clamp(p.x, kMinX, kMaxX), std::clamp(p.y, kMinY, kMaxY)}; }
Pt pt(P p, int h = 0) { return Pt{int16_t(p.x), int16_t(p.y), int16_t(h)}; }

std::string makeName(Rng& r, int parts) {
    static const char* kSyl[] = {"ka", "lo", "mi", "ra", "ve", "tor", "dan", "sil", "be", "no",
                                 "ri", "sa", "gu", "mar", "te", "ol", "fi", "zen", "po", "lu"};
    std::string s;
    for (int i = 0; i < parts; ++i) s += kSyl[r.range(0, 19)];
    // Relies on parts being at least 1 and on syllables starting with a lowercase ASCII letter.
    s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// Formation slots of a side playing towards growing x (a 4-4-2), by field
// index 0..9; the other side mirrors x.
const P kSlots[10] = {{200, 160}, {200, 320}, {200, 480}, {200, 640}, {360, 160},
                      {360, 320}, {360, 480}, {360, 640}, {500, 330}, {500, 470}};

// Writes one half into the HalfDesc it is given. Use a fresh object for each half, since the
// counters start at zero and build() appends; the two scores are references, so the second half
// counts on from the first.
class HalfBuilder {
public:
    HalfBuilder(Rng& rng, HalfDesc& half, int halfIndex, int& homeScore, int& awayScore)
        : r(rng), h(half), mHalf(halfIndex), mHome(homeScore), mAway(awayScore) {}

    // Statistics gathered over the half (home index 0, away 1).
    int shots[2] = {0, 0}, onTarget[2] = {0, 0}, passes[2] = {0, 0}, passesOk[2] = {0, 0};
    int steals[2] = {0, 0}, saves[2] = {0, 0}, held[2] = {0, 0};

    void build() {
        int holder = mHalf == 0 ? 9 : 19;  // a forward of the side kicking off
        kickOff(0, holder);
        line(0, "[" + std::to_string(holder) + "]");
        int f = 0;
        bool kickoffPending = false;
        while (f <= kLastFrame) {
            if (kickoffPending) {
                kickOff(static_cast<uint16_t>(f), holder);
                kickoffPending = false;
            }
            // Caps the last phase so that it ends exactly on kLastFrame: with 2250 as the last
            // frame, a phase starting at 2240 gets at most 11 frames.
            int len = std::min(r.range(18, 50), kLastFrame + 1 - f);
            held[side(holder)] += len;
            int next = holder;
            bool goal = false;
            // A keeper always kicks. Phases under 6 frames occur only at the end of the half and
            // become dribbles for a field player, so shoot() has frames left for the run after the
            // shot.
            if (isKeeper(holder)) {
                next = keeperKick(f, len, holder);
            } else if (len >= 6 && inShootingRange(holder) && r.chance(50)) {
                goal = shoot(f, len, holder);
                // Without a goal the other side's keeper has the ball, even after a shot off
                // target; after a goal the conceding side's kicker restarts.
                next = goal ? kickerOf(1 - side(holder)) : keeperOf(1 - side(holder));
            } else if (len >= 6 && r.chance(55)) {
                next = pass(f, len, holder);
            } else {
                next = dribble(f, len, holder);
            }
            if (r.chance(6)) skill(f, holder);
            if (r.chance(4)) bar(f);
            f += len;
            holder = next;
            // A goal in the last phase leaves no frame for a kick-off, so none is written.
            kickoffPending = goal && f <= kLastFrame;
        }
        if (mHalf == 1) h.events.push_back(event(kLastFrame, 3));
    }

private:
    static bool isKeeper(int id) { return id >= 21; }
    static int side(int id) { return isAwayId(id) ? 1 : 0; }
    static int keeperOf(int s) { return s == 0 ? 21 : 22; }
    static int kickerOf(int s) { return s == 0 ? 9 : 19; }
    // +1 when the side attacks growing x in this half.
    int attackDir(int s) const { return (s == 0) == (mHalf == 0) ? 1 : -1; }
    // The x of the goal that side s shoots at; the goal it defends is goalX(1 - s).
    int goalX(int s) const { return attackDir(s) > 0 ? 1080 : 30; }
    // Measures along x only: attacking towards 1080, a player is in range from x 651 on.
    bool inShootingRange(int id) const { return std::abs(goalX(side(id)) - pos[id].x) < 430; }

    // Ids 1 to 20 are field players at index id - 1, and 21 and 22 are the keepers at index 0 and
    // 1.
    std::vector<ActionDesc>& track(int id) { return id >= 21 ? h.keepers[id - 21] : h.players[id - 1]; }

    static EventDesc event(int frame, int type, std::vector<int> values = {}) {
        EventDesc e;
        e.frame = static_cast<uint16_t>(frame);
        e.type = static_cast<uint8_t>(type);
        e.values = std::move(values);
        return e;
    }
    void line(int frame, const std::string& text) {
        EventDesc e = event(frame, 13);
        e.text = text;
        h.events.push_back(std::move(e));
    }

    P slot(int id) const {
        int s = side(id);
        if (isKeeper(id)) return {goalX(1 - s) == 30 ? 60 : 1050, kCentreY};
        P p = kSlots[(id - 1) % 10];
        // Mirrors about the centre line: a defender at x 200 stands at 910 when his side attacks
        // towards smaller x.
        if (attackDir(s) < 0) p.x = 2 * kCentreX - p.x;
        return p;
    }

    // Puts everyone in pos back in formation, so it must run before the first phase of a half
    // reads pos. The event's points use the same indices as pos.
    void kickOff(uint16_t frame, int kicker) {
        EventDesc e = event(frame, 4);
        e.points.resize(23);
        for (int id = 1; id <= 22; ++id) {
            pos[id] = slot(id);
            e.points[id] = pt(pos[id]);
        }
        // Comes after the loop, which has just put the kicker in his normal slot; he now stands 8
        // units on his own side of the ball.
        pos[kicker] = {kCentreX - 8 * attackDir(side(kicker)), kCentreY};
        e.points[kicker] = pt(pos[kicker]);
        pos[0] = {kCentreX, kCentreY};
        e.points[0] = pt(pos[0]);
        h.events.push_back(event(frame, 1, {0, 0}));
        h.events.push_back(std::move(e));
        h.balls.push_back(BallDesc{frame, 5, 0, {pt(pos[0]), Pt{}, Pt{}}});
    }

    // Runs for everyone but a, b and c over frames f..f+len-1.
    void others(int f, int len, int a, int b = 0, int c = 0) {
        // The defaults of 0 for b and c match no id here, and naming the same player twice does no
        // harm. Everyone who is not skipped gets one action for the whole phase, so the caller
        // must have given the skipped ones theirs.
        for (int id = 1; id <= 22; ++id) {
            if (id == a || id == b || id == c) continue;
            P from = pos[id];
            P to;
            uint8_t type;
            if (isKeeper(id)) {
                // The keeper stays near his line and follows the ball's y only between 330 and
                // 470.
                to = {slot(id).x + r.range(-10, 10), std::clamp(pos[0].y, 330, 470) + r.range(-15, 15)};
                type = 101;
            } else {
                // Drift with the ball along the pitch, keep the formation's width.
                P s = slot(id);
                // Moves the whole formation by three fifths of the ball's distance from the
                // centre: a ball at x 855 shifts every slot by 180.
                int shift = (pos[0].x - kCentreX) * 3 / 5;
                to = {s.x + shift + r.range(-40, 40), s.y + (pos[0].y - kCentreY) / 4 + r.range(-40, 40)};
                type = r.chance(30) ? 7 : 1;
            }
            to = clampP(to);
            run(id, f, len, type, from, to);
        }
    }

    // Appends the action and moves pos[id] to its end. Callers that still need the old position
    // must copy it first.
    void run(int id, int f, int len, uint8_t type, P from, P to, int receiver = 0) {
        track(id).push_back(ActionDesc{static_cast<uint16_t>(f), type, static_cast<uint16_t>(len), pt(from), pt(to),
                                       static_cast<uint8_t>(receiver)});
        pos[id] = to;
    }

    // Returns who has the ball afterwards: the holder, or an opponent who
    // tackles him at the end of the run.
    int dribble(int f, int len, int holder) {
        P from = pos[holder];
        int dir = attackDir(side(holder));
        // Advances 2 to 5 units per frame, so 50 frames at 5 cover 250 before clamping. A braced
        // list is evaluated left to right, which fixes the x draw before the y draw; plain
        // function arguments would not promise that order.
        P to = clampP({from.x + dir * r.range(2, 5) * len, from.y + r.range(-3, 3) * len});
        bool fast = r.chance(35);
        run(holder, f, len, fast ? 8 : 2, from, to);
        h.balls.push_back(BallDesc{static_cast<uint16_t>(f), 2, static_cast<uint16_t>(len), {pt(from), pt(to), Pt{}}});
        pos[0] = to;
        int next = holder;
        if (r.chance(12)) {
            next = nearestOpponent(holder, to);
            // The tackler arrives at the spot where the dribble ends, so the next phase starts
            // with him on the ball.
            run(next, f, len, 18, pos[next], to);
            ++steals[side(next)];
        }
        others(f, len, holder, next);
        return next;
    }

    // Looks at the ten field players of the other side, never the keeper. Squared distances are
    // enough for comparing, a negative bestD means no candidate yet, and a tie keeps the lower id.
    int nearestOpponent(int holder, P at) const {
        int s = 1 - side(holder);
        int best = 0;
        long bestD = -1;
        for (int id = (s == 0 ? 1 : 11), last = id + 9; id <= last; ++id) {
            long dx = pos[id].x - at.x, dy = pos[id].y - at.y;
            if (bestD < 0 || dx * dx + dy * dy < bestD) {
                bestD = dx * dx + dy * dy;
                best = id;
            }
        }
        return best;
    }

    // The most advanced of three teammates picked at random.
    int teammate(int holder) {
        int base = side(holder) == 0 ? 1 : 11;
        int dir = attackDir(side(holder));
        int best = 0;
        for (int i = 0; i < 3; ++i) {
            int m;
            do m = base + r.range(0, 9);
            while (m == holder);
            // Multiplying by dir makes a positive result mean further forward in either direction.
            // The same mate may be drawn more than once.
            if (!best || dir * (pos[m].x - pos[best].x) > 0) best = m;
        }
        return best;
    }

    int pass(int f, int len, int holder) {
        int s = side(holder);
        int mate = teammate(holder);
        // Long passes along x are always lofted; shorter ones are in a fifth of cases.
        bool lofted = std::abs(pos[mate].x - pos[holder].x) > 250 || r.chance(20);
        P from = pos[holder];
        P step = clampP({from.x + attackDir(s) * 10, from.y});
        run(holder, f, len, lofted ? 6 : 3, from, step, mate);
        // Saved before any run() moves the mate, as both branches below need his starting point.
        P mateFrom = pos[mate];
        P mateTo = clampP({mateFrom.x + attackDir(s) * r.range(0, 2) * len, mateFrom.y + r.range(-30, 30)});
        // An opponent may cut the pass out where it lands.
        int taker = mate;
        if (r.chance(18)) {
            // Opponents still stand where the phase began, because others() has not run yet. The
            // one who cuts the pass out runs to mateTo, while the mate ends up to 40 units off on
            // each axis.
            taker = nearestOpponent(holder, mateTo);
            run(taker, f, len, 9, pos[taker], mateTo);
            ++steals[side(taker)];
            run(mate, f, len, 1, mateFrom, clampP({mateTo.x + r.range(-40, 40), mateTo.y + r.range(-40, 40)}));
        } else {
            ++passesOk[s];
            run(mate, f, len, 1, mateFrom, mateTo);
        }
        if (lofted) {
            P mid = {(from.x + mateTo.x) / 2, (from.y + mateTo.y) / 2};
            h.balls.push_back(BallDesc{static_cast<uint16_t>(f), 4, static_cast<uint16_t>(len),
                                       {pt(from), pt(mid, r.range(60, 140)), pt(mateTo, 0)}});
        } else {
            h.balls.push_back(
                BallDesc{static_cast<uint16_t>(f), 1, static_cast<uint16_t>(len), {pt(from), pt(mateTo), Pt{}}});
        }
        // Must precede others(), which places the remaining players by the ball's new position.
        pos[0] = mateTo;
        others(f, len, holder, mate, taker);
        ++passes[s];
        // Written only for a pass that reached the mate.
        if (taker == mate && r.chance(15)) h.events.push_back(event(f, 6, {mate, holder, 0, 0, 0}));
        return taker;
    }

    bool shoot(int f, int len, int holder) {
        int s = side(holder);
        int keeper = keeperOf(1 - s);
        P from = pos[holder];
        P target = {goalX(s), kCentreY + r.range(-45, 45)};
        int height = r.range(5, 70);
        // The shot takes no duration at frame f, and the run below covers the rest: with f 100 and
        // len 20 it spans frames 101 to 119.
        ActionDesc shot{static_cast<uint16_t>(f), 5, 0, Pt{}, pt(target, height), 0};
        track(holder).push_back(shot);
        P after = clampP({from.x + attackDir(s) * 20, from.y});
        run(holder, f + 1, len - 1, 1, from, after);
        P mid = {(from.x + target.x) / 2, (from.y + target.y) / 2};
        h.balls.push_back(BallDesc{static_cast<uint16_t>(f), 3, static_cast<uint16_t>(len),
                                   {pt(from, 0), pt(mid, height + r.range(20, 60)), pt(target, height)}});
        h.events.push_back(event(f, 5));
        ++shots[s];
        // About a quarter of shots score: 55 percent are on goal, and 45 percent of those go in.
        bool onGoal = r.chance(55);
        bool goal = onGoal && r.chance(45);
        if (onGoal) ++onTarget[s];
        // The keeper dives (or steps) towards the ball.
        P kFrom = pos[keeper];
        // When the shot is kept out or wide, the keeper ends level with the target; on a goal he
        // is up to 60 units off.
        P kTo = clampP({kFrom.x, target.y + (goal ? r.range(-60, 60) : 0)});
        run(keeper, f, len, onGoal ? 102 : 101, kFrom, kTo);
        others(f, len, holder, keeper);
        // Set after others(), so during a shot the rest drift around the ball's position from the
        // start of the phase. Without a goal the ball ends with the keeper, who holds it next.
        pos[0] = goal ? target : kTo;
        h.events.push_back(event(f, 7, {holder, 0, 1, onGoal ? 1 : 2}));
        if (goal) {
            (s == 0 ? mHome : mAway) += 1;
            // The goal falls on the last frame of the phase, and the kick-off follows on the next.
            // The score is raised first because both the event and the line carry the new result.
            int at = f + len - 1;
            h.events.push_back(event(at, 2, {holder, mHome, mAway}));
            line(at, "[" + std::to_string(holder) + "] " + std::to_string(mHome) + ":" + std::to_string(mAway));
        } else if (onGoal) {
            ++saves[1 - s];
        }
        return goal;
    }

    // Always reaches a random field player of the keeper's side; it cannot be cut out and does not
    // count among the passes.
    int keeperKick(int f, int len, int keeper) {
        int s = side(keeper);
        int mate = (s == 0 ? 1 : 11) + r.range(0, 9);
        P from = pos[keeper];
        run(keeper, f, len, 106, from, from, mate);
        P mateTo = clampP({pos[mate].x + r.range(-20, 20), pos[mate].y + r.range(-20, 20)});
        run(mate, f, len, 1, pos[mate], mateTo);
        P mid = {(from.x + mateTo.x) / 2, (from.y + mateTo.y) / 2};
        h.balls.push_back(BallDesc{static_cast<uint16_t>(f), 4, static_cast<uint16_t>(len),
                                   {pt(from), pt(mid, r.range(120, 220)), pt(mateTo, 0)}});
        pos[0] = mateTo;
        others(f, len, keeper, mate);
        return mate;
    }

    void skill(int f, int actor) {
        static const uint16_t kSkills[] = {101, 102, 205, 309, 412};
        SkillDesc s;
        s.frame = static_cast<uint16_t>(f);
        s.actor = static_cast<uint16_t>(actor);
        s.skill = kSkills[r.range(0, 4)];
        s.duration = static_cast<uint16_t>(r.range(30, 60));
        // Three shapes: a single opposing field player as target1, one kind chosen by the actor's
        // side, or kinds 2 and 3 together.
        switch (r.range(0, 2)) {
            case 0: s.kind1 = 4; s.target1 = static_cast<uint8_t>(side(actor) == 0 ? r.range(11, 20) : r.range(1, 10)); break;
            case 1: s.kind1 = side(actor) == 0 ? 2 : 3; break;
            default: s.kind1 = 2; s.kind2 = 3; break;
        }
        h.skills.push_back(s);
    }

    void bar(int f) {
        int id = r.range(1, 22);
        if (r.chance(50)) h.events.push_back(event(f, 8, {id, r.range(0, 100)}));
        else h.events.push_back(event(f, 9, {id, r.range(0, 200)}));
    }

    Rng& r;
    HalfDesc& h;
    int mHalf;
    int& mHome;
    int& mAway;
    // kickOff() fills all entries; after that, each phase method must leave the ball and every
    // player where its phase ended.
    P pos[23];  // 0 the ball, then by id
};

}  // namespace

MatchDesc makeSyntheticMatch(uint32_t seed) {
    Rng r(seed);
    MatchDesc m;
    m.home.name = makeName(r, 3);
    m.away.name = makeName(r, 3);
    m.home.icon = std::to_string(r.range(1, 30));
    m.away.icon = std::to_string(r.range(1, 30));
    for (PlayerDesc& p : m.players) {
        p.name = makeName(r, 2) + " " + makeName(r, 3);
        p.secondName = makeName(r, 2);
        p.star = static_cast<uint16_t>(r.range(1, 5));
    }
    int home = 0, away = 0;
    int shots[2] = {0, 0}, onTarget[2] = {0, 0}, passes[2] = {0, 0}, ok[2] = {0, 0};
    int steals[2] = {0, 0}, saves[2] = {0, 0}, held[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        // The halves must be built in order, as they share the generator and the running score.
        HalfBuilder b(r, m.halves[i], i, home, away);
        b.build();
        for (int s = 0; s < 2; ++s) {
            shots[s] += b.shots[s];
            onTarget[s] += b.onTarget[s];
            passes[s] += b.passes[s];
            ok[s] += b.passesOk[s];
            steals[s] += b.steals[s];
            saves[s] += b.saves[s];
            held[s] += b.held[s];
        }
    }
    TeamDesc* t[2] = {&m.home, &m.away};
    // Keeps the possession division below from dividing by zero.
    const int total = std::max(1, held[0] + held[1]);
    for (int s = 0; s < 2; ++s) {
        t[s]->shots = static_cast<uint16_t>(shots[s]);
        t[s]->onTarget = static_cast<uint16_t>(onTarget[s]);
        // Whole percent, rounded down: 7 of 9 passes give 77. A side without passes gets 0.
        t[s]->passSuccess = static_cast<uint16_t>(passes[s] ? ok[s] * 100 / passes[s] : 0);
        t[s]->steals = static_cast<uint16_t>(steals[s]);
        t[s]->saves = static_cast<uint16_t>(saves[s]);
    }
    // Tenths of a percent: 2400 of 4502 frames give 533. The away share is the remainder, 467, so
    // that rounding cannot keep the two from adding up to 1000.
    m.home.possessionTenths = static_cast<uint16_t>(held[0] * 1000 / total);
    m.away.possessionTenths = static_cast<uint16_t>(1000 - m.home.possessionTenths);
    return m;
}

}  // namespace battlelog
