// The account login's own calls against the passport service, signed with
// an MD5 digest over the raw values and a build-time constant, and the game
// token call. Neither the URLs, the passwords, the digests nor the constant
// are ever logged: the builders log only that they queued their call.
#include <openssl/evp.h>

#include <cctype>
#include <string>

#include "data/MNetData.h"
#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"
#include "platform/CallJava.h"

#ifndef GAME_PASSPORT_SIGN_KEY
#define GAME_PASSPORT_SIGN_KEY "PlaceholderPassportSigningKeyReplaceInARealBuild[]"
#endif

namespace {

constexpr const char* kTag = "MyDatabase";
// The platform tag the passport service knows this client by.
constexpr const char* kPassportPlatform = "nemtu";

// Built on first use and shared by the digests below, so a key given to setPassportSignKey counts
// from the next builder call on; a URL queued earlier keeps the digest it was built with.
std::string& signKey() {
    static std::string key = GAME_PASSPORT_SIGN_KEY;
    return key;
}

// Falls back to a shared null value when the answer is not JSON, so the parsers can look up
// members without testing first. Otherwise the result is a reference into the answer and must not
// outlive it.
const Json::Value& dataOf(const NetAnswer& answer) {
    static const Json::Value null;
    return answer.isJson() ? jsonscalar::member(answer.root(), "data") : null;
}

// The host of a URL: after "scheme://" and any "user@", up to the port,
// path, query or fragment; lower-cased.
std::string hostOf(const std::string& url, std::string* scheme) {
    size_t colon = url.find("://");
    if (colon == std::string::npos) return std::string();
    *scheme = url.substr(0, colon);
    for (char& c : *scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t start = colon + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The last "@" counts, and it must be cut before the port is looked for: a "user:word@" part
    // holds a colon of its own, which would otherwise end the host too early.
    size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    std::string host;
    // A bracketed IPv6 address has colons inside, so it is cut at "]" instead of the first colon;
    // the brackets stay, which is the form isLoopbackHost compares with.
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        host = authority.substr(0, close == std::string::npos ? std::string::npos : close + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (host.compare(0, 4, "127.") != 0) return false;
    int parts = 2;
    for (size_t i = 4; i < host.size(); ++i) {
        if (host[i] == '.')
            ++parts;
        else if (!std::isdigit(static_cast<unsigned char>(host[i])))
            return false;
    }
    return parts == 4;
}

// The passport URL: the common root, the call and "&dbc=1"; the passport
// service takes no session.
std::string passportUrl(MyDatabase* db, const char* call) {
    return db->getURLRoot() + "c=" + call + "&dbc=1";
}

// True means refused, so the builders return false at once, before a password or digest is put
// into a URL and before anything is queued.
bool refuseUnsafe(const MyDatabase* db, const char* what) {
    if (db->isPasswordTransportSafe()) return false;
    ENG_LOGW(kTag, "%s refused: the server address is not https", what);
    return true;
}

// Shared by the user, register and login answers. Both fields are overwritten whatever the answer
// holds, and RPassportRegisterPacket signs with this pair, so a register call belongs after a user
// answer.
void readPassportUser(const NetAnswer& answer) {
    const Json::Value& data = dataOf(answer);
    LoginState& login = MNetData::share()->login;
    login.passportUserId = MyDatabase::JsonValueToString(jsonscalar::member(data, "uid"));
    login.passportLoginTime = MyDatabase::JsonValueToString(jsonscalar::member(data, "time"));
}

}  // namespace

// OpenSSL's one-shot digest fills 16 bytes for MD5, giving 32 lower-case digits; a failure gives
// an empty text.
std::string MyDatabase::md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        ENG_LOGE(kTag, "MD5 failed");
        return std::string();
    }
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xf];
    }
    return out;
}

void MyDatabase::setPassportSignKey(const std::string& key) { signKey() = key; }

bool MyDatabase::isPasswordTransportSafe() const {
    std::string scheme;
    const std::string host = hostOf(mUrlRoot, &scheme);
    // A root with no "://" or no host is refused here. After that, a scheme other than https
    // passes just for a loopback host.
    if (host.empty()) return false;
    return scheme == "https" || isLoopbackHost(host);
}

// First step of the login: the time in its answer is what RPassportUserPacket and
// RPassportLoginPacket send and sign, so it has to be answered before either.
bool MyDatabase::RPassPortTimePacket() {
    if (refuseUnsafe(this, "RPassPortTimePacket")) return false;
    ENG_LOGD(kTag, "MyDatabase::RPassPortTimePacket");
    return sendRequest(PassportTimeReq::mInstance, passportUrl(this, "passport/time"));
}

