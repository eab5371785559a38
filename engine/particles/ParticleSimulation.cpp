#include "engine/particles/ParticleSimulation.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawLists.h"

namespace engine {
namespace {

struct Registry {
  std::vector<ParticleSystem*> systems;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

// Systems that moved to the surviving scene need a stage there once this
// scene is gone.
ParticleSimulation::~ParticleSimulation() {
  for (ParticleSystem* p : registry().systems)
    if (&p->scene() != &scene_) p->scene().extension<ParticleSimulation>();
}

void ParticleSimulation::add(ParticleSystem* p) {
  auto& v = registry().systems;
  if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}

void ParticleSimulation::remove(ParticleSystem* p) {
  std::erase(registry().systems, p);
}

void ParticleSimulation::runFrame() {
  Registry& r = registry();
  const uint64_t frame = Time::frameCount();
  auto& out = DrawLists::billboards();  // the renderer clears it after drawing
  const float dt = Time::deltaTime();
  for (ParticleSystem* p : r.systems) {
    if (!p->internalClaimFrame(frame)) continue;
    p->simulate(dt);
    p->appendBillboards(out);
  }
}

}  // namespace engine
