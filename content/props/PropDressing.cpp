/*
 * Hangs a spawner on each prop point of a road piece whose name it knows, and leaves the others
 * bare. addPropSpawns finds the points, picks the props and the Rolls by name, and hands both to
 * pooled, for props named by tag, or to copied, for props given as templates. Both end in apply,
 * which writes the rolls. The sign and plot lists are built once and copied into each spawner that
 * takes them.
 */
#include "content/props/PropDressing.h"

#include <string>
#include <vector>

#include "content/props/PropTemplates.h"
#include "content/props/SignTexture.h"
#include "engine/core/GameObject.h"
#include "game/world/PropPoolSpawn.h"
#include "game/world/PropSpawn.h"

namespace content::props {

namespace {

using engine::GameObject;
using engine::Template;

// How a kind of point rolls: its chance and the spread of turn, tilt and size.
struct Rolls {
  int spawnChance;   // percent, less one
  int RotationUnit;  // degrees per turn step
  int SideRotate;    // degrees
  int ScaleRandom;   // hundredths
};

// A template because it serves two spawner components that share these four field names; renaming
// a field in either one stops the build here.
template <class Spawner>
void apply(Spawner& s, const Rolls& r) {
  s.spawnChance = r.spawnChance;
  s.RotationUnit = r.RotationUnit;
  s.SideRotate = r.SideRotate;
  s.ScaleRandom = r.ScaleRandom;
}

void pooled(GameObject& point, std::vector<std::string> tags, const Rolls& r) {
  auto* s = point.addComponent<game::PropPoolSpawn>();
  s->Props = std::move(tags);
  apply(*s, r);
}

void copied(GameObject& point, std::vector<Template> props, const Rolls& r) {
  auto* s = point.addComponent<game::PropSpawn>();
  s->Props = std::move(props);
  apply(*s, r);
}

// Gives one template per texture row of each look, billboards first. The side goes into every
// template because the boards are turned toward the road.
std::vector<Template> signsFor(Side side) {
  std::vector<Template> out;
  for (int row : signs::rowsOf(signs::Look::Billboard)) out.push_back(billboard(side, row));
  for (int row : signs::rowsOf(signs::Look::RoadSign)) out.push_back(roadSign(side, row));
  return out;
}

// A turn of a whole number of turns keeps a prop facing the road.
constexpr int kFacingRoad = 360;

}  // namespace

void addPropSpawns(GameObject& pieceRoot) {
  engine::Transform* group = pieceRoot.transform().find("PropPoints");
  // A piece without this group is left as it is.
  if (!group) return;
  // Built on the first call that gets this far and kept until the program ends, so later pieces
  // reuse them.
  static const std::vector<Template> leftSigns = signsFor(Side::Left);
  static const std::vector<Template> rightSigns = signsFor(Side::Right);
  // Two of the three entries are town blocks, so an even draw gives a town block two times in
  // three.
  static const std::vector<Template> plots = {townBlock(Side::Right), townBlock(Side::Right),
                                              petrolStation()};
  const std::vector<std::string> greenery = {kPalmShort, kPalmMid, kPalmTall, kBush};
  for (engine::Transform* t : group->children()) {
    GameObject& point = t->gameObject();
    const std::string& name = point.name();
    if (name == kPoolNearLeft || name == kPoolNearRight)
      pooled(point, greenery, {72, 15, 4, 25});
    else if (name == kPoolFarLeft)
      pooled(point, {kPalmTall, kPalmMid, kRock}, {55, 15, 3, 30});
    else if (name == kLampLeft)
      copied(point, {lampPost(Side::Left)}, {85, kFacingRoad, 0, 0});
    else if (name == kFenceLeft)
      copied(point, {fence()}, {60, kFacingRoad, 2, 0});
    else if (name == kSignLeft)
      copied(point, leftSigns, {45, kFacingRoad, 1, 10});
    else if (name == kSignRight)
      copied(point, rightSigns, {55, kFacingRoad, 1, 10});
    else if (name == kPlotRight)
      copied(point, plots, {60, kFacingRoad, 0, 8});
    else if (name == kLighthouseLeft)
      copied(point, {lighthouse()}, {14, 15, 0, 10});
  }
}

}  // namespace content::props
