#include "windows/settings/preferences_file.h"

#include <array>
#include <string>
#include <string_view>
#include <system_error>

#include "base/failure.h"
#include "base/file_io.h"
#include "base/flag_text.h"
#include "config/config_lines.h"
#include "config/program_folder.h"
#include "editing/tie_slur_tool.h"
#include "platform/embosser_ports.h"
#include "windows/common/zoom_steps.h"
#include "windows/dialogs/splash_window.h"
#include "windows/settings/braille_options.h"
#include "windows/settings/setting_ranges.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

namespace {

constexpr const char* kClefNames[] = {"Treble", "Alto", "Tenor", "Bass"};
// Treble and alto staves write chord intervals downwards, tenor and bass upwards.
constexpr int16_t kClefIntervalDirection[] = {1, 1, 2, 2};

constexpr auto& kPorts = platform::kEmbosserPortNames;
constexpr std::string_view kWindowsDevice = platform::kEmbosserPrinterSetting;

// The braille section between its format line and its text boxes, and after them.
constexpr const BrailleFlag* kBrailleFlagsBeforeTexts[] = {&braille_flag::LineBetweenParallels,
                                                           &braille_flag::GradeII};
constexpr const BrailleFlag* kBrailleFlagsAfterTexts[] = {
    &braille_flag::ClefSigns,  &braille_flag::HandSigns,     &braille_flag::StaffName,
    &braille_flag::Tempo,      &braille_flag::MeasureNumber, &braille_flag::TrackerDots,
    &braille_flag::Lyrics,     &braille_flag::CapitalSigns,  &braille_flag::Repeats,
    &braille_flag::OctaveSign,
};
struct BrailleText {
  const char* key;
  ui::TextBox SettingsDialog::*box;
};
constexpr BrailleText kBrailleTexts[] = {
    {"Starting Measure Number", &SettingsDialog::Text9}, {"Music Indent", &SettingsDialog::Text10},
    {"Lyric Indent", &SettingsDialog::Text11},           {"Lyric Runover Indent", &SettingsDialog::Text12},
    {"Measures per Section", &SettingsDialog::Text13},
};

ui::MenuItem& menu_item(const PreferencesContext& ctx, const char* name) {
  ui::MenuItem* item = ctx.frame.find_menu(name);
  if (item == nullptr) fail(kFailureSubscript, "no such menu entry");
  return *item;
}

void set_option(const PreferencesContext& ctx, bool Settings::*variable, const char* menu, bool on) {
  ctx.settings.*variable = on;
  menu_item(ctx, menu).set_checked(on);
}

int16_t time_word(const LayoutRegisters& layout) {
  return static_cast<int16_t>(time_sig_word(layout.Time_Sig_Num, layout.Time_Sig_Den));
}

// Bar 1 of every stave on the current page opens with its clef, key and time signature events;
// the stave header carries the time signature (its key stays 0: the score's key is in the events).
void write_key_and_time_events(const PreferencesContext& ctx) {
  ScoreTables& score = ctx.score;
  const int page = ctx.reg.Current_Page;
  for (int stave = 0; stave < score.Staves_Per_System; ++stave) {
    ScoreEvent& header = score.stave_header(page, stave);
    header.Beat = 0;
    header.Ticks = time_word(ctx.layout);
    ScoreEvent& key = score.event(page, stave, 1, 2);
    key.Kind = EventKind::KeySig;
    key.Value = ctx.reg.Key_Sig;
    key.Duration = 12;
    ScoreEvent& time = score.event(page, stave, 1, 3);
    time.Kind = EventKind::TimeSig;
    time.Value = time_word(ctx.layout);
    time.Duration = 75;
    score.count(page, stave, 1) = 3;
  }
}

// Reads one section's lines; each returns the last line it read.
class PreferencesReader {
 public:
  PreferencesReader(const PreferencesContext& ctx, std::string file, std::vector<std::string> lines)
      : ctx_(ctx), s_(ctx.settings), f_(ctx.Form3), file_(std::move(file)), in_(std::move(lines)) {}

