#pragma once
// Static helpers shared by every screen: random numbers, number/text
// conversion, countdown texts, splitting, URL encoding, byte-order swaps,
// UTF-8 helpers, file tests and a greyed copy of a picture.
#include <string>
#include <vector>

#include "eng/Types.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class Utils {
public:
    // a + r * (b - a + 1) with r uniform in [0, 1); truncate for an integer in [a, b].
    static double random(double a, double b);

    // Text as a default output stream writes it (6 significant digits).
    static std::string numtostr(double v);
    static std::string longtostr(long v);
    static std::string longlongtostr(long long v);
    // The number at the start of the text (blanks skipped); 0 when none.
    static double strtonum(const std::string& s);
    static long strtolong(const std::string& s);
    static long long strtolonglong(const std::string& s);
    // "07" for 7, "12" for 12.
    static std::string get_preZero_str(int n);

    // Seconds on a clock that never goes backwards or jumps (the engine's
    // monotonic clock). Only differences of it mean anything: countdowns and
    // time elapsed since a server value arrived. Not a calendar time.
    static int getCurrentTime();
    // "HH : MM : SS" of start + seconds - now; hours are not capped.
    static std::string getCountDownForSeconds(long start, long seconds);
    static std::string getCountDownForMinute(long start, long minutes);
    // Decimal text of start + seconds - now.
    static std::string getCountDwonWithSeconds(long start, long seconds);
    // "hh:mm:ss" of a number of seconds, each part at least two digits;
    // hours are not capped, a negative count shows as 0.
    static std::string clockText(long seconds);
    // The hours, minutes and seconds that are not 0, each followed by its
    // unit text ("c_hour", "c_minite", "c_second"); "" for 0 or less.
    static std::string durationText(long seconds);

    // Pieces between separators; "" gives none, "a," gives "a" and "".
    static std::vector<std::string> split(const std::string& s, const std::string& sep);
    // The "kind:key:count" pieces of a comma list, each split at ":"; pieces
    // of fewer than three parts are left out.
    static std::vector<std::vector<std::string>> rewardTriples(const std::string& reward);

    // Bytes >= 0x80 as %XX, a blank as %20, everything else unchanged.
    static std::string UrlEncode(const std::string& s);
    static std::string UrlDecode(const std::string& s);
    // The value of one hex digit of either case, -1 for any other character.
    static int hexDigit(char c);

    static unsigned short ushort_exchangeEndian(unsigned short v);
    static short short_exchangeEndian(short v);

    // Bytes of the UTF-8 sequence that starts with `lead`.
    static int utf8_char_len(char lead);
    // Characters of a UTF-8 text (bytes that are not continuation bytes).
    static int charCount(const char* s);

    // False for null; otherwise whether the engine's file utilities find it.
    static bool fileExist(const char* path);

    // A new sprite showing the picture with each pixel's colour replaced by
    // 0.3 R + 0.4 G + 0.3 B. Null when the picture cannot be read.
    static eng::Sprite* createSpriteWithGrayColor(const std::string& path);

    // The node's rectangle in its parent's space.
    static eng::Rect getRect(eng::Node* node);
    static int getCharPointerLen(const char* s);
    static void reader(const std::string&) {}
};
