#pragma once
// The board controller of the game scene: it owns the level's grid geometry and matrix, the list
// of bubbles on the board and the objects that frame the board (the container the bubbles hang
// in, the walls, the top border). It lays a level out, spawns bubbles of each kind from their
// pools, hangs bubbles on cells, and keeps the counters the cannon and the HUD read.
//
// It lives in the bubbles library, not beside the board model: it builds on the bubble entity and
// the engine, which the board model must not depend on.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/bubble_matrix.hpp"
#include "board/bubble_matrix_geometry.hpp"
#include "board/bubble_matrix_host.hpp"
#include "board/bubble_types.hpp"
#include "board/null_connect_ball.hpp"
#include "board/rules_random.hpp"
#include "bubbles/base_bubble.hpp"
#include "bubbles/bubble_layer.hpp"
#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"
#include "player/global.hpp"
#include "rules/board_layout.hpp"
#include "rules/game_event.hpp"
#include "rules/level_rules.hpp"
#include "rules/shot_path.hpp"
#include "rules/straight_reach.hpp"

struct XMLLevel;
namespace eng {
class Collider;
}

class BubbleController : public eng::Component, public BubbleMatrixHost {
 public:
  // Physics layers of a ball at the cannon and of a hanging bubble.
  static constexpr int kLayerCannonBase = 8;
  static constexpr int kLayerHanging = 9;
  static constexpr int kLayerDefault = 0;
  // Layers of the pictures (sorting layers of the renderer).
  static constexpr int kAvatarLayerDefault = 0;
  static constexpr int kAvatarLayerHangingChild = 1;
  static constexpr Cell kOffBoard{-1000, -1000};

  BubbleController();
  ~BubbleController() override;
  static BubbleController* Instance() { return s_instance; }

  // --- scene values (the game scene sets them before the first step)
  int rowsOnScreen = 13;
  float cellSize = 64.0f;
  float cellOffsetY = 7.0f;
  float topOffset = 110.0f;
  eng::Node* anchor = nullptr;
  eng::Node* spawnField = nullptr;  // its first child marks the grid's top
  eng::Node* borderLeft = nullptr;
  eng::Node* borderRight = nullptr;
  eng::Node* borderTop = nullptr;
  eng::Node* cannonStorage = nullptr;     // where balls for the cannon are made
  eng::Node* cannonBulletBase = nullptr;  // the cannon's mouth
  SpringCurve curveSpring;

  // --- set-up values
  float topBorder = 0.0f;
  int initRows = 0;
  int columns = 0;
  float SpawnFieldTopPosY = 0.0f;
  float radiusBall = 18.0f;  // a probe radius of 18 / screen width, in reference units
  float cameraDistance = 0.0f;
  bool isMoving = false;

  // --- counters
  int totalBallDestroyed = 0;
  // Presentations still running (a creature's flight, a blast) hold the end of the turn.
  int _counter = 0;
  int numBubbleFalling = 0;
  float clusterExplodeDelay = 0.02f;
  float dropByConnectionDelay = 0.3f;
  float defaultEffectDuration = 0.5f;

  std::vector<BaseBubble*> listBubblesEffSpring;
  std::vector<BubbleColor> listColorsOnStage;
  std::vector<BaseBubble*> listWarpBalls;
  // The free cells a straight shot reached when the cannon last asked.
  std::vector<NullConnectBall> listCanShot;

  // --- the board model
  const BubbleMatrixGeometry& Geometry() const override { return m_geometry; }
  BubbleMatrix& Matrix() { return *m_matrix; }
  const BubbleMatrix& Matrix() const { return *m_matrix; }
  bool HasMatrix() const { return m_matrix != nullptr; }
  const std::vector<BaseBubble*>& BubblesList() const { return m_bubblesList; }

  // --- set-up and hanging
  void SetUpLevel(const XMLLevel& level);
  // A new, set-up bubble of the kind; nullptr (logged) when the kind has no pool.
  BaseBubble* SpawnBubbleOfType(BubbleType type, bool isOnCannonBase);
  // False (logged by the matrix) when the cell is not on the grid; the bubble is then not hung.
  bool ArrangeBubbleCell(BaseBubble& bubble, int x, int y, bool init);
  bool HangBubble(BaseBubble& bubble, Cell cell, bool isInit);
  void CollectBubble(BaseBubble& bubble);

  // --- shots, as the rules decided them
  // Sends the fired ball along the path the rules traced; where it ends, it snaps to its cell and
  // a moment later hangs or pops, as the report says.
  void Launch(BaseBubble& ball, const LevelRules::ShotReport& report, float speed);
  void ShotArrived(BaseBubble& ball);
  // Shows a pop or a fall the rules decided, as it is due.
  void Present(const GameEvent& event);
  static constexpr float kSettleSeconds = 0.05f;
  // The side walls' inner faces (5.5 cells either side of the middle) and the top border's lower
  // face (the grid's top edge), in the board's space.
  static constexpr float kWallFaceCells = BoardLayout::kWallFaceCells;
  // A flying ball's radius.
  static constexpr float kShotRadius = BoardLayout::kShotRadius;
  ShotBounds Bounds() const;
  // The path of a shot from `worldStart` (the ball's centre) in `direction`, over this board.
  ShotPath TraceShot(eng::Vec2 worldStart, ::BoardPoint direction, float maxLength = 1.0e9f) const;
  BaseBubble* BubbleAt(Cell cell) const;

