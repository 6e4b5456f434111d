#include "backend/server/server_fixture.h"

namespace backend::testing {

void ServerTest::SetUp() {
    if (TestingOnPostgres()) database_ = std::make_unique<PostgresTestDatabase>();
    server_ = std::make_unique<BackendProcess>(DataFolder(), Postgres(), ServeOptions());
    ASSERT_TRUE(server_->Start()) << server_->Failure();
}

nlohmann::json ServerTest::Login(const std::string& customId) {
    const Reply reply =
        server_->Post("/v1/login/custom-id", nlohmann::json{{"customId", customId}, {"createAccount", true}});
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.body;
}

}  // namespace backend::testing
