/*
 * Turns the command line into an Options value or one error message, and supplies the help text
 * and the default profile folder. Parsing walks the arguments once from left to right and stops at
 * the first fault, so a caller gets either a complete Options or a message, not a half-filled
 * result. Rules that involve two options wait until the walk is over. Nothing here touches the
 * disk; the only outside state read is the environment, for the default folder.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>

namespace app {

namespace {

// from_chars takes no sign, leading space or 0x prefix, and reports a number too big for 64 bits
// as an error. Requiring it to stop at the end of the text refuses "12x", though `out` already
// holds 12 by then, so callers must drop it on false.
bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

bool ParseSize(const std::string& text, int& w, int& h) {
  // Splits at the first x, so "1280x720x2" fails because "720x2" is not a number.
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  std::uint64_t a = 0, b = 0;
  if (!ParseUnsigned(text.substr(0, x), a) || !ParseUnsigned(text.substr(x + 1), b)) return false;
  // Checked while still 64 bits wide, so the casts below cannot overflow; w and h keep their old
  // values on any refusal.
  if (a < 160 || b < 120 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

}  // namespace

std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      // Moving `i` on makes the loop skip the value; `a` still refers to the option's own name.
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--dump-prefs") {
      o.dumpPrefs = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on, so a bad option after --help still gives an error.
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return "--data-dir needs a folder";
      o.dataDir = v;
    } else if (a == "--seed") {
      if (!value(v)) return "--seed needs a number";
      if (!ParseUnsigned(v, o.seed)) return "--seed takes a whole number from 0 up, not \"" + v + "\"";
    } else if (a == "--script") {
      if (!value(v) || v.empty()) return "--script needs a file";
      o.script = v;
    } else if (a == "--record-audio") {
      if (!value(v) || v.empty()) return "--record-audio needs a file";
      o.recordAudio = v;
    } else if (a == "--race") {
      std::uint64_t index = 0;
      if (!value(v)) return "--race needs a level index";
      if (!ParseUnsigned(v, index) || index > kLastLevelIndex)
        return "--race takes a level index from 0 to " + std::to_string(kLastLevelIndex) + ", not \"" + v +
               "\"";
      o.race = static_cast<int>(index);
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return "--scene needs a scene name";
      o.scene = v;
    } else if (a == "--window") {
      if (!value(v)) return "--window needs a size such as 1280x720";
      if (!ParseSize(v, o.windowWidth, o.windowHeight))
        return "--window takes WIDTHxHEIGHT in pixels (at least 160x120), not \"" + v + "\"";
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (a == "--max-fps") {
      std::uint64_t n = 0;
      if (!value(v)) return "--max-fps needs a number";
      // The default of -1 cannot be typed, since a minus sign is refused; leaving the option out
      // is the way to get the display's rate.
      if (!ParseUnsigned(v, n) || n > 1000)
        return "--max-fps takes a whole number from 0 (no cap) to 1000, not \"" + v + "\"";
      o.maxFps = static_cast<int>(n);
    } else {
      return "unknown option \"" + a + "\"";
    }
  }
  // Checked after the loop so the options may come in either order.
  if (o.race && o.scene) return "--race and --scene cannot be used together";
  if (o.recordAudio && !o.headless) return "--record-audio needs --headless";
  return o;
}

std::string HelpText() {
  return R"(Usage: nitro-circuit [options]

  --headless         run without a window or audio device (scripts, tests, benchmarks)
  --window WxH       size of the window in pixels (default 1280x720)
  --fullscreen       fill the screen
  --max-fps N        at most N frames a second where vsync does not limit them
                     (default: the display's refresh rate; 0: no cap)
  --no-vsync         do not wait for the display's refresh
  --data-dir DIR     where the profile and settings live
                     (default: $XDG_DATA_HOME/nitro-circuit, else ~/.local/share/nitro-circuit)
  --seed N           seed of the game's random numbers (default 1)
  --script FILE      drive the game with an automation script, then exit
  --race INDEX       a quick race of catalog level INDEX (0 to 49), as if chosen in the menu
  --scene NAME       start in that scene instead of the menu (for developers)
  --record-audio F   with --headless: write the run's sound to the WAV file F
  --dump-prefs       print the saved profile as one JSON object and exit
  --help             show this text and exit
  --version          show the version and exit

In the window: F3 shows frame times; Escape is the back button.
)";
}

std::filesystem::path DefaultDataDir() {
  // A variable that is set but empty counts as unset; without HOME too, the folder is under the
  // current directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "nitro-circuit";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "nitro-circuit";
}

}  // namespace app
