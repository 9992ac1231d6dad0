/*
 * Joins the preferences code, which works on the settings model, to the windows that display it.
 * preferences_file_context turns a PreferencesContext into a PreferencesFileContext and adds three
 * callbacks: one shows a preference, one shows a braille flag and one hides the splash window. The
 * first two are told which value changed, not what it is, and read it from the model, so a value
 * must be stored before its callback runs. The other public functions build that context afresh
 * and pass it to their namesakes.
 */
#include "windows/settings/preferences_file.h"

#include <string>
#include <string_view>
#include <utility>

#include "base/failure.h"
#include "platform/embosser_ports.h"
#include "score/zoom_steps.h"
#include "windows/dialogs/splash_window.h"
#include "windows/settings/braille_options.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

namespace {

// The returned reference relies on fail not coming back: a name the frame does not know has to end
// the call before the null pointer is dereferenced.
ui::MenuItem& menu_item(const PreferencesContext& ctx, const char* name) {
  ui::MenuItem* item = ctx.frame.find_menu(name);
  if (item == nullptr) fail(kFailureSubscript, "no such menu entry");
  return *item;
}

void show_check(const PreferencesContext& ctx, const char* menu, bool on) {
  menu_item(ctx, menu).set_checked(on);
}

// The embosser port's option (its handler takes the port); the printer list serves the Windows
// device only.
void show_embosser_port(const PreferencesContext& ctx) {
  SettingsDialog& f = ctx.settings_dialog;
  // Copied before any option is set, because an option's handler takes the port and could change
  // the setting while the loop is still comparing against it.
  const std::string port = ctx.settings.Embosser_Port;
  f.embosser_printer_box.set_enabled(true);
  f.generic_printer_note.set_enabled(true);
  // The Windows device is the fallback, chosen before the names are compared. With "COM1:" the
  // loop then disables the printer list and its note and sets com1_option; a port that equals none
  // of the four names, colon included, leaves the Windows device chosen and the list enabled.
  f.windows_device_option.set_value(true);
  const std::pair<std::string_view, ui::OptionButton*> port_options[] = {{"LPT1:", &f.lpt1_option},
                                                                         {"LPT2:", &f.lpt2_option},
                                                                         {"COM1:", &f.com1_option},
                                                                         {"COM2:", &f.com2_option}};
  for (const auto& [name, option] : port_options) {
    if (port != name) continue;
    f.embosser_printer_box.set_enabled(false);
    f.generic_printer_note.set_enabled(false);
    option->set_value(true);
  }
}

void show_preference(const PreferencesContext& ctx, PreferenceShown what) {
  const Settings& s = ctx.settings;
  const BraillePageFields& page = s.braille_page;
  SettingsDialog& f = ctx.settings_dialog;
  switch (what) {
    case PreferenceShown::ReadingStarts:
      // The dialog's controls show the settings: the dialog is created with its first use.
      f.load();
      return;
    case PreferenceShown::Tempo:
      f.tempo_box.set_text(std::to_string(s.Score_Tempo));
      return;
    case PreferenceShown::StaveCount:
      f.staves_box.set_text(std::to_string(ctx.score.Staves_Per_System));
      return;
    case PreferenceShown::AutoBeam:
      return show_check(ctx, "Autobeam", s.Auto_Beam);
    case PreferenceShown::TrackMouse:
      return show_check(ctx, "StaveTrack", s.Track_Mouse);
    case PreferenceShown::ShowParts:
      return show_check(ctx, "partcolors", s.Show_Parts);
    case PreferenceShown::SizeMarksCleared:
      for (const ZoomStep& step : kZoomSteps) show_check(ctx, step.menu_item, false);
      return;
    case PreferenceShown::SizeChosen:
      // This adds a check without removing the old one, so SizeMarksCleared has to be shown first
      // or two sizes could stay checked. A Start_Size that is not in kZoomSteps changes neither
      // the checks nor the size label.
      for (const ZoomStep& step : kZoomSteps) {
        if (s.devices.Start_Size != step.value) continue;
        show_check(ctx, step.menu_item, true);
        ctx.frame.size_label().set_caption(s.devices.Start_Size);
      }
      return;
    case PreferenceShown::MidiOut:
      return show_check(ctx, "MidiOut", s.devices.Midi_Out);
    case PreferenceShown::CombineStaves:
      return show_check(ctx, "Combine_Staves", s.Combine_Staves_On);
    case PreferenceShown::FollowPlayback:
      return show_check(ctx, "Track_Playback", s.Follow_Playback);
    case PreferenceShown::Clock:
      return show_check(ctx, "clock", s.Clock_Enabled);
    case PreferenceShown::BrailleFormat:
      // The option's handler takes the format.
      (s.Braille_Format == 1 ? f.bar_over_bar_option : f.section_by_section_option).set_value(true);
      return;
    case PreferenceShown::StartingMeasureNumber:
      f.start_bar_number_box.set_text(ctx.doc.First_Bar_Number);
      return;
    case PreferenceShown::MusicIndent:
      f.music_indent_box.set_text(page.Music_Indent);
      return;
    case PreferenceShown::LyricIndent:
      f.lyric_indent_box.set_text(page.Lyric_Indent);
      return;
    case PreferenceShown::LyricRunoverIndent:
      f.lyric_runover_box.set_text(page.Lyric_Runover_Indent);
      return;
    case PreferenceShown::MeasuresPerSection:
      f.bars_per_section_box.set_text(page.Measures_Per_Section);
      return;
    case PreferenceShown::EmbosserPort:
      return show_embosser_port(ctx);
    case PreferenceShown::LineWidth:
      f.line_width_box.set_text(page.Line_Width);
      return;
    case PreferenceShown::PageLength:
      f.page_length_box.set_text(page.Page_Length);
      return;
    case PreferenceShown::EmbosserSectionRead:
      f.keep_embosser_choice();
      return;
    case PreferenceShown::PrinterResolution: {
      ui::OptionButton* options[] = {&f.resolution_high_option, &f.resolution_300_option,
                                     &f.resolution_low_option};
      // The setting counts from 1 and the array from 0: 1 picks the option above 300 DPI, 2 picks
      // 300 DPI and 3 the one below. The array order must therefore stay as it is.
      options[s.devices.Printer_Resolution - 1]->set_value(true);
      return;
    }
  }
}

}  // namespace

