#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Robert Penner's easing equations, written for a start of 0, a change of 1 and a duration of 1.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;

float InSine(float t) { return 1.0f - std::cos(t * kHalfPi); }
float OutSine(float t) { return std::sin(t * kHalfPi); }
float InOutSine(float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

float InQuad(float t) { return t * t; }
float OutQuad(float t) { return -t * (t - 2.0f); }
float InOutQuad(float t) {
    if (t < 0.5f) return 2.0f * t * t;
    const float u = 2.0f * t - 1.0f;
    return -0.5f * (u * (u - 2.0f) - 1.0f);
}

float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}
float InOutCubic(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (u * u * u + 2.0f);
}

float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) {
    const float u = t - 1.0f;
    return 1.0f - u * u * u * u;
}
float InOutQuart(float t) {
    if (t < 0.5f) return 8.0f * t * t * t * t;
    const float u = 2.0f * t - 2.0f;
    return -0.5f * (u * u * u * u - 2.0f);
}

float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) {
    const float u = t - 1.0f;
    return u * u * u * u * u + 1.0f;
}
float InOutQuint(float t) {
    if (t < 0.5f) return 16.0f * t * t * t * t * t;
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (u * u * u * u * u + 2.0f);
}

// The exponential curves reach their ends only in the limit, so the ends are set exactly.
float InExpo(float t) { return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f)); }
float OutExpo(float t) { return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float InOutExpo(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    if (t < 0.5f) return 0.5f * std::exp2(20.0f * t - 10.0f);
    return 0.5f * (2.0f - std::exp2(-20.0f * t + 10.0f));
}

float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t) {
    const float u = t - 1.0f;
    return std::sqrt(1.0f - u * u);
}
float InOutCirc(float t) {
    if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
}

// Elastic: `a` is the amplitude, `p` the period; `s` shifts the sine so that the curve passes its end.
struct ElasticShape {
    float amplitude;
    float period;
    float shift;
};

ElasticShape MakeElastic(float amplitude, float period, float defaultPeriod) {
    ElasticShape shape{amplitude, period > 0.0f ? period : defaultPeriod, 0.0f};
    if (!(shape.amplitude >= 1.0f)) {
        shape.amplitude = 1.0f;
        shape.shift = shape.period / 4.0f;
    } else {
        shape.shift = shape.period / kTwoPi * std::asin(1.0f / shape.amplitude);
    }
    return shape;
}

float InElastic(float t, float amplitude, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    const ElasticShape e = MakeElastic(amplitude, period, 0.3f);
    const float u = t - 1.0f;
    return -(e.amplitude * std::exp2(10.0f * u) * std::sin((u - e.shift) * kTwoPi / e.period));
}
float OutElastic(float t, float amplitude, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    const ElasticShape e = MakeElastic(amplitude, period, 0.3f);
    return e.amplitude * std::exp2(-10.0f * t) * std::sin((t - e.shift) * kTwoPi / e.period) + 1.0f;
}
float InOutElastic(float t, float amplitude, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    const ElasticShape e = MakeElastic(amplitude, period, 0.45f);
    const float u = 2.0f * t - 1.0f;
    const float wave = std::sin((u - e.shift) * kTwoPi / e.period);
    if (u < 0.0f) return -0.5f * e.amplitude * std::exp2(10.0f * u) * wave;
    return 0.5f * e.amplitude * std::exp2(-10.0f * u) * wave + 1.0f;
}

float InBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }
float OutBack(float t, float s) {
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
float InOutBack(float t, float s) {
    const float s2 = s * 1.525f;
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
    const float v = u - 2.0f;
    return 0.5f * (v * v * ((s2 + 1.0f) * v + s2) + 2.0f);
}

float OutBounce(float t) {
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        const float u = t - 1.5f / 2.75f;
        return k * u * u + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        const float u = t - 2.25f / 2.75f;
        return k * u * u + 0.9375f;
    }
    const float u = t - 2.625f / 2.75f;
    return k * u * u + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
    if (t < 0.5f) return 0.5f * InBounce(2.0f * t);
    return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
}

