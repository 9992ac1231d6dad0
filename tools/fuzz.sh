#!/usr/bin/env bash
# The search for new faults: builds the fuzz targets (a clang build of the core library of its own,
# in build-fuzz) and runs every target for a time, side by side, from a random seed and the corpus
# it grew in earlier runs, each with a time limit per input, a memory cap (for the imports, the
# size of the largest score they may make) and a maximum input length for its format. Any crash,
# hang, leak, undefined behaviour or failed check is a finding: the script prints it, keeps the
# input in build-fuzz/findings and fails. The report gives each target's inputs a second and, for
# the targets that load scores back, in how many of them the drawing values alone (a head, a stem,
# a beam) came back otherwise, which is no finding.
#
#   tools/fuzz.sh                       every target for 20 seconds
#   FUZZ_SECONDS=1800 tools/fuzz.sh     every target for half an hour
#   tools/fuzz.sh midi_file_fuzzer      the named targets only
#
# What it finds depends on the machine's speed and on chance; CI runs tools/fuzz-ci.sh, which
# gives the same answer on every run of a commit. A finding, once mended, is committed as a seed
# of its target (tests/data/faults/ or fuzz/seeds/<target>/), which CI replays from then on.
#
# Each target's corpus grows in build-fuzz/corpus/<target> from run to run, seeded from its
# committed seeds (tools/fuzz_targets.sh).
set -euo pipefail
# shellcheck source=tools/fuzz_targets.sh
source "$(dirname "$0")/fuzz_targets.sh"
fuzz_prepare

seconds="${FUZZ_SECONDS:-20}"
findings="$fuzz_build_dir/findings"
logs="$fuzz_build_dir/fuzz-logs"
mkdir -p "$findings" "$logs"
names=()
pids=()
failed=0
for entry in "${fuzz_targets[@]}"; do
  IFS='|' read -r name max_len dictionary seeds own <<<"$entry"
  if (($#)) && [[ " $* " != *" $name "* ]]; then continue; fi
  corpus="$fuzz_build_dir/corpus/$name"
  mkdir -p "$corpus"
  while IFS= read -r seed; do cp -n "$seed" "$corpus/"; done < <(fuzz_seed_files "$name" "$seeds")
  fuzz_options "$name" "$max_len" "$dictionary" "$own"
  # Each target's corpus is its own: libFuzzer's reading it again every second would find no
  # input of another process, only the ones the target itself just added, and run each of them a
  # second time.
  options=(-max_total_time="$seconds" "${fuzz_target_options[@]}")
  if ! fuzz_replay_seeds "$name" "$seeds" "$logs/$name-replay.log" "${options[@]}"; then
    failed=1
    continue
  fi
  # libFuzzer stops by itself; the outer limit only ends a run that hung in its own reporting.
  timeout --signal=KILL "$((seconds + 300))" \
    "$fuzz_build_dir/$name" "${options[@]}" "$corpus" >"$logs/$name.log" 2>&1 &
  names+=("$name")
  pids+=("$!")
done

for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    inputs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/${names[$i]}.log" | grep -o '[0-9]*$')
    echo "${names[$i]}: clean for ${seconds} s (${inputs} inputs, $((inputs / seconds)) a second$(fuzz_drawing_values "$logs/${names[$i]}.log"))"
  else
    failed=1
    echo "${names[$i]}: FINDING (log: $logs/${names[$i]}.log$(fuzz_drawing_values "$logs/${names[$i]}.log") so far)"
    grep -E 'FINDING|ERROR: |SUMMARY|Test unit written' "$logs/${names[$i]}.log" | head -20 || true
  fi
done
exit "$failed"