  // --- colliders and the view
  void SetCameraDistance();
  float GetTopBorderY() const;
  float GetWorldTopBorderY() const override;
  // A world point in the board container's space (the space events and shot paths are in), and back.
  ::BoardPoint BoardPoint(eng::Vec2 world) const;
  eng::Vec2 WorldPoint(::BoardPoint point) const;
  static ::BoardPoint AsBoardPoint(eng::Vec2 local) { return {local.x, local.y}; }
  int RowsOnScreenFix() const;
  bool CheckNoMoreBubbleOnStage() const;
  bool HasColorBubble() const override;
  void MoveUp() override;
  int CurrentLevel() const override;
  eng::Random& RulesStream() override { return RulesRandom(); }
  void ChangeColorAllWarpBalls();

  // --- taking bubbles off the board (bubble_controller_resolve.cpp)
  void DestroyBubble(BaseBubble* bubble, bool explodes, bool selfKill, bool dropByChecking, float effectDelay,
                     float dropForce, eng::Node* dropFromObject);
  // The bomb bubbles' form: the plain Kill(), no drop option.
  void DestroyBubble(BaseBubble* bubble);
  void DestroyBubbleAtCell(int row, int column, bool explode, bool selfKill);
  void CheckBubbleConnections(Cell cell);
  // Groups an effect takes at once (kinds the rules do not know yet), special members triggering
  // their own effects instead., special members triggering their own effects instead.
  void DestroyCluster(const std::vector<BaseBubble*>& cluster, bool explodes, bool dropByConnectionCheck,
                      const std::vector<BubbleType>& exceptTypes, const std::string& explosionType,
                      float dropForce, eng::Node* dropFromObject);
  void DestroyNeighbors(Cell cell, int range, bool explode, const std::vector<BubbleType>& exceptTypes,
                        const std::string& explosionType, float dropForce, eng::Node* dropFromObject);
  void DestroyClusterBomb(const std::vector<BaseBubble*>& cluster);
  void DestroyNeighborsBomb(Cell cell, int range);
  void DestroyClusterHorizontal(int row);
  void DestroyClusterHorizontal(const std::vector<BaseBubble*>& cluster, bool explodes,
                                bool dropByConnectionCheck, const std::vector<BubbleType>& exceptTypes,
                                const std::string& explosionType, float dropForce, eng::Node* dropFromObject);
  void DestroyClusterByColor(BubbleColor color);
  void DestroyAllTheRest();

  // --- counters of popped bubbles, praise and combo (bubble_controller_resolve.cpp)
  bool isActiveCombo = false;
  int comboScore = 0;
  bool isPlayingSoundFillEff = false;
  // Chosen on creation: the power-bar counter when the monkey presentation is on, else the
  // classic counter that hands out a special ball every third of the board.
  bool usePowerBarCounter = Global::turnOnAnimMonkeyPowerBall;
  void IncTotalBallDestroyed();
  // What the board has shown of the shot in play: where the ball landed and how many board
  // bubbles it showed popping and falling since the cannon fired.
  struct ShotRecord {
    bool landed = false;
    Cell landing{};
    int popped = 0;
    int dropped = 0;
  };
  ShotRecord lastShot;
  void ActiveCombo(bool flag);
  void IncCombo(eng::Vec2 position);

  // --- the view and the stage colours (bubble_controller_view.cpp)
  eng::Vec2 pos;  // the last probe position
  void CheckToMoveDownAllRow();
  void CheckToMoveDown(int row);
  void CoCheckToMoveDown(int row);
  void MoveUp(std::function<void()> onMoveFinished);
  BubbleColor GetNearestColorCluster();
  BubbleColor GetAnotherNearestColorCluster();
  BubbleColor GetNearestColorSingle();
  BubbleColor GetColorOnStage();
  bool HasColor(BubbleColor color) const;
  bool CheckColorCanShoot(const BaseBubble* currentBubble);
  BubbleColor GetColorCanShoot(const BaseBubble* currentBubble);
  bool CheckCanMoveToCannonBall(eng::Vec2 target);
  void DarkenBackground();
  // The end-of-level shower: the balls left fly out one by one and score; then `callback`.
  void ShowBubbleSpamEffect(int bubblesLeft, std::function<void()> callback);

  // --- pooled objects of the board (the bubbles and their effects share one home)
  eng::Node* SpawnPooled(const std::string& name, eng::Node* parent);
  void Recycle(eng::Node& node);

  // The matrix and the controller see bubbles as BoardBubble; every one of them is a BaseBubble.
  static BaseBubble* AsBubble(BoardBubble* bubble) { return static_cast<BaseBubble*>(bubble); }

 protected:
  void Awake() override;

 private:
  eng::Routine CoDestroyAllTheRest();
  eng::Routine CoSettle(eng::Handle<BaseBubble> ball);
  // Takes a bubble off the board's grid and list, for a pop or a fall to show.
  void TakeOff(BaseBubble& bubble);
  eng::Routine CoPlaySoundFill();
  eng::Routine CoDarkenBackground();
  void CheckToMoveDownAllRowLater();
  // Tweens the camera to the view of k rows below the anchor row; then `done`.
  void MoveCamera(int k, std::function<void()> done);
  void BuildReachableSet();
  StraightReach ShotReach() const;
  // The cannon's mouth in the board's space (and in `pos`, in the world's).
  ::BoardPoint MouthPoint();
  void IncTotalBallDestroyedClassic();
  void IncTotalBallDestroyedPowerBar();
  void FlySpamBall(BaseBubble& ball, eng::Vec2 target);
  eng::Routine CoBubbleSpam(int bubblesLeft, std::function<void()> callback);
  void PositionContainer();

  static inline BubbleController* s_instance = nullptr;
  BubbleMatrixGeometry m_geometry;
  std::unique_ptr<BubbleMatrix> m_matrix;
  std::vector<BaseBubble*> m_bubblesList;
};
