#pragma once
// Where the program's own files live. The preferences, their snapshot and the style files are
// written at run time, so they live in a writable folder of the user ($VELLORA_HOME, by default
// ~/.local/share/vellora), seeded on first start from the copies installed with the program.

#include <filesystem>
#include <string>

namespace vellora {

inline constexpr const char* kPreferencesFile = "Vellora.INI";
inline constexpr const char* kSnapshotFile = "Defaults.TMP";

// $VELLORA_HOME, else ~/.local/share/vellora.
std::filesystem::path default_program_folder();

// The folder of the data files installed with the program.
std::filesystem::path installed_data_folder();

// Creates the folder when needed and copies into it every preferences or style file that it
// lacks and the data folder has. Files already there are never replaced. Failure 75 when the
// folder cannot be created.
void seed_program_folder(const std::filesystem::path& folder, const std::filesystem::path& data);

}  // namespace vellora
