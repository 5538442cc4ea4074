#pragma once
// What the splash, the preload screen and the home screen share: the deep-blue backdrop that
// covers any window shape, and the game's name in bubbles.
namespace eng {
class Engine;
class Node;
}  // namespace eng

// A camera, the backdrop and a canvas; returns the canvas node (still active).
eng::Node& BuildTitleCanvas(eng::Engine& engine);
// The name, a row of bubbles over it, centred at height `y` from the screen centre.
eng::Node& BuildTitle(eng::Node& canvas, float y);
