#pragma once
// Reading and measuring the WAV files the game writes with --audio-out.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mix_analysis {

struct Wav {
  bool valid = false;
  std::string problem;
  int channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;  // interleaved

  double seconds() const { return channels && rate ? double(samples.size()) / channels / rate : 0; }
  std::size_t frameAt(double seconds) const {
    const double f = std::max(0.0, seconds) * rate;
    return std::min(samples.size() / std::max(1, channels), static_cast<std::size_t>(f));
  }
  // Root mean square of both channels over [from, to) seconds, in 0..1.
  double rms(double from, double to) const {
    const size_t a = frameAt(from) * channels;
    const size_t b = frameAt(to) * channels;
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(samples[i]) * samples[i];
    return b > a ? std::sqrt(sum / double(b - a)) / 32768.0 : 0.0;
  }
  // Both channels averaged over [from, to) seconds, in -1..1.
  std::vector<float> mono(double from, double to) const {
    std::vector<float> out;
    for (size_t f = frameAt(from), end = frameAt(to); f < end; ++f) {
      float sum = 0.f;
      for (int c = 0; c < channels; ++c) sum += samples[f * channels + c];
      out.push_back(sum / (32768.f * channels));
    }
    return out;
  }
};

inline uint32_t littleEndian(const std::vector<char>& d, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(uint8_t(d[at + i])) << (8 * i);
  return v;
}

// A 16-bit PCM file with the plain 44-byte header the game writes; anything
// else is reported in `problem`.
inline Wav readWav(const std::string& path) {
  Wav w;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 44) return w.problem = "shorter than a header", w;
  if (std::string(d.data(), 4) != "RIFF" || std::string(d.data() + 8, 8) != "WAVEfmt ")
    return w.problem = "no RIFF/WAVE header", w;
  if (littleEndian(d, 4, 4) != d.size() - 8)
    return w.problem = "RIFF size does not match the file", w;
  if (littleEndian(d, 20, 2) != 1) return w.problem = "not PCM", w;
  w.channels = int(littleEndian(d, 22, 2));
  w.rate = int(littleEndian(d, 24, 4));
  w.bits = int(littleEndian(d, 34, 2));
  if (w.bits != 16) return w.problem = "not 16-bit", w;
  if (littleEndian(d, 28, 4) != uint32_t(w.rate * w.channels * w.bits / 8))
    return w.problem = "byte rate", w;
  if (std::string(d.data() + 36, 4) != "data") return w.problem = "no data chunk", w;
  const uint32_t bytes = littleEndian(d, 40, 4);
  if (bytes != d.size() - 44) return w.problem = "data size does not match the file", w;
  w.samples.resize(bytes / 2);
  std::memcpy(w.samples.data(), d.data() + 44, w.samples.size() * 2);
  w.valid = true;
  return w;
}

// Low-passes (two passes of a one-pole filter at `cutoffHz`) and keeps every
// `factor`-th sample: an engine's fundamental lives far below the mix rate.
inline std::vector<float> decimate(const std::vector<float>& x, int rate, double cutoffHz,
                                   int factor) {
  const float a = float(1.0 - std::exp(-2.0 * M_PI * cutoffHz / rate));
  float s1 = 0.f, s2 = 0.f;
  std::vector<float> out;
  out.reserve(x.size() / factor + 1);
  for (std::size_t i = 0; i < x.size(); ++i) {
    s1 += a * (x[i] - s1);
    s2 += a * (s1 - s2);
    if (i % factor == 0) out.push_back(s2);
  }
  return out;
}

// The fundamental of a periodic sound between minHz and maxHz by the
// cumulative mean normalised difference (the first dip under `threshold`, or
// the deepest dip): the first dip is the period itself, where the plain
// autocorrelation peak may land on a multiple of it. Returns 0 for a buffer
// too short to hold two periods or without any periodicity.
inline double fundamentalHz(const std::vector<float>& x, int rate, double minHz, double maxHz,
                            double threshold = 0.2) {
  const std::size_t minLag = std::max<std::size_t>(2, std::size_t(rate / maxHz));
  const std::size_t maxLag = std::size_t(rate / minHz) + 1;
  if (x.size() < 2 * maxLag + 2) return 0.0;
  const std::size_t span = x.size() - maxLag - 1;
  std::vector<double> d(maxLag + 2, 0.0);
  for (std::size_t lag = 1; lag <= maxLag + 1; ++lag) {
    double sum = 0.0;
    for (std::size_t i = 0; i < span; ++i) {
      const double diff = double(x[i]) - x[i + lag];
      sum += diff * diff;
    }
    d[lag] = sum;
  }
  // Normalised by the running mean of the differences so that small lags
  // do not win by default.
  std::vector<double> n(maxLag + 2, 1.0);
  double running = 0.0;
  for (std::size_t lag = 1; lag <= maxLag + 1; ++lag) {
    running += d[lag];
    n[lag] = running > 0.0 ? d[lag] * double(lag) / running : 1.0;
  }
  std::size_t best = 0;
  for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
    if (n[lag] < threshold) {
      while (lag + 1 <= maxLag && n[lag + 1] < n[lag]) ++lag;
      best = lag;
      break;
    }
  }
  if (!best) {
    best = minLag;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag)
      if (n[lag] < n[best]) best = lag;
    if (n[best] > 0.6) return 0.0;
  }
  // A parabola through the dip and its neighbours places it between samples.
  double lag = double(best);
  if (best > minLag && best < maxLag) {
    const double l = n[best - 1], c = n[best], r = n[best + 1];
    const double denominator = l - 2.0 * c + r;
    if (denominator > 0.0) lag += 0.5 * (l - r) / denominator;
  }
  return double(rate) / lag;
}

}  // namespace mix_analysis
