#include "net/NetUrl.h"

#include <cctype>

namespace neturl {

std::string encodeValue(const std::string& value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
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

bool isSecretParam(const std::string& name) {
    std::string n;
    for (unsigned char c : name) n += static_cast<char>(std::tolower(c));
    static const char* const kSecret[] = {"sid", "session", "sessionid", "pwd", "pass", "passwd",
                                          "password", "newpwd", "oldpwd", "token", "accesstoken",
                                          "sign", "signature", "sig", "ticket", "secret"};
    for (const char* s : kSecret)
        if (n == s) return true;
    return false;
}

std::string redact(const std::string& url) {
    std::string out;
    out.reserve(url.size());
    // Parameters follow "?" and are separated by "&". A root configured
    // without "?" still carries "&sid=" and the rest: scan the whole text.
    size_t i = 0;
    size_t q = url.find('?');
    if (q != std::string::npos) {
        out.append(url, 0, q + 1);
        i = q + 1;
    }
    while (i <= url.size()) {
        size_t amp = url.find('&', i);
        size_t end = amp == std::string::npos ? url.size() : amp;
        size_t eq = url.find('=', i);
        if (eq != std::string::npos && eq < end && isSecretParam(url.substr(i, eq - i))) {
            out.append(url, i, eq - i + 1);
            out += '*';
        } else {
            out.append(url, i, end - i);
        }
        if (amp == std::string::npos) break;
        out += '&';
        i = amp + 1;
    }
    return out;
}

}  // namespace neturl
