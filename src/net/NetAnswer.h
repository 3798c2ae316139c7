#pragma once
// One server answer as a parser sees it: the body text and, when the body is
// JSON, its parsed root. The envelope reader parses a body once and hands the
// parsed root to the parser, so a large answer (init/main) is never read twice.
// A parser called with a bare text (a test, a replayed body) parses it here.
#include <json/value.h>

#include <string>

class NetAnswer {
public:
    // An answer whose text has already been read: `root` is null when the
    // text is not JSON. Both must outlive the answer. A `secret` answer
    // carries credentials: its body is never logged.
    NetAnswer(const std::string& body, const Json::Value* root, bool secret = false);
    // Reads the text itself (implicit, so a parser can be called with a text).
    NetAnswer(const std::string& body);  // NOLINT(google-explicit-constructor)
    NetAnswer(const char* body);         // NOLINT(google-explicit-constructor)
    NetAnswer(const NetAnswer&) = delete;
    NetAnswer& operator=(const NetAnswer&) = delete;

    const std::string& body() const { return *mBody; }
    // What a parser logs as the body: the body, or a mark for an answer that
    // carries credentials.
    const char* logBody() const { return mSecret ? "(not logged: carries credentials)" : mBody->c_str(); }
    // Whether the body is JSON (of any kind: object, array, scalar).
    bool isJson() const { return mRoot != nullptr; }
    // The parsed body; a null value when it is not JSON.
    const Json::Value& root() const { return mRoot ? *mRoot : mOwnedRoot; }

private:
    void parseOwn();

    std::string mOwnedBody;
    const std::string* mBody;
    Json::Value mOwnedRoot;
    const Json::Value* mRoot = nullptr;
    bool mSecret = false;
};
