#include "app/PlayerCommands.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "app/Ads.h"
#include "app/Autopilot.h"
#include "app/ScriptRunner.h"
#include "data/ResourceNames.h"
#include "data/TrialRecords.h"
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

// What a command acts on: the runner (to run frames), the engine and the virtual player.
struct Player {
  ScriptRunner* runner;
  engine::Engine* engine;
  Autopilot* pilot;

  // Runs the frame that lets the game see what the command did.
  std::string Frame() const { return runner->Frame() ? "" : "the game stopped"; }
};

// A command's argument check, run on every line before the script starts, and its work, run
// only on lines that passed the check: the work parses what the check accepted.
using ArgCheck = std::string (*)(const Line&);
using Action = std::string (*)(const Player&, const Line&);

struct PlayerCommand {
  const char* name;
  int minArgs, maxArgs;
  ArgCheck check;  // null: only the argument count is checked
  Action action;
};

// Pointer positions in pixels, as far as the largest window reaches either way; the sensor's
// sideways reading in g.
constexpr float kMaxPixels = 16384.f, kMaxTilt = 10.f;

float NumberAt(const Line& l, std::size_t i) {
  float v = 0;
  ScriptRunner::ParseFloat(l.args[i], v);
  return v;
}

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

// The object at the line's first argument, when it is there and active; else why not.
SceneObject* FindActive(const Player& p, const Line& l, std::string& error) {
  SceneObject* o = FindAnyPath(*p.engine, l.args[0]);
  if (!o)
    error = "no object at " + l.args[0];
  else if (!o->activeInHierarchy())
    error = l.args[0] + " is inactive";
  return error.empty() ? o : nullptr;
}

std::string JoinArgs(const Line& l, std::size_t from) {
  std::string s;
  for (std::size_t i = from; i < l.args.size(); ++i) s += (i > from ? " " : "") + l.args[i];
  return s;
}

std::string CheckPathArg(const Line& l) {
  return ScriptRunner::CheckPath(l.args[0]);
}

// --- the pointer, the sensor, keys and the focus ---

std::string CheckTouch(const Line& l) {
  std::string e = ScriptRunner::CheckNumber(l.args[0], "touch takes an x in pixels", -kMaxPixels, kMaxPixels);
  return e.empty()
             ? ScriptRunner::CheckNumber(l.args[1], "touch takes a y in pixels", -kMaxPixels, kMaxPixels)
             : e;
}

// A touch and a release each take one frame, so "touch X Y" then "release" is a tap.
std::string Touch(const Player& p, const Line& l) {
  auto& in = p.engine->input();
  in.scriptControl = true;
  in.pointerVirtual = false;
  in.pointerDown = true;
  in.pointerPosition = {NumberAt(l, 0), NumberAt(l, 1)};
  return p.Frame();
}

std::string Release(const Player& p, const Line&) {
  auto& in = p.engine->input();
  in.scriptControl = true;
  in.pointerDown = false;
  return p.Frame();
}

std::string CheckTilt(const Line& l) {
  return ScriptRunner::CheckNumber(l.args[0], "tilt takes", -kMaxTilt, kMaxTilt);
}

std::string Tilt(const Player& p, const Line& l) {
  auto& in = p.engine->input();
  in.scriptControl = true;
  in.acceleration = {NumberAt(l, 0), 0.f, -1.f};
  return {};
}

std::string CheckKey(const Line& l) {
  const std::string& k = l.args[0];
  bool printable = std::all_of(k.begin(), k.end(), [](unsigned char c) { return c > ' ' && c < 0x7f; });
  return printable && k.size() <= 32 ? "" : "key takes a key name such as N or Escape, not \"" + k + "\"";
}

std::string Key(const Player& p, const Line& l) {
  p.engine->input().QueueKeyRelease(l.args[0]);
  return p.Frame();
}

std::string CheckFocus(const Line& l) {
  return l.args[0] == "lost" || l.args[0] == "gained"
             ? ""
             : "focus takes lost or gained, not \"" + l.args[0] + "\"";
}

// As the window reports it: another app in front (or the window hidden) and back again.
std::string Focus(const Player& p, const Line& l) {
  p.engine->input().focused = l.args[0] == "gained";
  return p.Frame();
}

// --- buttons and sliders ---

