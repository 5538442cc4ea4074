#pragma once
// The game's world values (a step of 0.03 above a bubble, kicks of 0.3, speeds of 1 to 3) were
// tuned for a world in which one unit is the screen's width. Our scenes work in reference units
// (720 x 1280), so those values are scaled by this factor where they are used.
inline constexpr float kWorldUnit = 720.0f;
