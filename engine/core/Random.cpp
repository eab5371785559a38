/*
 * Draws random numbers from two independent Mersenne Twister engines, one for the game and one for
 * music, each with a queue of preset values served first. A queued value is returned without a
 * range check and does not advance its engine. The game's float draws, vectors included, go
 * through range(), so they all consume the same queue.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <deque>
#include <random>

namespace engine {
namespace {

constexpr uint64_t kStartupSeed = 0x5eedu;

struct Generator {
  std::mt19937_64 engine{kStartupSeed};
  std::deque<double> queue;
};

Generator& gen() {
  static Generator g;
  return g;
}

Generator& musicGen() {
  static Generator g;
  return g;
}

bool takeQueued(double& out, Generator& g = gen()) {
  if (g.queue.empty()) return false;
  out = g.queue.front();
  g.queue.pop_front();
  return true;
}

// 0..1 inclusive at both ends, from 53 random bits.
double unitClosed(Generator& g = gen()) {
  // A double holds 53-bit integers exactly, and dividing by the largest of them lets the result
  // reach 1.0.
  const uint64_t bits = g.engine() >> 11;
  return static_cast<double>(bits) / static_cast<double>((uint64_t{1} << 53) - 1);
}

}  // namespace

// Reseeds the game's engine only; queued values and the music generator stay as they are.
void Random::seed(uint64_t seed) {
  gen().engine.seed(seed);
}

float Random::range(float a, float b) {
  double q;
  if (takeQueued(q)) return static_cast<float>(q);
  const float r = static_cast<float>(a + (static_cast<double>(b) - a) * unitClosed());
  return r;
}

int Random::range(int a, int b) {
  double q;
  if (takeQueued(q)) return static_cast<int>(q);
  // An empty or reversed range gives `a` without using up a draw.
  if (b <= a) return a;
  // Widened first because b - a can overflow an int: -2000000000 to 2000000000 spans 4000000000.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(gen().engine() % span));
}

float Random::musicRange(float a, float b) {
  double q;
  if (takeQueued(q, musicGen())) return static_cast<float>(q);
  return static_cast<float>(a + (static_cast<double>(b) - a) * unitClosed(musicGen()));
}

void Random::queueMusic(std::initializer_list<double> values) {
  for (double v : values) musicGen().queue.push_back(v);
}

size_t Random::musicQueued() {
  return musicGen().queue.size();
}

float Random::value() {
  return range(0.f, 1.f);
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p(range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f));
    // Points in the corners of the cube are rejected, which keeps the distribution uniform. The
    // number of draws therefore varies from call to call.
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    Vec2 p(range(-1.f, 1.f), range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

void Random::queue(std::initializer_list<double> values) {
  for (double v : values) gen().queue.push_back(v);
}
void Random::queueValue(double v) {
  gen().queue.push_back(v);
}
void Random::clearQueue() {
  gen().queue.clear();
}
void Random::reset() {
  seed(kStartupSeed);
  clearQueue();
  musicGen().engine.seed(kStartupSeed);
  musicGen().queue.clear();
}
size_t Random::queued() {
  return gen().queue.size();
}

}  // namespace engine
