#pragma once
// One input of a fuzz target: a started program with the fake platform and scripted dialogs in
// a fresh program folder, the input written where the program's file dialog finds it, and the
// checks every target makes of what a reader left behind. A failed check prints what was wrong
// and aborts, which libFuzzer reports as a finding with the input that caused it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "app/application.h"
#include "support/test_app.h"

namespace vellora::fuzz {

// The score every reader meets open: a small score of two staves with spans, texts and lyrics.
inline constexpr const char* kFixedScore = VELLORA_FUZZ_FIXED_SCORE;

[[noreturn]] void finding(const std::string& what);
// A finding when `fault` holds one, named by what was being checked.
void check(const std::optional<std::string>& fault, const std::string& what);

class FuzzSession {
 public:
  // The program as it starts, its folder seeded with the installed preferences and style files;
  // `preferences`, when given, replaces the preferences file before the start.
  explicit FuzzSession(const std::optional<std::string>& preferences = std::nullopt);

  Application& app() { return t_.app; }
  ui::ScriptedDialogs& dialogs() { return t_.dialogs; }
  const std::filesystem::path& folder() const { return t_.folder; }

  // The input's bytes as a file of the program folder.
  std::filesystem::path write(const std::string& name, const uint8_t* data, std::size_t size);

  // A menu command of the main frame, its file dialog answered with `file` when given; the
  // unsaved-work question, should one come, is answered No.
  void click(std::initializer_list<const char*> menu, const std::optional<std::filesystem::path>& file);

  // File > Load > Vellora of the fixed score; a finding when it is not loaded.
  void open_fixed_score();
  // Whether the last score file load took the file.
  bool loaded(const std::filesystem::path& file) const;

  // Message boxes shown since the session started, and how many of them have this text.
  std::size_t messages() const;
  std::size_t messages_with(const std::string& text) const;

  // The checks of a score a reader took: consistent tables, nothing the score file would refuse,
  // and a saved copy that loads back; a score read from a score file loads back to the same
  // events and saves to the same bytes.
  enum class Taken { Imported, Loaded };
  void check_taken_score(Taken taken);

 private:
  test::TestApp t_;
  int saves_ = 0;
};

// The input as the file `name` given to the menu command that reads it into the score, with the
// fixed score open. `taken` tells whether the command took the file: then the score passes the
// checks of a taken score; else a message told the user and the open score is exactly as it was.
void read_into_score(const uint8_t* data, std::size_t size, const std::string& name,
                     std::initializer_list<const char*> menu, FuzzSession::Taken kind,
                     const std::function<bool(FuzzSession&, const std::filesystem::path&)>& taken);

}  // namespace vellora::fuzz
