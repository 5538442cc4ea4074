/*
 * Opens the game's window with a renderer, and turns SDL events into input and window state. The
 * constructor starts SDL's video part and calls Open, which tries the chosen driver and falls back
 * to software; any failure is logged and leaves Ok false. PumpEvents keeps the Screen at the
 * renderer's output size, because pointer positions are converted to reference units through it.
 * Present shows a finished frame.
 */
#include "engine/render/window.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/render/window_renderer.hpp"

namespace eng {

namespace {
// Room left for the title bar and the task bar when the display is smaller than the window.
constexpr float kDisplayMargin = 0.9f;
constexpr int kDefaultRefreshRate = 60;

// Video drivers SDL falls back to when there is no display: they open windows nobody can see.
bool ShowsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// On a desktop Linux without a graphics device, Mesa draws "accelerated" frames on the processor
// with a thread per core: slower to start, bigger and busier than SDL's own software renderer.
bool HasGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  // DRM devices, NVIDIA's own driver, and the GPU that WSL passes through.
  for (const char* device : {"/dev/dri", "/dev/nvidiactl", "/dev/dxg"}) {
    std::error_code error;
    // With the error code overload a path that cannot be examined counts as absent instead of
    // throwing.
    if (std::filesystem::exists(device, error)) return true;
  }
  return false;
#else
  return true;
#endif
}

// Carried from ChooseRenderer to Open, which needs the name for the window flags and the software
// mark to know whether a fallback is left.
struct RendererChoice {
  int driver = -1;  // SDL's index; -1 lets SDL pick
  bool software = false;
  std::string name;
};

// The index of a driver depends on how SDL was built, so it is looked up by name. A missing driver
// gives -1, which leaves the pick to SDL.
int FindDriver(std::string_view name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
  }
  return -1;
}

// Takes the first driver in SDL's order that fits. A driver named in SDL's hint is matched by name
// alone, ignoring case, even without a graphics device; without a hint the driver has to be
// accelerated and a device present. When nothing fits, including a hint that matches no driver,
// the result is software.
RendererChoice ChooseRenderer() {
  const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool device = HasGraphicsDevice();
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
    const std::string_view name = info.name;
    const bool accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0 && name != "software";
    if (wanted && *wanted ? SDL_strcasecmp(wanted, info.name) == 0 : accelerated && device)
      return {i, !accelerated, info.name};
  }
  return {FindDriver("software"), true, "software"};
}

// What the window needs for a driver (SDL would otherwise build the window again for it).
Uint32 WindowFlagsFor(std::string_view driver) {
  // The prefix also matches the OpenGL ES drivers, such as "opengles2".
  if (driver.starts_with("opengl")) return SDL_WINDOW_OPENGL;
  if (driver == "metal") return SDL_WINDOW_METAL;
  return 0;
}
}  // namespace

Window::Window(const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // The result is kept so that the destructor shuts down only what was started here.
  m_sdlReady = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!m_sdlReady) {
    Log::Error(std::string("no display to open the game's window on (") + SDL_GetError() +
               "); run it in a desktop session, or with --headless");
    return;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // A driver that shows nothing is accepted only when the hint asks for it by name; otherwise the
  // game would run in a window nobody can see.
  if (driver && ShowsNothing(driver) && !(wanted && SDL_strcasecmp(wanted, driver) == 0)) {
    Log::Error(std::string("no display to open the game's window on (SDL found only its ") + driver +
               " video driver); run it in a desktop session, or with --headless");
    return;
  }
  const std::string failure = Open(options);
  if (!failure.empty()) Log::Error(failure);
  // Desktop SDL starts with text input on; only a focused text field wants it.
  if (Ok()) SDL_StopTextInput();
}