std::string Press(const Player& p, const Line& l) {
  std::string error;
  SceneObject* o = FindActive(p, l, error);
  if (!o) return error;
  auto* button = o->GetComponent<engine::ui::Button>();
  if (!button) return l.args[0] + " is not a button";
  if (!button->interactable) return l.args[0] + " is not interactable";
  if (CoveredByAd(*p.engine, *o))
    return l.args[0] + " is under the ad on screen (press AdOverlay/ButtonClose or wait)";
  button->Press();
  return p.Frame();
}

std::string CheckSlide(const Line& l) {
  if (std::string e = CheckPathArg(l); !e.empty()) return e;
  float value = 0;
  return ScriptRunner::ParseFloat(l.args[1], value) ? "" : "slide takes a number, not \"" + l.args[1] + "\"";
}

// Sets a slider as a drag to that value would (its handlers run), a frame later.
std::string Slide(const Player& p, const Line& l) {
  std::string error;
  SceneObject* o = FindActive(p, l, error);
  if (!o) return error;
  auto* slider = o->GetComponent<engine::ui::Slider>();
  if (!slider) return l.args[0] + " is not a slider";
  float value = NumberAt(l, 1);
  if (value < slider->minValue || value > slider->maxValue)
    return l.args[0] + " goes from " + std::to_string(std::lround(slider->minValue)) + " to " +
           std::to_string(std::lround(slider->maxValue)) + ", not " + l.args[1];
  slider->SetValue(value);
  return p.Frame();
}

// --- what the screen shows ---

std::string ExpectActive(const Player& p, const Line& l) {
  SceneObject* o = FindAnyPath(*p.engine, l.args[0]);
  if (!o) return "no object at " + l.args[0];
  return o->activeInHierarchy() ? "" : "expected " + l.args[0] + " to be active, but it is inactive";
}

std::string ExpectInactive(const Player& p, const Line& l) {
  SceneObject* o = FindAnyPath(*p.engine, l.args[0]);
  if (!o) return "no object at " + l.args[0];
  return o->activeInHierarchy() ? "expected " + l.args[0] + " to be inactive, but it is active" : "";
}

std::string ExpectText(const Player& p, const Line& l) {
  SceneObject* o = FindAnyPath(*p.engine, l.args[0]);
  if (!o) return "no object at " + l.args[0];
  auto* text = o->GetComponent<engine::ui::Text>();
  if (!text) return l.args[0] + " has no text";
  std::string want = JoinArgs(l, 1);
  return text->text == want
             ? ""
             : "expected " + l.args[0] + " to read \"" + want + "\", but it reads \"" + text->text + "\"";
}

std::string CheckWaitActive(const Line& l) {
  std::string e = CheckPathArg(l);
  return e.empty() ? ScriptRunner::CheckNumber(l.args[1], "wait-active takes seconds", 0,
                                               ScriptRunner::kMaxWaitSeconds)
                   : e;
}

std::string WaitActive(const Player& p, const Line& l) {
  const std::string& path = l.args[0];
  bool ok = p.runner->RunUntil([&path] { return AnyAlternativeActive(path); }, NumberAt(l, 1));
  return ok ? "" : path + " did not become active within " + l.args[1] + " seconds";
}

std::string CheckSteering(const Line& l) {
  std::string e = ScriptRunner::CheckNumber(l.args[0], "expect-steering takes a number", -10, 10);
  return e.empty() ? ScriptRunner::CheckNumber(l.args[1], "expect-steering takes a number", -10, 10) : e;
}

// `expect-steering MIN MAX`: the player's car of the race steers by that much (-1 full left, 1
// full right), whichever device the steering came from.
std::string ExpectSteering(const Player&, const Line& l) {
  SceneObject* manager = SceneObject::Find("RaceManager");
  auto* race = manager ? manager->GetComponent<game::RaceManager>() : nullptr;
  SceneObject* car = race ? race->playerCarObject.get() : nullptr;
  auto* controller = car ? car->GetComponent<vehicle::CarController>() : nullptr;
  if (!controller) return "no player's car in this scene";
  float steering = controller->steeringInput;
  if (steering >= NumberAt(l, 0) && steering <= NumberAt(l, 1)) return {};
  return "expected the car to steer from " + l.args[0] + " to " + l.args[1] + ", but it steers " +
         std::to_string(steering);
}

// --- the virtual player and screenshots ---

