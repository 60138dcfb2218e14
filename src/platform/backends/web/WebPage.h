#pragma once
// What the page around the game does for it in a browser: the saved profile's folder on the
// browser's storage, opening a web address in a new tab, and the things a browser allows only
// from a user's gesture (sound, the motion sensor's permission, full screen and landscape), and
// the frame loop the browser drives.

#include <functional>
#include <string>

namespace engine::web {

// Copies the profile's folder out to the browser's storage. Copies never overlap: one asked for
// while another runs starts when that one ends. The page waits for the last before it closes.
void SyncStorage();
// Opens an address in a new tab; the caller has checked that it is a web address (the
// composition root applies the same rule as the desktop's opener).
void OpenUrl(const std::string& url);
// On the first touch, click or key: resumes the sound, asks for the motion sensor where the
// browser wants permission, and goes full screen in landscape where the browser allows.
void InstallFirstGesture();
// Tells the page a frame was shown (it keeps the time of the first, for the start-up figure).
void FrameShown();
// Tells the page the program ended with that code (the page shows it and its tests read it).
void ReportExit(int code);
// Runs `frame` once a browser frame (the page gets control back after each) until it answers
// false, then drops `frame` (ending what it owns) and reports exit code 0. Does not return to
// its caller.
void RunMainLoop(std::function<bool()> frame);
// Hands control back to the page for a moment, in the middle of the program's own work.
void YieldToPage();

}  // namespace engine::web
