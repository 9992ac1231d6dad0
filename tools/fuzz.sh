#!/usr/bin/env bash
# Builds the fuzz targets (a clang build of the core library of its own, in build-fuzz) and runs
# every target for a bounded time, side by side, each with a time limit per input, a memory cap
# and a maximum input length for its format. Any crash, hang, leak, undefined behaviour or failed
# check is a finding: the script prints it, keeps the input in build-fuzz/findings and fails.
#
#   tools/fuzz.sh                       every target for 20 seconds (what CI runs)
#   FUZZ_SECONDS=1800 tools/fuzz.sh     every target for half an hour
#   tools/fuzz.sh midi_file_fuzzer      the named targets only
#
# Each target's corpus grows in build-fuzz/corpus/<target> from run to run, seeded from the test
# fixtures and the files that once broke the readers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

seconds="${FUZZ_SECONDS:-20}"
build_dir="${VELLORA_FUZZ_BUILD_DIR:-build-fuzz}"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S fuzz -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" >/dev/null
cmake --build "$build_dir"

# target | longest input | dictionary | seed files
targets=(
  "midi_file_fuzzer|16384|midi|tests/data/midi/*.mid tests/data/faults/*.mid"
  "niff_file_fuzzer|16384|niff|tests/data/niff/*.nif tests/data/faults/*.nif"
  "score_file_fuzzer|32768|score_file|tests/data/scorefile/*.vel tests/data/faults/*.vel"
  "braille_file_fuzzer|8192||tests/data/braille_layout/*.brm"
  "style_file_fuzzer|4096|settings|data/*.sty tests/data/faults/*.sty"
  "preferences_file_fuzzer|8192|settings|data/Vellora.INI tests/data/*.ini tests/data/faults/*.INI"
  "translate_fuzzer|8192|settings|data/Vellora.INI tests/data/*.ini tests/data/faults/*.INI"
  "wav_file_fuzzer|4096|wav|tests/data/sounds/*.wav"
)

findings="$build_dir/findings"
logs="$build_dir/fuzz-logs"
mkdir -p "$findings" "$logs"
shopt -s nullglob
names=()
pids=()
for entry in "${targets[@]}"; do
  IFS='|' read -r name max_len dictionary seeds <<<"$entry"
  if (($#)) && [[ " $* " != *" $name "* ]]; then continue; fi
  corpus="$build_dir/corpus/$name"
  mkdir -p "$corpus"
  # shellcheck disable=SC2086 # the seed patterns are globs
  for seed in $seeds; do cp -n "$seed" "$corpus/"; done
  options=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -max_len="$max_len"
           -artifact_prefix="$findings/$name-" -print_final_stats=1)
  if [[ -n "$dictionary" ]]; then options+=(-dict="fuzz/dictionaries/$dictionary.dict"); fi
  # libFuzzer stops by itself; the outer limit only ends a run that hung in its own reporting.
  timeout --signal=KILL "$((seconds + 300))" \
    "$build_dir/$name" "${options[@]}" "$corpus" >"$logs/$name.log" 2>&1 &
  names+=("$name")
  pids+=("$!")
done

failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${names[$i]}: clean for ${seconds} s ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/${names[$i]}.log" | grep -o '[0-9]*$') inputs)"
  else
    failed=1
    echo "${names[$i]}: FINDING (log: $logs/${names[$i]}.log)"
    grep -E 'FINDING|ERROR: |SUMMARY|Test unit written' "$logs/${names[$i]}.log" | head -20 || true
  fi
done
exit "$failed"
