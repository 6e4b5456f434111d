#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/scene.h"
#include "platform/embedded_game_backend.h"
#include "platform/game_backend.h"
#include "platform/main_thread_queue.h"
#include "platform/main_thread_queue_pump.h"
#include "src/platform/temporary_data_directory.h"
#include "support/awaited.h"

// The game's services against the real embedded backend, on a fresh store in a temporary data directory,
// with a scene whose frames deliver the replies.
class BackendServiceTest : public ::testing::Test {
protected:
    BackendServiceTest() {
        MainThreadQueue::Main().Drain();
        scene.Service<MainThreadQueuePump>();
        StartBackend();
    }
    ~BackendServiceTest() override { GameBackend::SetInstance(nullptr); }

    // Replaces the backend with one of these settings, on the same data directory unless they say otherwise.
    void StartBackend(EmbeddedGameBackendSettings settings = {}) {
        GameBackend::SetInstance(nullptr);
        backend.reset();
        backend = std::make_shared<EmbeddedGameBackend>(std::move(settings));
        GameBackend::SetInstance(backend);
    }

    // Steps frames until the promise settles.
    template <typename T>
    Awaited<T> Wait(const Promise<T>& promise) {
        Awaited<T> awaited(promise);
        EXPECT_TRUE(AdvanceUntilSettled(scene, awaited)) << "no reply within thirty seconds";
        return awaited;
    }

    // Logs in straight through the backend, as the login service would, and returns the player id.
    std::string LogIn(const std::string& device = "device-1") {
        const auto login = Wait(backend->LoginWithCustomId({.customId = device, .createAccount = true}));
        EXPECT_TRUE(login.Resolved()) << login.Error().value_or("");
        return login.Value() ? login.Value()->playerId : std::string();
    }

    // The texts the backend holds for the logged-in player, key=text, in key order.
    std::vector<std::string> StoredTexts() {
        const auto data = Wait(backend->GetPlayerData({}));
        std::vector<std::string> texts;
        if (data.Value())
            for (const auto& [key, record] : *data.Value()) texts.push_back(key + "=" + record.value);
        return texts;
    }

    TemporaryDataDirectory directory;
    engine::Scene scene;
    std::shared_ptr<EmbeddedGameBackend> backend;
};
