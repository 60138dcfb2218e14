#pragma once
// A circuit for trying cars before the game's tracks exist: flat ground (a triangle mesh), a
// closed lap of walls and an "AIRoute" along its centre line, plus optional trigger gates
// across the track. The lap is a rounded rectangle driven clockwise seen from above, with four
// right-hand corners of different radii, the tightest 12 m; the track is 12 m wide.
// Also a long flat strip with no walls for straight-line tests.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/render/MeshData.h"

namespace testing_support {

struct CircuitOptions {
  int groundCells = 20;  // the ground mesh has 2 x cells x cells triangles
  float trackWidth = 12.f;
  int gates = 0;             // trigger boxes across the track, "Gate 0" at the start line
  bool wallsAsMesh = false;  // one triangle mesh of wall blocks (12 triangles each) instead of boxes
};

class TestCircuit {
 public:
  explicit TestCircuit(const CircuitOptions& options = {}) : options_(options) {
    TraceCentreLine();
    root = engine::SceneObject::Create("TestCircuit");
    BuildGround();
    BuildWalls();
    BuildRoute();
    BuildGates();
  }

  // Start slots behind the start line, two abreast, facing along the lap (yaw 0, +Z).
  engine::Vector3 StartPosition(int slot) const {
    float side = slot % 2 == 0 ? -2.5f : 2.5f;
    return {side, 0.05f, kStartZ - 7.f * static_cast<float>(slot / 2) - 3.f};
  }
  float lapLength() const { return length_; }
  const std::vector<engine::Vector3>& centreLine() const { return centre_; }

  engine::SceneObject* root = nullptr;
  engine::SceneObject* route = nullptr;
  std::vector<engine::SceneObject*> gates;

 private:
  static constexpr float kW = 150.f, kH = 90.f;
  static constexpr float kRadius[4] = {25.f, 12.f, 30.f, 20.f};
  static constexpr float kStartZ = 65.f;  // the start line on the first straight

  // A turtle walk: straights and 90-degree right turns, one point every metre.
  void TraceCentreLine() {
    using engine::Vector3;
    Vector3 p{0.f, 0.f, kRadius[0]};
    float yaw = 0.f;
    auto forward = [&](float y) {
      return Vector3{std::sin(y * engine::kDeg2Rad), 0.f, std::cos(y * engine::kDeg2Rad)};
    };
    auto right = [&](float y) {
      return Vector3{std::cos(y * engine::kDeg2Rad), 0.f, -std::sin(y * engine::kDeg2Rad)};
    };
    const float straights[4] = {kH - kRadius[1] - kRadius[0], kW - kRadius[1] - kRadius[2],
                                kH - kRadius[2] - kRadius[3], kW - kRadius[3] - kRadius[0]};
    const float turnRadius[4] = {kRadius[1], kRadius[2], kRadius[3], kRadius[0]};
    for (int side = 0; side < 4; ++side) {
      int n = static_cast<int>(std::round(straights[side]));
      for (int i = 0; i < n; ++i) {
        centre_.push_back(p);
        p += forward(yaw) * (straights[side] / static_cast<float>(n));
      }
      float r = turnRadius[side];
      Vector3 pivot = p + right(yaw) * r;
      int m = static_cast<int>(std::round(r * engine::kPi * 0.5f));
      for (int i = 0; i < m; ++i) {
        centre_.push_back(p);
        float y = yaw + 90.f * static_cast<float>(i + 1) / static_cast<float>(m);
        p = pivot - right(y) * r;
      }
      yaw += 90.f;
    }
    length_ = 0.f;
    for (std::size_t i = 0; i < centre_.size(); ++i)
      length_ += engine::Vector3::Distance(centre_[i], centre_[(i + 1) % centre_.size()]);
  }

  void BuildGround() {
    auto mesh = std::make_shared<engine::MeshData>();
    const int n = options_.groundCells;
    const float x0 = -40.f, z0 = -40.f, sx = (kW + 80.f) / static_cast<float>(n),
                sz = (kH + 80.f) / static_cast<float>(n);
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        engine::Vertex v;
        v.position = {x0 + sx * static_cast<float>(i), 0.f, z0 + sz * static_cast<float>(j)};
        mesh->vertices.push_back(v);
      }
    auto at = [n](int i, int j) { return static_cast<std::uint32_t>(j * (n + 1) + i); };
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        // Counter-clockwise seen from above.
        mesh->indices.insert(mesh->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
        mesh->indices.insert(mesh->indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
      }
    engine::SceneObject* ground = engine::SceneObject::Create("Ground", root);
    ground->AddComponent<engine::MeshCollider>()->SetMesh(mesh);
  }