// The virtual player's modes: "on" (flawless), "human" (a person's limits), "novice" and
// "expert" (a novice's and an expert's) and "off".
std::string CheckAutopilot(const Line& l) {
  Autopilot::Mode mode;
  return Autopilot::ParseMode(l.args[0], mode)
             ? ""
             : "autopilot takes on, off, human, novice or expert, not \"" + l.args[0] + "\"";
}

std::string SetAutopilot(const Player& p, const Line& l) {
  Autopilot::Mode mode = Autopilot::Mode::Off;
  Autopilot::ParseMode(l.args[0], mode);
  p.pilot->SetMode(mode);
  return {};
}

std::string CheckScreenshot(const Line& l) {
  std::filesystem::path file = l.args[0];
  std::error_code ec;
  if (l.args[0].empty() || l.args[0].back() == '/' || !file.has_filename() || file.filename() == "." ||
      file.filename() == "..")
    return "screenshot takes a file name, not \"" + l.args[0] + "\"";
  std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  if (!std::filesystem::is_directory(folder, ec))
    return "no folder " + folder.string() + " for the screenshot";
  return {};
}

std::string Screenshot(const Player& p, const Line& l) {
  if (!engine::ScreenCapture::CaptureNextFrame())
    return "screenshot needs the window (run without --headless)";
  if (!p.runner->Frame()) return "the game stopped";
  return engine::ScreenCapture::SaveScreenshot(l.args[0]);
}

constexpr PlayerCommand kPlayerCommands[] = {
    {"touch", 2, 2, CheckTouch, Touch},
    {"release", 0, 0, nullptr, Release},
    {"tilt", 1, 1, CheckTilt, Tilt},
    {"key", 1, 1, CheckKey, Key},
    {"focus", 1, 1, CheckFocus, Focus},
    {"press", 1, 1, CheckPathArg, Press},
    {"slide", 2, 2, CheckSlide, Slide},
    {"expect-active", 1, 1, CheckPathArg, ExpectActive},
    {"expect-inactive", 1, 1, CheckPathArg, ExpectInactive},
    {"expect-text", 2, 1000, CheckPathArg, ExpectText},
    {"wait-active", 2, 2, CheckWaitActive, WaitActive},
    {"expect-steering", 2, 2, CheckSteering, ExpectSteering},
    {"autopilot", 1, 1, CheckAutopilot, SetAutopilot},
    {"screenshot", 1, 1, CheckScreenshot, Screenshot},
};

}  // namespace

namespace {

// `time-trial TRACK`: a time trial on track TRACK (a number, or the scene's name "Track3"), as the
// TIME TRIAL button of level selection starts one; the scene loads at the end of the next frame,
// which is run.
void AddTimeTrialCommand(ScriptRunner& runner, engine::Engine& engine) {
  auto track = [&engine](const std::string& word) -> int {
    const std::string scene = word.rfind("Track", 0) == 0 ? word : "Track" + word;
    for (int n = 0; n < 100; ++n)
      if (game::TrackSceneName(n) == scene) return engine.scenes().IndexOf(scene) >= 0 ? n : -1;
    return -1;
  };
  runner.AddCommand(
      "time-trial", 1, 1,
      [track](const Line& l) -> std::string {
        return track(l.args[0]) >= 0 ? ""
                                     : "time-trial takes a track of this build, not \"" + l.args[0] + "\"";
      },
      [&runner, &engine, track](const Line& l) -> std::string {
        const int n = track(l.args[0]);
        game::TrialRecords::Request(n);
        if (!engine.scenes().RequestLoad(engine.scenes().IndexOf(game::TrackSceneName(n))))
          return "cannot load " + game::TrackSceneName(n);
        return runner.Frame() ? "" : "the game stopped";
      });
}

}  // namespace

void AddPlayerCommands(ScriptRunner& runner, engine::Engine& engine) {
  // The virtual player lives as long as the engine; its command only switches it.
  Autopilot* pilot = engine.GetSystem<Autopilot>();
  if (!pilot) pilot = engine.AddSystem(std::make_unique<Autopilot>(engine));
  const Player player{&runner, &engine, pilot};
  for (const PlayerCommand& c : kPlayerCommands) {
    ScriptRunner::Check check;
    if (c.check) check = c.check;
    runner.AddCommand(c.name, c.minArgs, c.maxArgs, std::move(check),
                      [player, action = c.action](const Line& l) { return action(player, l); });
  }
  AddTimeTrialCommand(runner, engine);
}

}  // namespace app
