#pragma once
// URL pieces shared by every builder and by the log.
#include <string>

namespace neturl {

// RFC 3986 percent-encoding: unreserved characters pass, every other byte
// becomes %XX, so a value can neither add, change nor cut parameters.
std::string encodeValue(const std::string& value);

// The URL with the values of secret parameters (session, passwords, tokens,
// signatures) replaced by "*": the only form in which a URL is logged.
std::string redact(const std::string& url);

// Whether a parameter of this name carries a secret.
bool isSecretParam(const std::string& name);

}  // namespace neturl
