#include "platform/game_backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/main_thread_queue.h"

namespace {

// Collects the message of every rejection it is handed.
struct Rejections {
    std::vector<std::string> messages;

    template <typename T>
    void Watch(const Promise<T>& promise) {
        promise.Catch([this](const PromiseError& error) { messages.push_back(error.message); });
    }
};

TEST(GameBackendTest, WithoutABackendEveryCallIsRejectedOnALaterDrainAsWithoutAConnection) {
    GameBackend::SetInstance(nullptr);
    GameBackend& backend = GameBackend::Instance();
    Rejections rejections;
    rejections.Watch(backend.LoginWithCustomId({.customId = "device", .createAccount = true}));
    rejections.Watch(backend.GetPlayerData({}));
    rejections.Watch(backend.UpdatePlayerData({{"UserData", "{}"}}));
    rejections.Watch(backend.GetTitleData({"PublisherDataV2"}));
    rejections.Watch(backend.GetInventory());
    rejections.Watch(backend.AddVirtualCurrency("CO", 5, {}));
    rejections.Watch(backend.SubtractVirtualCurrency("LV", 1, {}));
    EXPECT_TRUE(rejections.messages.empty());
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(rejections.messages, std::vector<std::string>(7, GameBackend::UnavailableMessage));
}

}  // namespace
