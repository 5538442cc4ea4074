#pragma once
// The game's window for the main loop: a resizable window of the reference screen's shape (scaled down
// to fit a smaller display), its renderer with vsync, and the event pump that feeds the input queue.
//
//   Window window;
//   SceneRenderer scene(engine, window.GetRenderer());
//   while (!window.PumpEvents(engine.Service<InputQueue>(), engine.Service<Screen>()).quit) {
//     ... run the due engine steps ...
//     scene.Render();
//     window.Present();
//   }
#include <memory>
#include <string>

#include "engine/render/input_queue.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"

struct SDL_Window;

namespace eng {

struct WindowOptions {
  std::string title = "Hexpop";
  // Window size in points; 0 is the reference screen's shape, scaled down to fit the display.
  int width = 0;
  int height = 0;
  bool vsync = true;
  bool resizable = true;
  bool visible = true;
};

// What happened to the window since the last pump.
struct WindowEvents {
  bool quit = false;
  bool resized = false;
  bool focusLost = false;  // also when the app goes to the background
  bool focusGained = false;
};

class WindowRenderer;

class Window {
 public:
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False when SDL could not open a window or a renderer (the log says why).
  bool Ok() const;
  Renderer& GetRenderer();
  SDL_Window* Handle() const { return m_window; }

  // Reads every pending event. Pointer presses (mouse and touch), the back key (Escape, Android's back)
  // and typed text go to `input` in screen points; the output size goes to `screen`.
  WindowEvents PumpEvents(InputQueue& input, Screen& screen);
  void Present();

 private:
  Vec2 WindowPointToScreen(float x, float y, const Screen& screen) const;

  bool m_sdlReady = false;
  SDL_Window* m_window = nullptr;
  std::unique_ptr<WindowRenderer> m_renderer;
  bool m_textOn = false;
};

}  // namespace eng
