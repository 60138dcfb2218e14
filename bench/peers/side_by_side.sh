#!/usr/bin/env bash
# The game's performance figures beside two peer open-source racing games, in one run window on
# the same two cores: SuperTuxKart (STK) and TORCS, installed from Debian for measuring only
# (`apt-get install supertuxkart torcs xvfb`; they are not the project's dependencies).
#
#   bench/peers/side_by_side.sh [--runs N] [--out DIR] [--build DIR] [--only race|menu|fps]
#                               [--sizes 800x480,1280x720,1920x1080] [--stk-seconds 3]
#
# Each figure is taken N times (default 3), alternating ours and theirs, and printed as the
# median with every run beside it (the two quick figures first, the fps last):
#   1. race fps at 800x480, 1280x720, 1920x1080: ours `render_bench --size S --tracks 3 --scales 1`
#      in the offscreen window, STK's profile race (11 karts, lighthouse, --stk-seconds of race)
#      under Xvfb with its lightest pipeline (its default one, with dynamic lights, is far too slow
#      on llvmpipe); each also as a share of our full-screen trilinear quad at that size, same run.
#      STK's own "Average FPS" line counts its world ticks (1/120 s each), not frames shown: its
#      frames are counted by swap_counter.so (SDL_GL_SwapWindow, preloaded), those of the last
#      "time" seconds of its profile line, and its tick rate is printed beside them;
#   2. a whole headless 11-car race, as race seconds per wall second of the whole process: ours
#      `nc_bench_race --level 49 --seeds 1`, TORCS `torcs -r bench/peers/torcs_race.xml` (results
#      only, 3 laps of g-track-1), STK `--no-graphics --profile-laps 3`; one core each; and as
#      milliseconds of wall time per simulated car-second: ours while the whole field races (the
#      bench's own figure, start to the first finish), the peers' over the whole process (their
#      load included, to the last finish: an upper bound). Physics rates: ours 50 Hz, STK 120 Hz,
#      TORCS 500 Hz;
#   3. the menu at rest at each game's default frame cap: ours `render_bench --rest 5 --scene
#      Menu`, STK's main menu under Xvfb, processor time from /proc/PID/stat over 10 s.
# Graphics runs are pinned to cores 0,1 with LP_NUM_THREADS=2 (llvmpipe), headless ones to core 0.
# The load average is printed before each figure: the host is shared, so read the ratios.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
runs=3 out="" build="$root/build" only="" sizes="800x480,1280x720,1920x1080" stk_seconds=3
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    --sizes) sizes="$2"; shift 2 ;;
    --stk-seconds) stk_seconds="$2"; shift 2 ;;
    *) echo "usage: side_by_side.sh [--runs N] [--out DIR] [--build DIR] [--only race|menu|fps]" \
         "[--sizes WxH,...] [--stk-seconds S]" >&2; exit 2 ;;
  esac
done
export PATH="$PATH:/usr/games"
out="${out:-$(mktemp -d /tmp/side_by_side.XXXXXX)}"
mkdir -p "$out"

need() {  # need PROGRAM WHAT
  command -v "$1" >/dev/null 2>&1 && return
  echo "side_by_side: $1 is not installed ($2); nothing was measured" >&2
  exit 1
}
need supertuxkart "apt-get install supertuxkart: the peer racing game, for measuring only"
need torcs "apt-get install torcs: the peer racing simulator, for measuring only"
need Xvfb "apt-get install xvfb: STK draws into it"
wanted="render_bench nc_bench_race"
[[ "$only" == race ]] && wanted=nc_bench_race
[[ "$only" == menu || "$only" == fps ]] && wanted=render_bench
for b in $wanted; do
  [[ -x "$build/bench/$b" ]] && continue
  echo "side_by_side: $build/bench/$b is missing; build the game first (cmake --build build)" >&2
  exit 1
done

# The swap counter for STK's frames shown (bench/peers/swap_counter.c).
cc -O2 -shared -fPIC -o "$out/swap_counter.so" "$here/swap_counter.c" -ldl

