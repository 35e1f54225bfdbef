#!/usr/bin/env bash
# The real program under a virtual X server, as a person meets it: from start until its window
# is shown, and from the click on 登录 until the entry list has been painted (a point of the list
# turns white; read with ImageMagick, so this time is good to some 30 ms). Median of five runs per
# size. Not part of the test run.
#   bench/real_program_bench.sh [build folder]     (default build/default)
set -euo pipefail
build=${1:-build/default}
program=$(realpath "$build/src/varnelle")
writer=${WRITER:-$(realpath "$build/bench/core_bench")}
display=:$((200 + $$ % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
folder=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$folder"' EXIT
export DISPLAY=$display
sleep 1

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
window_id() { xdotool search --onlyvisible --name '^Varnelle v0.9$' 2>/dev/null | head -n 1 || true; }
# The colour of one point of the window's client area, as the screen shows it.
pixel_of() { import -window "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- 2>/dev/null | tail -n 1 | grep -o '#[0-9A-F]\{6\}' || true; }

printf '%8s | %16s %22s\n' entries 'start→shown ms' 'login→list painted ms'
for entries in 100 1000 10000 100000; do
  cp "$program" "$folder/varnelle"
  "$writer" --write "$folder/数据.ini" "$entries"
  shown=() panel=()
  for run in 1 2 3 4 5; do
    start=$(now_ms)
    QT_QPA_PLATFORM=xcb "$folder/varnelle" 2>/dev/null &
    pid=$!
    id=""
    while [ -z "$id" ]; do id=$(window_id); done
    shown+=($(( $(now_ms) - start )))
    xdotool windowfocus --sync "$id" type pw
    # The login button's centre in the window: panel at (5, 0), button at (16, 56), 200 × 24.
    xdotool mousemove --window "$id" 121 68
    start=$(now_ms)
    xdotool click 1
    # Inside the list, between the end of the (elided) lines and the scroll bar: white once painted.
    while [ "$(pixel_of "$id" 418 150)" != "#FFFFFF" ]; do :; done
    panel+=($(( $(now_ms) - start )))
    xdotool windowfocus --sync "$id" key Escape
    wait "$pid" || true
  done
  printf '%8s | %16s %22s\n' "$entries" "$(printf '%s\n' "${shown[@]}" | median)" \
    "$(printf '%s\n' "${panel[@]}" | median)"
done
