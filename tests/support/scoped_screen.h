#pragma once

#include "engine/core/screen.h"

// Sets the screen for one test and puts the one before back.
class ScopedScreen {
public:
    explicit ScopedScreen(engine::ScreenSettings settings) : previous_(engine::Screen::Settings()) {
        engine::Screen::Set(settings);
    }
    ~ScopedScreen() { engine::Screen::Set(previous_); }
    ScopedScreen(const ScopedScreen&) = delete;
    ScopedScreen& operator=(const ScopedScreen&) = delete;

private:
    engine::ScreenSettings previous_;
};