display=":$((50 + RANDOM % 40))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
stk_pid=""
cleanup() {
  [[ -n "$stk_pid" ]] && kill -9 "$stk_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
sleep 2

export SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
stk_gfx=(--disable-dynamic-lights --disable-glow --disable-bloom --disable-light-shaft --disable-dof
         --disable-mlaa --disable-ssao --disable-motion-blur --shadows=0 -w)

load() { echo "  load average: $(cut -d' ' -f1-3 /proc/loadavg)"; }
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{v[NR]=$1} END {print (NR ? v[int((NR+1)/2)] : "n/a")}'; }
now() { date +%s.%N; }

ours_fps() {  # SIZE -> "fps tex_fps"
  local log="$out/ours_fps_$1_$2.log"
  SDL_VIDEODRIVER=offscreen taskset -c 0,1 "$build/bench/render_bench" --size "$1" --tracks 3 --scales 1 \
    --frames 300 >"$log" 2>&1 || true
  local fps tex
  fps=$(awk '$1 == "Track3" && $2 == "1.00" {print $3}' "$log")
  tex=$(sed -n 's/.*trilinear quad \([0-9.]*\) fps.*/\1/p' "$log")
  echo "${fps:-n/a} ${tex:-n/a}"
}

stk_fps() {  # SIZE RUN -> "frames_shown_fps tick_rate"
  local log="$out/stk_fps_$1_$2.log" swaps="$out/stk_swaps_$1_$2.txt"
  DISPLAY="$display" SWAP_COUNTER_OUT="$swaps" LD_PRELOAD="$out/swap_counter.so" timeout -k 10 400 \
    taskset -c 0,1 supertuxkart -R --track=lighthouse --numkarts=11 \
    --profile-time="$stk_seconds" --screensize="$1" "${stk_gfx[@]}" >"$log" 2>&1 || true
  local ticks secs
  ticks=$(sed -n 's/.*Average FPS: \([0-9.]*\).*/\1/p' "$log" | head -1)
  secs=$(sed -n 's/.*Number of frames: [0-9]* time \([0-9.]*\),.*/\1/p' "$log" | head -1)
  # The frames shown in the profile's last `secs` seconds (the swaps before it are the loading screens).
  awk -v s="${secs:-0}" -v t="${ticks:-n/a}" '{v[NR] = $1} END {
      if (NR < 2 || s <= 0) {print "n/a", t; exit}
      n = 0; for (i = 1; i <= NR; ++i) if (v[i] >= v[NR] - s) ++n
      printf "%.1f %.1f\n", n / s, t}' "$swaps" 2>/dev/null || echo "n/a ${ticks:-n/a}"
}

