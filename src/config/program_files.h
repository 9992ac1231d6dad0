#pragma once
// The files the program reads from beside itself: its data folder (the note-name and six-key
// tables, the help pages, the preferences and style files it starts from) and the folders of the
// files the build makes: its two fonts and its start and end sounds.

#include <filesystem>

#include "config/build_folders.h"
#include "config/program_folder.h"

namespace vellora {

struct ProgramFiles {
  std::filesystem::path data = installed_data_folder();
  std::filesystem::path fonts = vellora::build_font_folder();
  std::filesystem::path sounds = vellora::build_sound_folder();
};

inline constexpr const char* kMusicFontFile = "vellora.ttf";
inline constexpr const char* kBrailleFontFile = "nrvbrl.ttf";
inline constexpr const char* kStartSoundFile = "StartVellora.wav";
inline constexpr const char* kEndSoundFile = "EndVellora.wav";

// The program's version as the splash and About windows show it: the build's own version, so the
// program and its package never disagree.
inline constexpr int kVersionMajor = VELLORA_VERSION_MAJOR;
inline constexpr int kVersionMinor = VELLORA_VERSION_MINOR;
inline constexpr int kVersionRevision = VELLORA_VERSION_PATCH;

}  // namespace vellora
