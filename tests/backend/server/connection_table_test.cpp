#include "backend/server/connection_table.h"

#include <gtest/gtest.h>

#include <set>

namespace backend::server {
namespace {

using Admission = ConnectionTable::Admission;

// A table with the closed connections' ids noted as the table closes them.
struct Table {
    explicit Table(ConnectionLimits limits) : table(limits) {}
    Admission Admit(std::uint64_t id, const char* address) {
        return table.Admit(id, address, [this, id] { closed.insert(id); });
    }
    ConnectionTable table;
    std::set<std::uint64_t> closed;
};

TEST(ConnectionTable, OneAddressGivesWayWithItsOwnIdleConnectionsOrIsRefused) {
    Table t({.maxConnections = 100, .maxPerAddress = 2});
    EXPECT_EQ(t.Admit(1, "10.0.0.1"), Admission::Taken);
    EXPECT_EQ(t.Admit(2, "10.0.0.1"), Admission::Taken);
    EXPECT_EQ(t.Admit(3, "10.0.0.2"), Admission::Taken);
    t.table.SetIdle(1, false);
    // Connection 2 is idle: the newcomer of its address takes its place; 3, of another address, stays.
    EXPECT_EQ(t.Admit(4, "10.0.0.1"), Admission::Taken);
    EXPECT_EQ(t.closed, (std::set<std::uint64_t>{2}));
    EXPECT_EQ(t.table.CountOf("10.0.0.1"), 2u);
    // Both of its connections busy now: the next is refused, and nothing else is closed.
    t.table.SetIdle(4, false);
    EXPECT_EQ(t.Admit(5, "10.0.0.1"), Admission::AddressFull);
    EXPECT_EQ(t.closed.size(), 1u);
    // The put-out connection's own end is no longer counted; a closed one frees its place.
    t.table.Remove(2);
    EXPECT_EQ(t.table.CountOf("10.0.0.1"), 2u);
    t.table.Remove(1);
    EXPECT_EQ(t.Admit(6, "10.0.0.1"), Admission::Taken);
    EXPECT_EQ(t.table.Count(), 3u);
}

TEST(ConnectionTable, AFullServerClosesTheLongestIdleConnectionFirst) {
    Table t({.maxConnections = 3, .maxPerAddress = 10});
    EXPECT_EQ(t.Admit(1, "a"), Admission::Taken);
    EXPECT_EQ(t.Admit(2, "b"), Admission::Taken);
    EXPECT_EQ(t.Admit(3, "c"), Admission::Taken);
    // 1 serves a request and goes back to idle: it is now the most recently idle.
    t.table.SetIdle(1, false);
    t.table.SetIdle(1, true);
    EXPECT_EQ(t.Admit(4, "d"), Admission::Taken);
    EXPECT_EQ(t.closed, (std::set<std::uint64_t>{2}));
    EXPECT_EQ(t.Admit(5, "d"), Admission::Taken);
    EXPECT_EQ(t.closed, (std::set<std::uint64_t>{2, 3}));
    for (const std::uint64_t id : {1, 4, 5}) t.table.SetIdle(id, false);
    EXPECT_EQ(t.Admit(6, "e"), Admission::ServerFull);
    EXPECT_EQ(t.table.Count(), 3u);
    EXPECT_EQ(t.table.CountOf("e"), 0u);
}

}  // namespace
}  // namespace backend::server
