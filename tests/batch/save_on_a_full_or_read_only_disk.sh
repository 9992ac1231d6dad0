#!/bin/sh
# A save on a disk that is full, then on one that is read-only, says that cause, keeps the old file
# as it was and leaves no other file in the folder. The disk is a small tmpfs mounted in a user and
# mount namespace of the test's own; where the system allows no such namespace the test is skipped
# (exit 77).
# Usage: save_on_a_full_or_read_only_disk.sh VELLORA_BATCH SCORE
set -u
batch=$1
score=$2

unshare --user --map-root-user --mount true 2>/dev/null || {
  echo "no user and mount namespace here: skipped"
  exit 77
}

exec unshare --user --map-root-user --mount sh -s "$batch" "$score" <<'INNER'
set -u
batch=$1
score=$2
disk=$(mktemp -d)
trap 'umount "$disk" 2>/dev/null; rmdir "$disk"' EXIT
mount -t tmpfs -o size=64k,mode=0755 tmpfs "$disk" || exit 1
printf 'the work of yesterday' >"$disk/kept.vel"
# Every block of the disk taken: the new file gets no room.
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
listing=$(ls -A "$disk")

failed=0
# expect_refusal CAUSE: the save of the score over kept.vel, the replacing agreed to, fails saying
# CAUSE and changes nothing.
expect_refusal() {
  said=$("$batch" open "$score" save "$disk/kept.vel" 2>&1 >/dev/null) && {
    echo "the save on a disk where $1 succeeded"
    failed=1
  }
  want="$disk/kept.vel: the score was not saved
message: File Exists!  Replace?
message: Unable to save the score as $disk/kept.vel.$(printf '\r')$1; no file was changed."
  if [ "$said" != "$want" ]; then
    printf 'the save said:\n%s\nin place of:\n%s\n' "$said" "$want"
    failed=1
  fi
  if [ "$(cat "$disk/kept.vel")" != "the work of yesterday" ]; then
    echo "the old file was changed on a disk where $1"
    failed=1
  fi
  if [ "$(ls -A "$disk")" != "$listing" ]; then
    printf 'the folder holds:\n%s\nin place of:\n%s\n' "$(ls -A "$disk")" "$listing"
    failed=1
  fi
}

expect_refusal "The disk is full"
mount -o remount,ro "$disk" || exit 1
expect_refusal "The folder is on a read-only disk"
exit $failed
INNER
