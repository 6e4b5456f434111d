#include "backend/server/session_tickets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace backend::testing {
namespace {

const TimePoint kIssued{std::chrono::seconds{1'700'000'000}};

// The signature is plain HMAC-SHA256 of "v1.<id>.<expiry>" under the secret, so another server (or a
// tool) that holds the secret signs the same ticket.
TEST(SessionTickets, SignsWithStandardHmacSha256) {
    const server::SessionTickets tickets(std::string(32, 'k'), std::chrono::hours{1});
    EXPECT_EQ(tickets.Issue("ABC123", kIssued),
              "v1.ABC123.1700003600.8e22e5a022afca3652516827f509b3f99236ac8e64e2cc5c29c90490b8dfdced");
    EXPECT_EQ(tickets.Verify(tickets.Issue("ABC123", kIssued), kIssued), "ABC123");
}

// Every serving thread signs and checks tickets with the one keyed HMAC at the same moment.
TEST(SessionTickets, ThreadsCheckingAtOnceAllAgree) {
    const server::SessionTickets tickets(std::string(32, 'k'), std::chrono::hours{1});
    const server::SessionTickets other(std::string(32, 'o'), std::chrono::hours{1});
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    threads.reserve(8);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                const std::string id = "P" + std::to_string(t) + "x" + std::to_string(i);
                if (tickets.Verify(tickets.Issue(id, kIssued), kIssued) != id) ++wrong;
                if (tickets.Verify(other.Issue(id, kIssued), kIssued)) ++wrong;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace backend::testing