  void read() {
    while (!in_.at_end()) {
      std::string line = in_.next();
      if (line.find("Stave Section") != std::string::npos) line = read_stave_section();
      if (line.find("MIDI Section") != std::string::npos) line = read_midi_section();
      if (line.find("Braille Section") != std::string::npos) line = read_braille_section();
      if (line.find("Embosser Section") != std::string::npos) line = read_embosser_section();
      if (line.find("Printer Section") != std::string::npos) read_printer_section();
    }
    f_.Text2.set_text(std::to_string(ctx_.score.Staves_Per_System));
    write_key_and_time_events(ctx_);
  }

 private:
  std::string value() {
    last_ = in_.next();
    return LineReader::line_value(last_);
  }
  bool flag() { return read_flag(value()); }
  std::string checked(const char* key, const std::string& text) {
    return checked_setting(ctx_, file_, key, text);
  }

  std::string read_stave_section() {
    ScoreTables& score = ctx_.score;
    const int16_t staves = static_cast<int16_t>(config_whole_number(value(), 1, kMaxStaves));
    // Two bars to a system line, and at least one system line for every stave.
    const int16_t bars = static_cast<int16_t>(config_whole_number(value(), 1, 32767));
    if (bars % 2 != 0 || bars < staves) fail(kFailureSubscript, "bars per page out of range");
    score.Staves_Per_System = staves;
    score.Max_Bars_Per_Page = bars;
    Dimension_Score_Tables(score, score.Bars_Per_Page() * (score.Last_Page + 1));
    // The new score has none of the points a tie or slur click may have named.
    forget_pending_slur(ctx_.tool);

    LayoutRegisters& layout = ctx_.layout;
    layout.Time_Sig_Num = static_cast<int16_t>(config_whole_number(value(), 1, 255));
    if (64 + layout.Time_Sig_Num > 255) fail(kFailureInvalidCall, "no such character");
    s_.Time_Sig_Upper = std::string(1, static_cast<char>(64 + layout.Time_Sig_Num));
    const int32_t denominator = config_whole_number(value(), 1, 32);
    if ((denominator & (denominator - 1)) != 0) fail(kFailureSubscript, "denominator not a power of two");
    layout.Time_Sig_Den = static_cast<int16_t>(denominator);
    s_.Time_Sig_Lower = std::to_string(denominator);
    ctx_.reg.Key_Sig = static_cast<int16_t>(config_whole_number(value(), -7, 7));
    s_.Score_Tempo = config_whole_number(value(), 1, INT32_MAX);
    f_.Text4.set_text(std::to_string(s_.Score_Tempo));
    set_option(ctx_, &Settings::Auto_Beam, "Autobeam", flag());
    set_option(ctx_, &Settings::Track_Mouse, "StaveTrack", flag());
    set_option(ctx_, &Settings::Show_Parts, "partcolors", flag());

    const int page = ctx_.reg.Current_Page;
    int16_t clef = 0;
    for (int stave = 0; stave < staves; ++stave) {
      // A name not in the table keeps the clef of the stave before.
      const std::string name = value();
      for (int16_t code = 0; code < 4; ++code) {
        if (name != kClefNames[code]) continue;
        clef = code;
        s_.Interval_Direction[static_cast<std::size_t>(stave)] = kClefIntervalDirection[code];
      }
      ScoreEvent& event = score.event(page, stave, 1, 1);
      event.Kind = EventKind::Clef;
      event.Value = clef;
      event.Duration = 35;
      score.stave_header(page, stave).Kind = clef;
    }
    value();  // "Start View" is not used

    const std::string size = value();
    for (const ZoomStep& step : kZoomSteps) menu_item(ctx_, step.menu_item).set_checked(false);
    for (const ZoomStep& step : kZoomSteps) {
      if (size != step.value) continue;
      menu_item(ctx_, step.menu_item).set_checked(true);
      ctx_.frame.size_label().set_caption(size);
      s_.Pic_Height = step.pic_height;
      s_.Pic_Width = step.pic_width;
    }
    return last_;
  }

  std::string read_midi_section() {
    s_.Ini_Midi_Device = value();
    menu_item(ctx_, "MidiOut").set_checked(flag());
    set_option(ctx_, &Settings::Combine_Staves_On, "Combine_Staves", flag());
    set_option(ctx_, &Settings::Follow_Playback, "Track_Playback", flag());
    set_option(ctx_, &Settings::Clock_Enabled, "clock", flag());
    return last_;
  }

