#pragma once
// What a replay shows the player, as a stream of events: the host prints it,
// tests assert on it, the demo can follow it. Events come on the UI thread,
// in the order the player sees them.
#include <string>

struct ReplayEvent {
    enum Kind {
        KickOff,        // a kick-off event placed the players (half)
        Commentary,     // the bottom commentary line was composed (text)
        Popup,          // a pop-up line came up, names put in (text)
        Goal,           // a goal event: live score, scorer and team
        GoalAnimation,  // the goal animation started
        HalfTime,       // the first half ended
        SecondHalf,     // the second half started playing
        FullTime,       // the second half ended: the final live score
        Skill,          // a skill animation started (id = actor, value = skill)
    };
    Kind kind = KickOff;
    int half = 0;   // 0 first, 1 second
    int frame = 0;  // the replay frame of the half
    std::string clock;
    std::string text;
    std::string team;  // goals: the scorer's team
    int home = 0, away = 0;
    int id = 0, value = 0;
};

class ReplayObserver {
public:
    virtual ~ReplayObserver() = default;
    virtual void onReplayEvent(const ReplayEvent& e) = 0;
};

const char* replayEventName(ReplayEvent::Kind k);
