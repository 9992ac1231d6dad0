#!/usr/bin/env bash
# Measures how long the program's main window takes to come up on the screen, beside a bare Qt
# window of the same size started the same way, on a private X server:
#   tools/measure_startup.sh [VELLORA [BARE-WINDOW [ROUNDS]]]
# Defaults: build/vellora, build/benchmarks/vellora-bare-window and 9 rounds. The two programs are
# started by turns (one start of each is made first and not counted), each time from the start of
# the process until its main window is mapped, polled with xdotool. Prints the load average, the
# median of each in milliseconds and the ratio of the medians; the machine may be shared, so
# compare runs made alike.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$root/build/vellora}"
bare="${2:-$root/build/benchmarks/vellora-bare-window}"
rounds="${3:-9}"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "measure_startup.sh needs $tool" >&2; exit 2; }
done
work="$(mktemp -d)"
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: the first free number from 40 on.
number=40
while [ -e "/tmp/.X$number-lock" ] && [ "$number" -lt 99 ]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
export DISPLAY=":$number"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
export VELLORA_HOME="$work/home"

# Milliseconds from the start of `command` to its window named by `pattern` being mapped.
launch_to_window() {
  local pattern="$1"
  shift
  local start end pid
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --all --onlyvisible --pid "$pid" --name "$pattern" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "$1 ended before its window came up" >&2
      return 1
    fi
    sleep 0.002
  done
  end=$(date +%s%N)
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
launch_to_window '^Vellora' "$program" >/dev/null
launch_to_window '^Bare Qt window$' "$bare" >/dev/null
: >"$work/program.ms"
: >"$work/bare.ms"
for round in $(seq "$rounds"); do
  launch_to_window '^Vellora' "$program" >>"$work/program.ms"
  launch_to_window '^Bare Qt window$' "$bare" >>"$work/bare.ms"
  echo "round $round: program $(tail -1 "$work/program.ms") ms, bare window $(tail -1 "$work/bare.ms") ms"
done
program_ms=$(median <"$work/program.ms")
bare_ms=$(median <"$work/bare.ms")
echo "median: program $program_ms ms, bare Qt window $bare_ms ms, ratio $(awk -v a="$program_ms" -v b="$bare_ms" 'BEGIN { printf "%.2f", a / b }')"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
