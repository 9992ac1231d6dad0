#!/usr/bin/env bash
# Compares what two builds make of the benchmarks' generated pieces: the score as imported (saved
# as a score file), the braille of every bar and the braille document must be byte for byte the
# same. Use it before and after a change that must not change any output:
#   tools/compare_generated_braille.sh OLD/vellora-batch NEW/vellora-batch NEW/vellora-generated-piece \
#       [TRACKSxBARS ...]
# The pieces default to the benchmarks' sizes. Exit status 0 when every output is the same.
set -euo pipefail
if [ $# -lt 3 ]; then
  sed -n '2,7p' "$0" >&2
  exit 2
fi
before="$1"
after="$2"
generator="$3"
shift 3
sizes=("$@")
if [ ${#sizes[@]} -eq 0 ]; then
  sizes=(1x2000 1x8000 1x16000 16x500 16x1400 16x2000)
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for size in "${sizes[@]}"; do
  tracks="${size%x*}"
  bars="${size#*x}"
  piece="$work/piece-$size.mid"
  "$generator" "$tracks" "$bars" "$piece"
  for side in before after; do
    mkdir -p "$work/$side"
    "${!side}" open "$piece" save "$work/$side/$size.vel" translate \
      write-bars "$work/$side/$size.bars" save-braille "$work/$side/$size.brm" >"$work/$side/$size.log"
  done
  for output in vel bars brm log; do
    if cmp -s "$work/before/$size.$output" "$work/after/$size.$output"; then
      echo "same      $size.$output ($(wc -c <"$work/after/$size.$output") bytes)"
    else
      echo "DIFFERENT $size.$output"
      status=1
    fi
  done
done
exit $status
