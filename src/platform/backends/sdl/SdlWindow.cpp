#include "platform/backends/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/backends/sdl/PresentThread.h"
#include "platform/engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include "platform/backends/web/WebMotion.h"
#include "platform/backends/web/WebPage.h"
#endif

namespace engine::sdl {

struct SdlWindow::Impl {
  explicit Impl(SdlWindow& w) : owner(w) {}

  SdlWindow& owner;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  SDL_GameController* controller = nullptr;
  SDL_Sensor* accelerometer = nullptr;
  DeviceReadings devices;
#ifdef __EMSCRIPTEN__
  web::WebMotion motion;  // the browser has no SDL sensor
#endif
  SDL_FingerID finger = 0;
  bool fingerHeld = false;
  // What makes the game the one in front of the player; any of them gone and the player has
  // left it. Written into the engine's input state only when an event changes one.
  bool keyboardFocus = true, shown = true, minimised = false, background = false;
  bool InFront() const {
    return keyboardFocus && shown && !minimised && !background;
  }
  // The player left during this poll, even if they are back by its end: a browser runs no frame
  // while its tab is hidden, so "hidden" and "shown" arrive together on the return. The frame
  // still sees the leaving (a race pauses); the next poll reports the window as it is.
  bool leftThisPoll = false, leftLastPoll = false;
  void Follow(InputState& input) {
    input.focused = InFront();
    if (!input.focused) leftThisPoll = true;
  }

  // Every finger down, in the order they touched.
  std::vector<std::pair<SDL_FingerID, Vector2>> fingers;

  void SetFinger(SDL_FingerID id, Vector2 at, bool down) {
    auto it = std::find_if(fingers.begin(), fingers.end(), [id](const auto& f) { return f.first == id; });
    if (!down) {
      if (it != fingers.end()) fingers.erase(it);
    } else if (it != fingers.end()) {
      it->second = at;
    } else {
      fingers.emplace_back(id, at);
    }
    devices.fingers.clear();
    for (const auto& f : fingers) devices.fingers.push_back(f.second);
  }

  // The window's size in points, for the mouse; read at the start of each poll.
  int pointsWide = 1, pointsHigh = 1;
  Vector2 PointToPixels(float x, float y) const;  // origin bottom-left

  // The input phase, one event at a time, then what is held.
  void HandleEvent(const SDL_Event& ev, InputState& input);
  void OnWindowEvent(int event, InputState& input);
  void OnKey(const SDL_KeyboardEvent& key, InputState& input);
  void OnMouseButton(const SDL_MouseButtonEvent& button);
  void OnFinger(const SDL_TouchFingerEvent& f);
  void OnController(const SDL_ControllerDeviceEvent& device);
  void ReadHeldDevices(const InputState& input);
};

bool SdlWindow::CopyText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  Log::Error(std::string("Cannot put the text on the clipboard: ") + SDL_GetError());
  return false;
}

namespace {

// Quarter turns of the screen from the device's natural orientation, as TiltMapping counts them.
int QuarterTurns(SDL_Window* window) {
  switch (SDL_GetDisplayOrientation(SDL_GetWindowDisplayIndex(window))) {
    case SDL_ORIENTATION_LANDSCAPE:
      return 1;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
      return 2;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
      return 3;
    default:
      return 0;
  }
}

}  // namespace

SdlWindow::SdlWindow() : impl_(std::make_unique<Impl>(*this)) {}

std::unique_ptr<SdlWindow> SdlWindow::Create(const Options& o, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0 &&
      SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  // WebGL 2: a browser offers OpenGL ES 3.0, never a desktop core profile.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  const char* contextName = "an OpenGL ES 3.0 (WebGL 2) context";
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  const char* contextName = "an OpenGL 3.3 core context";
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->impl_->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      o.width, o.height, flags);
  if (!w->impl_->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
  if (!w->impl_->context) {
    error = std::string("cannot create ") + contextName + ": " + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->impl_->window, w->impl_->context);
  w->vsync_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
  for (int i = 0; i < SDL_NumSensors(); ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      w->impl_->accelerometer = SDL_SensorOpen(i);
      break;
    }
#ifdef __EMSCRIPTEN__
  w->impl_->motion.Start();
#endif
  w->UpdateSize();
  return w;
}