// The callbacks capture ctx by value, so they may outlive the caller's own context object. The
// dialog, frame and splash window inside it are references, however, and must exist for as long as
// the returned context is used.
PreferencesFileContext preferences_file_context(const PreferencesContext& ctx) {
  PreferencesShowing showing{
      [ctx](PreferenceShown what) { show_preference(ctx, what); },
      [ctx](const BrailleFlagKey& flag) {
        // The box's handler runs, as a click would.
        (ctx.settings_dialog.*braille_flag_box(flag.variable)).set_value(ctx.settings.*flag.variable ? 1 : 0);
      },
      [ctx] { ctx.SplashVel.Hide_Splash(); }};
  return PreferencesFileContext{ctx.settings, ctx.score, ctx.layout,  ctx.reg,
                                ctx.tool,     ctx.doc,   ctx.dialogs, std::move(showing)};
}

std::string preferences_text(const PreferencesContext& ctx) {
  return preferences_text(preferences_file_context(ctx));
}

void Defaults_Write_Config(const PreferencesContext& ctx, const std::string& name) {
  Defaults_Write_Config(preferences_file_context(ctx), name);
}

void Defaults_Read_Config(const PreferencesContext& ctx, const std::string& name) {
  Defaults_Read_Config(preferences_file_context(ctx), name);
}

void Defaults_Set_Default_Config(const PreferencesContext& ctx) {
  Defaults_Set_Default_Config(preferences_file_context(ctx));
}

}  // namespace vellora
