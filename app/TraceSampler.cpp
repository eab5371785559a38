#include "app/TraceSampler.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace app {

TraceSampler::TraceSampler(std::vector<engine::WatchEntry> entries, double every)
    : entries_(std::move(entries)), every_(every) {}

void TraceSampler::endFrame() {
  if (entries_.empty() || !engine::Trace::enabled()) return;
  const double now = engine::Time::realtimeExact();
  if (now + 1e-9 < next_) return;
  // The next multiple of the period after now, found at once: a long frame or a tiny
  // period never loops here.
  next_ = (std::floor((now + 1e-9) / every_) + 1.0) * every_;
  nlohmann::json line = {{"type", "sample"}};
  for (const auto& e : entries_) line[e.text] = engine::FieldWatch::sample(e);
  engine::Trace::write(std::move(line));
}

}  // namespace app
