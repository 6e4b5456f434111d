#pragma once

#include "rules/play_types.h"

// A bounded value, such as a zero's health. Only DecreaseValue keeps it from going below 0.
class Stat {
public:
    explicit Stat(StatID id) : id(id) {}

    StatID id;
    float maxValue = 0.0f;
    float value = 0.0f;

    void SetInitialValue(float initialValue) { maxValue = value = initialValue; }
    void SetValue(float newValue) { value = newValue; }
    void DecreaseValue(float amount) {
        const float left = value - amount;
        value = left <= 0.0f ? 0.0f : left;
    }

    float Percentage() const { return value / maxValue * 100.0f; }
    float NormalizedPercentage() const { return value / maxValue; }
    bool Any() const { return value > 0.0f; }
};
