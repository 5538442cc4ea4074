#pragma once
// The rules of the active bubbles: the target freed by a ball flying through it, the fire bubble's
// blade climbing the board, the lightning clearing its row, the bombs blowing up the cells around
// them, the plus-three giving shots, the rainbow flower taking every bubble of the ball's colour,
// and the warp bubbles changing colour after every shot. They set each other off: a reaction is
// queued at the time it happens and the queue runs in time order until the board is still, so a
// chain always ends (a bubble goes off once) and the turn ends after it.
//
// One set of reactions lives with one level's rules and acts on it through its ActiveBoard.
#include <cstdint>
#include <functional>
#include <vector>

#include "rules/kinds/active_board.hpp"

class ActiveReactions {
 public:
  // The bomb ranges: the plain bomb takes its six neighbours, the triple bomb two rings.
  static constexpr int kBombRange = 1;
  static constexpr int kBombRange3 = 2;
  static constexpr int kPlus3Shots = 3;
  // A warp bubble draws this many colours at most looking for one it does not have.
  static constexpr int kWarpDraws = 201;

  explicit ActiveReactions(ActiveBoard& board) : m_board(board) {}

  // The kinds with reactions of their own: a ball stopping beside one hands itself over.
  static bool Reacts(BubbleType type);
  // The kinds an effect sets off instead of popping.
  static bool GoesOff(BubbleType type);

  // Board set-up, for each tile as it is laid out; then once every tile is down.
  void AddTile(BoardBubble& bubble);
  void FinishSetUp();

  int TargetsLeft() const { return m_targetsLeft; }
  int TargetsTotal() const { return m_targetsTotal; }

  // The shot's ball flew through `bubble` at `time`. Times are seconds after the shot's release.
  void BallPassed(BoardBubble& bubble, float time);
  // The shot's ball came to rest beside `neighbors`; the active ones among them react at `time`
  // (when the ball has settled). True when one of them took the ball.
  bool BallStopped(const std::vector<BoardBubble*>& neighbors, BoardBubble& ball, float time);
  // A target left the board at `time` (popped, blown up, or cut off and falling when not
  // `checkConnections`): its creature flies to the counter, and what it held falls after its pulse.
  void TargetFreed(BoardBubble& target, float time, bool checkConnections);
  // An effect from elsewhere (a special ball's blast) caught the bubble at `time`; false when its
  // kind does not go off, and the caller destroys it as usual.
  bool SetOffByEffect(BoardBubble& bubble, float time);
  // Runs every queued reaction, and whatever they set off, in time order (up to `until`).
  void Resolve(float until = 1.0e9f);
  // After every shot: each warp bubble on the board takes a new colour.
  void AfterShot();
  // A colour of the level's colour tiles laid out so far (a random one but Yellow when there
  // were none), from the rules' stream.
  BubbleColor ColorOnStage();

 private:
  struct Pending {
    float time;
    std::uint64_t order;  // reactions due together run in the order they were queued
    std::function<void()> run;
  };
  void At(float time, std::function<void()> run);

  // What a ball that stopped beside an active bubble sets off.
  void Hit(BoardBubble& bubble, BubbleType ballType, BubbleColor ballColor, float time);
  // Another effect caught the bubble.
  void SetOff(BoardBubble& bubble, float time);
  // Another effect destroys whatever is in `bubble`'s place: the active kinds go off, the rest pop.
  void Strike(BoardBubble& bubble, float time, float scoreDelay);
  void PopAndLetFall(BoardBubble& bubble, float time, float scoreDelay);

  void StartBlade(BoardBubble& fire, float time);
  void ClimbBlade(BoardBubble& fire, Cell from, Cell cell, float time);
  void ShakeLightning(BoardBubble& lightning, float time);
  void ShakeBomb(BoardBubble& bomb, float time);
  void GiveShots(BoardBubble& plus3, float time);
  void Bloom(BoardBubble& flower, BubbleColor color, float time);
  void Recolor(BoardBubble& warp);
  BoardPoint PointOf(Cell cell) const;

  ActiveBoard& m_board;
  std::vector<Pending> m_queue;  // a heap, earliest first
  std::uint64_t m_order = 0;
  std::vector<BoardBubble*> m_warps;
  std::vector<BubbleColor> m_colorsOnStage;
  int m_targetsLeft = 0;
  int m_targetsTotal = 0;
};