  std::string read_braille_section() {
    apply_braille_format(f_, value());
    for (const BrailleFlag* braille : kBrailleFlagsBeforeTexts) apply_braille_flag(s_, f_, *braille, flag());
    for (const BrailleText& text : kBrailleTexts) (f_.*text.box).set_text(checked(text.key, value()));
    for (const BrailleFlag* braille : kBrailleFlagsAfterTexts) apply_braille_flag(s_, f_, *braille, flag());
    return last_;
  }

  std::string read_embosser_section() {
    s_.Ini_Embosser = value();
    s_.Embosser_Port = kWindowsDevice;
    f_.Combo1.set_enabled(true);
    f_.Label29.set_enabled(true);
    f_.Option17.set_value(true);
    ui::OptionButton* port_options[] = {&f_.Option1, &f_.Option2, &f_.Option15, &f_.Option16};
    for (std::size_t i = 0; i < std::size(kPorts); ++i) {
      if (s_.Ini_Embosser != kPorts[i]) continue;
      s_.Embosser_Port = kPorts[i];
      f_.Combo1.set_enabled(false);
      f_.Label29.set_enabled(false);
      port_options[i]->set_value(true);
    }
    f_.Text8.set_text(checked("Line Width", value()));
    f_.Text7.set_text(checked("Page Length", value()));
    f_.keep_embosser_choice();
    return last_;
  }

  void read_printer_section() {
    s_.Ini_Printer = value();
    const std::string resolution = value();
    if (resolution == "1") f_.Option8.set_value(true);
    if (resolution == "2") f_.Option9.set_value(true);
    if (resolution == "3") f_.Option10.set_value(true);
  }

  PreferencesContext ctx_;
  Settings& s_;
  SettingsDialog& f_;
  std::string file_;
  LineReader in_;
  std::string last_;
};

void read_preferences(const PreferencesContext& ctx, const std::string& file, const std::string& text) {
  // The dialog's controls receive the settings: the dialog is created with its first use.
  ctx.Form3.load();
  PreferencesReader(ctx, file, split_lines(text)).read();
}

}  // namespace

std::string preferences_text(const PreferencesContext& ctx) {
  const Settings& s = ctx.settings;
  const ScoreTables& score = ctx.score;
  SettingsDialog& f = ctx.Form3;
  LineWriter out;
  out.line("Vellora Initialisation File");
  out.line("");
  out.line("[Stave Section]");
  out.number("Staves per System =", score.Staves_Per_System);
  out.number("Maximum Bars per Page =", score.Max_Bars_Per_Page);
  out.number("Time Signature Numerator =", ctx.layout.Time_Sig_Num);
  out.number("Time Signature Denominator =", ctx.layout.Time_Sig_Den);
  out.number("Key =", ctx.reg.Key_Sig);
  out.number("Tempo =", s.Score_Tempo);
  out.flag("Auto Beam", s.Auto_Beam);
  out.flag("Track Mouse Position", s.Track_Mouse);
  out.flag("Show Parts", s.Show_Parts);
  for (int stave = 0; stave < score.Staves_Per_System; ++stave) {
    const int16_t clef = score.event(ctx.reg.Current_Page, stave, 1, 1).Value;
    if (clef < 0 || clef > 3) fail(kFailureSubscript, "no such clef");
    out.line("Clef (Staff " + std::to_string(stave + 1) + ") = " + kClefNames[clef]);
  }
  out.line("Start View = Score");
  out.entry("Start Size", ctx.frame.size_label().caption());
  out.line("");
  out.line("[MIDI Section]");
  const std::string& device = f.Combo6.edit_text();
  out.entry("MIDI Device", device.empty() ? std::string_view("Default") : std::string_view(device));
  out.flag("MIDI Out", menu_item(ctx, "MidiOut").checked());
  out.flag("Combine Staves", s.Combine_Staves_On);
  out.flag("Follow Playback", s.Follow_Playback);
  out.flag("Clock Enabled", s.Clock_Enabled);
  out.line("");
  out.line("[Braille Section]");
  out.entry("Braille Format", braille_format_text(s.Braille_Format));
  for (const BrailleFlag* braille : kBrailleFlagsBeforeTexts) out.flag(braille->key, s.*(braille->variable));
  for (const BrailleText& text : kBrailleTexts) out.entry(text.key, (f.*text.box).text());
  for (const BrailleFlag* braille : kBrailleFlagsAfterTexts) out.flag(braille->key, s.*(braille->variable));
  out.line("");
  out.line("[Braille Embosser Section]");
  std::string embosser = s.Embosser_Port;
  if (embosser == kWindowsDevice) embosser = f.Combo1.edit_text().empty() ? "Default" : f.Combo1.edit_text();
  out.entry("Embosser", embosser);
  out.entry("Line Width", f.Text8.text());
  out.entry("Page Length", f.Text7.text());
  out.line("");
  out.line("[Printer Section]");
  const std::string& printer = f.Combo2.edit_text();
  out.entry("Printer", printer.empty() ? std::string_view("Default") : std::string_view(printer));
  const char* resolution = f.Option8.value() ? "1" : f.Option10.value() ? "3" : "2";
  out.entry("Printer Resolution", resolution);
  return out.take();
}

