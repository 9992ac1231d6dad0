// The modules the program loads when it first needs them, and what it does when one cannot be.

#include "qt/module_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "qt/cups_job_entry.h"
#include "qt/desktop_midi_output.h"
#include "qt/sequencer_entry.h"
#include "qt/synth_engine.h"
#include "qt/synth_module_file.h"
#include "support/temp_folder.h"

namespace vellora::qt {
namespace {

TEST(ModuleEntry, EachModuleTheBuildMadeHasItsEntry) {
  struct Case {
    std::string file;
    const char* entry;
  };
  for (const Case& c :
       {Case{synth_module_file(), kSynthEngineEntry}, Case{sequencer_module_file(), kSequencerEntry},
        Case{cups_job_module_file(), kCupsJobEntry}}) {
    SCOPED_TRACE(c.file);
    EXPECT_NE(module_entry(c.file, c.entry), nullptr);
    EXPECT_NE(module_entry(c.file, c.entry), nullptr) << "found again once loaded";
  }
}

TEST(ModuleEntry, AMissingModuleOrEntryIsNone) {
  test::TempFolder folder;
  const std::string not_a_module = (folder.path / "libvellora_sequencer.so").string();
  test::write_bytes(not_a_module, "not a shared object");
  struct Case {
    std::string file;
    const char* entry;
  };
  for (const Case& c :
       {Case{(folder.path / "missing.so").string(), kSequencerEntry}, Case{not_a_module, kSequencerEntry},
        Case{sequencer_module_file(), kSynthEngineEntry}}) {
    SCOPED_TRACE(c.file + " " + c.entry);
    EXPECT_EQ(module_entry(c.file, c.entry), nullptr);
  }
}

// Without the sequencer's module the built-in synthesizer is the one device, and a port number
// names no device.
TEST(ModuleEntry, WithoutTheSequencersModuleTheSynthesizerIsTheOneDevice) {
  test::TempFolder folder;
  DesktopMidiOutput output(synth_module_file(), (folder.path / "missing.so").string());
  EXPECT_EQ(output.device_count(), 1);
  EXPECT_EQ(output.device_name(0), "Built-in Synthesizer");
  EXPECT_EQ(output.device_name(1), "");
  EXPECT_EQ(output.open(1), DesktopMidiOutput::kBadDeviceId);
  EXPECT_EQ(output.short_message(0x403C90), DesktopMidiOutput::kInvalidHandle);
}

}  // namespace
}  // namespace vellora::qt
