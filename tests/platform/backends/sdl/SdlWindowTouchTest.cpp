// Touch through the real window: a finger's tap presses the button under the finger, wherever
// the mouse rests, and also when the finger is down and up again between two frames; keys, the
// mouse and the window's focus as the window's events bring them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/sdl/SdlWindow.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSystem.h"
#include "support/HeadlessWorld.h"

namespace {

namespace ui = engine::ui;

class SdlWindowTouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    engine::sdl::SdlWindow::Options o;
    o.width = 640;
    o.height = 360;
    auto w = engine::sdl::SdlWindow::Create(o, error);
    if (!w) GTEST_SKIP() << error;
    // The GL driver stays loaded after the window closes, as the renderer's loader keeps it in
    // the game; unloaded, what the driver still holds would read as leaked.
    SDL_GL_LoadLibrary(nullptr);
    window = world.engine.AddSystem(std::move(w));
    world.engine.AddSystem(std::make_unique<ui::UiSystem>());
    auto* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>()->referenceResolution = {640, 360};  // units are pixels
    // A "RACE" button in the lower right quarter of the screen.
    engine::SceneObject* race = engine::SceneObject::Create("RACE", canvas);
    race->AddComponent<ui::UiRect>()->Place({0, 0}, {480, 90}, {160, 80});
    race->AddComponent<ui::Image>(engine::Color::Rgb(200, 40, 40));
    race->AddComponent<ui::Button>()->AddListener([this] { ++presses; });
    MoveMouse(20, 20);  // the mouse rests in the top left corner, far from the button
    world.Frames(1);
  }

  static void MoveMouse(int x, int y) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.which = 0;
    ev.motion.x = x;
    ev.motion.y = y;
    SDL_PushEvent(&ev);
  }
  // A finger at a share of the window's width and height (from the top left, as SDL gives it).
  static void Finger(Uint32 type, float x, float y) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.touchId = 1;
    ev.tfinger.fingerId = 7;
    ev.tfinger.x = x;
    ev.tfinger.y = y;
    ev.tfinger.pressure = type == SDL_FINGERUP ? 0.f : 1.f;
    SDL_PushEvent(&ev);
  }

  static void Key(Uint32 type, SDL_Keycode key) {
    SDL_Event ev{};
    ev.type = type;
    ev.key.keysym.sym = key;
    SDL_PushEvent(&ev);
  }
  static void MouseButton(Uint32 type, int x, int y) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.which = 0;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = x;
    ev.button.y = y;
    SDL_PushEvent(&ev);
  }
  static void WindowEvent(SDL_WindowEventID event) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = event;
    SDL_PushEvent(&ev);
  }

  testing_support::HeadlessWorld world;
  engine::sdl::SdlWindow* window = nullptr;
  int presses = 0;
};

TEST_F(SdlWindowTouchTest, AFingerTapOnRacePressesItWhereverTheMouseIs) {
  Finger(SDL_FINGERDOWN, 0.75f, 0.75f);
  world.Frames(2);
  Finger(SDL_FINGERMOTION, 0.76f, 0.74f);
  world.Frames(1);
  EXPECT_EQ(presses, 0);
  Finger(SDL_FINGERUP, 0.76f, 0.74f);
  world.Frames(1);
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(world.engine.input().pointerDown);
}

TEST_F(SdlWindowTouchTest, AQuickTapBetweenTwoFramesStillPresses) {
  Finger(SDL_FINGERDOWN, 0.75f, 0.75f);
  Finger(SDL_FINGERUP, 0.75f, 0.75f);
  world.Frames(2);
  EXPECT_EQ(presses, 1);
  // A tap away from the button presses nothing.
  Finger(SDL_FINGERDOWN, 0.2f, 0.2f);
  Finger(SDL_FINGERUP, 0.2f, 0.2f);
  world.Frames(2);
  EXPECT_EQ(presses, 1);
}

// Keys held and released, the mouse in pixels from the bottom left, and a lost focus that lets
// go of everything held, as each kind of event reaches the input state.
TEST_F(SdlWindowTouchTest, KeysTheMouseAndTheFocusReachTheInput) {
  engine::InputState& input = world.engine.input();
  std::vector<std::string> released;
  window->onKeyReleased = [&released](const std::string& name) { released.push_back(name); };
  Key(SDL_KEYDOWN, SDLK_LEFT);
  MouseButton(SDL_MOUSEBUTTONDOWN, 600, 40);
  world.Frames(1);
  EXPECT_TRUE(input.IsKeyHeld("Left"));
  EXPECT_TRUE(input.pointerDown);
  EXPECT_FLOAT_EQ(input.pointerPosition.x, 600.f);
  EXPECT_FLOAT_EQ(input.pointerPosition.y, 320.f);
  Key(SDL_KEYUP, SDLK_LEFT);
  world.Frames(1);
  EXPECT_FALSE(input.IsKeyHeld("Left"));
  EXPECT_EQ(released, std::vector<std::string>{"Left"});

  Key(SDL_KEYDOWN, SDLK_UP);
  world.Frames(1);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  world.Frames(1);
  EXPECT_FALSE(input.focused);
  EXPECT_FALSE(input.IsKeyHeld("Up")) << "its release goes to the window in front";
  EXPECT_FALSE(input.pointerDown);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  world.Frames(1);
  EXPECT_TRUE(input.focused);

  // A browser runs no frame while its tab is hidden: the leaving and the return arrive in one
  // poll, and that frame still sees the player gone (a race pauses); the next one sees them back.
  WindowEvent(SDL_WINDOWEVENT_HIDDEN);
  WindowEvent(SDL_WINDOWEVENT_SHOWN);
  world.Frames(1);
  EXPECT_FALSE(input.focused);
  world.Frames(1);
  EXPECT_TRUE(input.focused);
}

}  // namespace