bool MyDatabase::RPassportUserPacket() {
    if (refuseUnsafe(this, "RPassportUserPacket")) return false;
    const LoginState& login = MNetData::share()->login;
    std::string url = passportUrl(this, "passport/user");
    addParam(url, "pf", std::string(kPassportPlatform));
    addParam(url, "time", login.passportTime);
    // The signed text is the time, "-" and the key; the time must be the same value as in the
    // "time" parameter.
    addParam(url, "sign", md5Hex(login.passportTime + "-" + signKey()));
    ENG_LOGD(kTag, "MyDatabase::RPassportUserPacket");
    return sendRequest(PassportUserReq::mInstance, url);
}

// Signs the user id and time that readPassportUser stored, not passportTime, in the order uid,
// password, time, key.
bool MyDatabase::RPassportRegisterPacket(const std::string& password) {
    if (refuseUnsafe(this, "RPassportRegisterPacket")) return false;
    const LoginState& login = MNetData::share()->login;
    const char* device = CallJava::CallJava::getDeviceUuid();
    std::string url = passportUrl(this, "passport/register");
    addParam(url, "pf", std::string(kPassportPlatform));
    addParam(url, "uid", login.passportUserId);
    addParam(url, "password", password);
    addParam(url, "time", login.passportLoginTime);
    addParam(url, "sign", md5Hex(login.passportUserId + "-" + password + "-" + login.passportLoginTime + "-" +
                                 signKey()));
    // A std::string cannot be built from a null pointer, so a null device id is sent as an empty
    // "pcid". It takes no part in the digest.
    addParam(url, "pcid", std::string(device ? device : ""));
    ENG_LOGD(kTag, "MyDatabase::RPassportRegisterPacket");
    return sendRequest(PassportRegisterReq::mInstance, url);
}

bool MyDatabase::RPassportLoginPacket(const std::string& uid, const std::string& password) {
    if (refuseUnsafe(this, "RPassportLoginPacket")) return false;
    const LoginState& login = MNetData::share()->login;
    std::string url = passportUrl(this, "passport/login");
    addParam(url, "pf", std::string(kPassportPlatform));
    addParam(url, "uid", uid);
    addParam(url, "password", password);
    addParam(url, "time", login.passportTime);
    addParam(url, "sign", md5Hex(uid + "-" + password + "-" + login.passportTime + "-" + signKey()));
    ENG_LOGD(kTag, "MyDatabase::RPassportLoginPacket");
    return sendRequest(PassportLoginReq::mInstance, url, false);
}

void MyDatabase::RGameTokenPacket() {
    std::string url = sessionUrl("game/token");
    logUrl("MyDatabase::RGameTokenPacket", url);
    sendRequest(GameTokenReq::mInstance, url, false);
}

void MyDatabase::ParsePassPortTime(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParsePassPortTime ------ start");
    MNetData::share()->login.passportTime = JsonValueToString(jsonscalar::member(dataOf(answer), "time"));
    ENG_LOGD(kTag, "MyDatabase::ParsePassPortTime ------ end");
}

void MyDatabase::ParsePassportUser(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParsePassportUser ------ start");
    readPassportUser(answer);
    ENG_LOGD(kTag, "MyDatabase::ParsePassportUser ------ end");
}

void MyDatabase::ParsePassportRegister(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParsePassportRegister ------ start");
    readPassportUser(answer);
    ENG_LOGD(kTag, "MyDatabase::ParsePassportRegister ------ end");
}

void MyDatabase::ParsePassportLogin(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParsePassportLogin ------ start");
    readPassportUser(answer);
    ENG_LOGD(kTag, "MyDatabase::ParsePassportLogin ------ end");
}

// Neither the body nor the token is logged.
void MyDatabase::ParseGameToken(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseGameToken ------ start");
    const Json::Value& data = dataOf(answer);
    LoginState& login = MNetData::share()->login;
    const Json::Value& token = jsonscalar::member(data, "token");
    // A missing or null token keeps the one already stored; the same holds for snsid below.
    if (!token.isNull()) login.token = JsonValueToString(token);
    const Json::Value& snsid = jsonscalar::member(data, "snsid");
    if (!snsid.isNull()) {
        login.snsid = JsonValueToString(snsid);
        ENG_LOGD(kTag, "MyDatabase::ParseGameToken ------ userId : %s", login.snsid.c_str());
    }
    // "upsert" stands at the root, beside "data", and dataOf's fallback does not cover the root,
    // so JSON is tested here.
    if (answer.isJson()) upsertMailAndMoney(jsonscalar::member(answer.root(), "upsert"));
    ENG_LOGD(kTag, "MyDatabase::ParseGameToken ------ end");
}
