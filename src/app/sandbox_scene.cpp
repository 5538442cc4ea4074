/*
 * Builds a test scene of 720 by 1280 units: a sheet of pictures above, and below it a closed box
 * of bouncing balls with a cannon and two animated figures. RegisterSandboxScene only stores a
 * builder with the picture list; the nodes are created when the engine runs it. SpawnBall makes
 * both the seven balls that start in the box and those the cannon fires, and each ball carries its
 * own spark burst. After that the scene runs on collisions, pointer events and the figures'
 * updates.
 */
#include "app/sandbox_scene.hpp"

#include <string>
#include <vector>

#include "art/figures.hpp"
#include "art/rig_anim_controller.hpp"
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
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"

namespace {

constexpr float kWidth = 720.0f;
constexpr float kHeight = 1280.0f;
constexpr float kCell = 70.0f;     // grid pitch of the picture sheet
constexpr float kBoxTop = 470.0f;  // the ball box spans [kBoxBottom, kBoxTop]
constexpr float kBoxBottom = 40.0f;
constexpr float kWallThickness = 24.0f;
constexpr float kBallRadius = 32.0f;
constexpr float kLaunchSpeed = 900.0f;
// Counts the seven balls of the box as well, which leaves room for nine shot ones.
constexpr int kMaxBalls = 16;  // the oldest shot ball leaves when a new one would pass this
const char* const kColours[] = {"Red", "Blue", "Yellow", "Green", "Cyan", "Orange", "Purple"};

// A ball that throws sparks where it hits something.
class SparkingBall : public eng::Component, public eng::CollisionListener {
 public:
  explicit SparkingBall(eng::ParticleBurst& sparks) : m_sparks(sparks) {}

  void OnCollisionEnter(const eng::Collision& collision) override {
    // The burst is one node used again for each hit, so it has to be moved to the contact point
    // before it plays.
    m_sparks.GetNode().SetPosition(collision.GetContact(0).point);
    m_sparks.Play();
  }

 private:
  // Not owned: it sits on a node that SpawnBall makes a child of the ball.
  eng::ParticleBurst& m_sparks;
};

// The orders in this scene are 0 background, 1 walls, 2 pictures, 3 figures, 4 balls, 5 sparks, 6
// barrel and 7 cannon base; a new sprite has to fit into that row.
eng::SpriteRenderer* AddSprite(eng::Node& node, const std::string& texture, eng::Vec2 size, int order) {
  auto* sprite = node.AddComponent<eng::SpriteRenderer>();
  sprite->SetTexture(texture);
  sprite->SetSize(size);
  sprite->SetOrderInLayer(order);
  return sprite;
}

void AddWall(eng::Engine& engine, const char* name, eng::Vec2 center, eng::Vec2 size) {
  eng::Node* wall = engine.CreateNode(name);
  wall->SetTag("Border");
  wall->SetPosition(center);
  auto* box = wall->AddComponent<eng::BoxCollider>(size);
  // No friction and full bounciness, the same as on the balls, so that a bounce turns a ball
  // without slowing it down. Collider and picture share one size, so balls bounce where the wall
  // is seen.
  box->SetFriction(0.0f);
  box->SetBounciness(1.0f);
  AddSprite(*wall, "ui/bar/frame", size, 1);
}

void BuildPictureGrid(eng::Engine& engine, const std::vector<std::string>& pictures) {
  const auto& textures = engine.Service<eng::TextureLibrary>();
  std::vector<std::string> names;
  // Backgrounds and rig parts stay off the sheet, and so do names without a texture, since the
  // size of each picture is needed below.
  for (const std::string& name : pictures)
    if (!name.starts_with("bg/") && !name.starts_with("rig/") && textures.Has(name)) names.push_back(name);
  // 720 / 70 is cut to 10 columns. The 20 units left over are split between the sides, so the
  // first cell's centre is at x = 10 + 35 = 45.
  const int columns = static_cast<int>(kWidth / kCell);
  const float left = (kWidth - columns * kCell) / 2.0f + kCell / 2.0f;
  eng::Node* grid = engine.CreateNode("Pictures");
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int row = static_cast<int>(i) / columns;
    const int column = static_cast<int>(i) % columns;
    eng::Node* cell = grid->CreateChild(names[i]);
    // Rows run downward from y = 1230: picture 23 is in row 2, column 3, and sits at (255, 1090).
    cell->SetPosition({left + column * kCell, kHeight - 50.0f - row * kCell});
    const eng::Vec2 pixels = textures.Size(names[i]);
    // Scales the longer side to 62 units and keeps the shape: 124 by 62 pixels become 62 by 31.
    // Smaller pictures are enlarged the same way.
    const float fit = (kCell - 8.0f) / std::max(pixels.x, pixels.y);
    AddSprite(*cell, names[i], pixels * fit, 2);
  }
}

