/*
 * Turns the renderers a camera can see, plus the shadow casters, into instanced batches, so that
 * many objects cost one draw call. gatherBatches culls, groups and sorts; splitByLights can then
 * cut the opaque lit batches into pieces reached by fewer lights, which needs a CameraLighting
 * already prepared for the same camera. In each batch models, instanceBounds and tints run in
 * parallel, entry i belonging to one renderer, so the three must grow together.
 */
#include "engine/render/gl/BatchGathering.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/LightClusters.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Registry.h"
#include "engine/render/RenderStats.h"
#include "engine/render/gl/CameraLighting.h"
#include "engine/render/gl/DrawState.h"

namespace engine::gl {
namespace {

constexpr size_t kMaxGroupsPerBatch = 8;  // draws one instanced batch may be split into
constexpr int kFewLights = 3;             // lights a group may keep without a split

}  // namespace

// Appends to the lists without clearing them, then sorts the whole of opaque and blended.
void gatherBatches(const Camera& camera, std::vector<Batch>& opaque, std::vector<Batch>& blended,
                   std::vector<Batch>* casters) {
  using Key = std::tuple<const Mesh*, const Material*, bool, bool>;
  // These hold indices, not pointers, because a growing vector moves its batches. Several keys may
  // lead to one batch.
  std::map<Key, size_t> seenIndex, casterIndex;
  std::vector<Batch> seen;
  // A renderer joins the batch of its mesh and material, or of its mesh and a material
  // that differs only in colour (each traffic car's paint): one draw for them all.
  const auto add = [](std::vector<Batch>& list, std::map<Key, size_t>& index, const Key& key,
                      const MeshRenderer& r, const Bounds& bounds, const Mat4& model) {
    auto it = index.find(key);
    if (it == index.end()) {
      size_t at = list.size();
      // Runs once per new key: one mesh in five paints makes five keys that all lead to the first
      // paint's batch. A caster key has no material, so its colour test is skipped.
      for (size_t i = 0; i < list.size(); ++i) {
        const Batch& b = list[i];
        if (b.mesh.get() == std::get<0>(key) && b.castShadows == std::get<2>(key) &&
            b.receiveShadows == std::get<3>(key) &&
            (!std::get<1>(key) || b.material->differsOnlyInColor(*r.sharedMaterial))) {
          at = i;
          break;
        }
      }
      if (at == list.size()) {
        Batch b;
        b.mesh = r.filter()->sharedMesh;
        b.material = r.sharedMaterial;
        b.castShadows = r.castShadows;
        b.receiveShadows = r.receiveShadows;
        b.bounds = bounds;
        list.push_back(std::move(b));
      } else {
        list[at].bounds.encapsulate(bounds);
      }
      it = index.emplace(key, at).first;
    } else {
      list[it->second].bounds.encapsulate(bounds);
    }
    Batch& b = list[it->second];
    b.models.push_back(model);
    b.instanceBounds.push_back(bounds);
    // The batch's material has just the first renderer's colour, so each instance brings its own.
    b.tints.push_back(colorOr(*r.sharedMaterial, "_Color", Color(1.f)));
  };
  const Frustum frustum(camera.projectionMatrix() * camera.viewMatrix());
  for (MeshRenderer* r : Registry<MeshRenderer>::all()) {
    if (!r->isActiveAndEnabled() || !r->sharedMaterial) continue;
    MeshFilter* f = r->filter();
    // add() relies on this check when it reads the filter's mesh.
    if (!f || !f->sharedMesh || f->sharedMesh->triangles.empty()) continue;
    if (r->sharedMaterial->shader() == ShaderKind::Sky ||
        r->sharedMaterial->shader() == ShaderKind::Projector)
      continue;
    const Bounds bounds = r->bounds();
    const bool inView = frustum.sees(bounds);
    // Shadow casters are gathered without the view's culling: things behind the
    // camera throw shadows into it.
    const bool casts =
        casters && r->castShadows && r->sharedMaterial->blend == MaterialBlend::Opaque;
    if (!inView && !casts) continue;
    const Mat4 model = r->transform().localToWorldMatrix();
    if (inView) {
      const Key key{f->sharedMesh.get(), r->sharedMaterial.get(), r->castShadows,
                    r->receiveShadows};
      add(seen, seenIndex, key, *r, bounds, model);
      ++RenderStats::lastFrame().renderers;
    }
    // The shadow map needs depth alone: every caster of one mesh is one draw.
    if (casts)
      add(*casters, casterIndex, Key{f->sharedMesh.get(), nullptr, true, true}, *r, bounds, model);
  }
  const Vec3 eye = camera.transform().position();
  // Measured after the loop, because a joining renderer can grow its batch's box.
  for (Batch& b : seen) b.sortDistance = nearestDistance(eye, b.bounds);
  for (Batch& b : seen)
    (b.material->blend == MaterialBlend::Opaque ? opaque : blended).push_back(std::move(b));
  std::sort(opaque.begin(), opaque.end(),
            [](const Batch& a, const Batch& b) { return a.sortDistance < b.sortDistance; });
  // Farthest first, so nearer blended surfaces are laid over those behind them. The order holds
  // between batches; instances inside one keep registry order.
  std::sort(blended.begin(), blended.end(),
            [](const Batch& a, const Batch& b) { return a.sortDistance > b.sortDistance; });
}

void splitByLights(std::vector<Batch>& opaque, const Vec3& eye, const CameraLighting& lighting) {
  // Counts what select() would hand this box, so the count stops at its limits on lights and
  // projectors.
  const auto lightsReaching = [&lighting](const Bounds& bounds) {
    LocalSelection local;
    lighting.select(bounds, local);
    return local.lightCount + local.projectorCount;
  };
  std::vector<Batch> out;
  out.reserve(opaque.size());
  bool split = false;
  for (Batch& b : opaque) {
    // One instance cannot be divided, and the unlit program has no local lights to save.
    if (b.material->shader() != ShaderKind::Lit || b.models.size() < 2) {
      out.push_back(std::move(b));
      continue;
    }
    // Each group lists indices into the batch's parallel vectors.
    const auto groups =
        LightClusters::split(b.instanceBounds, lightsReaching, kMaxGroupsPerBatch, kFewLights);
    if (groups.size() == 1) {
      out.push_back(std::move(b));
      continue;
    }
    split = true;
    for (const auto& members : groups) {
      Batch piece;
      piece.mesh = b.mesh;
      piece.material = b.material;
      piece.castShadows = b.castShadows;
      piece.receiveShadows = b.receiveShadows;
      // Starts from a member's own box, so a default box cannot widen the union; a group must hold
      // at least one member.
      piece.bounds = b.instanceBounds[members.front()];
      for (size_t i : members) {
        piece.models.push_back(b.models[i]);
        piece.tints.push_back(b.tints[i]);
        piece.instanceBounds.push_back(b.instanceBounds[i]);
        piece.bounds.encapsulate(b.instanceBounds[i]);
      }
      piece.sortDistance = nearestDistance(eye, piece.bounds);
      out.push_back(std::move(piece));
    }
  }
  opaque = std::move(out);
  // Pieces have distances of their own; with no split the incoming order still holds.
  if (split)
    std::stable_sort(opaque.begin(), opaque.end(), [](const Batch& a, const Batch& b) {
      return a.sortDistance < b.sortDistance;
    });
}

}  // namespace engine::gl
