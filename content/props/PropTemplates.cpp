/*
 * Turns the shared meshes and materials into templates: a name paired with a function that makes
 * the prop's objects when it is run with a scene. That function makes a root, then hangs children
 * under it for parts that need another material or a movement of their own. The station and the
 * town blocks gather many small pieces under groups that merge them, one group for one material.
 * Random choices are drawn while a template runs, from one generator shared by the props here, so
 * the order in which templates run decides how the copies look.
 */
#include "content/props/PropTemplates.h"

#include <random>
#include <string>

#include "content/props/PropMaterials.h"
#include "content/props/SignTexture.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/environment/BillBoard.h"
#include "game/environment/Lighthouse.h"
#include "game/world/MeshCombine.h"

namespace content::props {

namespace {

using engine::GameObject;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::Scene;
using engine::Template;
using engine::Vec3;
namespace M = PropMeshes;

// Base of the parts below: an object with a mesh filter and a renderer. The mesh is shared between
// copies, so changing it through one object would change the others. A null parent makes a root,
// and the mesh may be null for a group that gets its mesh later.
GameObject& holder(Scene& s, const std::string& name, engine::Transform* parent,
                   const MeshPtr& mesh, const MaterialPtr& material, bool castShadows = true) {
  GameObject& o = s.createObject(name, parent);
  o.addComponent<engine::MeshFilter>()->sharedMesh = mesh;
  auto* r = o.addComponent<engine::MeshRenderer>();
  r->sharedMaterial = material;
  r->castShadows = castShadows;
  return o;
}

// A group whose pieces merge into one mesh when it starts: all drawn with `material`.
GameObject& combined(Scene& s, const std::string& name, engine::Transform& parent,
                     const MaterialPtr& material) {
  // Buildings stand back from the road: their shadows would fall where nobody drives.
  GameObject& g = holder(s, name, &parent, nullptr, material, false);
  // The merge happens when the group starts, so its pieces must hang under it by then. The
  // templates add them in the same call that makes the group.
  g.addComponent<game::MeshCombine>();
  return g;
}

// Takes its material from the group's renderer, so the group must already have a MeshRenderer, as
// combined gives it. Position and turn are in the group's frame, the turn being about its +z.
GameObject& piece(Scene& s, GameObject& group, const MeshPtr& mesh, const Vec3& at,
                  float turnDegrees = 0.f) {
  GameObject& p = holder(s, "Piece", &group.transform(), mesh,
                         group.getComponent<engine::MeshRenderer>()->sharedMaterial);
  p.transform().setLocalPosition(at);
  p.transform().setLocalRotation(engine::QuatMath::AngleAxis(turnDegrees, Vec3(0.f, 0.f, 1.f)));
  return p;
}

// The mesh comes as a function because it is called on every run of the template, which lets a
// prop roll its shape per copy. The material is fixed earlier, when the template is built.
Template single(const std::string& name, std::function<MeshPtr()> mesh,
                MaterialPtr material = materials::propBody()) {
  return Template{name, [name, mesh, material](Scene& s) -> GameObject& {
                    return holder(s, name, nullptr, mesh(), material);
                  }};
}

// The look of each copy (which rock, how a town block is laid out) comes from a
// generator of the scenery's own: dressing the road never shifts the rolls of play.
std::mt19937& looks() {
  // The fixed seed gives the same series of rolls in every run of the program. Adding, removing or
  // reordering a roll shifts the looks of whatever is made after it.
  static std::mt19937 generator(2187);
  return generator;
}
// The upper bound is left out: pick(3, 6) gives 3, 4 or 5. The range must hold at least one
// number, so below has to be greater than from.
int pick(int from, int below) {
  return std::uniform_int_distribution<int>(from, below - 1)(looks());
}
// Chosen by the argument types: both must be floats, as a call mixing an int and a float is
// ambiguous and does not compile.
float pick(float from, float to) {
  return std::uniform_real_distribution<float>(from, to)(looks());
}

std::string sideName(Side side) {
  return side == Side::Left ? "Left" : "Right";
}

}  // namespace

std::vector<game::ObjectPooling::Pool> propPools() {
  return {
      {kPalmShort, single(kPalmShort, [] { return M::palm(0); }), 24},
      {kPalmMid, single(kPalmMid, [] { return M::palm(1); }), 24},
      {kPalmTall, single(kPalmTall, [] { return M::palm(2); }), 24},
      {kRock,
       single(
           kRock, [] { return M::rock(pick(0, 2)); }, materials::propDark()),
       16},
      {kBush,
       single(
           kBush, [] { return M::bush(1); }, materials::propDark()),
       20},
  };
}

// The inner function runs after this one has returned, so it holds copies of name and side;
// references would dangle.
Template lampPost(Side side) {
  const std::string name = "LampPost" + sideName(side);
  return Template{
      name, [name, side](Scene& s) -> GameObject& {
        GameObject& root =
            holder(s, name, nullptr, M::lampPostBody(side), materials::propDark(), false);
        holder(s, "Globe", &root.transform(), M::lampPostGlow(side), materials::envMat(), false);
        return root;
      }};
}

// The row is part of the name, so the left board with row 3 is BillboardLeft3.
Template billboard(Side side, int row) {
  const std::string name = "Billboard" + sideName(side) + std::to_string(row);
  return Template{name, [name, side, row](Scene& s) -> GameObject& {
                    GameObject& root = holder(s, name, nullptr, M::billboardBody(side),
                                              materials::propDark(), false);
                    holder(s, "Slogan", &root.transform(), M::billboardFace(side, row),
                           materials::propSigns(), false);
                    // The frame's colour follows from the row: even rows get look 0, magenta, and
                    // odd rows look 1, cyan.
                    holder(s, "NeonFrame", &root.transform(), M::billboardNeon(side, row % 2),
                           materials::propNeon(), false);
                    return root;
                  }};
}

Template roadSign(Side side, int row) {
  const std::string name = "RoadSign" + sideName(side) + std::to_string(row);
  return Template{name, [name, side, row](Scene& s) -> GameObject& {
                    GameObject& root = holder(s, name, nullptr, M::roadSignBody(side),
                                              materials::propDark(), false);
                    holder(s, "Face", &root.transform(), M::roadSignFace(side, row),
                           materials::propSigns(), false);
                    return root;
                  }};
}

Template petrolStation() {
  return Template{
      "PetrolStation", [](Scene& s) -> GameObject& {
        GameObject& root = s.createObject("PetrolStation");
        // Everything drawn with the body material goes into this one group. Lights, kiosk walls,
        // price sign and neon use other materials and therefore stay separate children of the
        // root.
        GameObject& body = combined(s, "Structure", root.transform(), materials::propBody());
        piece(s, body, M::stationForecourt(), Vec3(0.f));
        piece(s, body, M::stationRoof(), Vec3(0.f));
        // Four columns, at x -8 and 8 and y 4.5 and 13.5. The pumps stand at y 9, midway between
        // the two rows, so moving a row means moving them too.
        for (float x : {-8.f, 8.f})
          for (float y : {4.5f, 13.5f}) piece(s, body, M::stationColumn(), Vec3(x, y, 0.f));
        for (float x : {-5.f, 0.f, 5.f}) piece(s, body, M::stationPump(), Vec3(x, 9.f, 0.f));
        piece(s, body, M::stationKioskRoof(), Vec3(0.f));
        piece(s, body, M::stationPylon(), Vec3(0.f));
        holder(s, "CanopyLights", &root.transform(), M::stationCanopyLights(),
               materials::gasStatMat(), false);
        holder(s, "Kiosk", &root.transform(), M::stationKioskWalls(), materials::envMat());
        // Only station rows may land on the pylon, so the roll is over a list of their indices and
        // not over the indices themselves. The list must not be empty, or the roll would have no
        // valid range.
        const std::vector<int> rows = signs::rowsOf(signs::Look::Station);
        holder(s, "PriceSign", &root.transform(),
               M::stationPylonFace(rows[pick(0, static_cast<int>(rows.size()))]),
               materials::propSigns(), false);
        holder(s, "Neon", &root.transform(), M::stationNeon(), materials::propNeon(), false);
        return root;
      }};
}

// Three merging groups share one layout loop, because walls, roofs and shop signs differ in
// material. A building's wall and roof get the same position and size, which keeps them together
// after the merge.
Template townBlock(Side side) {
  const std::string name = "TownBlock" + sideName(side);
  return Template{
      name, [name, side](Scene& s) -> GameObject& {
        GameObject& root = s.createObject(name);
        GameObject& walls = combined(s, "Walls", root.transform(), materials::envMat());
        GameObject& roofs = combined(s, "Roofs", root.transform(), materials::propDark());
        GameObject& neon = combined(s, "ShopSigns", root.transform(), materials::propNeon());
        // Sign of y that leads away from the road: +y is the road's right, so a right-side block
        // grows towards +y and a left-side one towards -y.
        const float away = side == Side::Right ? 1.f : -1.f;
        // Three to five low buildings in a row along the road, each its own
        // size and set back a little differently.
        const int count = pick(3, 6);
        // The row starts at -16 and moves on by 9 to 14 m per building. The third one therefore
        // starts at 12 at the latest, below the limit of 18, so a block has at least three.
        float x = -16.f;
        for (int i = 0; i < count && x < 18.f; ++i) {
          const int size = pick(0, M::kBuildingSizes);
          const float setBack = 7.f + pick(0.f, 6.f);
          const Vec3 at(x + 6.f, away * setBack, 0.f);
          piece(s, walls, M::buildingWalls(size), at);
          piece(s, roofs, M::buildingRoof(size), at);
          // Rolls 0, 1 or 2, so about two buildings in three get a sign. It hangs 0.15 m in front
          // of the wall that faces the road: with a set-back of 10 and a half depth of 4 it lies
          // at y 5.85 on the right side and -5.85 on the left.
          if (pick(0, 3) > 0)
            piece(s, neon, M::shopNeon(pick(0, 3)),
                  at + Vec3(0.f, -away * (M::buildingHalfDepth(size) + 0.15f), 0.f));
          x += 9.f + pick(0.f, 5.f);
        }
        return root;
      }};
}

Template fence() {
  // Whole runs shared between copies: every fence of the road is drawn together.
  return Template{"Fence", [](Scene& s) -> GameObject& {
                    return holder(s, "Fence", nullptr, M::fence(1), materials::propDark(), false);
                  }};
}

Template lighthouse() {
  return Template{
      "Lighthouse", [](Scene& s) -> GameObject& {
        GameObject& root =
            holder(s, "Lighthouse", nullptr, M::lighthouseTower(), materials::propBody());
        holder(s, "LampRoom", &root.transform(), M::lighthouseLamp(), materials::envMat(), false);
        // The beam turns about the tower's axis: its own up is the prop's +z.
        GameObject& beam = holder(s, "Beam", &root.transform(), M::lighthouseBeam(),
                                  materials::lighthouseBeam(), false);
        beam.transform().setLocalPosition(Vec3(0.f, 0.f, 27.8f));
        // Carries the beam's local +y onto the prop's +z: a point 5 m up the beam's own y ends 5 m
        // above the beam's origin. Without it the beam's up axis would lie across the road.
        beam.transform().setLocalRotation(
            engine::QuatMath::FromToRotation(Vec3(0.f, 1.f, 0.f), Vec3(0.f, 0.f, 1.f)));
        beam.addComponent<game::Lighthouse>();
        GameObject& halo = holder(s, "Halo", &root.transform(), M::lighthouseHalo(),
                                  materials::lighthouseBeam(), false);
        // Same height as the beam's origin, so the glow sits where the cones meet the axis; change
        // both together.
        halo.transform().setLocalPosition(Vec3(0.f, 0.f, 27.8f));
        halo.addComponent<game::BillBoard>();
        return root;
      }};
}

}  // namespace content::props