// Ball `number` of the scene: its colour cycles through the seven, its sparks are seeded by it,
// so every run of the scene throws the same sparks.
eng::Handle<eng::Node> SpawnBall(eng::Engine& engine, int number, eng::Vec2 position, eng::Vec2 velocity) {
  // The 7 is the length of kColours and must change with it.
  const char* colour = kColours[number % 7];
  eng::Node* sparksNode = engine.CreateNode("Sparks");
  auto* sparks = sparksNode->AddComponent<eng::ParticleBurst>();
  sparks->SetSeed(static_cast<std::uint64_t>(number) + 1);
  sparks->SetOrderInLayer(5);
  eng::ParticleSettings& s = sparks->Settings();
  s.count = 10;
  s.texture = "fx/spark";
  s.sizeMin = 10.0f;
  s.sizeMax = 22.0f;
  s.lifetimeMin = 0.25f;
  s.lifetimeMax = 0.5f;
  s.shrink = true;

  eng::Node* ball = engine.CreateNode(std::string("Ball ") + colour);
  ball->SetTag("Bubble");
  ball->SetPosition(position);
  AddSprite(*ball, std::string("bubble/") + colour, {2 * kBallRadius, 2 * kBallRadius}, 4);
  auto* collider = ball->AddComponent<eng::CircleCollider>(kBallRadius);
  collider->SetFriction(0.0f);
  collider->SetBounciness(1.0f);
  // Without gravity, friction or spin a ball flies straight between bounces. The bullet setting is
  // for fast balls, which could otherwise pass a thin wall between two steps.
  auto* body = ball->AddComponent<eng::RigidBody>();
  body->SetType(eng::BodyType::Dynamic);
  body->SetGravityScale(0.0f);
  body->SetBullet(true);
  body->SetFreezeRotation(true);
  body->SetVelocity(velocity);
  ball->AddComponent<SparkingBall>(*sparks);
  // The sparks go with the ball.
  sparksNode->SetParent(ball);
  // A handle rather than a pointer, because the ball may be destroyed while the caller still keeps
  // it.
  return ball->GetHandle();
}

void BuildBallBox(eng::Engine& engine) {
  auto& physics = engine.Service<eng::PhysicsWorld>();
  physics.SetGravity({0.0f, 0.0f});
  const float middle = (kBoxTop + kBoxBottom) / 2.0f;
  // Walls are placed by their centres: the left one covers x from 0 to 24, and the floor, centred
  // on y = 40, covers 28 to 52.
  AddWall(engine, "Left wall", {kWallThickness / 2.0f, middle}, {kWallThickness, kBoxTop - kBoxBottom});
  AddWall(engine, "Right wall", {kWidth - kWallThickness / 2.0f, middle},
          {kWallThickness, kBoxTop - kBoxBottom});
  AddWall(engine, "Floor", {kWidth / 2.0f, kBoxBottom}, {kWidth, kWallThickness});
  AddWall(engine, "Ceiling", {kWidth / 2.0f, kBoxTop}, {kWidth, kWallThickness});

  // The fixed seed gives the same start each time. The draws go angle, speed, height for each
  // ball, so adding or moving a draw changes the balls that follow.
  eng::Random random(7);
  for (int i = 0; i < 7; ++i) {
    const float angle = random.Range(0.0f, 2.0f * eng::kPi);
    const float speed = random.Range(450.0f, 700.0f);
    // Balls are 64 wide and start 80 apart, so they cannot overlap. The margin of 60 is more than
    // the radius plus half a wall, 32 + 12, which keeps them clear of floor and ceiling.
    SpawnBall(engine, i, {100.0f + i * 80.0f, random.Range(kBoxBottom + 60.0f, kBoxTop - 60.0f)},
              {speed * std::cos(angle), speed * std::sin(angle)});
  }
}

