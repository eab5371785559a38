#include "engine/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

float WheelFrictionCurve::evaluate(float slip) const {
  const float s = std::fabs(slip);
  if (!std::isfinite(s)) return asymptoteValue * stiffness;
  float value;
  if (extremumSlip > 0.f && s <= extremumSlip) {
    // Rising piece: Hermite from (0, 0) with slope 2·value/slip to the peak, flat there.
    const float u = s / extremumSlip;
    value = extremumValue * (2.f * u - u * u);
  } else if (s >= asymptoteSlip || asymptoteSlip <= extremumSlip) {
    value = asymptoteValue;
  } else {
    // Falling (or rising) piece: flat at both ends.
    const float u = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    value = extremumValue + (asymptoteValue - extremumValue) * (3.f * u * u - 2.f * u * u * u);
  }
  return value * stiffness;
}

float WheelFrictionCurve::peak() const {
  return std::max(extremumValue, asymptoteValue) * stiffness;
}

}  // namespace engine