  // Wall blocks 1 m thick and 1.2 m high along both edges, overlapping a little.
  void BuildWalls() {
    engine::SceneObject* walls = engine::SceneObject::Create("Walls", root);
    auto mesh = std::make_shared<engine::MeshData>();
    const float offset = options_.trackWidth * 0.5f + 0.5f;
    const std::size_t n = centre_.size();
    const std::size_t stride = 3;
    int k = 0;
    for (float side : {-1.f, 1.f})
      for (std::size_t i = 0; i < n; i += stride) {
        engine::Vector3 a = Offset(i, side * offset), b = Offset((i + stride) % n, side * offset);
        engine::Vector3 along = b - a;
        if (along.SqrMagnitude() < 1e-4f) continue;
        engine::Vector3 centre = (a + b) * 0.5f + engine::Vector3{0.f, 0.6f, 0.f};
        engine::Quaternion facing = engine::Quaternion::LookRotation(along);
        engine::Vector3 size{1.f, 1.2f, along.Magnitude() + 0.8f};
        if (options_.wallsAsMesh) {
          AppendBlock(*mesh, centre, facing, size * 0.5f);
          continue;
        }
        engine::SceneObject* wall = engine::SceneObject::Create("Wall " + std::to_string(k++), walls);
        wall->transform().SetPositionAndRotation(centre, facing);
        auto* box = wall->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetFriction(0.1f);
      }
    if (options_.wallsAsMesh) {
      auto* collider = walls->AddComponent<engine::MeshCollider>();
      collider->SetMesh(mesh);
      collider->SetFriction(0.1f);
    }
  }

  static void AppendBlock(engine::MeshData& mesh, engine::Vector3 centre, engine::Quaternion facing,
                          engine::Vector3 half) {
    auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int c = 0; c < 8; ++c) {
      engine::Vertex v;
      v.position = centre + facing * engine::Vector3{c & 1 ? half.x : -half.x, c & 2 ? half.y : -half.y,
                                                     c & 4 ? half.z : -half.z};
      mesh.vertices.push_back(v);
    }
    const std::uint32_t faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : faces)
      mesh.indices.insert(mesh.indices.end(), {first + f[0], first + f[1], first + f[2], first + f[0],
                                               first + f[2], first + f[3]});
  }

  // The centre line's point i moved sideways (positive to the right of the direction of travel).
  engine::Vector3 Offset(std::size_t i, float by) const {
    const std::size_t n = centre_.size();
    engine::Vector3 dir = (centre_[(i + 1) % n] - centre_[(i + n - 1) % n]).Normalized();
    engine::Vector3 right{dir.z, 0.f, -dir.x};
    return centre_[i] + right * by;
  }

  void BuildRoute() {
    route = engine::SceneObject::Create("AIRoute", root);
    for (std::size_t i = 0, k = 0; i < centre_.size(); i += 5, ++k)
      engine::SceneObject::Create("Point " + std::to_string(k), route)->transform().SetPosition(centre_[i]);
  }

  void BuildGates() {
    if (options_.gates <= 0) return;
    // Gate 0 on the start line, the rest evenly round the lap.
    std::size_t start = static_cast<std::size_t>(kStartZ - kRadius[0]);
    for (int g = 0; g < options_.gates; ++g) {
      std::size_t i =
          (start + centre_.size() * static_cast<std::size_t>(g) / static_cast<std::size_t>(options_.gates)) %
          centre_.size();
      engine::Vector3 dir = centre_[(i + 1) % centre_.size()] - centre_[i];
      engine::SceneObject* gate = engine::SceneObject::Create("Gate " + std::to_string(g), root);
      gate->SetTag("gate");
      gate->transform().SetPositionAndRotation(centre_[i] + engine::Vector3{0.f, 1.5f, 0.f},
                                               engine::Quaternion::LookRotation(dir));
      auto* box = gate->AddComponent<engine::BoxCollider>();
      box->SetSize({options_.trackWidth + 2.f, 3.f, 1.f});
      box->SetIsTrigger(true);
      gates.push_back(gate);
    }
  }

  CircuitOptions options_;
  std::vector<engine::Vector3> centre_;
  float length_ = 0.f;
};

// A flat strip `length` metres long along +Z from z = -20, 40 m wide, with no walls: one long
// box, its top at y = 0.
inline engine::SceneObject* BuildStrip(float length) {
  engine::SceneObject* strip = engine::SceneObject::Create("Strip");
  strip->transform().SetPosition({0.f, -0.5f, length * 0.5f - 20.f});
  strip->AddComponent<engine::BoxCollider>()->SetSize({40.f, 1.f, length});
  return strip;
}

}  // namespace testing_support
