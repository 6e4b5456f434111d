#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/backend_fixture.h"
#include "backend/server/backend_process.h"

namespace backend::testing {

// A thaw-backend serving a fresh store: a SQLite file in a temporary folder, or on the "postgres/" pass
// a fresh database of the test cluster.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Logs `customId` in (creating its account): the reply's body, with its ticket.
    nlohmann::json Login(const std::string& customId);
    std::string TicketOf(const std::string& customId) { return Login(customId)["sessionTicket"]; }
    // Where the server keeps its store and log.
    virtual std::filesystem::path DataFolder() const { return folder_.Path() / "data"; }
    std::string Postgres() const { return database_ ? database_->Connection() : std::string(); }
    // Options the server is started with, beyond its port, store and data folder.
    virtual std::vector<std::string> ServeOptions() const { return {}; }

    TempFolder folder_;
    std::unique_ptr<PostgresTestDatabase> database_;
    std::unique_ptr<BackendProcess> server_;
};

}  // namespace backend::testing