// Flash: `legs` straight runs between the start (0) and the end (1), each shaped by `shapeLeg`, blended
// towards the plain linear run to the final value as `weight` fades them.
template <typename Shape>
float FlashCurve(float t, float count, float weight, Shape shapeLeg) {
    // A blink count beyond a thousand is no longer visible on any screen; the bound keeps the leg index
    // small.
    const int legs =
        std::isfinite(count) ? static_cast<int>(std::lround(std::clamp(count, 1.0f, 1000.0f))) : 1;
    const float finalValue = legs % 2 == 1 ? 1.0f : 0.0f;
    if (t >= 1.0f) return finalValue;
    const float position = t * static_cast<float>(legs);
    const int leg = std::min(legs - 1, static_cast<int>(position));
    const float within = position - static_cast<float>(leg);
    const float phase = leg % 2 == 0 ? within : 1.0f - within;
    const float blink = shapeLeg(phase);
    const float w = std::isnan(weight) ? 0.0f : std::clamp(weight, -1.0f, 1.0f);
    const float strength = w >= 0.0f ? 1.0f - w * t : 1.0f + w * (1.0f - t);
    const float calm = finalValue * t;
    return calm + (blink - calm) * strength;
}

float Linear(float t) { return t; }

struct EaseEntry {
    Ease ease;
    std::string_view name;
};

constexpr std::array<EaseEntry, static_cast<std::size_t>(kLastEase) + 1> kNames{{
    {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},           {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},     {Ease::InOutFlash, "InOutFlash"},
}};

}  // namespace

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // NaN counts as the start, like any time before it.
    t = t > 0.0f ? std::min(t, 1.0f) : 0.0f;
    switch (ease) {
        case Ease::Linear:
            return Linear(t);
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return OutSine(t);
        case Ease::InOutSine:
            return InOutSine(t);
        case Ease::InQuad:
            return InQuad(t);
        case Ease::Unset:
        case Ease::OutQuad:
            return OutQuad(t);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return OutCubic(t);
        case Ease::InOutCubic:
            return InOutCubic(t);
        case Ease::InQuart:
            return InQuart(t);
        case Ease::OutQuart:
            return OutQuart(t);
        case Ease::InOutQuart:
            return InOutQuart(t);
        case Ease::InQuint:
            return InQuint(t);
        case Ease::OutQuint:
            return OutQuint(t);
        case Ease::InOutQuint:
            return InOutQuint(t);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return OutExpo(t);
        case Ease::InOutExpo:
            return InOutExpo(t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return OutCirc(t);
        case Ease::InOutCirc:
            return InOutCirc(t);
        case Ease::InElastic:
            return InElastic(t, overshootOrAmplitude, period);
        case Ease::OutElastic:
            return OutElastic(t, overshootOrAmplitude, period);
        case Ease::InOutElastic:
            return InOutElastic(t, overshootOrAmplitude, period);
        case Ease::InBack:
            return InBack(t, overshootOrAmplitude);
        case Ease::OutBack:
            return OutBack(t, overshootOrAmplitude);
        case Ease::InOutBack:
            return InOutBack(t, overshootOrAmplitude);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOutBounce(t);
        case Ease::Flash:
            return FlashCurve(t, overshootOrAmplitude, period, Linear);
        case Ease::InFlash:
            return FlashCurve(t, overshootOrAmplitude, period, InQuad);
        case Ease::OutFlash:
            return FlashCurve(t, overshootOrAmplitude, period, OutQuad);
        case Ease::InOutFlash:
            return FlashCurve(t, overshootOrAmplitude, period, InOutQuad);
    }
    return OutQuad(t);
}

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    return index < kNames.size() ? kNames[index].name : std::string_view{};
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const EaseEntry& entry : kNames)
        if (entry.name == name) return entry.ease;
    return std::nullopt;
}

}  // namespace engine