// Returns an empty string on success and otherwise the message to log. Members made before a
// failure stay set and are released by the destructor.
std::string Window::Open(const WindowOptions& options) {
  float scale = 1.0f;
  SDL_Rect usable;
  // The window shrinks to fit but never grows past the reference size. A usable area of 1920 x
  // 1280 gives min(1, 2.4, 0.9) = 0.9, so a window of 648 x 1152.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
    scale = std::min({1.0f, usable.w * kDisplayMargin / Screen::kReferenceSize.x,
                      usable.h * kDisplayMargin / Screen::kReferenceSize.y});
  // A requested size counts only when both sides are positive; it is then used as given, without
  // fitting it to the display.
  const bool sized = options.width > 0 && options.height > 0;
  const int width =
      sized ? options.width : std::max(1, static_cast<int>(std::lround(Screen::kReferenceSize.x * scale)));
  const int height =
      sized ? options.height : std::max(1, static_cast<int>(std::lround(Screen::kReferenceSize.y * scale)));
  // With this flag the output may have more pixels than the window has points, so sizes in pixels
  // are taken from the renderer and not from the window.
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;

  RendererChoice choice = ChooseRenderer();
  m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, flags | WindowFlagsFor(choice.name));
  if (!m_window && !choice.software) {
    // No window for that driver at all (no OpenGL on this display, say): a plain one, in software.
    Log::Warning("no window for the " + choice.name + " renderer (" + SDL_GetError() +
                 "); drawing in software");
    // Marking the choice as software also turns off the second fallback below, which would only
    // try the same driver again.
    choice = {FindDriver("software"), true, "software"};
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
  }
  if (!m_window) return std::string("cannot open the game's window: ") + SDL_GetError();
  m_renderer = std::make_unique<WindowRenderer>(m_window, choice.driver, choice.software, options.vsync);
  if (!m_renderer->Ok() && !choice.software) {
    Log::Warning("the " + choice.name + " renderer did not start; drawing in software");
    // Covers a window that opened although its renderer did not start. The window is kept, and the
    // software renderer goes without vsync.
    m_renderer = std::make_unique<WindowRenderer>(m_window, FindDriver("software"), true, false);
  }
  if (!m_renderer->Ok())
    return std::string("cannot draw in the game's window: no renderer started (") + SDL_GetError() + ")";
  std::string why;
  if (m_renderer->Software() && !HasGraphicsDevice()) why = ", no graphics device";
  Log::Info("renderer: " + m_renderer->Name() + (m_renderer->Software() ? " (software" : " (accelerated") +
            (m_renderer->Vsync() ? ", vsync" : ", no vsync") + why + "), " +
            std::to_string(m_renderer->Width()) + "x" + std::to_string(m_renderer->Height()) + " at " +
            std::to_string(RefreshRate()) + " Hz");
  return {};
}

