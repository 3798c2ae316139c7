#pragma once
// URL pieces shared by every builder and by the log.
#include <string>

namespace neturl {

// RFC 3986 percent-encoding: unreserved characters pass, every other byte
// becomes %XX, so a value can neither add, change nor cut parameters.
std::string encodeValue(const std::string& value);

// The URL with the values of secret parameters (session, passwords, tokens,
// signatures, keys) replaced by "*", without "user:password@" and without
// anything from "#" on: the only form in which a URL is logged. Parameters are
// split at "&" and ";", as a server may read them.
std::string redact(const std::string& url);

// Whether a parameter of this name carries a secret: the name is compared
// percent-decoded, in any case, with a trailing "[]" ignored.
bool isSecretParam(const std::string& name);

}  // namespace neturl
