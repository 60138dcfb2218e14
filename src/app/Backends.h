#pragma once
// The choice of back ends, made here and nowhere else: the profile store on SQLite, physics on
// Bullet; headless runs get silent recording audio and no window; the window mode gets SDL
// (window, devices, sound), the OpenGL renderer and their presenter. Both get the UI's pointer
// routing; the engine runs the systems in its own SystemOrder, whatever order they are added in.
// In a browser the same, with the page's storage, links and frame loop.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/engine/store/KeyValueStore.h"

namespace engine {
class Engine;
}  // namespace engine

namespace app {

void InstallPhysics(engine::Engine& engine);
// Takes the data folder for this copy of the game (a lock held until the process ends), then opens
// (or creates) the profile in it and gives it to the engine. The error when another copy holds
// the folder or the profile cannot be used (the log says more); empty when all is well.
std::string InstallStore(engine::Engine& engine, const std::filesystem::path& dataDir);
// The rows of the profile in `dataDir` for a report that only reads it (no lock, no writes, no
// recovery, no folder made), given to `row` one at a time in key order. False with `error` when it
// cannot be read (rows given before the fault stay given); no rows when there is none.
bool ReadStoreRows(const std::filesystem::path& dataDir,
                   const std::function<void(const engine::KeyValueStore::Entry&)>& row, std::string& error);

void InstallHeadless(engine::Engine& engine);
// Opens the window, the renderer and the sound device, and gives the engine their presenter;
// false (with `error`) when the window or the renderer cannot start. A missing sound device only
// means silence.
bool InstallWindow(engine::Engine& engine, const Options& options, std::string& error);

// From now on the silent audio of a headless run keeps what the game plays; false when the audio
// installed cannot record (a window's goes to the sound device).
bool StartAudioRecording(engine::Engine& engine);
// Writes what was recorded since StartAudioRecording as a WAV file; false when it cannot.
bool SaveAudioRecording(engine::Engine& engine, const std::filesystem::path& file);

#ifdef __EMSCRIPTEN__
// The browser paces frames and must get control back after each one.
inline constexpr bool kBrowserPacesFrames = true;
#else
inline constexpr bool kBrowserPacesFrames = false;
#endif
// Runs `step` once a browser frame until it answers false, then ends `engine` (the loop owns it:
// in a browser this does not return and the caller's stack is gone while the frames run).
void RunFramesFromPage(std::unique_ptr<engine::Engine> engine, std::function<bool()> step);
// Hands control back to the page for a moment (in a browser, between a script's frames).
void YieldToPage();
// The program's exit code, also told to the page around it; returns `code`.
int ReportExit(int code);

}  // namespace app
