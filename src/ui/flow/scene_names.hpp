#pragma once
// The names of the game's scenes, as the scene switcher and every screen use them.
inline constexpr const char* kSplashScene = "Splash";
// The preload screen; "_Preload" is the same scene under its short name.
inline constexpr const char* kPreloadScene = "Scenes/_Preload";
inline constexpr const char* kPreloadSceneShort = "_Preload";
inline constexpr const char* kHomeScene = "Home";
inline constexpr const char* kMapScene = "MapLevelUnLimit";
inline constexpr const char* kGameScene = "Game";
