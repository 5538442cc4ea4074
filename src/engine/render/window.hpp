#pragma once
// The game's window for the main loop: a resizable window of the reference screen's shape (scaled down
// to fit a smaller display), its renderer, and the event pump that feeds the input queue.
//
// The renderer is chosen once, before the window exists, so the window is made the way that
// renderer needs it: SDL_RENDER_DRIVER when set, else the first accelerated driver (with vsync),
// else SDL's software renderer; the software one also when the machine has no graphics device,
// where "accelerated" would mean a GPU emulated on the processor. The log names the choice.
// With no display (SDL fell back to a video driver that shows nothing), Ok() is false and the
// log says so in words a player can act on.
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
  bool background = false;  // minimised, hidden, or the app sent to the background
  bool foreground = false;  // back from that
  bool exposed = false;  // the window's pixels were lost or uncovered: draw it whole again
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
  // The display's frames per second (60 when it does not say), and whether presenting waits for it.
  int RefreshRate() const;
  bool Vsync() const;
  SDL_Window* Handle() const { return m_window; }

  // Reads every pending event. Pointer presses (mouse and touch), the back key (Escape, Android's back)
  // and typed text go to `input` in screen points; the output size goes to `screen`.
  WindowEvents PumpEvents(InputQueue& input, Screen& screen);
  // Sleeps until an event arrives or `seconds` have passed; the event stays for PumpEvents.
  void WaitForEvent(double seconds);
  // Shows the frame drawn since the last Present; a window opened hidden appears with it.
  void Present();

 private:
  Vec2 WindowPointToScreen(float x, float y, const Screen& screen) const;

  // Opens the window and its renderer; returns what went wrong, or nothing.
  std::string Open(const WindowOptions& options);

  bool m_sdlReady = false;
  SDL_Window* m_window = nullptr;
  std::unique_ptr<WindowRenderer> m_renderer;
  bool m_textOn = false;
};

}  // namespace eng
