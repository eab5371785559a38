#pragma once
#include "content/sound/Pcm.h"

namespace content {

// Keeps a mix under a ceiling without audible clipping: a look-ahead peak
// limiter whose gain falls before a loud hit arrives and recovers slowly after.
class Limiter {
 public:
  // ceiling: linear peak (1 = full scale); lookahead and release in seconds
  Limiter(float ceiling, double lookaheadSeconds = 0.003, double releaseSeconds = 0.12)
      : ceiling_(ceiling), lookahead_(lookaheadSeconds), release_(releaseSeconds) {}

  void process(Pcm& pcm) const;

 private:
  float ceiling_;
  double lookahead_;
  double release_;
};

// Scales a sound so that its peak sits at the given level in dB below full
// scale (e.g. -1). Silence stays silence.
void normalizePeak(Pcm& pcm, double peakDbfs);

// Removes any constant offset (the mean of each channel).
void removeDc(Pcm& pcm);

// Linear fades at the start and end, in seconds.
void fadeEdges(Pcm& pcm, double fadeInSeconds, double fadeOutSeconds);

}  // namespace content
