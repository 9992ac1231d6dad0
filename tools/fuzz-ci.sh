#!/usr/bin/env bash
# The fuzz step of CI, which gives the same answer on every run of a commit, on any machine:
# builds the fuzz targets (as tools/fuzz.sh does) and, for every target,
#
#   1. replays its committed seeds (the fixtures of its format, fuzz/seeds/<target>/ and the files
#      of tests/data/faults/ that once made it find a fault), each twice, the second time after
#      the others: every one must pass;
#   2. mutates from those seeds for a fixed number of inputs from a fixed seed of libFuzzer's
#      random numbers, into a scratch corpus that starts empty on every run.
#
# The same commit so runs the same inputs and ends alike, whatever the machine's speed, its load or
# how many targets run at once. Each target prints the inputs it ran, its coverage and features at
# the end, a digest of the inputs it added to its corpus and, where it loads scores back, in how
# many of them the drawing values alone came back otherwise: two runs of a commit print the same.
#
#   tools/fuzz-ci.sh                         every target
#   tools/fuzz-ci.sh midi_file_fuzzer        the named targets only
#   FUZZ_CI_JOBS=1 tools/fuzz-ci.sh          one target at a time (default: one per core)
#
# Searching for new faults is tools/fuzz.sh, which runs for a time from a random seed.
set -euo pipefail
# shellcheck source=tools/fuzz_targets.sh
source "$(dirname "$0")/fuzz_targets.sh"
fuzz_prepare

# The seed of libFuzzer's random numbers, and the inputs each target runs: three to forty-five
# seconds of one core each besides its replay (170 s in all, measured on a busy machine), so that the
# step takes about two and a half minutes on two cores once the targets are built.
seed=1
declare -A runs=(
  [midi_file_fuzzer]=8000
  [niff_file_fuzzer]=15000
  [score_file_fuzzer]=25000
  [braille_file_fuzzer]=12000
  [style_file_fuzzer]=12000
  [preferences_file_fuzzer]=6000
  [translate_fuzzer]=5000
  [braille_layout_fuzzer]=4000
  [edit_sequence_fuzzer]=2500
  [wav_file_fuzzer]=100000
)

logs="$fuzz_build_dir/fuzz-ci-logs"
scratch="$fuzz_build_dir/fuzz-ci-corpus"
mkdir -p "$fuzz_build_dir/findings" "$logs"
rm -rf "$scratch"
mkdir -p "$scratch"

# One target: its replay, then its mutation. Its report line, or its finding, goes to
# $logs/<target>.result; a finding fails it.
fuzz_ci_target() {
  local name="$1" max_len="$2" dictionary="$3" seeds="$4" own="$5"
  local result="$logs/$name.result" log="$logs/$name.log"
  fuzz_options "$name" "$max_len" "$dictionary" "$own"
  if ! fuzz_replay_seeds "$name" "$seeds" "$logs/$name-replay.log" "${fuzz_target_options[@]}" >"$result"; then
    return 1
  fi
  # The seeds are given as a list in the order of their names: libFuzzer keeps the order it is
  # given among seeds of one size, where a folder's would be the file system's.
  local corpus="$scratch/$name"
  mkdir -p "$corpus"
  fuzz_seed_files "$name" "$seeds" | paste -sd, >"$scratch/$name.seeds"
  # libFuzzer stops by itself; the outer limit only ends a run that hung. Its mutations that put
  # in the values the program was seen comparing are left out: among those values are addresses
  # (the compiler makes a loop over an array compare addresses, which move with every start of
  # the program and with the size of its environment) and the names of temporary folders, so the
  # inputs they made would differ from run to run. Every other mutation takes only the inputs
  # and libFuzzer's random numbers.
  if ! timeout --signal=KILL 3600 "$fuzz_build_dir/$name" "${fuzz_target_options[@]}" -seed="$seed" \
      -runs="${runs[$name]}" -use_cmp=0 -seed_inputs=@"$scratch/$name.seeds" "$corpus" >"$log" 2>&1; then
    {
      echo "$name: FINDING (log: $log)"
      grep -E 'FINDING|ERROR: |SUMMARY|Test unit written' "$log" | head -20 || true
    } >"$result"
    return 1
  fi
  local done_line digest
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1)
  # libFuzzer names every input it adds by the digest of its bytes.
  digest=$(find "$corpus" -type f -printf '%f\n' | LC_ALL=C sort | sha1sum | cut -c1-12)
  printf '%s: clean: %s inputs from seed %s, cov %s ft %s, %s inputs added (%s)%s\n' "$name" \
    "$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')" "$seed" \
    "$(grep -o 'cov: [0-9]*' <<<"$done_line" | grep -o '[0-9]*')" \
    "$(grep -o 'ft: [0-9]*' <<<"$done_line" | grep -o '[0-9]*')" \
    "$(find "$corpus" -type f | wc -l)" "$digest" "$(fuzz_drawing_values "$log")" >"$result"
}

jobs="${FUZZ_CI_JOBS:-$(nproc)}"
names=()
running=0
for entry in "${fuzz_targets[@]}"; do
  IFS='|' read -r name max_len dictionary seeds own <<<"$entry"
  if (($#)) && [[ " $* " != *" $name "* ]]; then continue; fi
  rm -f "$logs/$name.result"
  names+=("$name")
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_ci_target "$name" "$max_len" "$dictionary" "$seeds" "$own" &
  running=$((running + 1))
done
wait || true

failed=0
for name in "${names[@]}"; do
  if [[ -s "$logs/$name.result" ]] && grep -q "^$name: clean" "$logs/$name.result"; then
    cat "$logs/$name.result"
  else
    failed=1
    if [[ -s "$logs/$name.result" ]]; then cat "$logs/$name.result"; else echo "$name: did not finish"; fi
  fi
done
exit "$failed"
