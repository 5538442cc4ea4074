#include "engine/render/window.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/window_renderer.hpp"

namespace eng {

namespace {
// Room left for the title bar and the task bar when the display is smaller than the window.
constexpr float kDisplayMargin = 0.9f;
}  // namespace

Window::Window(const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  m_sdlReady = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!m_sdlReady) {
    Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
    return;
  }
  float scale = 1.0f;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
    scale = std::min({1.0f, usable.w * kDisplayMargin / Screen::kReferenceSize.x,
                      usable.h * kDisplayMargin / Screen::kReferenceSize.y});
  const bool sized = options.width > 0 && options.height > 0;
  const int width =
      sized ? options.width : std::max(1, static_cast<int>(std::lround(Screen::kReferenceSize.x * scale)));
  const int height =
      sized ? options.height : std::max(1, static_cast<int>(std::lround(Screen::kReferenceSize.y * scale)));
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, flags);
  if (!m_window) {
    Log::Error(std::string("cannot open the window: ") + SDL_GetError());
    return;
  }
  m_renderer = std::make_unique<WindowRenderer>(m_window, options.vsync);
  // Desktop SDL starts with text input on; only a focused text field wants it.
  SDL_StopTextInput();
}

Window::~Window() {
  m_renderer.reset();
  if (m_window) SDL_DestroyWindow(m_window);
  if (m_sdlReady) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::Ok() const { return m_window && m_renderer && m_renderer->Ok(); }

Renderer& Window::GetRenderer() { return *m_renderer; }

Vec2 Window::WindowPointToScreen(float x, float y, const Screen& screen) const {
  // Window points and output pixels differ on high-density displays.
  int windowW = 1, windowH = 1;
  SDL_GetWindowSize(m_window, &windowW, &windowH);
  const float sx = static_cast<float>(screen.PixelWidth()) / static_cast<float>(std::max(windowW, 1));
  const float sy = static_cast<float>(screen.PixelHeight()) / static_cast<float>(std::max(windowH, 1));
  return screen.PixelToReference({x * sx, y * sy});
}

WindowEvents Window::PumpEvents(InputQueue& input, Screen& screen) {
  WindowEvents events;
  if (!m_window) {
    events.quit = true;
    return events;
  }
  if (m_renderer) screen.SetPixelSize(m_renderer->Width(), m_renderer->Height());
  if (input.WantsText() != m_textOn) {
    m_textOn = input.WantsText();
    if (m_textOn)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        events.quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          events.resized = true;
          if (m_renderer) screen.SetPixelSize(m_renderer->Width(), m_renderer->Height());
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          events.focusLost = true;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          events.focusGained = true;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        events.focusLost = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        events.focusGained = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; SDL's mouse copies of them would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        input.Push(
            {e.type == SDL_MOUSEBUTTONDOWN ? InputKind::PointerDown : InputKind::PointerUp,
             InputQueue::kMouse,
             WindowPointToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), screen),
             {}});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.Push(
            {InputKind::PointerMove,
             InputQueue::kMouse,
             WindowPointToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), screen),
             {}});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const InputKind kind = e.type == SDL_FINGERDOWN ? InputKind::PointerDown
                               : e.type == SDL_FINGERUP ? InputKind::PointerUp
                                                        : InputKind::PointerMove;
        const int finger = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
        const Vec2 pixel{e.tfinger.x * static_cast<float>(screen.PixelWidth()),
                         e.tfinger.y * static_cast<float>(screen.PixelHeight())};
        input.Push({kind, finger, screen.PixelToReference(pixel), {}});
        break;
      }
      case SDL_KEYDOWN:
        if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
             e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) &&
            !e.key.repeat)
          input.Push({InputKind::Back, 0, {}, {}});
        else if (e.key.keysym.sym == SDLK_BACKSPACE)
          input.Push({InputKind::Backspace, 0, {}, {}});
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
          input.Push({InputKind::Submit, 0, {}, {}});
        break;
      case SDL_TEXTINPUT:
        input.Push({InputKind::Text, 0, {}, e.text.text});
        break;
      default:
        break;
    }
  }
  return events;
}

void Window::Present() {
  if (m_renderer) m_renderer->Present();
}

}  // namespace eng
