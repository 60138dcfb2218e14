#include "app/PlayerCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>

#include "app/Ads.h"
#include "app/Autopilot.h"
#include "app/ScriptRunner.h"
#include "platform/engine/capture/ScreenCapture.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "race/RaceManager.h"

namespace app {

using engine::SceneObject;
using Line = ScriptRunner::Line;

namespace {

// "A|B" is active when any of its alternatives is: a race that may end on either result panel
// waits for both. (FindPath alone answers the first alternative that exists, active or not.)
bool AnyAlternativeActive(const std::string& path) {
  for (std::size_t start = 0;;) {
    std::size_t bar = path.find('|', start);
    SceneObject* o = ScriptRunner::FindPath(path.substr(start, bar == std::string::npos ? bar : bar - start));
    if (o && o->activeInHierarchy()) return true;
    if (bar == std::string::npos) return false;
    start = bar + 1;
  }
}

// Like ScriptRunner::FindPath, but the first name may also be an inactive top-level object, so an
// inactive panel can be told apart from a misspelt one.
SceneObject* FindAnyPath(engine::Engine& engine, const std::string& path) {
  if (SceneObject* o = ScriptRunner::FindPath(path)) return o;
  return ScriptRunner::FindPathWith(path, [&engine](const std::string& name) {
    std::vector<SceneObject*> roots;
    for (SceneObject* root : engine.world().roots())
      if (root->name() == name && !root->isMarkedForDestroy()) roots.push_back(root);
    return roots;
  });
}

std::string JoinArgs(const Line& l, std::size_t from) {
  std::string s;
  for (std::size_t i = from; i < l.args.size(); ++i) s += (i > from ? " " : "") + l.args[i];
  return s;
}

// The virtual player's modes: "on" (flawless), "human" (a person's limits) and "off".
std::string AutopilotModeError(const std::string& mode) {
  return mode == "on" || mode == "off" || mode == "human"
             ? ""
             : "autopilot takes on, off or human, not \"" + mode + "\"";
}

}  // namespace

namespace {

// `expect-steering MIN MAX`: the player's car of the race steers by that much (-1 full left, 1
// full right), whichever device the steering came from.
void AddCarCommands(ScriptRunner& runner) {
  runner.AddCommand(
      "expect-steering", 2, 2,
      [](const Line& l) -> std::string {
        std::string e = ScriptRunner::CheckNumber(l.args[0], "expect-steering takes a number", -10, 10);
        return e.empty() ? ScriptRunner::CheckNumber(l.args[1], "expect-steering takes a number", -10, 10) : e;
      },
      [](const Line& l) -> std::string {
        float low = 0, high = 0;
        ScriptRunner::ParseFloat(l.args[0], low);
        ScriptRunner::ParseFloat(l.args[1], high);
        SceneObject* manager = SceneObject::Find("RaceManager");
        auto* race = manager ? manager->GetComponent<game::RaceManager>() : nullptr;
        SceneObject* car = race ? race->playerCarObject.get() : nullptr;
        auto* controller = car ? car->GetComponent<vehicle::CarController>() : nullptr;
        if (!controller) return "no player's car in this scene";
        float steering = controller->steeringInput;
        if (steering >= low && steering <= high) return {};
        return "expected the car to steer from " + l.args[0] + " to " + l.args[1] + ", but it steers " +
               std::to_string(steering);
      });
}

}  // namespace

void AddPlayerCommands(ScriptRunner& runner, engine::Engine& engine) {
  AddCarCommands(runner);
  ScriptRunner* r = &runner;
  engine::Engine* e = &engine;
  // A touch and a release each take one frame, so "touch X Y" then "release" is a tap.
  runner.AddCommand("touch", 2, 2, [r, e](const Line& l) -> std::string {
    float x = 0, y = 0;
    if (!ScriptRunner::ParseFloat(l.args[0], x) || !ScriptRunner::ParseFloat(l.args[1], y))
      return "touch takes two pixel coordinates";
    auto& in = e->input();
    in.scriptControl = true;
    in.pointerVirtual = false;
    in.pointerDown = true;
    in.pointerPosition = {x, y};
    return r->Frame() ? "" : "the game stopped";
  });
  runner.AddCommand("release", 0, 0, [r, e](const Line&) -> std::string {
    auto& in = e->input();
    in.scriptControl = true;
    in.pointerDown = false;
    return r->Frame() ? "" : "the game stopped";
  });
  runner.AddCommand("tilt", 1, 1, [e](const Line& l) -> std::string {
    float x = 0;
    if (!ScriptRunner::ParseFloat(l.args[0], x)) return "tilt takes a number, not \"" + l.args[0] + "\"";
    auto& in = e->input();
    in.scriptControl = true;
    in.acceleration = {x, 0.f, -1.f};
    return {};
  });
  runner.AddCommand("key", 1, 1, [r, e](const Line& l) -> std::string {
    e->input().QueueKeyRelease(l.args[0]);
    return r->Frame() ? "" : "the game stopped";
  });
  // As the window reports it: another app in front (or the window hidden) and back again.
  runner.AddCommand("focus", 1, 1, [r, e](const Line& l) -> std::string {
    if (l.args[0] != "lost" && l.args[0] != "gained")
      return "focus takes lost or gained, not \"" + l.args[0] + "\"";
    e->input().focused = l.args[0] == "gained";
    return r->Frame() ? "" : "the game stopped";
  });
  runner.AddCommand("press", 1, 1, [r, e](const Line& l) -> std::string {
    SceneObject* o = FindAnyPath(*e, l.args[0]);
    if (!o) return "no object at " + l.args[0];
    if (!o->activeInHierarchy()) return l.args[0] + " is inactive";
    auto* button = o->GetComponent<engine::ui::Button>();
    if (!button) return l.args[0] + " is not a button";
    if (!button->interactable) return l.args[0] + " is not interactable";
    if (CoveredByAd(*e, *o))
      return l.args[0] + " is under the ad on screen (press AdOverlay/ButtonClose or wait)";
    button->Press();
    return r->Frame() ? "" : "the game stopped";
  });
  // Sets a slider as a drag to that value would (its handlers run), a frame later.
  runner.AddCommand("slide", 2, 2, [r, e](const Line& l) -> std::string {
    SceneObject* o = FindAnyPath(*e, l.args[0]);
    if (!o) return "no object at " + l.args[0];
    if (!o->activeInHierarchy()) return l.args[0] + " is inactive";
    auto* slider = o->GetComponent<engine::ui::Slider>();
    if (!slider) return l.args[0] + " is not a slider";
    float value = 0;
    if (!ScriptRunner::ParseFloat(l.args[1], value)) return "slide takes a number, not \"" + l.args[1] + "\"";
    if (value < slider->minValue || value > slider->maxValue)
      return l.args[0] + " goes from " + std::to_string(std::lround(slider->minValue)) + " to " +
             std::to_string(std::lround(slider->maxValue)) + ", not " + l.args[1];
    slider->SetValue(value);
    return r->Frame() ? "" : "the game stopped";
  });
  runner.AddCommand("expect-active", 1, 1, [e](const Line& l) -> std::string {
    SceneObject* o = FindAnyPath(*e, l.args[0]);
    if (!o) return "no object at " + l.args[0];
    return o->activeInHierarchy() ? "" : "expected " + l.args[0] + " to be active, but it is inactive";
  });
  runner.AddCommand("expect-inactive", 1, 1, [e](const Line& l) -> std::string {
    SceneObject* o = FindAnyPath(*e, l.args[0]);
    if (!o) return "no object at " + l.args[0];
    return o->activeInHierarchy() ? "expected " + l.args[0] + " to be inactive, but it is active" : "";
  });
  runner.AddCommand("expect-text", 2, 1000, [e](const Line& l) -> std::string {
    SceneObject* o = FindAnyPath(*e, l.args[0]);
    if (!o) return "no object at " + l.args[0];
    auto* text = o->GetComponent<engine::ui::Text>();
    if (!text) return l.args[0] + " has no text";
    std::string want = JoinArgs(l, 1);
    return text->text == want
               ? ""
               : "expected " + l.args[0] + " to read \"" + want + "\", but it reads \"" + text->text + "\"";
  });
  runner.AddCommand("wait-active", 2, 2, [r](const Line& l) -> std::string {
    float seconds = 0;
    if (!ScriptRunner::ParseFloat(l.args[1], seconds) || seconds < 0)
      return "wait-active takes seconds, not \"" + l.args[1] + "\"";
    const std::string path = l.args[0];
    bool ok = r->RunUntil([&path] { return AnyAlternativeActive(path); }, seconds);
    return ok ? "" : path + " did not become active within " + l.args[1] + " seconds";
  });
  // The virtual player lives as long as the engine; the command only switches it.
  Autopilot* pilot = engine.GetSystem<Autopilot>();
  if (!pilot) pilot = engine.AddSystem(std::make_unique<Autopilot>(engine));
  runner.AddCommand("autopilot", 1, 1, [pilot](const Line& l) -> std::string {
    const std::string& a = l.args[0];
    if (std::string e = AutopilotModeError(a); !e.empty()) return e;
    pilot->SetMode(a == "on" ? Autopilot::Mode::On : a == "human" ? Autopilot::Mode::Human : Autopilot::Mode::Off);
    return {};
  });
  runner.AddCommand("screenshot", 1, 1, [r](const Line& l) -> std::string {
    if (!engine::ScreenCapture::CaptureNextFrame())
      return "screenshot needs the window (run without --headless)";
    if (!r->Frame()) return "the game stopped";
    return engine::ScreenCapture::SaveScreenshot(l.args[0]);
  });
  AddPlayerChecks(runner);
}

void AddPlayerChecks(ScriptRunner& runner) {
  // Pointer positions in pixels, as far as the largest window reaches either way; the sensor's
  // sideways reading in g.
  constexpr float kMaxPixels = 16384.f, kMaxTilt = 10.f;
  runner.SetCheck("touch", [](const Line& l) {
    std::string e =
        ScriptRunner::CheckNumber(l.args[0], "touch takes an x in pixels", -kMaxPixels, kMaxPixels);
    return e.empty()
               ? ScriptRunner::CheckNumber(l.args[1], "touch takes a y in pixels", -kMaxPixels, kMaxPixels)
               : e;
  });
  runner.SetCheck("tilt", [](const Line& l) {
    return ScriptRunner::CheckNumber(l.args[0], "tilt takes", -kMaxTilt, kMaxTilt);
  });
  runner.SetCheck("autopilot", [](const Line& l) -> std::string {
    return AutopilotModeError(l.args[0]);
  });
  runner.SetCheck("focus", [](const Line& l) -> std::string {
    return l.args[0] == "lost" || l.args[0] == "gained"
               ? ""
               : "focus takes lost or gained, not \"" + l.args[0] + "\"";
  });
  runner.SetCheck("key", [](const Line& l) -> std::string {
    const std::string& k = l.args[0];
    bool printable = std::all_of(k.begin(), k.end(), [](unsigned char c) { return c > ' ' && c < 0x7f; });
    return printable && k.size() <= 32 ? "" : "key takes a key name such as N or Escape, not \"" + k + "\"";
  });
  for (const char* name : {"press", "expect-active", "expect-inactive", "expect-text"})
    runner.SetCheck(name, [](const Line& l) { return ScriptRunner::CheckPath(l.args[0]); });
  runner.SetCheck("wait-active", [](const Line& l) {
    std::string e = ScriptRunner::CheckPath(l.args[0]);
    return e.empty() ? ScriptRunner::CheckNumber(l.args[1], "wait-active takes seconds", 0,
                                                 ScriptRunner::kMaxWaitSeconds)
                     : e;
  });
  runner.SetCheck("screenshot", [](const Line& l) -> std::string {
    std::filesystem::path file = l.args[0];
    std::error_code ec;
    if (l.args[0].empty() || l.args[0].back() == '/' || !file.has_filename() || file.filename() == "." ||
        file.filename() == "..")
      return "screenshot takes a file name, not \"" + l.args[0] + "\"";
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    if (!std::filesystem::is_directory(folder, ec))
      return "no folder " + folder.string() + " for the screenshot";
    return {};
  });
}

}  // namespace app