SdlWindow::~SdlWindow() {
  if (impl_->controller) SDL_GameControllerClose(impl_->controller);
  if (impl_->accelerometer) SDL_SensorClose(impl_->accelerometer);
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  // The video subsystem stays up until the process ends: shutting it down unloads the GL driver,
  // whose remaining allocations would then read as leaks, and a later window starts faster.
}

int SdlWindow::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(impl_->window);
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void SdlWindow::UpdateSize() {
  SDL_GL_GetDrawableSize(impl_->window, &width_, &height_);
  if (Engine* e = Engine::TryCurrent()) e->SetScreenSize(width_, height_);
}

void SdlWindow::Present() {
  SDL_GL_SwapWindow(impl_->window);
#ifdef __EMSCRIPTEN__
  web::FrameShown();
#endif
}

bool SdlWindow::WantsPresentThread() const {
#ifdef __EMSCRIPTEN__
  return false;  // no threads for this in a page
#else
  // Asked for only: under X11 it shows frames in uneven pairs (a short frame, then one as long as
  // both frames' rasterisation), the 90th percentile of a frame's time half as long again as the
  // plain swap's, for a median gain that did not hold up from round to round (docs/rendering.md).
  const char* asked = std::getenv("NITRO_PRESENT_THREAD");
  return asked && (std::strcmp(asked, "1") == 0 || std::strcmp(asked, "on") == 0);
#endif
}

std::unique_ptr<PresentThread> SdlWindow::StartPresentThread(std::string& error) {
#ifdef __EMSCRIPTEN__
  error = "a page has no present thread";
  return nullptr;
#else
  return PresentThread::Start(impl_->window, impl_->context, vsync_, error);
#endif
}

namespace {

std::string KeyName(SDL_Keycode key) {
  if (key == SDLK_AC_BACK) return "Escape";  // a phone's back button
  return SDL_GetKeyName(key);
}

}  // namespace

// Follows the window events that say whether the player can see and play the game; true when
// the event was one of them.
bool SdlWindow::TrackFocus(int windowEvent) {
  Impl& w = *impl_;
  switch (windowEvent) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      w.keyboardFocus = false;
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      w.keyboardFocus = true;
      return true;
    case SDL_WINDOWEVENT_HIDDEN:
      w.shown = false;
      return true;
    case SDL_WINDOWEVENT_SHOWN:
      w.shown = true;
      return true;
    case SDL_WINDOWEVENT_MINIMIZED:
      w.minimised = true;
      return true;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      w.minimised = false;
      return true;
    default:
      return false;
  }
}

void SdlWindow::PollInput() {
  InputState& input = Engine::Current().input();
  // Window points to drawable pixels, read once for the whole poll.
  SDL_GetWindowSize(impl_->window, &impl_->pointsWide, &impl_->pointsHigh);
  if (impl_->leftLastPoll) input.focused = impl_->InFront();
  impl_->leftThisPoll = false;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) impl_->HandleEvent(ev, input);
  if (impl_->leftThisPoll) input.focused = false;
  impl_->leftLastPoll = impl_->leftThisPoll;
  impl_->ReadHeldDevices(input);
  // The virtual tilt moves with the engine's own (unscaled) frame time, so a paused game still
  // lets the phone level out, and a script's fixed frames tilt it the same on every machine.
  phone_.Update(impl_->devices, input);
  impl_->devices.fingerTouched = false;
}

void SdlWindow::Impl::HandleEvent(const SDL_Event& ev, InputState& input) {
  switch (ev.type) {
    case SDL_QUIT:
      owner.closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      OnWindowEvent(ev.window.event, input);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      background = ev.type == SDL_APP_WILLENTERBACKGROUND;
      Follow(input);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(ev.key, input);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      OnMouseButton(ev.button);
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which != SDL_TOUCH_MOUSEID)
        devices.mousePosition =
            PointToPixels(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      OnFinger(ev.tfinger);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      OnController(ev.cdevice);
      break;
    default:
      break;
  }
}

Vector2 SdlWindow::Impl::PointToPixels(float x, float y) const {
  float sx = static_cast<float>(owner.width_) / std::max(pointsWide, 1),
        sy = static_cast<float>(owner.height_) / std::max(pointsHigh, 1);
  return Vector2{x * sx, owner.height_ - y * sy};
}