int Window::RefreshRate() const {
  SDL_DisplayMode mode;
  // SDL reports a rate of 0 when the display does not tell, so that case takes the default too.
  if (m_window && SDL_GetWindowDisplayMode(m_window, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return kDefaultRefreshRate;
}

bool Window::Vsync() const { return m_renderer && m_renderer->Vsync(); }

// Sleeps until an event arrives or the time is up. The event stays queued for PumpEvents, because
// no place to store it is passed. 0.0101 s becomes 11 ms, and longer waits are cut to one second,
// so callers must expect to wake early.
void Window::WaitForEvent(double seconds) {
  // Written as a negation so that a NaN returns here as well.
  if (!(seconds > 0.0)) return;
  // Rounded up: waking a hair early would only find nothing due and wait again.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(std::min(seconds, 1.0) * 1000.0)));
}

Window::~Window() {
  // The renderer draws into the window, so it goes first, then the window, and SDL's video part
  // last.
  m_renderer.reset();
  if (m_window) SDL_DestroyWindow(m_window);
  if (m_sdlReady) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::Ok() const { return m_window && m_renderer && m_renderer->Ok(); }

// Needs a renderer to exist, so check Ok before calling.
Renderer& Window::GetRenderer() { return *m_renderer; }

Vec2 Window::WindowPointToScreen(float x, float y, const Screen& screen) const {
  // Window points and output pixels differ on high-density displays.
  int windowW = 1, windowH = 1;
  SDL_GetWindowSize(m_window, &windowW, &windowH);
  // In a window 360 points wide with 720 output pixels the factor is 2, so x = 100 becomes pixel
  // 200. The lower bound of 1 avoids a division by zero.
  const float sx = static_cast<float>(screen.PixelWidth()) / static_cast<float>(std::max(windowW, 1));
  const float sy = static_cast<float>(screen.PixelHeight()) / static_cast<float>(std::max(windowH, 1));
  return screen.PixelToReference({x * sx, y * sy});
}

// Call once per frame before the input is used. It brings the screen size and the text input state
// up to date, then empties SDL's queue, pushing input in order of arrival and gathering window
// changes into the returned flags.
WindowEvents Window::PumpEvents(InputQueue& input, Screen& screen) {
  WindowEvents events;
  if (!m_window) {
    // Without a window no quit event could ever arrive, so the caller is told to stop.
    events.quit = true;
    return events;
  }
  if (m_renderer) screen.SetPixelSize(m_renderer->Width(), m_renderer->Height());
  // SDL is told only when the wish changes, not on every frame.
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
          events.exposed = true;
          // Updated at once, since pointer events later in the same queue already refer to the new
          // size.
          if (m_renderer) screen.SetPixelSize(m_renderer->Width(), m_renderer->Height());
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          events.exposed = true;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          events.focusLost = true;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          events.focusGained = true;
        } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
          // Each of the two flags clears the other, so after several changes in one pump the last
          // one counts.
          events.background = true;
          events.foreground = false;
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                   e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
          events.foreground = true;
          events.background = false;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:  // the GPU dropped what textures it drew into
      case SDL_RENDER_DEVICE_RESET:
        // What was on screen may be lost, so the frame has to be drawn again.
        events.exposed = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        // Going to the background also reports lost focus, as coming back reports focus gained.
        events.focusLost = true;
        events.background = true;
        events.foreground = false;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        events.focusGained = true;
        events.foreground = true;
        events.background = false;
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
        // Finger ids are 64 bits wide; the mask keeps the low 31, which gives an int that is not
        // negative. 0x100000005 becomes 5.
        const int finger = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
        // Finger positions run from 0 to 1 across the window, so they scale straight to output
        // pixels, without the step from points to pixels that the mouse needs.
        const Vec2 pixel{e.tfinger.x * static_cast<float>(screen.PixelWidth()),
                         e.tfinger.y * static_cast<float>(screen.PixelHeight())};
        input.Push({kind, finger, screen.PixelToReference(pixel), {}});
        break;
      }
      case SDL_KEYDOWN:
        // Holding the key sends Back once, because repeats are filtered out. Backspace further
        // down lets repeats through, so holding it goes on deleting. F1 to F12 arrive as 1 to 12.
        if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
             e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) &&
            !e.key.repeat)
          input.Push({InputKind::Back, 0, {}, {}});
        else if (e.key.keysym.sym == SDLK_BACKSPACE)
          input.Push({InputKind::Backspace, 0, {}, {}});
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
          input.Push({InputKind::Submit, 0, {}, {}});
        else if (e.key.keysym.sym >= SDLK_F1 && e.key.keysym.sym <= SDLK_F12 && !e.key.repeat)
          input.Push({InputKind::FunctionKey, 0, {}, {}, static_cast<int>(e.key.keysym.sym - SDLK_F1) + 1});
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
  // Does nothing without a renderer, so a window that failed to get one is not shown here.
  if (!m_renderer) return;
  // Shown only once there is a frame to show, so the player never sees an empty window.
  if ((SDL_GetWindowFlags(m_window) & SDL_WINDOW_HIDDEN) != 0) SDL_ShowWindow(m_window);
  m_renderer->Present();
}

}  // namespace eng
