/*
 * Encodes parameter values for a URL and prepares URLs for the log. redact() copies the URL piece
 * by piece and asks isSecretParam() about each parameter name, which is decoded first so that an
 * escaped spelling is still recognised.
 */
#include "net/NetUrl.h"

#include <cctype>

#include "framework/Utils.h"

namespace neturl {

std::string encodeValue(const std::string& value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // The byte is unsigned because a negative char is invalid for isalnum and would give a
    // negative index into hex. A space (0x20) becomes "%20", byte 0xE9 becomes "%E9".
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

namespace {

// A parameter name as the server reads it: percent-decoded, "+" a space.
std::string decodeName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        int hi, lo;
        // Both digits must exist and be valid, otherwise the "%" is kept as an ordinary character.
        // "%41" gives 4 * 16 + 1 = 65, "A".
        if (name[i] == '%' && i + 2 < name.size() && (hi = Utils::hexDigit(name[i + 1])) >= 0 &&
            (lo = Utils::hexDigit(name[i + 2])) >= 0) {
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += name[i] == '+' ? ' ' : name[i];
        }
    }
    return out;
}

bool isSeparator(char c) { return c == '&' || c == ';'; }
}  // namespace

bool isSecretParam(const std::string& name) {
    std::string n;
    // "P%57D%5B%5D" decodes to "PWD[]", is lowered to "pwd[]", loses the brackets and matches
    // "pwd". Only whole names match, so "mykey" does not.
    for (unsigned char c : decodeName(name)) n += static_cast<char>(std::tolower(c));
    // "pwd[]" is read as an array named "pwd".
    if (n.size() >= 2 && n.compare(n.size() - 2, 2, "[]") == 0) n.resize(n.size() - 2);
    static const char* const kSecret[] = {
        "sid",    "session",      "session_id",    "sessionid", "pwd",       "pass",   "password",
        "passwd", "newpwd",       "oldpwd",        "token",     "access_token", "accesstoken",
        "refresh_token", "ticket", "sign",         "signature", "sig",       "auth",   "key",
        "apikey", "secret"};
    for (const char* s : kSecret)
        if (n == s) return true;
    return false;
}

std::string redact(const std::string& url) {
    // Nothing after "#" is logged.
    const size_t cut = url.find('#');
    const std::string u = cut == std::string::npos ? url : url.substr(0, cut);
    std::string out;
    out.reserve(u.size());
    size_t i = 0;
    // "user:password@" of the authority is dropped.
    size_t scheme = u.find("://");
    if (scheme != std::string::npos) {
        size_t host = scheme + 3;
        size_t authEnd = u.find_first_of("/?", host);
        if (authEnd == std::string::npos) authEnd = u.size();
        size_t at = u.rfind('@', authEnd == 0 ? 0 : authEnd - 1);
        out.append(u, 0, host);
        i = at != std::string::npos && at >= host ? at + 1 : host;
    }
    // Parameters follow "?" and are separated by "&" or ";". A root configured
    // without "?" still carries "&sid=" and the rest: scan the whole text.
    size_t q = u.find('?', i);
    if (q != std::string::npos) {
        out.append(u, i, q + 1 - i);
        i = q + 1;
    }
    while (i <= u.size()) {
        size_t end = i;
        while (end < u.size() && !isSeparator(u[end])) ++end;
        size_t eq = u.find('=', i);
        // The "=" must lie inside this piece; one found past its end belongs to a later parameter.
        if (eq != std::string::npos && eq < end && isSecretParam(u.substr(i, eq - i))) {
            out.append(u, i, eq - i + 1);
            out += '*';
        } else {
            out.append(u, i, end - i);
        }
        if (end >= u.size()) break;
        out += u[end];
        i = end + 1;
    }
    return out;
}

}  // namespace neturl
