#pragma once
// The user's preferences as the running program holds them: one variable per preference (named
// after its key in the preferences file), the working time signature and key, the braille style
// and the devices, the device choices and marks the windows show, and the braille page fields.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "score/braille_page_fields.h"
#include "score/device_choices.h"

namespace vellora {

struct Settings {
  // The writable program folder holding "Vellora.INI", "Defaults.TMP" and the style files.
  std::filesystem::path Program_Folder;

  // Shape of a new score. The stave count and bars per page are the score's own (ScoreTables); the
  // time signature (LayoutRegisters) and the key (Registers) are also the working values of the
  // bar in hand at run time.
  int32_t Score_Tempo = 120;
  // chr(64 + Time_Sig_Num) and the denominator's digits.
  std::string Time_Sig_Upper = "D";
  std::string Time_Sig_Lower = "4";

  // Options shown as menu check marks.
  bool Auto_Beam = false;
  bool Track_Mouse = false;
  bool Show_Parts = false;
  bool Immediate_Translation = false;
  bool Combine_Staves_On = false;
  bool Follow_Playback = false;
  bool Clock_Enabled = false;

  // Zoom of the stave pictures.
  int16_t Pic_Height = 50;
  int16_t Pic_Width = 500;

  // Braille format and the signs the translation shows.
  int16_t Braille_Format = 1;  // 0 section by section, 1 bar over bar
  bool Line_Between_Parallels = false;
  bool Grade_II_Braille = false;
  bool Show_Clef_Signs = false;
  bool Show_Hand_Signs = false;
  bool Show_Staff_Name = false;
  bool Show_Tempo = false;
  bool Show_Measure_Number = false;
  bool Measure_On_Free_Line = false;
  bool Show_Tracker_Dots = false;
  bool Show_Lyrics = false;
  bool Show_Capital_Signs = false;
  bool Show_Repeats = false;
  // Set by the repeat options: the repeat search also looks for groups of measures that repeat an
  // earlier group. Not kept in the preferences file.
  bool Complex_Repeats = false;
  bool Octave_Sign_Every_Measure = false;
  bool Print_Page_System_Marking = false;

  // Line width, page length, indents, measures per section and page numbering, as typed.
  BraillePageFields braille_page;

  // The braille style: one of the five style file names, empty until one is chosen.
  std::string Style_Name;
  bool Single_Line_Style = false;
  bool Style_Combo_Busy = false;

  // Direction of chord intervals per stave: 1 downwards, 2 upwards, 0 not chosen.
  std::array<int16_t, 16> Interval_Direction{};

  // Devices. The preferences file's values as read, looked up in the device lists at start-up.
  std::string Ini_Midi_Device;
  std::string Ini_Embosser;
  std::string Ini_Printer;
  int32_t Midi_Device_Id = -1;          // -1: the default device
  int16_t Shortest_Note = 16;           // notes per crotchet of the MIDI import's grid
  int16_t Playback_Gap = 20;            // percent by which played notes are shortened
  std::string Embosser_Port = "LPT1:";  // "LPT1:", "LPT2:", "COM1:", "COM2:" or "WINDEV"
  int16_t Embosser_Printer_Index = 0;
  int16_t Printer_Index = 0;
  // The installed printers as last read (score/installed_printers.h), which the two printer
  // indexes count in.
  std::vector<std::string> installed_printers;
  // Printer line widths of the printer resolution.
  int16_t Pen_Thin = 3;
  int16_t Pen_Medium = 5;
  int16_t Pen_Thick = 8;
  // The devices chosen, the printer resolution, MIDI output on or off and the size shown.
  DeviceChoices devices;

  bool operator==(const Settings&) const = default;
};

}  // namespace vellora
