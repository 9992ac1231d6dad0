#!/usr/bin/env bash
# Installs every Debian package Vellora needs to build, run and test.
# Quick when everything is already there: apt is only asked when a package is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev
  # The embosser as an installed printer: libcups for raw jobs; a CUPS daemon of the tests' own.
  libcups2-dev cups-daemon cups-client
  fonts-liberation
  # MIDI output: FluidSynth with Debian's General MIDI sound font, and the ALSA sequencer via RtMidi.
  libfluidsynth-dev librtmidi-dev timgm6mb-soundfont
  # The start and end sounds: the ALSA PCM device.
  libasound2-dev
  # The desktop's font configuration, read on a thread while the program starts.
  libfontconfig-dev
  fontforge python3-fontforge lilypond-fonts
  # The desktop smoke test: a real X server, X input, screenshots and the accessibility tree.
  xvfb xdotool imagemagick dbus at-spi2-core python3-pyatspi
  # The printing test renders the PDF files it prints (pdftoppm) and reads their paper (pdfinfo),
  # in locales it makes from the locales' sources (localedef).
  poppler-utils locales
  # The fuzz targets: clang with libFuzzer and the sanitizers, llvm-symbolizer for their reports.
  clang-14 libclang-rt-14-dev llvm-14
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
