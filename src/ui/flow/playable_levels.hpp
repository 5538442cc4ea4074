#pragma once
// Whether a level number can be played: its file is there and reads as a level the game can
// play. The map asks for every node it opens, so the answer is kept for the run, per file of
// the assets folder in use; a missing file is looked for without a word in the log, a broken
// one is logged once.
class PlayableLevels {
 public:
  static bool IsPlayable(int level);
};
