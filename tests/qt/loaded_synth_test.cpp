// The built-in synthesizer's module, loaded when the synthesizer is first opened.

#include "qt/loaded_synth.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "playback/midi_messages.h"
#include "qt/synth_module_file.h"
#include "support/temp_folder.h"

namespace vellora::qt {
namespace {

TEST(LoadedSynth, TheModuleIsLoadedOnlyWhenTheSynthesizerIsFirstOpened) {
  setenv("VELLORA_AUDIO_DRIVER", "file", 1);
  setenv("VELLORA_AUDIO_FILE", "/dev/null", 1);
  LoadedSynth synth(synth_module_file());
  EXPECT_FALSE(synth.loaded());
  // The constructor was given only the module's path, so this message meets a synthesizer that was
  // never opened: it is refused, and the refusal must not load the module as a side effect.
  EXPECT_FALSE(synth.send(note_on(0, 60, 100)));
  EXPECT_FALSE(synth.loaded()) << "a message to a closed synthesizer loads nothing";
  ASSERT_TRUE(synth.open());
  EXPECT_TRUE(synth.loaded());
  EXPECT_TRUE(synth.send(note_on(0, 60, 100)));
  EXPECT_TRUE(synth.all_notes_off());
  synth.close();
  // Closing ends the sending, although the module may stay loaded: send() depends on the
  // synthesizer being open, not on loaded().
  EXPECT_FALSE(synth.send(note_on(0, 60, 100)));
  // Opened again, from the module already loaded.
  EXPECT_TRUE(synth.open());
  synth.close();
  unsetenv("VELLORA_AUDIO_DRIVER");
  unsetenv("VELLORA_AUDIO_FILE");
}

TEST(LoadedSynth, AModuleThatCannotBeLoadedIsASynthesizerThatDoesNotOpen) {
  test::TempFolder folder;
  const std::string not_a_module = (folder.path / "libvellora_synth.so").string();
  test::write_bytes(not_a_module, "not a shared object");
  // Two different failures: the first path names no file at all, the second a file that exists but
  // holds plain text the loader rejects.
  for (const std::string& file : {(folder.path / "missing.so").string(), not_a_module}) {
    SCOPED_TRACE(file);
    LoadedSynth synth(file);
    EXPECT_FALSE(synth.open());
    EXPECT_FALSE(synth.open()) << "and does not open on a second try either";
    EXPECT_FALSE(synth.loaded());
    EXPECT_FALSE(synth.send(note_on(0, 60, 100)));
    EXPECT_FALSE(synth.all_notes_off());
    // close() must also be harmless on a synthesizer whose open() failed.
    synth.close();
  }
}

}  // namespace
}  // namespace vellora::qt
