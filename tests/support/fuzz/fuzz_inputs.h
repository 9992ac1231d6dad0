#pragma once
// What each fuzz target does with one input. The targets (fuzz/targets/) hand every input
// libFuzzer makes to one of these, on a session of their own; the tests run them in-process on the
// fixtures, in one order and another, to show that an input leaves the same whatever ran before it.
// Each runs the input on the program of the session, makes the target's checks (a failed one is a
// finding) and leaves the program as the session started it.

#include <cstddef>
#include <cstdint>

#include "support/fuzz/fuzz_session.h"

namespace vellora::fuzz {

struct FuzzInput {
  const char* name;
  // What the session the input runs on begins with.
  Start start;
  void (*run)(FuzzSession& session, const uint8_t* data, std::size_t size);
};

// File > Load > Braille of any bytes, with a score open.
extern const FuzzInput kBrailleFileInput;
// Translate of the fixed score under any preferences file and any user style together.
extern const FuzzInput kBrailleLayoutInput;
// A sequence of edits on a score made for the input.
extern const FuzzInput kEditSequenceInput;
// File > Load > Midi of any bytes, with a score open.
extern const FuzzInput kMidiFileInput;
// File > Load > Niff of any bytes, with a score open.
extern const FuzzInput kNiffFileInput;
// The preferences file as the program reads it at start-up, and as the settings snapshot.
extern const FuzzInput kPreferencesFileInput;
// File > Load > Vellora of any bytes, with a score open.
extern const FuzzInput kScoreFileInput;
// The Styles menu's User command with any bytes as the user style file, with a score open.
extern const FuzzInput kStyleFileInput;
// Translate of the fixed score under any preferences file.
extern const FuzzInput kTranslateInput;

// The input given to the session a fuzz target keeps for its whole run, made on its first input.
int run_in_target_session(const FuzzInput& input, const uint8_t* data, std::size_t size);

}  // namespace vellora::fuzz
