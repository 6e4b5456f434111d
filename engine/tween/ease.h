#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The named easing curves of every tween. `Unset` is the curve a tween gets when nobody chose one: it
// plays as OutQuad. The flash curves blink between the start and the end value instead of moving
// smoothly (see Evaluate).
enum class Ease : std::uint8_t {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr Ease kLastEase = Ease::InOutFlash;
// The overshoot of the back curves (about 10% past the end) and the amplitude of the elastic ones when
// none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased fraction for the time fraction `t` (0 at the start, 1 at the end; it is clamped to that range).
// Every curve gives 0 at 0 and 1 at 1, except a flash with an even count, which ends back at 0.
// - Back curves: `overshootOrAmplitude` is the overshoot (0: no overshoot).
// - Elastic curves: `overshootOrAmplitude` is the amplitude (below 1 counts as 1) and `period` the length of
//   one oscillation as a fraction of the tween (0 or less: 0.3, or 0.45 for InOutElastic).
// - Flash curves: `overshootOrAmplitude` is the number of legs, rounded (at least 1): the value runs to the
//   end, back to the start, to the end again..., so an odd count ends on the end value and an even one on
//   the start value. `period`, from -1 to 1, weighs the blinks over time: 0 keeps every blink at full
//   strength, 1 fades them out towards a plain linear run, -1 starts faded and grows them to full strength.
//   Flash runs every leg linearly; InFlash, OutFlash and InOutFlash run each leg along the quad curve of
//   that name, measured from the start value.
// Other curves ignore both parameters.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);

// The curve's name as written in data files ("OutSine"), and back.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
