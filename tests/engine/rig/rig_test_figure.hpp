/*
 * Supplies one valid figure as JSON text and a helper that parses it. Tests use the raw text to
 * write rig files or to break it in one place, and the parsed form to look at the data directly.
 */
#pragma once
// A small figure for the rig tests: a root, an arm on it and a hand on the arm; three slots; and
// animations whose values are easy to check at any time.
#include <gtest/gtest.h>

#include <string>

#include "engine/rig/rig_reader.hpp"

namespace eng::test {

// The tests depend on these numbers and on the exact spelling, since some of them search this text
// for pieces to replace. "low" and "high" hold 10 and 50 degrees throughout, and "ramp" turns 100
// degrees per second, so 0.75 s means 75 degrees. Slots are listed from back to front, which puts
// the plate behind the arm until "swap" moves it.
inline constexpr const char* kTestFigure = R"({
  "version": 1,
  "mix": 0.2,
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "y": 0},
    {"name": "hand", "parent": "arm", "x": 20}
  ],
  "slots": [
    {"name": "back", "bone": "root", "attachment": "plate",
     "attachments": {"plate": {"picture": "red", "width": 40, "height": 40}}},
    {"name": "arm", "bone": "arm", "attachment": "arm",
     "attachments": {"arm": {"picture": "green", "x": 10, "width": 20, "height": 6}}},
    {"name": "ball", "bone": "hand",
     "attachments": {"red": {"picture": "red", "width": 8, "height": 8},
                     "blue": {"picture": "blue", "width": 8, "height": 8}}}
  ],
  "animations": {
    "low": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 10}, {"time": 0.5, "angle": 10}]}}},
    "high": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 50}, {"time": 0.5, "angle": 50}],
                               "translate": [{"time": 0, "x": 4, "y": -2}]}}},
    "ramp": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 100}]}}},
    "eased": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": [0.5, 0, 1, 0.5]},
                                           {"time": 1, "angle": 100}]}}},
    "stepped": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"},
                                             {"time": 1, "angle": 100}]}}},
    "carry": {"like": "low",
              "slots": {"ball": {"attachment": [{"time": 0, "name": "red"}],
                                 "color": [{"time": 0, "color": "ffffff"}, {"time": 0.5, "color": "ffffff00"}]}}},
    "carry_blue": {"like": "carry", "slots": {"ball": {"attachment": [{"time": 0, "name": "blue"}]}}},
    "swap": {"duration": 1,
             "drawOrder": [{"time": 0.5, "offsets": [{"slot": "back", "offset": 2}]}],
             "events": [{"time": 0.25, "name": "clap"}, {"time": 0.75, "name": "stomp"}]}
  }
})";

inline RigData TestFigure() {
  RigReadResult read = ReadRig(kTestFigure, "test");
  EXPECT_TRUE(read.data) << read.error;
  // A failed read has been reported above; the empty figure returned then spares the caller from
  // reading data that isn't there, and its own checks fail as well.
  return read.data ? std::move(*read.data) : RigData{};
}

}  // namespace eng::test
