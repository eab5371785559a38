#pragma once

namespace engine {

// Tyre grip against slip: rises from 0 to the extremum, then eases to the asymptote
// and stays there. The values are multiples of the wheel's load, times `stiffness`.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;    // slip at the peak (forward: ratio; sideways: radians)
  float extremumValue = 1.f;    // grip at the peak
  float asymptoteSlip = 0.8f;   // slip from which the grip stays flat
  float asymptoteValue = 0.5f;  // grip beyond the asymptote slip
  float stiffness = 1.f;        // multiplies the whole curve; 0 = no grip

  // Grip for a slip of either sign (the curve is symmetric), stiffness included.
  float evaluate(float slip) const;
  // The largest grip anywhere on the curve, stiffness included.
  float peak() const;
};

}  // namespace engine
