#include "backend/server/session_tickets.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace backend::server {

namespace {

constexpr std::string_view kVersion = "v1";

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

bool IsPlayerId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (const char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

}  // namespace

SessionTickets::SessionTickets(std::string secret, std::chrono::seconds lifetime) : lifetime_(lifetime) {
    EVP_MAC* hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (hmac == nullptr) throw std::runtime_error("HMAC-SHA256 is not available");
    keyed_.reset(EVP_MAC_CTX_new(hmac), EVP_MAC_CTX_free);
    EVP_MAC_free(hmac);  // the context keeps its own reference
    char digest[] = "SHA256";
    const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                     OSSL_PARAM_construct_end()};
    if (!keyed_ || !EVP_MAC_init(keyed_.get(), reinterpret_cast<const unsigned char*>(secret.data()),
                                 secret.size(), parameters)) {
        throw std::runtime_error("HMAC-SHA256 cannot take the secret");
    }
    OPENSSL_cleanse(secret.data(), secret.size());
}

std::string SessionTickets::Signature(std::string_view signedPart) const {
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t length = 0;
    const std::unique_ptr<EVP_MAC_CTX, void (*)(EVP_MAC_CTX*)> mac(EVP_MAC_CTX_dup(keyed_.get()),
                                                                   EVP_MAC_CTX_free);
    if (!mac ||
        !EVP_MAC_update(mac.get(), reinterpret_cast<const unsigned char*>(signedPart.data()),
                        signedPart.size()) ||
        !EVP_MAC_final(mac.get(), digest, &length, sizeof digest)) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < length; ++i) {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0xF];
    }
    return hex;
}

std::string SessionTickets::Issue(std::string_view playerId, TimePoint now) const {
    const std::string signedPart = std::string(kVersion) + "." + std::string(playerId) + "." +
                                   std::to_string((now + lifetime_).time_since_epoch().count());
    return signedPart + "." + Signature(signedPart);
}

std::optional<std::string> SessionTickets::Verify(std::string_view ticket, TimePoint now) const {
    const std::vector<std::string_view> parts = Split(ticket, '.');
    if (parts.size() != 4 || parts[0] != kVersion || !IsPlayerId(parts[1])) return std::nullopt;
    std::int64_t expiry = 0;
    const std::string_view expiryText = parts[2];
    const auto [end, error] =
        std::from_chars(expiryText.data(), expiryText.data() + expiryText.size(), expiry);
    if (error != std::errc{} || end != expiryText.data() + expiryText.size()) return std::nullopt;

    const std::string_view signedPart = ticket.substr(0, ticket.size() - parts[3].size() - 1);
    const std::string expected = Signature(signedPart);
    // Compared in constant time, so the time of a refusal tells nothing about the right signature.
    if (parts[3].size() != expected.size() ||
        CRYPTO_memcmp(parts[3].data(), expected.data(), expected.size()) != 0) {
        return std::nullopt;
    }
    if (now.time_since_epoch().count() >= expiry) return std::nullopt;
    return std::string(parts[1]);
}

}  // namespace backend::server
