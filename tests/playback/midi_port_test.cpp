// Opening, resetting and closing the MIDI output, and what the main frame shows of it.

#include "playback/midi_port.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playback/midi_messages.h"
#include "playback/sound_note.h"
#include "support/test_app.h"
#include "windows/settings/device_lists.h"

namespace vellora {
namespace {

// One row of the table below: the state before an operation, the device's answer, the operation,
// and the state expected after it. The port, the flag, the menu check and the button are listed
// apart because they can disagree: switching off closes the port but leaves the flag at 1.
struct PortCase {
  const char* name;
  bool open_before;
  int open_result;  // what the device answers to an open
  // A plain function pointer, so every operation that takes the context alone can share the table.
  void (*operation)(const MidiPortContext&);
  int16_t enabled_before;
  // Afterwards:
  bool port_open;
  int16_t enabled;
  bool checked;
  ui::Colour button;
};

TEST(MidiPort, EachOperationLeavesThePortTheFlagTheCheckAndTheButtonAsItSays) {
  const PortCase cases[] = {
      {"open succeeds", false, 0, Midi_Open, 0, true, 1, true, kPortOpenColour},
      {"open fails", false, 4, Midi_Open, 1, false, 0, false, kPortClosedColour},
      {"on with the port open resets it", true, 0, Midi_Midi_On, 1, true, 1, true, kPortOpenColour},
      {"on with the port closed opens it", false, 0, Midi_Midi_On, 0, true, 0, false, kPortOpenColour},
      {"on that cannot open stays red", false, 4, Midi_Midi_On, 1, false, 1, true, kPortClosedColour},
      {"off closes and keeps the flag", true, 0, Midi_Midi_Off, 1, false, 1, true, kPortClosedColour},
      {"close disables output", true, 0, Midi_Close, 1, false, 0, false, kPortClosedColour},
      {"close that fails still counts as open", false, 0, Midi_Close, 0, false, 1, true, kPortOpenColour},
  };
  for (const PortCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestApp t;
    platform::FakeMidiOutput& midi = t.fakes.midi;
    // In the fake, -2 stands for no open device, because -1 is already the default device.
    midi.opened_device = c.open_before ? 0 : -2;
    midi.open_result = c.open_result;
    t.app.midi_state.Midi_Enabled = c.enabled_before;
    ui::MenuItem& entry = *t.app.main_frame.find_menu("MidiOut");
    // The check starts in step with the flag, so a row where neither changes shows that the
    // operation left both alone. Midi_Midi_On with the port closed opens it, yet flag and check
    // stay at 0 and unchecked.
    entry.set_checked(c.enabled_before == 1);
    c.operation(t.app.midi_port_context());
    EXPECT_EQ(midi.opened_device != -2, c.port_open);
    EXPECT_EQ(t.app.midi_state.Midi_Enabled, c.enabled);
    EXPECT_EQ(entry.checked(), c.checked);
    EXPECT_EQ(t.app.main_frame.midi_port_button.back_colour(), c.button);
    // Even a failed open raises no message; the button colour is what shows it.
    EXPECT_EQ(t.dialogs.messages().size(), 0u);
  }
}

TEST(MidiPort, TheDeviceOpenedIsTheChosenOneAndTheDefaultIsMinusOne) {
  for (int32_t device : {-1, 0, 2}) {
    test::TestApp t;
    t.fakes.midi.devices = {"Synth", "Port A", "Port B"};
    t.app.settings.Midi_Device_Id = device;
    Midi_Open(t.app.midi_port_context());
    EXPECT_EQ(t.fakes.midi.opened_device, device);
  }
}

TEST(MidiPort, TheDeviceListIsTheDefaultThenEveryDeviceAndLeavesTheChosenDevice) {
  for (const std::vector<std::string>& devices :
       {std::vector<std::string>{}, std::vector<std::string>{"Synth", "Port A", "Port B"}}) {
    test::TestApp t;
    t.fakes.midi.devices = devices;
    t.app.settings.Midi_Device_Id = -1;
    Get_Midi_Devices(t.app.settings_dialog.preferences());
    const ui::ComboBox& list = t.app.settings_dialog.midi_out_box;
    // The default takes row 0, so device i stands in row i + 1 and its item data is i. Three
    // devices give four rows carrying -1, 0, 1 and 2; with no devices only the default row
    // remains.
    ASSERT_EQ(list.list_count(), static_cast<int>(devices.size()) + 1);
    EXPECT_EQ(list.list(0), "[Default]");
    EXPECT_EQ(list.item_data(0), -1);
    for (size_t i = 0; i < devices.size(); ++i) {
      EXPECT_EQ(list.list(static_cast<int>(i) + 1), devices[i]);
      EXPECT_EQ(list.item_data(static_cast<int>(i) + 1), static_cast<int>(i));
    }
    EXPECT_EQ(t.app.settings.Midi_Device_Id, -1);
    // The same call fills the input box too, whose first row is an entry of its own.
    EXPECT_EQ(t.app.settings_dialog.midi_in_box.list(0), "[File Only]");
  }
}

TEST(MidiPort, ANoteAfterTheOutputWasClosedIsAFailedSendAndNothingElse) {
  test::TestApp t;
  test::make_empty_score(t.app, 1, 4);
  Midi_Open(t.app.midi_port_context());
  Midi_Midi_Off(t.app.midi_port_context());
  // The flag still says enabled, so the failure below comes from the closed port and not from
  // output being disabled.
  ASSERT_EQ(t.app.midi_state.Midi_Enabled, 1);
  t.app.reg.pending.Value = 60;
  t.app.tool.Duration_Code = 10;
  Midi_Midi_Sound_Note(t.app.sound_note_context(), t.app.tool.Duration_Code);
  EXPECT_TRUE(t.fakes.midi.messages.empty());
  // The note did reach the device and was turned down there; no message was recorded.
  EXPECT_GT(t.fakes.midi.refused, 0);
  EXPECT_NE(t.app.midi_state.Midi_Result, 0);
  EXPECT_EQ(t.app.main_frame.midi_port_button.back_colour(), kPortClosedColour);
  EXPECT_TRUE(t.dialogs.messages().empty());
}

}  // namespace
}  // namespace vellora
