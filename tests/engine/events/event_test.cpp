#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/event.h"

namespace {

// The owner of the event: the only one who may raise it.
struct Button {
    static inline engine::Event<Button, int> ClickEvent;
    static void Click(int id) { ClickEvent.Raise(id); }
};

class EventTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (auto& connection : connections) connection.Disconnect();
    }
    engine::Connection Listen(std::function<void(int)> listener) {
        connections.push_back(Button::ClickEvent.Connect(std::move(listener)));
        return connections.back();
    }

    std::vector<engine::Connection> connections;
    std::vector<std::string> journal;
};

TEST_F(EventTest, RaisingWithoutListenersIsSafe) { Button::Click(1); }

TEST_F(EventTest, ListenersRunInTheOrderAdded) {
    Listen([this](int id) { journal.push_back("a" + std::to_string(id)); });
    Listen([this](int id) { journal.push_back("b" + std::to_string(id)); });
    Button::Click(7);
    EXPECT_EQ(journal, (std::vector<std::string>{"a7", "b7"}));
}

TEST_F(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    bool changed = false;
    engine::Connection second;
    Listen([&](int) {
        journal.push_back("first");
        if (changed) return;
        changed = true;
        second.Disconnect();
        Listen([this](int) { journal.push_back("added"); });
    });
    second = Listen([this](int) { journal.push_back("second"); });

    Button::Click(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    journal.clear();
    Button::Click(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventTest, DisconnectRemovesExactlyThatListener) {
    auto same = [this](int) { journal.push_back("x"); };
    engine::Connection one = Listen(same);
    Listen(same);
    one.Disconnect();
    EXPECT_FALSE(one.IsConnected());
    Button::Click(0);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(Button::ClickEvent.ListenerCount(), 1u);
}

TEST_F(EventTest, ScopedConnectionDisconnectsWhenItEnds) {
    {
        engine::ScopedConnection scoped =
            Button::ClickEvent.Connect([this](int) { journal.push_back("scoped"); });
        Button::Click(0);
    }
    Button::Click(0);
    EXPECT_EQ(journal.size(), 1u);
}

struct Listener {
    std::vector<int> ids;
    void OnClick(int id) { ids.push_back(id); }
};

TEST_F(EventTest, MemberFunctionListeners) {
    Listener listener;
    connections.push_back(Button::ClickEvent.Connect(&listener, &Listener::OnClick));
    Button::Click(3);
    Button::Click(4);
    EXPECT_EQ(listener.ids, (std::vector<int>{3, 4}));
}

}  // namespace
