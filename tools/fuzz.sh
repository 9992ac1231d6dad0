#!/usr/bin/env bash
# Builds the fuzz targets (a clang build of the core library of its own, in build-fuzz) and runs
# every target for a bounded time, side by side, each with a time limit per input, a memory cap
# (for the imports, the size of the largest score they may make) and a maximum input length for
# its format. Any crash, hang, leak, undefined behaviour or failed check is a finding: the script
# prints it, keeps the input in build-fuzz/findings and fails. The report gives each target's
# inputs a second.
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

# The imports promise a score no larger than a score file loads: 4,194,304 events of 48 bytes,
# 192 MiB, in a table that keeps room for its bars to grow by half again. No allocation of theirs
# may be larger than that table (288 MiB). A score that large, imported, saved and loaded back,
# takes a minute under the sanitizers on a busy machine: their time limit per input allows for
# it, as the others' allows for the sixteen thousand stave views of the largest page a preferences
# file may ask for.
import_options=(-malloc_limit_mb=300 -timeout=120)

# The targets that run the whole program pass thousands of its branches with every input, and
# libFuzzer's entropic scheduling counts each of them against the rarest features seen: half of
# such a target's time. Its plain scheduling finds as much in the same time at twice the inputs.
program_options=(-entropic=0)

# An edit sequence is short in its seeds and every edit it gains reaches code the ones before did
# not: libFuzzer's slow growth of input lengths kept its inputs at the seeds' 23 bytes for minutes,
# where without it they reach kilobytes (and a thousand new features) within a minute and a half.
edit_options=(-len_control=0)

# target | longest input | dictionary | seed files | options of its own
targets=(
  "midi_file_fuzzer|16384|midi|tests/data/midi/*.mid tests/data/faults/*.mid|${import_options[*]} ${program_options[*]}"
  "niff_file_fuzzer|16384|niff|tests/data/niff/*.nif tests/data/faults/*.nif|${import_options[*]} ${program_options[*]}"
  "score_file_fuzzer|32768|score_file|tests/data/scorefile/*.vel tests/data/faults/*.vel|${program_options[*]}"
  "braille_file_fuzzer|8192||tests/data/braille_layout/*.brm|${program_options[*]}"
  "style_file_fuzzer|4096|settings|data/*.sty tests/data/faults/*.sty|${program_options[*]}"
  "preferences_file_fuzzer|8192|settings|data/Vellora.INI tests/data/*.ini tests/data/faults/*.INI|${program_options[*]}"
  "translate_fuzzer|8192|settings|data/Vellora.INI tests/data/*.ini tests/data/faults/*.INI|${program_options[*]}"
  "braille_layout_fuzzer|12288|settings|$build_dir/seeds/braille_layout/*|${program_options[*]}"
  "edit_sequence_fuzzer|4096||$build_dir/seeds/edit_sequence/* tests/data/faults/*.edits|${program_options[*]} ${edit_options[*]}"
  "wav_file_fuzzer|4096|wav|tests/data/sounds/*.wav|"
)

