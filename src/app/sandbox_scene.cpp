#include "app/sandbox_scene.hpp"

#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_library.hpp"

namespace {

constexpr float kWidth = 720.0f;
constexpr float kHeight = 1280.0f;
constexpr float kCell = 70.0f;     // grid pitch of the picture sheet
constexpr float kBoxTop = 470.0f;  // the ball box spans [kBoxBottom, kBoxTop]
constexpr float kBoxBottom = 40.0f;
constexpr float kWallThickness = 24.0f;
constexpr float kBallRadius = 32.0f;

// A ball that throws sparks where it hits something.
class SparkingBall : public eng::Component, public eng::CollisionListener {
 public:
  explicit SparkingBall(eng::ParticleBurst& sparks) : m_sparks(sparks) {}

  void OnCollisionEnter(const eng::Collision& collision) override {
    m_sparks.GetNode().SetPosition(collision.GetContact(0).point);
    m_sparks.Play();
  }

 private:
  eng::ParticleBurst& m_sparks;
};

void AddSprite(eng::Node& node, const std::string& texture, eng::Vec2 size, int order) {
  auto* sprite = node.AddComponent<eng::SpriteRenderer>();
  sprite->SetTexture(texture);
  sprite->SetSize(size);
  sprite->SetOrderInLayer(order);
}

void AddWall(eng::Engine& engine, const char* name, eng::Vec2 center, eng::Vec2 size) {
  eng::Node* wall = engine.CreateNode(name);
  wall->SetTag("Border");
  wall->SetPosition(center);
  auto* box = wall->AddComponent<eng::BoxCollider>(size);
  box->SetFriction(0.0f);
  box->SetBounciness(1.0f);
  AddSprite(*wall, "ui/bar/frame", size, 1);
}

void BuildPictureGrid(eng::Engine& engine, const std::vector<std::string>& pictures) {
  const auto& textures = engine.Service<eng::TextureLibrary>();
  std::vector<std::string> names;
  for (const std::string& name : pictures)
    if (!name.starts_with("bg/") && textures.Has(name)) names.push_back(name);
  const int columns = static_cast<int>(kWidth / kCell);
  const float left = (kWidth - columns * kCell) / 2.0f + kCell / 2.0f;
  eng::Node* grid = engine.CreateNode("Pictures");
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int row = static_cast<int>(i) / columns;
    const int column = static_cast<int>(i) % columns;
    eng::Node* cell = grid->CreateChild(names[i]);
    cell->SetPosition({left + column * kCell, kHeight - 50.0f - row * kCell});
    const eng::Vec2 pixels = textures.Size(names[i]);
    const float fit = (kCell - 8.0f) / std::max(pixels.x, pixels.y);
    AddSprite(*cell, names[i], pixels * fit, 2);
  }
}

void BuildBallBox(eng::Engine& engine) {
  auto& physics = engine.Service<eng::PhysicsWorld>();
  physics.SetGravity({0.0f, 0.0f});
  const float middle = (kBoxTop + kBoxBottom) / 2.0f;
  AddWall(engine, "Left wall", {kWallThickness / 2.0f, middle}, {kWallThickness, kBoxTop - kBoxBottom});
  AddWall(engine, "Right wall", {kWidth - kWallThickness / 2.0f, middle},
          {kWallThickness, kBoxTop - kBoxBottom});
  AddWall(engine, "Floor", {kWidth / 2.0f, kBoxBottom}, {kWidth, kWallThickness});
  AddWall(engine, "Ceiling", {kWidth / 2.0f, kBoxTop}, {kWidth, kWallThickness});

  eng::Random random(7);
  const char* colours[] = {"Red", "Blue", "Yellow", "Green", "Cyan", "Orange", "Purple"};
  for (int i = 0; i < 7; ++i) {
    eng::Node* sparksNode = engine.CreateNode("Sparks");
    auto* sparks = sparksNode->AddComponent<eng::ParticleBurst>();
    sparks->SetSeed(static_cast<std::uint64_t>(i) + 1);
    sparks->SetOrderInLayer(5);
    eng::ParticleSettings& s = sparks->Settings();
    s.count = 10;
    s.texture = "fx/spark";
    s.sizeMin = 10.0f;
    s.sizeMax = 22.0f;
    s.lifetimeMin = 0.25f;
    s.lifetimeMax = 0.5f;
    s.shrink = true;

    eng::Node* ball = engine.CreateNode(std::string("Ball ") + colours[i]);
    ball->SetTag("Bubble");
    ball->SetPosition({100.0f + i * 80.0f, random.Range(kBoxBottom + 60.0f, kBoxTop - 60.0f)});
    AddSprite(*ball, std::string("bubble/") + colours[i], {2 * kBallRadius, 2 * kBallRadius}, 4);
    auto* collider = ball->AddComponent<eng::CircleCollider>(kBallRadius);
    collider->SetFriction(0.0f);
    collider->SetBounciness(1.0f);
    auto* body = ball->AddComponent<eng::RigidBody>();
    body->SetType(eng::BodyType::Dynamic);
    body->SetGravityScale(0.0f);
    body->SetBullet(true);
    body->SetFreezeRotation(true);
    const float angle = random.Range(0.0f, 2.0f * eng::kPi);
    const float speed = random.Range(250.0f, 450.0f);
    body->SetVelocity({speed * std::cos(angle), speed * std::sin(angle)});
    ball->AddComponent<SparkingBall>(*sparks);
  }
}

void BuildSandbox(eng::Engine& engine, const std::vector<std::string>& pictures) {
  eng::Node* cameraNode = engine.CreateNode("Main Camera");
  cameraNode->SetPosition({kWidth / 2.0f, kHeight / 2.0f});
  cameraNode->AddComponent<eng::Camera>()->SetBackground(eng::Color::RGBA8(40, 44, 92));
  eng::Node* background = engine.CreateNode("Background");
  background->SetPosition({kWidth / 2.0f, kHeight / 2.0f});
  AddSprite(*background, "bg/game/0", {kWidth, kHeight}, 0);
  BuildPictureGrid(engine, pictures);
  BuildBallBox(engine);
}

}  // namespace

void RegisterSandboxScene(eng::Engine& engine, std::vector<std::string> pictures) {
  engine.RegisterScene(kSandboxScene, [pictures = std::move(pictures)](eng::Engine& e, eng::Node&) {
    BuildSandbox(e, pictures);
  });
}
