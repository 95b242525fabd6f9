/*
 * Builds a level as JSON text by appending one child object after another to a single string and
 * wrapping the result in a root that carries the Level component. A generator seeded afresh on
 * each call places the inner walls, guards and traps; the fixed borders, lead, prisoner grid, exit
 * and cameras draw nothing from it. The prisoner count therefore changes only the grid, and runs
 * with different counts share the same surroundings.
 */
#include "bench/play/StressLevel.h"

#include <cmath>
#include <random>

#include "bench/JsonText.h"

namespace bench {
namespace {

// x in one of the side bands (|x| in [9, 19]), where walls, guards and traps stand clear of the lead's route.
float BandX(std::mt19937& rng) {
  std::uniform_real_distribution<float> x(9.f, 19.f);
  return std::bernoulli_distribution(0.5)(rng) ? x(rng) : -x(rng);
}

// Takes position and scale as finished JSON arrays and ends its object with a comma, so another
// child must follow it.
std::string Wall(const std::string& name, const std::string& position, const std::string& scale, float yaw = 0.f) {
  return R"({"name": ")" + name + R"(", "layer": "Wall", "position": )" + position + R"(, "rotation": )" +
         Vec(0.f, yaw, 0.f) + R"(, "scale": )" + scale +
         R"(, "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "box", "materials": ["materials/wall.json"]}]},)";
}

}  // namespace

std::string StressLevel(int prisoners) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> z(-28.f, 28.f), len(1.f, 4.f), yaw(0.f, 180.f);
  // The floor is 0.1 thick and centred at -0.05, which puts its top at y = 0, the height at which
  // the figures are placed.
  std::string children = R"({"name": "Floor", "layer": "Floor", "position": [0, -0.05, 0], "scale": [40, 0.1, 60],
      "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "box", "materials": ["materials/floor.json"]}]},)";
  children += Wall("West", Vec(-20.f, 1.f, 0.f), Vec(0.3f, 2.f, 60.f)) + Wall("East", Vec(20.f, 1.f, 0.f), Vec(0.3f, 2.f, 60.f)) +
              Wall("South", Vec(0.f, 1.f, -30.f), Vec(40.f, 2.f, 0.3f)) + Wall("North", Vec(0.f, 1.f, 30.f), Vec(40.f, 2.f, 0.3f));
  // Starts at 4 because the border walls above count towards the 120.
  for (int i = 4; i < 120; ++i)
    children += Wall("Wall" + std::to_string(i), Vec(BandX(rng), 1.f, z(rng)), Vec(0.3f, 2.f, len(rng)), yaw(rng));
  for (int i = 0; i < 6; ++i) {
    // Kept in a local because the heading below depends on which band was drawn.
    const float x = BandX(rng);
    children += R"({"template": "templates/guard.json", "name": "Guard)" + std::to_string(i) + R"(", "position": )" +
                Vec(x, 0.f, z(rng)) + R"(, "rotation": )" + Vec(0.f, x > 0.f ? 90.f : -90.f, 0.f) + "},";
  }
  for (int i = 0; i < 8; ++i)
    children += R"({"template": "templates/spike_trap.json", "name": "Trap)" + std::to_string(i) + R"(", "position": )" +
                Vec(BandX(rng), 0.f, z(rng)) + "},";
  children += R"({"template": "templates/prisoner.json", "name": "Lead", "position": [0, 0, 0], "set": {"BasePlayer": {"IsLead": true}}},)";
  // Smallest square grid that holds them all: 10 prisoners give side 4, with x from -2.8 to 1.4
  // and rows at z = -2, -3.4 and -4.8. Zero gives side 0, but then the loop, with its division by
  // side, never runs.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(prisoners))));
  for (int i = 0; i < prisoners; ++i) {
    const float x = 1.4f * static_cast<float>(i % side - side / 2), zz = -2.f - 1.4f * static_cast<float>(i / side);
    children += R"({"template": "templates/prisoner.json", "name": "Prisoner)" + std::to_string(i) + R"(", "position": )" +
                Vec(x, 0.f, zz) + R"(, "set": {"BasePlayer": {"IsFree": true}}},)";
  }
  const std::string camera = R"(, "components": [{"type": "FollowCamera", "fieldOfView": 38, "followOffset": [0, 24, -13]}]},)";
  // FinishCamera closes the list without a trailing comma, so it has to stay the last child.
  children += R"({"template": "templates/exit_truck.json", "name": "Exit", "position": [14, 0, -27]},
    {"name": "Camera1")" + camera + R"({"name": "Camera2", "active": false)" + camera +
              R"({"name": "FinishCamera", "active": false, "components": [{"type": "FollowCamera", "fieldOfView": 32, "followOffset": [0, 16, -11]}]})";
  // The names after @ must match those given to the children above.
  return R"({"name": "Stress", "components": [{"type": "Level", "_leadPlayer": "@Lead:BasePlayer",
      "_playerFollowerCamera": "@Camera1:FollowCamera", "_playerFollowerCamera2": "@Camera2:FollowCamera",
      "_finishCamera": "@FinishCamera:FollowCamera", "_timeToPlay": 3599}], "children": [)" + children + "]}";
}

}  // namespace bench
