#include "engine/render/window.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/scene_renderer.hpp"

namespace eng {
namespace {

// Runs under SDL's dummy video driver (set by CTest): a real window with no display behind it.
TEST(Window, OpensInTheReferenceShapeAndFeedsTheInputQueue) {
  Window window(WindowOptions{"Hexpop test", false, true, false});
  ASSERT_TRUE(window.Ok());
  Renderer& renderer = window.GetRenderer();
  EXPECT_NEAR(static_cast<double>(renderer.Width()) / renderer.Height(), 720.0 / 1280.0, 0.01);

  InputQueue input;
  Screen screen;
  WindowEvents events = window.PumpEvents(input, screen);
  EXPECT_FALSE(events.quit);
  EXPECT_EQ(screen.PixelWidth(), renderer.Width());

  int w = 0, h = 0;
  SDL_GetWindowSize(window.Handle(), &w, &h);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.windowID = SDL_GetWindowID(window.Handle());
  e.button.x = w / 2;
  e.button.y = h / 4;  // a quarter down from the top: three quarters up the reference screen
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  e.key.keysym.sym = SDLK_AC_BACK;
  e.key.repeat = 1;  // held keys repeat; only the press counts
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  events = window.PumpEvents(input, screen);
  EXPECT_TRUE(events.quit);

  std::vector<InputEvent> got;
  input.TakeDue(1, got);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, InputKind::PointerDown);
  EXPECT_EQ(got[0].pointer, InputQueue::kMouse);
  EXPECT_NEAR(got[0].position.x, 360, 3);
  EXPECT_NEAR(got[0].position.y, 960, 3);
  EXPECT_EQ(got[1].kind, InputKind::Back);

  // The scene renderer draws into the window like into the offscreen surface.
  Engine engine;
  SceneRenderer scene(engine, renderer);
  scene.Render();
  std::vector<std::uint8_t> px;
  EXPECT_TRUE(renderer.ReadPixels(px));
  EXPECT_EQ(px.size(), static_cast<std::size_t>(renderer.Width()) * renderer.Height() * 4);
  window.Present();
}

}  // namespace
}  // namespace eng
