# shellcheck shell=bash disable=SC2034 # the variables are the sourcing script's
# What the two fuzz commands share (sourced by tools/fuzz.sh and tools/fuzz-ci.sh): their start,
# the build, the targets with their options and seeds, and the environment every target runs in.
#
# A target's seeds are the committed files it is replayed on and mutates from: the test fixtures of
# its format, its own seed folder fuzz/seeds/<target>/, and the files of its format in
# tests/data/faults/, each of which once made a target find a fault.

fuzz_build_dir="${VELLORA_FUZZ_BUILD_DIR:-build-fuzz}"

fuzz_build() {
  bash tools/setup.sh
  local launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S fuzz -B "$fuzz_build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" >/dev/null
  cmake --build "$fuzz_build_dir"
}

# The imports promise a score no larger than a score file loads: 4,194,304 events of 48 bytes,
# 192 MiB, in a table that keeps room for its bars to grow by half again. No allocation of theirs
# may be larger than that table (288 MiB). A score that large, imported, saved and loaded back,
# takes a minute under the sanitizers on a busy machine: their time limit per input allows for
# it, as the others' allows for the sixteen thousand stave views of the largest page a preferences
# file may ask for.
fuzz_import_options=(-malloc_limit_mb=300 -timeout=120)

# The targets that run the whole program pass thousands of its branches with every input, and
# libFuzzer's entropic scheduling counts each of them against the rarest features seen: half of
# such a target's time. Its plain scheduling finds as much in the same time at twice the inputs.
fuzz_program_options=(-entropic=0)

# An edit sequence is short in its seeds and every edit it gains reaches code the ones before did
# not: libFuzzer's slow growth of input lengths kept its inputs at the seeds' 23 bytes for minutes,
# where without it they reach kilobytes (and a thousand new features) within a minute and a half.
fuzz_edit_options=(-len_control=0)

# target | longest input | dictionary | seed files | options of its own
fuzz_targets=(
  "midi_file_fuzzer|16384|midi|tests/data/midi/*.mid tests/data/faults/*.mid|${fuzz_import_options[*]} ${fuzz_program_options[*]}"
  "niff_file_fuzzer|16384|niff|tests/data/niff/*.nif tests/data/faults/*.nif|${fuzz_import_options[*]} ${fuzz_program_options[*]}"
  "score_file_fuzzer|32768|score_file|tests/data/scorefile/*.vel tests/data/faults/*.vel|${fuzz_program_options[*]}"
  "braille_file_fuzzer|8192||tests/data/braille_layout/*.brm tests/data/faults/*.brm|${fuzz_program_options[*]}"
  "style_file_fuzzer|4096|settings|data/*.sty tests/data/faults/*.sty|${fuzz_program_options[*]}"
  "preferences_file_fuzzer|8192|settings|data/Vellora.INI tests/data/*.ini tests/data/faults/*.INI|${fuzz_program_options[*]}"
  "translate_fuzzer|8192|settings|data/Vellora.INI tests/data/*.ini tests/data/faults/*.INI|${fuzz_program_options[*]}"
  "braille_layout_fuzzer|12288|settings|$fuzz_build_dir/seeds/braille_layout/*|${fuzz_program_options[*]}"
  "edit_sequence_fuzzer|4096||tests/data/faults/*.edits|${fuzz_program_options[*]} ${fuzz_edit_options[*]}"
  "wav_file_fuzzer|4096|wav|tests/data/sounds/*.wav tests/data/faults/*.wav|"
)

# Seeds made of the fixtures: every preferences file with every style file after it.
fuzz_make_seeds() {
  mkdir -p "$fuzz_build_dir/seeds/braille_layout"
  rm -f "$fuzz_build_dir/seeds/braille_layout/"*
  local n=0 ini sty
  for ini in data/Vellora.INI tests/data/*.ini; do
    for sty in data/*.sty; do
      { cat "$ini"; printf '\n[User Style]\n'; cat "$sty"; } >"$fuzz_build_dir/seeds/braille_layout/seed-$((n++))"
    done
  done
}

# The seed files of a target from its seed patterns, one a line, sorted by name, so that every run
# takes them in the same order whatever order the file system lists them in.
fuzz_seed_files() {
  local name="$1" seeds="$2" seed
  (
    shopt -s nullglob
    # shellcheck disable=SC2086 # the seed patterns are globs
    for seed in $seeds "fuzz/seeds/$name/"*; do
      if [[ -f "$seed" ]]; then printf '%s\n' "$seed"; fi
    done
  ) | LC_ALL=C sort -u
}

# The options of a target: its longest input, dictionary and own options, a memory cap, its
# findings kept in $fuzz_build_dir/findings, and the final statistics.
fuzz_options() {
  local name="$1" max_len="$2" dictionary="$3" own="$4"
  fuzz_target_options=(-max_len="$max_len" -rss_limit_mb=2048 -reload=0
                       -artifact_prefix="$fuzz_build_dir/findings/$name-" -print_final_stats=1)
  if [[ "$own" != *-timeout=* ]]; then fuzz_target_options+=(-timeout=60); fi
  if [[ -n "$dictionary" ]]; then fuzz_target_options+=(-dict="fuzz/dictionaries/$dictionary.dict"); fi
  # shellcheck disable=SC2206 # a target's own options are words
  if [[ -n "$own" ]]; then fuzz_target_options+=($own); fi
}

# ", drawing values differ in N of M inputs": the last count a target that loads scores back told
# in its log: of the M scores it loaded back, the N whose drawing values alone came back otherwise
# (tests/support/fuzz/kept_music.h). No finding, but measured. Nothing for the other targets.
fuzz_drawing_values() {
  local count
  count=$(grep -o 'drawing values differ in [0-9]* of [0-9]* inputs' "$1" | tail -1 || true)
  if [[ -n "$count" ]]; then printf ', %s' "$count"; fi
}

# Every seed twice in one run, the second time after other seeds: what an input leaves must not
# depend on the inputs before it (the session compares, and finds a leak). Fails with the log's
# lines of the finding.
fuzz_replay_seeds() {
  local name="$1" seeds="$2" log="$3"
  shift 3
  local seed_files=()
  mapfile -t seed_files < <(fuzz_seed_files "$name" "$seeds")
  if ((${#seed_files[@]} == 0)); then return 0; fi
  local replay=("${seed_files[@]}" "${seed_files[@]:1}" "${seed_files[0]}")
  if ! VELLORA_FUZZ_REPLAY=1 "$fuzz_build_dir/$name" "$@" "${replay[@]}" >"$log" 2>&1; then
    echo "$name: FINDING when its seeds ran again (log: $log)"
    grep -E 'FINDING|ERROR: |SUMMARY' "$log" | head -20 || true
    return 1
  fi
}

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
fuzz_keep_session_files_in_memory() {
  if [[ -d /dev/shm && -w /dev/shm ]]; then
    fuzz_session_files=$(mktemp -d /dev/shm/vellora-fuzz-XXXXXX)
    trap 'rm -rf "$fuzz_session_files"' EXIT
    export TMPDIR="$fuzz_session_files"
  fi
}

# The start of both commands, once this file is sourced: from the top of the checkout, the targets
# built, the seeds made of the fixtures and the session files kept in memory.
fuzz_prepare() {
  cd "$(dirname "${BASH_SOURCE[0]}")/.." || return
  fuzz_build
  fuzz_make_seeds
  fuzz_keep_session_files_in_memory
}