void Defaults_Write_Config(const PreferencesContext& ctx, const std::string& name) {
  write_file_replacing(ctx.settings.Program_Folder / name, preferences_text(ctx));
}

void Defaults_Read_Config(const PreferencesContext& ctx, const std::string& name) {
  const std::filesystem::path path = ctx.settings.Program_Folder / name;
  try {
    read_preferences(ctx, name, read_config_file(path));
    return;
  } catch (const Failure&) {
    // Whatever was read stays until the defaults and the next reading overwrite it.
  }
  Defaults_Set_Default_Config(ctx);
  if (name != kPreferencesFile) {
    // The snapshot's Cancel goes on from a score laid out for the defaults; the user's
    // preferences file stays as it is.
    read_preferences(ctx, name, preferences_text(ctx));
    return;
  }
  // The damaged file is kept for the user, not lost.
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) {
    std::filesystem::path kept = path;
    kept += ".bad";
    std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing, ec);
  }
  Defaults_Write_Config(ctx, kPreferencesFile);
  read_preferences(ctx, name, read_config_file(path));
}

void Defaults_Set_Default_Config(const PreferencesContext& ctx) {
  ctx.SplashVel.Hide_Splash();
  ctx.dialogs.message_box(
      "Configuration File Not Found or Error in File\r\nClick OK to Create Default Configuration",
      ui::MsgButtons::Ok, ui::MsgIcon::Critical, ui::kAppTitle);
  ScoreTables& score = ctx.score;
  Settings& s = ctx.settings;
  SettingsDialog& f = ctx.Form3;
  score.Staves_Per_System = 2;
  score.Max_Bars_Per_Page = 20;
  // The score table alone, so that the clef lines can be written; the reading that follows
  // makes the others.
  score.Score.redim({score.Last_Page, 2, 10, score.Max_Events_Per_Bar});
  ctx.layout.Time_Sig_Num = 4;
  ctx.layout.Time_Sig_Den = 4;
  ctx.reg.Key_Sig = 0;
  s.Score_Tempo = 120;
  s.Auto_Beam = true;
  s.Track_Mouse = true;
  s.Show_Parts = true;
  score.event(ctx.reg.Current_Page, 0, 1, 1).Value = ClefCode::Treble;
  score.event(ctx.reg.Current_Page, 1, 1, 1).Value = ClefCode::Bass;
  menu_item(ctx, "MidiOut").set_checked(true);
  s.Combine_Staves_On = false;
  s.Follow_Playback = true;
  s.Clock_Enabled = true;
  s.Braille_Format = 1;
  s.Line_Between_Parallels = false;
  s.Grade_II_Braille = false;
  f.Text9.set_text("1");
  f.Text10.set_text("2");
  f.Text11.set_text("0");
  f.Text12.set_text("4");
  f.Text13.set_text("8");
  for (bool Settings::*flag :
       {&Settings::Show_Clef_Signs, &Settings::Show_Hand_Signs, &Settings::Show_Staff_Name,
        &Settings::Show_Measure_Number, &Settings::Show_Tracker_Dots, &Settings::Show_Lyrics,
        &Settings::Show_Capital_Signs, &Settings::Show_Repeats})
    s.*flag = false;
  s.Embosser_Port = "LPT1:";
  f.Text8.set_text("40");
  f.Text7.set_text("25");
  f.Option9.set_value(true);
}

}  // namespace vellora
