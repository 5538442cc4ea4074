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
#include "bubbles/base_bubble.hpp"
#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"

struct XMLLevel;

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
  int totalBallDestroyedPerShot = 0;
  int _counter = 0;
  int numBubbleFalling = 0;
  float clusterExplodeDelay = 0.02f;
  float dropByConnectionDelay = 0.3f;
  float defaultEffectDuration = 0.5f;

  std::vector<BaseBubble*> listBubblesEffSpring;
  std::vector<BubbleColor> listColorsOnStage;
  std::vector<BaseBubble*> listWarpBalls;
  std::vector<NullConnectBall> list;
  std::vector<NullConnectBall> listCanShot;

  // --- the board model
  const BubbleMatrixGeometry& Geometry() const override { return m_geometry; }
  BubbleMatrix& Matrix() { return *m_matrix; }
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

  // --- colliders and the view
  void disableBallColliders();
  void enableBallCollidersInCamera();
  void SetCameraDistance();
  float getTopBorderY() const;
  float getWorldTopBorderY() const override;
  int rowsOnScreenFix() const;
  bool checkNoMoreBubbleOnStage() const;
  bool HasColorBubble() const override;
  void MoveUp() override;
  int CurrentLevel() const override;
  void changeColorAllWarpBalls();

  // --- taking bubbles off the board
  void DestroyBubble(BaseBubble* bubble, bool explodes, bool selfKill, bool dropByChecking, float effectDelay,
                     float dropForce, eng::Node* dropFromObject);
  void CheckBubbleConnections(Cell cell);
  void DestroyAllTheRest();
  void incTotalBallDestroyed();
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
  eng::Routine CoSpamBall(BaseBubble& ball, eng::Vec2 target, bool scores);
  eng::Routine CoBubbleSpam(int bubblesLeft, std::function<void()> callback);
  void PositionContainer();

  static inline BubbleController* s_instance = nullptr;
  BubbleMatrixGeometry m_geometry;
  std::unique_ptr<BubbleMatrix> m_matrix;
  std::vector<BaseBubble*> m_bubblesList;
};
