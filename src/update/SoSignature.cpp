/*
 * Verifies an Ed25519 signature over a file read whole into memory. verifyFile decodes the
 * caller's key, reads file and signature under size limits, brings the signature to 64 bytes and
 * lets OpenSSL check it; the first step that fails ends it with false. The key held here is
 * separate state: verifyFile does not read it, so the caller has to pass the key it wants.
 */
#include "update/SoSignature.h"

#include <openssl/evp.h>

#include <cctype>
#include <memory>
#include <vector>

#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace sosignature {
namespace {

const char* const TAG = "SoSignature";

// Whitespace is dropped first, so a line end does not matter; an odd digit count or another
// character fails. An empty text succeeds with no bytes, which is why verifyFile checks the
// length. "5b" becomes 5 * 16 + 11 = 91.
bool fromHex(const std::string& text, std::vector<unsigned char>& out) {
    std::string hex;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) hex += c;
    if (hex.size() % 2 != 0) return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int v = 0;
        for (int k = 0; k < 2; ++k) {
            char c = static_cast<char>(std::tolower(static_cast<unsigned char>(hex[i + k])));
            int d = c >= '0' && c <= '9' ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1);
            if (d < 0) return false;
            v = v * 16 + d;
        }
        out.push_back(static_cast<unsigned char>(v));
    }
    return true;
}

std::string& currentKey() {
    static std::string key = GAME_UPDATE_SO_PUBLIC_KEY;
    return key;
}

}  // namespace

const std::string& publicKeyHex() { return currentKey(); }
void setPublicKeyHex(const std::string& hex) { currentKey() = hex; }

namespace {
// Both files come from the update server. A native library runs to a few
// tens of MB; a signature is 64 bytes, or 128 hex digits and a line end.
const size_t kMaxLibraryBytes = 256u * 1024 * 1024;
const size_t kMaxSignatureBytes = 1024;
}  // namespace

bool verifyFile(const std::string& file, const std::string& signatureFile, const std::string& keyHex) {
    std::vector<unsigned char> key, sig;
    if (!fromHex(keyHex, key) || key.size() != 32) {
        ENG_LOGE(TAG, "the update public key is not 32 bytes of hex");
        return false;
    }
    std::string data, sigText;
    if (!eng::FileUtils::readWholeFile(file, data, kMaxLibraryBytes)) {
        ENG_LOGE(TAG, "cannot read %s", file.c_str());
        return false;
    }
    if (!eng::FileUtils::readWholeFile(signatureFile, sigText, kMaxSignatureBytes)) {
        ENG_LOGE(TAG, "no signature beside %s", file.c_str());
        return false;
    }
    // Exactly 64 bytes are taken as raw; as hex they could hold no more than 32 bytes, so the two
    // forms cannot be confused.
    if (sigText.size() == 64) {
        sig.assign(sigText.begin(), sigText.end());
    } else if (!fromHex(sigText, sig) || sig.size() != 64) {
        ENG_LOGE(TAG, "malformed signature %s", signatureFile.c_str());
        return false;
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()), &EVP_PKEY_free);
    if (!pkey) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 takes no separate digest, hence the null type, and verifies in a single call, hence
    // the whole file in data.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
    bool ok = EVP_DigestVerify(ctx.get(), sig.data(), sig.size(), reinterpret_cast<const unsigned char*>(data.data()),
                               data.size()) == 1;
    if (!ok) ENG_LOGE(TAG, "bad signature for %s", file.c_str());
    return ok;
}

}  // namespace sosignature
