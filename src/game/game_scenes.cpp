#include "game/game_scenes.hpp"

#include <cmath>
#include <string>

#include "ads/advert_setup.hpp"
#include "art/figures.hpp"
#include "bubbles/bubble_color_helper.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/bubble_layer.hpp"
#include "bubbles/bubble_pools.hpp"
#include "bubbles/bullet_looks.hpp"
#include "bubbles/game_events.hpp"
#include "bubbles/obstacle_looks.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/rig/rig_bone_follower.hpp"
#include "engine/rig/rig_figure.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "game/active_bubbles_presenter.hpp"
#include "game/game_controller.hpp"
#include "game/game_effects.hpp"
#include "game/game_ui.hpp"
#include "game/game_ui_layout.hpp"
#include "game/tutorial_field.hpp"
#include "player/constants.hpp"
#include "player/global.hpp"
#include "shooting/base_character.hpp"
#include "shooting/cannon_controller.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/sound/game_sound_presenter.hpp"

namespace {
using Layout = GameSceneLayout;

// Picture layers: the background under everything, board pictures above the cannon's balls.
constexpr int kSortBackground = -10;
constexpr int kSortCannon = -1;

// --- the world
eng::Node* BuildCamera(eng::Engine& engine, eng::SpriteRenderer*& background) {
  eng::Node* camera = engine.CreateNode("Main Camera");
  camera->AddComponent<eng::Camera>()->SetBackground(eng::Color::RGBA8(30, 34, 80));
  eng::Node* bg = camera->CreateChild("Background");
  background = bg->AddComponent<eng::SpriteRenderer>();
  background->SetSize(eng::Screen::kReferenceSize);
  background->SetCoversOutput(true);
  background->SetSortingLayer(kSortBackground);
  return camera;
}

eng::Node* AddWall(eng::Node& parent, const char* name, std::string_view tag, eng::Vec2 size,
                   eng::Vec2 offset) {
  eng::Node* wall = parent.CreateChild(name);
  wall->SetTag(std::string(tag));
  wall->SetLayer(BubbleLayer::Border);
  auto* box = wall->AddComponent<eng::BoxCollider>(size);
  box->SetOffset(offset);
  box->SetFriction(0.0f);
  return wall;
}

float SpringCurve(float t) {
  // One swing out and back, dying away over the wobble.
  return 0.3f * std::sin(2.0f * eng::kPi * t) * (1.0f - t);
}

BubbleController* BuildBoard(eng::Engine& engine, eng::Node& camera) {
  eng::Node* root = engine.CreateNode("Board");
  // The controller places the walls when it wakes: give it its scene values first.
  root->SetActive(false);
  root->AddComponent<BubbleColorHelper>();
  auto* board = root->AddComponent<BubbleController>();
  board->rowsOnScreen = Layout::kRowsOnScreen;
  board->cellSize = Layout::kCellSize;
  board->cellOffsetY = Layout::kCellOffsetY;
  board->topOffset = Layout::kTopOffset;
  board->curveSpring = SpringCurve;
  // The anchor marks the top of the visible board, so it rides with the camera: bubbles above it
  // are out of view (colliders off, no colour offered) wherever the view has scrolled to.
  board->anchor = camera.CreateChild("Anchor");
  board->anchor->SetLocalPosition({0.0f, Layout::kAnchorY});
  board->spawnField = root->CreateChild("SpawnField");
  board->spawnField->CreateChild("GridTop");
  // Walls far taller than any board, their inner faces 0.1 cell inside the wall positions so a
  // ball of radius 30 reaches the outermost cell centres; thick enough that nothing tunnels.
  constexpr float kThick = 200.0f;
  constexpr float kTall = 40000.0f;
  const float inset = 0.1f * Layout::kCellSize;
  board->borderLeft =
      AddWall(*root, "BorderLeft", Constants::Tag::Border, {kThick, kTall}, {-(kThick * 0.5f - inset), 0.0f});
  board->borderRight =
      AddWall(*root, "BorderRight", Constants::Tag::Border, {kThick, kTall}, {kThick * 0.5f - inset, 0.0f});
  // The top border's lower face is the grid's top edge.
  board->borderTop = AddWall(*root, "BorderTop", Constants::Tag::BorderTop, {2000.0f, Layout::kCellSize}, {});
  root->SetActive(true);
  return board;
}

// The hamster beside the cannon: its figure (behind the balls it hands over), the hand the carry
// ball is thrown to, and its animation player. Without its figure file it shows its still
// picture and has no hand, so the carry ball waits at the storage point.
void BuildCharacter(eng::Node& root) {
  auto* figure = root.AddComponent<eng::RigFigure>();
  figure->SetSortingLayer(kSortCannon);
  const bool animated = art::ShowFigure(figure->Player(), art::kHamster);
  auto* character = root.AddComponent<BaseCharacter>();
  character->AnimController = root.AddComponent<RigAnimController>();
  if (animated) {
    character->HandField = root.CreateChild("Hand");
    character->HandField->AddComponent<eng::RigBoneFollower>("ball");
  }
  character->PlayAnimation("idle", true);
}

CannonController* BuildCannon(eng::Engine& engine, BubbleController& board) {
  eng::Node* root = engine.CreateNode("Cannon");
  root->SetLocalPosition({0.0f, Layout::kCannonY});
  auto* picture = root->CreateChild("Base")->AddComponent<eng::SpriteRenderer>();
  picture->SetTexture("cannon/base");
  picture->SetSize({150.0f, 150.0f});
  picture->SetSortingLayer(kSortCannon);
  picture->GetNode().SetLocalPosition({0.0f, -30.0f});
  // The barrel turns about its pivot on the mouth; its picture is the cannon's avatar.
  auto* barrel = root->CreateChild("Barrel")->AddComponent<eng::SpriteRenderer>();
  barrel->SetTexture("cannon/barrel");
  barrel->SetSize({90.0f, 150.0f});
  barrel->SetPivot({0.5f, 0.3f});
  barrel->SetSortingLayer(kSortCannon);
  auto* cannon = root->AddComponent<CannonController>();
  cannon->Avatar = barrel;
  // The mouth is the barrel's muzzle: it turns with the aim, and the loaded ball sits in it.
  cannon->BulletBase = barrel->GetNode().CreateChild("BulletBase");
  cannon->BulletBase->SetLocalPosition({0.0f, 90.0f});
  cannon->Storage = root->CreateChild("Storage");
  cannon->Storage->SetLocalPosition({-130.0f, -60.0f});
  board.cannonStorage = cannon->Storage;
  board.cannonBulletBase = cannon->BulletBase;
  return cannon;
}

void BuildGameScene(eng::Engine& engine, const GameSceneOptions& options) {
  // Board values are given for the portrait reference screen.
  Constants::ScreenResolution = eng::Screen::kReferenceSize;
  auto& physics = engine.Service<eng::PhysicsWorld>();
  physics.SetGravity(eng::PhysicsWorld::kDefaultGravity);
  for (int layer = 0; layer < 32; ++layer)
    physics.SetLayerCollision(kLayerFalling, layer, layer == BubbleLayer::Border);
  physics.SetLayerCollision(BubbleLayer::CannonBase, BubbleLayer::CannonBase, false);

  // The advert objects outlive the scene; start-up makes them, or else the first game scene.
  SetUpAdverts(engine);

  CreateBubblePools(Layout::kCellSize);
  eng::Pools().CreatePool("Hamster", 1, BuildCharacter);

  eng::SpriteRenderer* background = nullptr;
  eng::Node* camera = BuildCamera(engine, background);
  BubbleController* board = BuildBoard(engine, *camera);
  BuildCannon(engine, *board);
  eng::Node* characterField = engine.CreateNode("CharacterField");
  characterField->SetLocalPosition({-150.0f, Layout::kCannonY - 95.0f});
  GameUI* ui = BuildGameUi(engine, background, board->anchor);
  AddGameEffectPools(engine, *ui->effects, board->spawnField);
  if (options.tutorials) AddTutorialField(ui->GetNode());
  engine.CreateNode("GameSounds")->AddComponent<GameSoundPresenter>()->Listen(GameEventStream());
  engine.CreateNode("BallEffects")->AddComponent<BallEffectPresenter>()->Listen(GameEventStream());
  engine.CreateNode("ActiveBubbles")->AddComponent<ActiveBubblesPresenter>()->Listen(GameEventStream());
  engine.CreateNode("Obstacles")->AddComponent<ObstaclePresenter>()->Listen(GameEventStream());

  eng::Node* root = engine.CreateNode("GameController");
  auto* game = root->AddComponent<GameController>();
  game->CameraGameNode = camera;
  game->characterField = characterField;
  game->levelSource = options.levelSource;
  game->rulesSeed = options.seed;
}

}  // namespace

void RegisterGameScenes(eng::Engine& engine, GameSceneOptions options) {
  engine.RegisterScene(
      kGameScene, [options = std::move(options)](eng::Engine& e, eng::Node&) { BuildGameScene(e, options); });
}