# Seeds made of the fixtures: every preferences file with every style file after it, and edit
# sequences that enter notes, rests and chords, copy and paste them, undo and make a page (with the
# sequences that once left the score inconsistent).
shopt -s nullglob
mkdir -p "$build_dir/seeds/braille_layout" "$build_dir/seeds/edit_sequence"
n=0
for ini in data/Vellora.INI tests/data/*.ini; do
  for sty in data/*.sty; do
    { cat "$ini"; printf '\n[User Style]\n'; cat "$sty"; } >"$build_dir/seeds/braille_layout/seed-$((n++))"
  done
done
printf '\x01\x05\x02\x00\x01\x10\x01\x00\x40\x00\x60\x00\x01\x00\x01\x20\x00\x40\x00\x04\x02\x04\x03' \
  >"$build_dir/seeds/edit_sequence/notes-copy-paste"
printf '\x03\x03\x02\x00\x01\x0b\x01\x00\x50\x00\x50\x00\x05\x00\x02\x04\x00\x05\x00' \
  >"$build_dir/seeds/edit_sequence/rest-page-undo"

# Every input starts from the program its target started once. AddressSanitizer keeps freed
# memory in quarantine to catch a use after its free; 32 MB of it still catch a use soon after the
# free, while the default 256 MB have each input take its memory afresh from the system, which
# costs two thirds of a target's time.
#
# Every allocation records the stack that made it, for the report of a finding: eight frames name
# the place, where the default thirty cost each allocation its unwinding and a tenth of a target's
# time. Nor is a new allocation filled with a marking byte first: the sanitizers find no fault by
# it, and the filling costs as much again.
#
# Nor is the memory an input freed given back to the system every few seconds: the next input
# takes it again at once, and every page of it it touches costs a fault in the kernel, a sixth of
# a target's time.
export ASAN_OPTIONS="quarantine_size_mb=32:malloc_context_size=8:max_malloc_fill_size=0:allocator_release_to_os_interval_ms=-1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

# The program folder and the input files of every session are kept in memory: each input writes
# its file and the checks save and load scores, and on the disk every save would wait for its
# fsync, which on a busy machine is most of an input's time.
if [[ -d /dev/shm && -w /dev/shm ]]; then
  session_files=$(mktemp -d /dev/shm/vellora-fuzz-XXXXXX)
  trap 'rm -rf "$session_files"' EXIT
  export TMPDIR="$session_files"
fi

findings="$build_dir/findings"
logs="$build_dir/fuzz-logs"
mkdir -p "$findings" "$logs"
names=()
pids=()
failed=0
for entry in "${targets[@]}"; do
  IFS='|' read -r name max_len dictionary seeds own <<<"$entry"
  if (($#)) && [[ " $* " != *" $name "* ]]; then continue; fi
  corpus="$build_dir/corpus/$name"
  mkdir -p "$corpus"
  # shellcheck disable=SC2086 # the seed patterns are globs
  for seed in $seeds; do cp -n "$seed" "$corpus/"; done
  # Each target's corpus is its own: libFuzzer's reading it again every second would find no
  # input of another process, only the ones the target itself just added, and run each of them a
  # second time.
  options=(-max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 -reload=0
           -artifact_prefix="$findings/$name-" -print_final_stats=1)
  if [[ "$own" != *-timeout=* ]]; then options+=(-timeout=60); fi
  if [[ -n "$dictionary" ]]; then options+=(-dict="fuzz/dictionaries/$dictionary.dict"); fi
  # shellcheck disable=SC2206 # a target's own options are words
  if [[ -n "$own" ]]; then options+=($own); fi
  # Every seed twice in one run, the second time after other seeds: what an input leaves must not
  # depend on the inputs before it (the session compares, and finds a leak).
  # shellcheck disable=SC2206 # the seed patterns are globs
  seed_files=($seeds)
  if ((${#seed_files[@]})); then
    replay=("${seed_files[@]}" "${seed_files[@]:1}" "${seed_files[0]}")
    if ! VELLORA_FUZZ_REPLAY=1 "$build_dir/$name" "${options[@]}" "${replay[@]}" >"$logs/$name-replay.log" 2>&1; then
      failed=1
      echo "$name: FINDING when its seeds ran again (log: $logs/$name-replay.log)"
      grep -E 'FINDING|ERROR: |SUMMARY' "$logs/$name-replay.log" | head -20 || true
      continue
    fi
  fi
  # libFuzzer stops by itself; the outer limit only ends a run that hung in its own reporting.
  timeout --signal=KILL "$((seconds + 300))" \
    "$build_dir/$name" "${options[@]}" "$corpus" >"$logs/$name.log" 2>&1 &
  names+=("$name")
  pids+=("$!")
done

for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    inputs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/${names[$i]}.log" | grep -o '[0-9]*$')
    echo "${names[$i]}: clean for ${seconds} s (${inputs} inputs, $((inputs / seconds)) a second)"
  else
    failed=1
    echo "${names[$i]}: FINDING (log: $logs/${names[$i]}.log)"
    grep -E 'FINDING|ERROR: |SUMMARY|Test unit written' "$logs/${names[$i]}.log" | head -20 || true
  fi
done
exit "$failed"