// The cannon below the box turns toward the pointer while it is down and fires a ball on release.
class AimingPad : public eng::PointerHandler {
 public:
  AimingPad(eng::Node& barrel, eng::Vec2 muzzle)
      : eng::PointerHandler(eng::kPointerDown | eng::kBeginDrag | eng::kDrag | eng::kPointerUp),
        m_barrel(barrel),
        m_muzzle(muzzle) {}

  void OnPointerDown(const eng::PointerEvent& event) override { Aim(event.position); }
  void OnDrag(const eng::PointerEvent& event) override { Aim(event.position); }
  void OnPointerUp(const eng::PointerEvent& event) override {
    Aim(event.position);
    // The angle grows to the left, hence the minus: 0 degrees gives (0, 1), straight up, and 30
    // gives about (-0.5, 0.87).
    const eng::Vec2 direction{-std::sin(m_angle * eng::kDegToRad), std::cos(m_angle * eng::kDegToRad)};
    // Numbers start at 7 because the box used 0 to 6, so a shot does not repeat the spark seed of
    // one of those balls.
    m_shots.push_back(SpawnBall(eng::Engine::Current(), 7 + m_next++, m_muzzle + direction * 40.0f,
                                direction * kLaunchSpeed));
    // The tenth shot makes the list ten long and removes the first. The handle is checked because
    // that ball may already be gone.
    if (m_shots.size() > kMaxBalls - 7) {
      if (eng::Node* oldest = m_shots.front().Get()) oldest->Destroy();
      m_shots.erase(m_shots.begin());
    }
  }

 private:
  // Degrees from straight up, positive to the left, kept within the upper half-circle.
  void Aim(eng::Vec2 screenPoint) {
    // The event's position is subtracted from directly, so it must be in the same units as the
    // muzzle.
    const eng::Vec2 d = screenPoint - m_muzzle;
    // Raising d.y to at least 1 treats a point below the muzzle as just above it, so the barrel
    // cannot turn downward. An offset of (-100, 100) gives 45 degrees; (-500, 0) gives nearly 90
    // and is cut to 80.
    m_angle = std::clamp(std::atan2(-d.x, std::max(d.y, 1.0f)) * eng::kRadToDeg, -80.0f, 80.0f);
    m_barrel.SetLocalRotation(m_angle);
  }

  eng::Node& m_barrel;
  eng::Vec2 m_muzzle;
  float m_angle = 0.0f;
  int m_next = 0;
  // Shot balls only, oldest first; those that start in the box are not in it and so are not
  // removed by new shots.
  std::vector<eng::Handle<eng::Node>> m_shots;
};

void BuildCannon(eng::Engine& engine) {
  const eng::Vec2 muzzle{kWidth / 2.0f, kBoxBottom + 70.0f};
  eng::Node* cannon = engine.CreateNode("Cannon");
  cannon->SetPosition(muzzle);
  eng::Node* barrel = cannon->CreateChild("Barrel");
  auto* barrelSprite = barrel->AddComponent<eng::SpriteRenderer>();
  barrelSprite->SetTexture("cannon/barrel");
  barrelSprite->SetSize({44.0f, 110.0f});
  // The barrel turns about a point 15% up its height, 16.5 of 110 units, so it swings from near
  // its lower end.
  barrelSprite->SetPivot({0.5f, 0.15f});
  barrelSprite->SetOrderInLayer(6);
  eng::Node* base = cannon->CreateChild("Base");
  AddSprite(*base, "cannon/base", {130.0f, 70.0f}, 7);

  eng::Node* canvasNode = engine.CreateNode("Canvas");
  canvasNode->AddComponent<eng::UiCanvas>();
  eng::Node* pad = canvasNode->CreateChild("TouchPad");
  auto* padImage = pad->AddComponent<eng::UiImage>();
  // Invisible but stretched over the whole canvas by the anchors below, so the cannon answers to a
  // press anywhere, not just on its picture.
  padImage->SetColor(eng::Color::Clear());
  padImage->Rect().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  padImage->Rect().SetSizeDelta({0.0f, 0.0f});
  pad->AddComponent<AimingPad>(*barrel, muzzle);
}

