#pragma once
// The host's battle-log commands, kept in the library so tests run them
// directly:
//   replay FILE --summary   read a log and print its summary as one JSON line
//   synth --seed N OUT      write a synthetic match
// A log the reader refuses prints "error: <reason>" on `err` and gives 2.
#include <iosfwd>
#include <string>
#include <vector>

#include <json/value.h>

class GameVideo;
class MatchData;

// home/away (name, icon, stats), lineup (ids 1..22), final_score, halves
// (entry counts and the commentary lines), from the store as it stands.
Json::Value battleLogSummary(const GameVideo& video, const MatchData& match);

int runReplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runSynthCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
