/*
 * Joins the C++ program to the page it runs in: each function hands its work to a small piece of
 * JavaScript or to Emscripten. The hooks a page may set on Module (ncSync, ncFirstFrame, ncExited)
 * are looked up at each call, so without one the call does nothing. RunMainLoop gives the frame to
 * the browser and reports the exit once it answers false.
 */
#include "platform/backends/web/WebPage.h"

#include <emscripten.h>

#include <utility>

namespace engine::web {
namespace {

// clang-format off
EM_JS(void, JsSyncStorage, (), {
  if (Module.ncSync) Module.ncSync();
});

EM_JS(void, JsOpenUrl, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener");
});

EM_JS(void, JsInstallFirstGesture, (), {
  var done = false;
  function first() {
    // The three listeners share this flag and stay installed, so later gestures end here.
    if (done) return;
    done = true;
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
    if (typeof DeviceMotionEvent !== "undefined" && DeviceMotionEvent.requestPermission)
      DeviceMotionEvent.requestPermission().catch(function() {});
    var el = document.documentElement;
    if (el.requestFullscreen && !document.fullscreenElement) {
      // The landscape lock waits for full screen, as browsers commonly refuse it outside; a
      // refusal of either ends in the catch.
      el.requestFullscreen().then(function() {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
      }).catch(function() {});
    }
  }
  ["touchend", "mouseup", "keyup"].forEach(function(type) {
    window.addEventListener(type, first, {capture: true, passive: true});
  });
});

EM_JS(void, JsFrameShown, (), {
  if (Module.ncFirstFrame) Module.ncFirstFrame();
});

EM_JS(void, JsReportExit, (int code), {
  if (Module.ncExited) Module.ncExited(code);
});
// clang-format on

}  // namespace

void SyncStorage() {
  JsSyncStorage();
}

void OpenUrl(const std::string& url) {
  JsOpenUrl(url.c_str());
}

void InstallFirstGesture() {
  JsInstallFirstGesture();
}

void FrameShown() {
  static bool told = false;
  if (told) return;
  told = true;
  JsFrameShown();
}

void ReportExit(int code) {
  JsReportExit(code);
}

void RunMainLoop(std::function<bool()> frame) {
  // Static because the callback captures nothing and outlives the caller's stack, which the final
  // 1 below makes Emscripten unwind; the 0 paces frames by requestAnimationFrame.
  static std::function<bool()> loop;
  loop = std::move(frame);
  emscripten_set_main_loop(
      [] {
        if (!loop()) {
          emscripten_cancel_main_loop();
          loop = nullptr;  // ends what the frame owns (the engine) before the page hears the end
          ReportExit(0);
        }
      },
      0, 1);
}

void YieldToPage() {
  emscripten_sleep(0);
}

}  // namespace engine::web