fps_figures() {
  echo "1. race fps (ours Track3 offscreen; STK lighthouse under Xvfb, 11 karts)"
  for size in ${sizes//,/ }; do
    load
    local o="" s="" t="" os="" ss="" k=""
    for ((r = 1; r <= runs; ++r)); do
      read -r fo ft < <(ours_fps "$size" "$r")
      read -r fs fk < <(stk_fps "$size" "$r")
      o+=" $fo" t+=" $ft" s+=" $fs" k+=" $fk"
      os+=" $(awk -v a="$fo" -v b="$ft" 'BEGIN {if (a + 0 > 0 && b > 0) printf "%.2f", a / b}')"
      ss+=" $(awk -v a="$fs" -v b="$ft" 'BEGIN {if (a + 0 > 0 && b > 0) printf "%.2f", a / b}')"
    done
    printf '  %-9s ours %5s fps (%s)  STK %5s frames shown a second (%s; its ticks %s a second: %s)  trilinear quad %s (%s)\n' \
      "$size" "$(median <<<"$o")" "${o# }" "$(median <<<"$s")" "${s# }" "$(median <<<"$k")" "${k# }" \
      "$(median <<<"$t")" "${t# }"
    printf '  %-9s share of the trilinear quad: ours %s (%s)  STK %s (%s)\n' "" \
      "$(median <<<"$os")" "${os# }" "$(median <<<"$ss")" "${ss# }"
  done
}

per_car_second() {  # RACE_SECONDS CARS T0 T1 -> ms of wall time per simulated car-second
  awk -v s="$1" -v n="$2" -v a="$3" -v b="$4" 'BEGIN {if (s > 0) printf "%.3f", 1000 * (b - a) / (s * n); else print "n/a"}'
}

ours_race() {  # -> "x_real_time ms_per_car_second_whole_field"
  local log="$out/ours_race_$1.log" t0 t1 secs field
  t0=$(now)
  taskset -c 0 "$build/bench/nc_bench_race" --level 49 --seeds 1 --verbose >"$log" 2>&1 || true
  t1=$(now)
  secs=$(sed -n 's/.*all finished yes at \([0-9.]*\) s.*/\1/p' "$log" | head -1)
  field=$(sed -n 's/.* at \([0-9.]*\) ms per car-second.*/\1/p' "$log" | head -1)
  awk -v s="$secs" -v a="$t0" -v b="$t1" -v f="${field:-n/a}" \
    'BEGIN {if (s > 0) printf "%.0f %s\n", s / (b - a), f; else print "n/a", f}'
}

torcs_race() {  # -> "x_real_time ms_per_car_second_whole_process"
  local log="$out/torcs_race_$1.log" t0 t1 res secs
  t0=$(now)
  taskset -c 0 torcs -r "$here/torcs_race.xml" >"$log" 2>&1 || true
  t1=$(now)
  res=$(ls -t "$HOME"/.torcs/results/torcs_race/*.xml 2>/dev/null | head -1)
  # the last car's finishing time: the race runs until every car has finished
  secs=$(grep -o 'name="time" val="[0-9.]*"' "$res" 2>/dev/null | grep -o '[0-9.]*"$' | tr -d '"' | sort -g | tail -1)
  awk -v s="$secs" -v a="$t0" -v b="$t1" 'BEGIN {if (s > 0) printf "%.0f ", s / (b - a); else printf "n/a "}'
  per_car_second "$secs" 11 "$t0" "$t1"; echo
}

stk_race() {
  local log="$out/stk_race_$1.log" t0 t1 secs
  t0=$(now)
  taskset -c 0 supertuxkart --no-graphics --track=lighthouse --numkarts=11 --profile-laps=3 >"$log" 2>&1 || true
  t1=$(now)
  secs=$(sed -n 's/.*profile: min [0-9.]*  max \([0-9.]*\).*/\1/p' "$log" | head -1)
  awk -v s="$secs" -v a="$t0" -v b="$t1" 'BEGIN {if (s > 0) printf "%.0f ", s / (b - a); else printf "n/a "}'
  per_car_second "$secs" 11 "$t0" "$t1"; echo
}

race_figures() {
  echo "2. a whole headless 11-car race, race seconds per wall second of the process, one core"
  load
  local o="" t="" s="" m="" oc="" tc="" sc=""
  for ((r = 1; r <= runs; ++r)); do
    read -r fo co < <(ours_race "$r")
    read -r ft ct < <(torcs_race "$r")
    read -r fs cs < <(stk_race "$r")
    o+=" $fo" t+=" $ft" s+=" $fs" oc+=" $co" tc+=" $ct" sc+=" $cs"
    m+=" $(awk -v a="$fo" -v b="$ft" 'BEGIN {if (a + 0 > 0 && b > 0) printf "%.1f", a / b}')"
  done
  printf '  whole process: ours %s x (%s)  TORCS %s x (%s)  STK %s x (%s)  ours / TORCS %s (%s)\n' \
    "$(median <<<"$o")" "${o# }" "$(median <<<"$t")" "${t# }" "$(median <<<"$s")" "${s# }" \
    "$(median <<<"$m")" "${m# }"
  printf '  ms per simulated car-second: ours (50 Hz physics, the whole field racing) %s (%s)\n' \
    "$(median <<<"$oc")" "${oc# }"
  printf '    TORCS (500 Hz, whole process) %s (%s)  STK (120 Hz, whole process) %s (%s)\n' \
    "$(median <<<"$tc")" "${tc# }" "$(median <<<"$sc")" "${sc# }"
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

ours_menu() {
  local log="$out/ours_menu_$1.log"
  SDL_VIDEODRIVER=offscreen taskset -c 0,1 "$build/bench/render_bench" --rest 5 --scene Menu >"$log" 2>&1 || true
  local v
  v=$(grep -o "CPU [0-9.]*%" "$log" | head -1 | tr -dc '0-9.')
  [[ -n "$v" ]] && awk -v p="$v" 'BEGIN {printf "%.2f", p / 100}' || echo n/a
}

stk_menu() {  # STK's main menu, settled for 45 s, then 10 s of processor time
  local log="$out/stk_menu_$1.log" a b
  DISPLAY="$display" taskset -c 0,1 supertuxkart --screensize=1280x720 "${stk_gfx[@]}" >"$log" 2>&1 &
  stk_pid=$!
  sleep 45
  a=$(cpu_ticks "$stk_pid" 2>/dev/null || echo "")
  sleep 10
  b=$(cpu_ticks "$stk_pid" 2>/dev/null || echo "")
  kill -9 "$stk_pid" 2>/dev/null || true
  wait "$stk_pid" 2>/dev/null || true
  stk_pid=""
  [[ -n "$a" && -n "$b" ]] && awk -v a="$a" -v b="$b" -v hz="$(getconf CLK_TCK)" \
    'BEGIN {printf "%.2f", (b - a) / hz / 10}' || echo n/a
}

menu_figures() {
  echo "3. the menu at rest at the default cap (ours 60 fps, STK max_fps 120), cores used"
  load
  local o="" s=""
  for ((r = 1; r <= runs; ++r)); do
    o+=" $(ours_menu "$r")" s+=" $(stk_menu "$r")"
  done
  printf '  ours %s (%s)  STK %s (%s)\n' "$(median <<<"$o")" "${o# }" "$(median <<<"$s")" "${s# }"
}

echo "side by side, $(date -u '+%F %H:%M UTC'), $runs runs each, logs in $out"
[[ -z "$only" || "$only" == race ]] && race_figures
[[ -z "$only" || "$only" == menu ]] && menu_figures
[[ -z "$only" || "$only" == fps ]] && fps_figures
load
