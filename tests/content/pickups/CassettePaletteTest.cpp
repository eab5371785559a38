// The four cassette colours stay apart for the common red-green colour
// blindnesses: each pair is compared after simulating protanopia and
// deuteranopia (full severity), as a difference of CIELAB colours.
#include "content/pickups/CassettePalette.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

double toLinear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Rgb apply(const Matrix& m, const Rgb& v) {
  Rgb out{};
  for (int r = 0; r < 3; ++r)
    out[r] = std::clamp(m[r][0] * v[0] + m[r][1] * v[1] + m[r][2] * v[2], 0.0, 1.0);
  return out;
}

// Linear sRGB to CIELAB (D65 white).
Rgb lab(const Rgb& linear) {
  const Matrix toXyz = {
      {{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}}};
  const Rgb white = {0.95047, 1.0, 1.08883};
  Rgb f{};
  const Rgb xyz = apply(toXyz, linear);
  for (int i = 0; i < 3; ++i) {
    const double t = xyz[i] / white[i];
    f[i] = t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0;
  }
  return {116.0 * f[1] - 16.0, 500.0 * (f[0] - f[1]), 200.0 * (f[1] - f[2])};
}

double deltaE(const Rgb& a, const Rgb& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

struct Vision {
  const char* name;
  Matrix simulate;  // on linear RGB
};

// Machado, Oliveira and Fernandes (2009), severity 1.
const Vision kVisions[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
};

// A difference a glance at speed still tells apart: some eight times a just
// noticeable one (about 2.3).
constexpr double kLeastDifference = 20.0;

TEST(CassettePaletteTest, EveryPairOfKindsStaysApartForProtanopiaAndDeuteranopia) {
  const char* kinds[] = {"normal", "gold", "neon", "electro"};
  for (const Vision& vision : kVisions) {
    std::array<Rgb, content::cassettes::kKinds> seen{};
    for (int k = 0; k < content::cassettes::kKinds; ++k) {
      const engine::Color c = content::cassettes::kKindColour[k];
      seen[k] = lab(apply(vision.simulate, {toLinear(c.r), toLinear(c.g), toLinear(c.b)}));
    }
    for (int a = 0; a < content::cassettes::kKinds; ++a)
      for (int b = a + 1; b < content::cassettes::kKinds; ++b) {
        const double d = deltaE(seen[a], seen[b]);
        EXPECT_GE(d, kLeastDifference)
            << vision.name << ": " << kinds[a] << " and " << kinds[b] << " differ by " << d;
        std::printf("%-13s %-8s %-8s dE %.1f\n", vision.name, kinds[a], kinds[b], d);
      }
  }
}

// The check itself tells colours apart that these visions confuse: pure red
// and pure green merge under deuteranopia far more than under normal vision.
TEST(CassettePaletteTest, TheSimulationMergesRedAndGreenForDeuteranopia) {
  const Rgb red = {1, 0, 0}, green = {0, 0.6, 0};
  const double normal = deltaE(lab(red), lab(green));
  const double deutan =
      deltaE(lab(apply(kVisions[2].simulate, red)), lab(apply(kVisions[2].simulate, green)));
  EXPECT_GT(normal, 80.0);
  EXPECT_LT(deutan, 0.3 * normal);
}

}  // namespace
