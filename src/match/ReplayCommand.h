#pragma once
// The work under the host's battle-log commands, kept in the library so
// tests run it directly: a log's summary as one JSON line, and a synthetic
// match written to a file. The host reads its own command line; these calls
// take the values it read and say the kind of fault they met, so the caller
// judges that, not a text.
#include <cstdint>
#include <iosfwd>
#include <string>

#include <json/value.h>

class GameVideo;
class MatchData;

// home/away (name, icon, stats), lineup (ids 1..22), final_score, halves
// (entry counts and the commentary lines), from the store as it stands.
Json::Value battleLogSummary(const GameVideo& video, const MatchData& match);

// What a battle-log call met.
struct ReplayFault {
    enum Kind {
        None,
        Line,        // the values do not go together (a caller's usage fault)
        File,        // a file that cannot be read, written or made
        Log,         // a log the reader refuses
        Unfinished,  // the replay stopped short of full time
        Snapshots,   // some pictures could not be written
    };
    Kind kind = None;
    std::string why;  // one line, for a person

    explicit operator bool() const { return kind != None; }
    // The exit status of a command that met it: 0, 2 for a line, a file or a
    // log it could not take, 1 for a run that went wrong.
    int status() const;
};

// The summary of the log in `file`, as one JSON line on `out`.
ReplayFault summariseBattleLog(const std::string& file, std::ostream& out);
// A synthetic match of `seed` written to `path`; says so on `out`.
ReplayFault writeSyntheticLog(uint32_t seed, const std::string& path, std::ostream& out);

