#!/usr/bin/env bash
# cmake --install into a temporary prefix, then the installed game run from outside the checkout:
# a headless script, and a window that reads its fonts from the install's own data folder, again
# after the whole prefix is moved elsewhere (an install finds its data from its own place).
#   installed_game.sh BUILD_DIR PNG_PROBE
set -euo pipefail
build="$1"
probe="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cmake --install "$build" --prefix "$dir/prefix" >"$dir/install.log" || { cat "$dir/install.log"; exit 1; }
cd "$dir"  # nothing of the checkout or the build is on hand from here

for f in bin/nitro-circuit share/nitro-circuit/fonts/DejaVuSans.ttf share/nitro-circuit/fonts/DejaVuSans-Bold.ttf \
         share/applications/org.nitrocircuit.NitroCircuit.desktop \
         share/metainfo/org.nitrocircuit.NitroCircuit.metainfo.xml \
         share/icons/hicolor/64x64/apps/org.nitrocircuit.NitroCircuit.png \
         share/icons/hicolor/128x128/apps/org.nitrocircuit.NitroCircuit.png \
         share/icons/hicolor/256x256/apps/org.nitrocircuit.NitroCircuit.png \
         share/icons/hicolor/scalable/apps/org.nitrocircuit.NitroCircuit.svg \
         share/man/man6/nitro-circuit.6.gz; do
  [[ -s "prefix/$f" ]] || { echo "the install has no $f"; exit 1; }
done
"$probe" prefix/share/icons/hicolor/128x128/apps/org.nitrocircuit.NitroCircuit.png 128 128 >/dev/null
zcat prefix/share/man/man6/nitro-circuit.6.gz > man.6
grep -q 'fB\\-\\-headless' man.6 || { echo "the man page lacks the options"; exit 1; }

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
printf 'frames 2\nexpect-scene Menu\nquit\n' > headless.txt
prefix/bin/nitro-circuit --headless --data-dir data --script headless.txt 2>err || { cat err; exit 1; }
prefix/bin/nitro-circuit --data-dir data --dump-prefs | grep -q '"QP_Car": 0' || { echo "no profile saved"; exit 1; }

# In a window the text is drawn with the installed fonts, wherever the prefix is.
printf 'frames 3\nexpect-scene Menu\nscreenshot %s/menu.png\nquit\n' "$dir" > shot.txt
for prefix in prefix moved/elsewhere; do
  if [[ $prefix != prefix ]]; then mkdir -p moved && mv prefix "$prefix"; fi
  # Mesa's driver is unloaded at exit before the leak check (tests/e2e/window_screenshot.sh).
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    "$prefix/bin/nitro-circuit" --data-dir data --window 640x360 --script shot.txt 2>err || { cat err; exit 1; }
  fonts="Fonts: $dir/$prefix/share/nitro-circuit/fonts/DejaVuSans.ttf, $dir/$prefix/share/nitro-circuit/fonts/DejaVuSans-Bold.ttf"
  grep -qF "$fonts" err || { echo "expected \"$fonts\" in:"; cat err; exit 1; }
  "$probe" menu.png 640 360 >/dev/null
done
echo "1 passed, 0 failed"
