#pragma once
// The requests a road's printed story shows: one line per request, the count
// of a request's further sendings on the line under it.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace roadstory {

// The request lines ("c=..."), each count unfolded into as many copies of
// its request; a count that does not stand under its request, or one
// request printed twice in a row, fails the test.
inline std::vector<std::string> printedRequests(const std::string& printed) {
    const std::string head = "road:   request ";
    std::istringstream lines(printed);
    std::string last;
    std::vector<std::string> out;
    for (std::string line; std::getline(lines, line); last = line) {
        int more = 0;
        if (std::sscanf(line.c_str(), "road:   the same request %d more time", &more) == 1) {
            EXPECT_EQ(last.rfind(head, 0), 0u) << "a count away from its request: " << last;
            for (int i = 0; i < more && !out.empty(); ++i) out.push_back(out.back());
            continue;
        }
        if (line.rfind(head, 0) != 0) continue;
        EXPECT_NE(line, last) << "printed twice in a row";
        out.push_back(line.substr(head.size()));
    }
    return out;
}

// "game/login" of "c=game/login&snsid=...".
inline std::string callOf(const std::string& line) { return line.substr(2, line.find('&') - 2); }

}  // namespace roadstory