// Plays a figure's animations one after another, each for kShowSeconds, round and round.
class FigureShowcase : public eng::Component {
 public:
  static constexpr float kShowSeconds = 1.5f;
  FigureShowcase(RigAnimController& controller, std::vector<std::string> animations)
      : m_controller(controller), m_animations(std::move(animations)) {}

 protected:
  // The list must hold at least one animation: front() needs it, and Update takes a remainder by
  // the list's size.
  void Start() override { m_controller.PlayAnim(m_animations.front(), true); }
  void Update(float deltaTime) override {
    m_elapsed += deltaTime;
    if (m_elapsed < kShowSeconds) return;
    // Subtracting keeps the time left over, so 1.52 seconds carry 0.02 into the next animation and
    // the rhythm does not drift.
    m_elapsed -= kShowSeconds;
    m_next = (m_next + 1) % m_animations.size();
    m_controller.PlayAnim(m_animations[m_next], true);
  }

 private:
  RigAnimController& m_controller;
  std::vector<std::string> m_animations;
  std::size_t m_next = 0;
  float m_elapsed = 0.0f;
};

void AddFigure(eng::Engine& engine, const art::FigureInfo& info, eng::Vec2 feet,
               std::vector<std::string> animations) {
  eng::Node* node = engine.CreateNode(std::string(info.name));
  node->SetPosition(feet);
  auto* figure = node->AddComponent<eng::RigFigure>();
  figure->SetOrderInLayer(3);
  art::ShowFigure(figure->Player(), info);
  auto* controller = node->AddComponent<RigAnimController>();
  // Added last because it keeps a reference to the controller on the same node.
  node->AddComponent<FigureShowcase>(*controller, std::move(animations));
}

// The figures stand in the ball box beside the cannon, showing what they can do.
void BuildFigures(eng::Engine& engine) {
  // A height of 54 puts the figure just above the floor's upper edge at 52.
  AddFigure(engine, art::kHamster, {165.0f, kBoxBottom + 14.0f},
            {"idle", "carryball_red", "placeball", "carryball_shuriken", "win", "win2", "win3", "lose"});
  AddFigure(engine, art::kMonkey, {575.0f, kBoxBottom + 14.0f},
            {"ready", "idle", "happy", "excited", "throw"});
}

void BuildSandbox(eng::Engine& engine, const std::vector<std::string>& pictures) {
  eng::Node* cameraNode = engine.CreateNode("Main Camera");
  cameraNode->SetPosition({kWidth / 2.0f, kHeight / 2.0f});
  cameraNode->AddComponent<eng::Camera>()->SetBackground(eng::Color::RGBA8(40, 44, 92));
  eng::Node* background = engine.CreateNode("Background");
  background->SetPosition({kWidth / 2.0f, kHeight / 2.0f});
  AddSprite(*background, "bg/game/0", {kWidth, kHeight}, 0)->SetCoversOutput(true);
  BuildPictureGrid(engine, pictures);
  BuildBallBox(engine);
  BuildCannon(engine);
  BuildFigures(engine);
}

}  // namespace

void RegisterSandboxScene(eng::Engine& engine, std::vector<std::string> pictures) {
  // The builder owns the picture list and only reads it, so it does not depend on the caller's
  // copy and can run more than once.
  engine.RegisterScene(kSandboxScene, [pictures = std::move(pictures)](eng::Engine& e, eng::Node&) {
    BuildSandbox(e, pictures);
  });
}
