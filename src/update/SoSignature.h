#pragma once
// Checks the replacement native library before it may be used: an Ed25519
// signature over the whole file, published beside it (the file name
// followed by ".sig", as 64 raw bytes or 128 hex digits), verified against
// the update public key (32 bytes as 64 hex digits).
#include <string>

#ifndef GAME_UPDATE_SO_PUBLIC_KEY
// Build setting; replace with the update server's own key.
#define GAME_UPDATE_SO_PUBLIC_KEY "5bd1e2a0b0f0c3c8a9a7de5a5f3e0f6f54d0b74a8a1e6c6b4b6a4fd0b7e2f1c3"
#endif

namespace sosignature {

// The key in use: the build setting unless replaced at run time.
const std::string& publicKeyHex();
void setPublicKeyHex(const std::string& hex);

// True only when both files can be read and the signature verifies.
bool verifyFile(const std::string& file, const std::string& signatureFile, const std::string& publicKeyHex);

}  // namespace sosignature
