#pragma once

#include <openssl/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/clock.h"

namespace backend::server {

// Session tickets: the player id and an expiry, signed with HMAC-SHA256 under the server's secret, so
// any server holding the secret accepts them and none needs to remember them. The text is
// "v1.<player id>.<expiry, Unix seconds>.<signature, 64 hexadecimal digits>".
class SessionTickets {
public:
    SessionTickets(std::string secret, std::chrono::seconds lifetime);

    std::string Issue(std::string_view playerId, TimePoint now) const;
    // The player id of a ticket this secret signed and that has not expired at `now`; none for anything
    // else (missing parts, a changed id or expiry, another secret's signature, an expired ticket).
    std::optional<std::string> Verify(std::string_view ticket, TimePoint now) const;

private:
    std::string Signature(std::string_view signedPart) const;

    // HMAC-SHA256 already keyed with the secret; each signature works on a copy of it. Keying it once
    // spares every request OpenSSL's look-up of the algorithms by name, which takes a lock shared by
    // all threads.
    std::shared_ptr<EVP_MAC_CTX> keyed_;
    std::chrono::seconds lifetime_;
};

}  // namespace backend::server
