// Any bytes as what a client sends the game server: a request body read field by field as the routes
// read it, or a session ticket. A body is taken within its limits or refused with a 400 that says why;
// no text that the server did not sign passes as a ticket.
#include <string>

#include "backend/server/api_error.h"
#include "backend/server/request_body.h"
#include "backend/server/session_tickets.h"
#include "fuzz_support.h"

namespace {

using namespace backend::server;

const RequestLimits kLimits;
constexpr std::int64_t kMaxAmount = 1'000'000;
const backend::TimePoint kNow{std::chrono::seconds{1'800'000'000}};

void Refused(const ApiError& error) {
    Require(error.status == 400, "a body is refused with 400");
    Require(!error.code.empty() && !error.message.empty(), "a refusal has a code and a message");
}

// Each field on its own, as some route reads it; one refused field leaves the others to be tried.
template <typename Read>
void Field(Read read) {
    try {
        read();
    } catch (const ApiError& error) {
        Refused(error);
    }
}

void ReadBody(std::string_view text) {
    nlohmann::json body;
    try {
        body = ParseBody(text, kLimits);
    } catch (const ApiError& error) {
        Refused(error);
        return;
    }
    Require(body.is_object(), "a body taken is an object");
    Field([&] { TextField(body, "customId"); });
    Field([&] { OptionalBoolField(body, "createAccount", false); });
    Field([&] { OptionalTextField(body, "transactionId"); });
    Field([&] { TextField(body, "code"); });
    Field([&] {
        const std::int64_t amount = AmountField(body, "amount", kMaxAmount);
        Require(amount >= 1 && amount <= kMaxAmount, "an amount taken is within its bound");
    });
    Field([&] {
        for (const std::string& key : KeysField(body, "keys", kLimits)) CheckKey(key, kLimits);
    });
    Field([&] {
        const auto data = DataField(body, "data", kLimits);
        Require(!data.empty() && data.size() <= kLimits.maxKeysPerUpdate, "an update holds 1 to 10 keys");
        for (const auto& [key, value] : data) {
            CheckKey(key, kLimits);
            Require(value.size() <= kLimits.maxValueBytes, "a value taken is within its bound");
        }
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    ReadBody(text);
    const SessionTickets tickets(std::string(32, 's'), std::chrono::seconds{3600});
    const std::string issued = tickets.Issue("0123456789abcdef", kNow);
    Require(tickets.Verify(text, kNow).has_value() == (text == issued), "only a signed ticket passes");
    return 0;
}