void SdlWindow::Impl::OnWindowEvent(int event, InputState& input) {
  if (event == SDL_WINDOWEVENT_SIZE_CHANGED || event == SDL_WINDOWEVENT_RESIZED) owner.UpdateSize();
  if (event == SDL_WINDOWEVENT_EXPOSED && owner.onExposed) owner.onExposed();
  if (event == SDL_WINDOWEVENT_FOCUS_LOST) {
    // Keys and buttons let go elsewhere send nothing back here: nothing stays held.
    input.ReleaseAllHeld();
    devices.mouseDown = false;
    fingers.clear();
    devices.fingers.clear();
  }
  if (owner.TrackFocus(event)) Follow(input);
}

void SdlWindow::Impl::OnKey(const SDL_KeyboardEvent& key, InputState& input) {
  if (key.repeat) return;
  std::string name = KeyName(key.keysym.sym);
  bool down = key.type == SDL_KEYDOWN;
  input.SetKeyHeld(name, down);
  if (down) return;
  if (owner.onKeyReleased) owner.onKeyReleased(name);
  input.ReleaseKey(name);
}

void SdlWindow::Impl::OnMouseButton(const SDL_MouseButtonEvent& button) {
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
  devices.mouseDown = button.type == SDL_MOUSEBUTTONDOWN;
  devices.mousePosition = PointToPixels(static_cast<float>(button.x), static_cast<float>(button.y));
}

// The first finger down is the primary pointer until it lifts; every finger is kept for the
// steering buttons.
void SdlWindow::Impl::OnFinger(const SDL_TouchFingerEvent& f) {
  Vector2 at{f.x * owner.width_, (1.f - f.y) * owner.height_};
  bool primary = fingerHeld && f.fingerId == finger;
  if (f.type == SDL_FINGERUP) {
    SetFinger(f.fingerId, {}, false);
    if (primary) {
      fingerHeld = false;
      devices.fingerDown = false;
      devices.fingerPosition = at;
    }
    return;
  }
  SetFinger(f.fingerId, at, true);
  if (f.type == SDL_FINGERMOTION) {
    if (primary) devices.fingerPosition = at;
  } else if (!fingerHeld) {
    fingerHeld = true;
    finger = f.fingerId;
    devices.fingerDown = true;
    devices.fingerTouched = true;
    devices.fingerPosition = at;
  }
}

// One game controller at a time: the first one plugged in, until it is unplugged.
void SdlWindow::Impl::OnController(const SDL_ControllerDeviceEvent& device) {
  if (device.type == SDL_CONTROLLERDEVICEADDED) {
    if (!controller) controller = SDL_GameControllerOpen(device.which);
  } else if (controller &&
             SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == device.which) {
    SDL_GameControllerClose(controller);
    controller = nullptr;
  }
}

// What is held rather than sent as events: keys, the controller's stick and triggers, the sensor.
void SdlWindow::Impl::ReadHeldDevices(const InputState& input) {
  DeviceReadings& d = devices;
  d.tiltLeftKey = input.IsKeyHeld("Left") || input.IsKeyHeld("A");
  d.tiltRightKey = input.IsKeyHeld("Right") || input.IsKeyHeld("D");
  d.gasHeld = input.IsKeyHeld("Up") || input.IsKeyHeld("W");
  d.brakeHeld = input.IsKeyHeld("Down") || input.IsKeyHeld("S");
  d.stickX.reset();
  if (SDL_GameController* c = controller) {
    d.stickX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX) / 32767.f;
    d.gasHeld = d.gasHeld || SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 8000;
    d.brakeHeld = d.brakeHeld || SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 8000;
  }
  d.sensor.reset();
#ifdef __EMSCRIPTEN__
  d.sensor = motion.reading();
#endif
  if (accelerometer) {
    float g[3] = {0, 0, 0};
    // SDL reports the push that holds the phone up (+y when upright); the game reads gravity.
    if (SDL_SensorGetData(accelerometer, g, 3) == 0)
      d.sensor =
          Vector3{-g[0] / SDL_STANDARD_GRAVITY, -g[1] / SDL_STANDARD_GRAVITY, -g[2] / SDL_STANDARD_GRAVITY};
    d.screenQuarterTurns = QuarterTurns(window);
  }
}

}  // namespace engine::sdl
