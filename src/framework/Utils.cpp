/*
 * Holds independent helpers, some of which build on one another. The countdown methods subtract
 * getCurrentTime from an end time and format what is left, while clockText and durationText take a
 * plain count of seconds. durationText also needs the unit texts loaded in MLanguage, since a
 * missing key shows as itself. rewardTriples runs split twice, and UrlDecode relies on hexDigit to
 * recognise an escape.
 */
#include "framework/Utils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "eng/Clock.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Node.h"
#include "eng/Sprite.h"
#include "eng/Texture.h"
#include "framework/MLanguage.h"

double Utils::random(double a, double b) {
    // lrand48 yields [0, 2^31), so r is in [0, 1).
    double r = static_cast<double>(lrand48()) / 2147483648.0;
    // The + 1 gives b a full share after truncation: random(1, 6) with r = 0.5 is 4.0, and with r
    // = 0.99 it is 6.94, which truncates to 6. Untruncated, the result can exceed b.
    return a + r * (b - a + 1);
}

std::string Utils::numtostr(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

std::string Utils::longtostr(long v) { return std::to_string(v); }

std::string Utils::longlongtostr(long long v) { return std::to_string(v); }

namespace {
// Trailing text is ignored, so "12 coins" gives 12. A number too large for T fails the read and
// gives 0, not the type's limit.
template <class T>
T readNumber(const std::string& s) {
    std::istringstream is(s);
    T v = 0;
    if (!(is >> v)) return 0;
    return v;
}
}  // namespace

double Utils::strtonum(const std::string& s) { return readNumber<double>(s); }

long Utils::strtolong(const std::string& s) { return readNumber<long>(s); }

long long Utils::strtolonglong(const std::string& s) { return readNumber<long long>(s); }

std::string Utils::get_preZero_str(int n) {
    return n <= 9 ? "0" + std::to_string(n) : std::to_string(n);
}

namespace {
std::string twoDigits(long v) {
    // In a countdown that has run out the parts are zero or negative, so each one shows as "00".
    if (v < 0) v = 0;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02ld", v);
    return buf;
}
// 3725 seconds left gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, hence "01 : 02 : 05".
std::string countdownText(long remaining) {
    return twoDigits(remaining / 3600) + " : " + twoDigits((remaining / 60) % 60) + " : " + twoDigits(remaining % 60);
}
}  // namespace

int Utils::getCurrentTime() { return static_cast<int>(eng::Clock::monotonicSeconds()); }

// `start` must be a reading of getCurrentTime, since the remainder is taken against that same
// clock.
std::string Utils::getCountDownForSeconds(long start, long seconds) {
    return countdownText(start + seconds - getCurrentTime());
}

std::string Utils::getCountDownForMinute(long start, long minutes) {
    return countdownText(start + minutes * 60 - getCurrentTime());
}

// Not clamped: start 100, seconds 30 and a clock at 135 give "-5".
std::string Utils::getCountDwonWithSeconds(long start, long seconds) {
    return std::to_string(start + seconds - getCurrentTime());
}

std::string Utils::clockText(long seconds) {
    const long s = std::max(seconds, 0L);
    return twoDigits(s / 3600) + ":" + twoDigits(s / 60 % 60) + ":" + twoDigits(s % 60);
}

// 3605 seconds gives "1" and "5" with their units; the zero minutes are skipped.
std::string Utils::durationText(long seconds) {
    const long s = std::max(seconds, 0L);
    MLanguage* lang = MLanguage::share();
    std::string out;
    if (s / 3600) out += std::to_string(s / 3600) + lang->getLocalLang("c_hour");
    if (s / 60 % 60) out += std::to_string(s / 60 % 60) + lang->getLocalLang("c_minite");
    if (s % 60) out += std::to_string(s % 60) + lang->getLocalLang("c_second");
    return out;
}

std::vector<std::string> Utils::split(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    if (s.empty()) return out;
    // An empty separator matches without advancing, so the loop below would never end.
    if (sep.empty()) {
        out.push_back(s);
        return out;
    }
    size_t from = 0;
    while (true) {
        size_t at = s.find(sep, from);
        if (at == std::string::npos) {
            out.push_back(s.substr(from));
            break;
        }
        // Adjacent separators keep the empty piece between them: "a,,b" gives "a", "" and "b".
        out.push_back(s.substr(from, at - from));
        from = at + sep.size();
        if (from == s.size()) {  // a separator at the very end closes one empty piece
            out.emplace_back();
            break;
        }
    }
    return out;
}

std::vector<std::vector<std::string>> Utils::rewardTriples(const std::string& reward) {
    std::vector<std::vector<std::string>> out;
    for (const std::string& piece : split(reward, ",")) {
        std::vector<std::string> parts = split(piece, ":");
        // From "1:5:10,2:7" only the first piece stays. A piece with more than three parts is kept
        // with all of them.
        if (parts.size() >= 3) out.push_back(std::move(parts));
    }
    return out;
}

std::string Utils::UrlEncode(const std::string& s) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    // The byte must be unsigned: as a signed char, 0xE4 would be negative, fail the test below and
    // index hex out of range.
    for (unsigned char c : s) {
        if (c >= 0x80) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        } else if (c == ' ') {
            out += "%20";
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int Utils::hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

namespace {
// Tells which decoded bytes UrlDecode leaves in their escaped form. Zero is excluded first because
// strchr would match it with the terminator of the list.
bool keptLiteral(unsigned char b) {
    if ((b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) return true;
    return b != 0 && std::strchr("!$&'()*+,-./:;=?@_", b) != nullptr;
}
}  // namespace

// "%E4" becomes the byte 0xE4 and "%20" a blank, but "%2F" stays "%2F" because keptLiteral accepts
// the slash. A '%' without two hex digits after it is copied as it is.
std::string Utils::UrlDecode(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
            unsigned char b = static_cast<unsigned char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            if (keptLiteral(b))
                out.append(s, i, 3);
            else
                out += static_cast<char>(b);
            // Skips the two digits; the loop step skips the '%'.
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// 0x1234 becomes 0x3400 | 0x12 = 0x3412.
unsigned short Utils::ushort_exchangeEndian(unsigned short v) {
    return static_cast<unsigned short>(((v & 0xFF) << 8) | (v >> 8));
}

// Swapped as unsigned so that the right shift brings in no sign bits.
short Utils::short_exchangeEndian(short v) {
    return static_cast<short>(ushort_exchangeEndian(static_cast<unsigned short>(v)));
}

// Expects a lead byte, as it tests only the bits that tell lengths apart: 0xE4 has 0x20 set and
// 0x10 clear, so 3.
int Utils::utf8_char_len(char lead) {
    unsigned char c = static_cast<unsigned char>(lead);
    if (c < 0x80) return 1;
    if (!(c & 0x20)) return 2;
    if (c & 0x10) return 4;
    return 3;
}

int Utils::charCount(const char* s) {
    if (!s) return 0;
    int n = 0;
    for (; *s; ++s) {
        unsigned char c = static_cast<unsigned char>(*s);
        // Bytes 0x80 to 0xBF continue a character already counted.
        if (c < 0x80 || c > 0xBF) ++n;
    }
    return n;
}

bool Utils::fileExist(const char* path) {
    if (!path) return false;
    return eng::FileUtils::getInstance()->isFileExist(path);
}

int Utils::getCharPointerLen(const char* s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

// A 40 x 20 node at (100, 50) with anchor (0.5, 0.5) gives origin (80, 40). The node's scale is
// not applied.
eng::Rect Utils::getRect(eng::Node* node) {
    if (!node) return eng::Rect::ZERO;
    const eng::Size& size = node->getContentSize();
    const eng::Vec2& anchor = node->getAnchorPoint();
    const eng::Vec2& pos = node->getPosition();
    return eng::Rect(pos.x - size.width * anchor.x, pos.y - size.height * anchor.y, size.width, size.height);
}

eng::Sprite* Utils::createSpriteWithGrayColor(const std::string& path) {
    eng::Image* image = new eng::Image();
    if (!image->initWithImageFile(path)) {
        image->release();
        return nullptr;
    }
    // RGBA8888, rows from the top: alpha stays as it is.
    if (unsigned char* px = image->getData()) {
        size_t len = image->getDataLen();
        // Stops before an incomplete last pixel. The weights add up to 1, so grey stays within a
        // byte.
        for (size_t i = 0; i + 3 < len; i += 4) {
            auto grey = static_cast<unsigned char>(0.3f * px[i] + 0.4f * px[i + 1] + 0.3f * px[i + 2]);
            px[i] = px[i + 1] = px[i + 2] = grey;
        }
    }
    eng::Texture2D* texture = new eng::Texture2D();
    eng::Sprite* sprite = nullptr;
    if (texture->initWithImage(image)) sprite = eng::Sprite::createWithTexture(texture);
    // The references from new are dropped whether or not a sprite was made; the sprite must hold
    // the texture itself.
    texture->release();
    image->release();
    return sprite;
}
