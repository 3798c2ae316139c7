#pragma once
// The texts logged while one of these lives, at a level and above (header
// only); the sink before it comes back when it goes.
#include <initializer_list>
#include <string>
#include <vector>

#include "eng/Log.h"

namespace logged {

class Lines {
public:
    explicit Lines(eng::LogLevel least)
        : mOld(eng::setLogSink([this, least](eng::LogLevel level, const std::string&, const std::string& text) {
              if (level >= least) texts.push_back(text);
          })) {}
    ~Lines() { eng::setLogSink(mOld); }
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;

    // Whether one text holds every one of `parts`.
    bool has(std::initializer_list<std::string> parts) const {
        for (const std::string& t : texts) {
            bool all = true;
            for (const std::string& p : parts) all = all && t.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    std::vector<std::string> texts;

private:
    eng::LogSink mOld;
};

}  // namespace logged
