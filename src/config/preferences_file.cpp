/*
 * Writes the score layout, the device choices and the braille, embosser and printer options as
 * sections of text lines, and sets them again from such text. Inside a section a line is known by
 * its position alone, so preferences_text and PreferencesReader must keep the same order. A
 * reading changes the context as it goes: the stave section dimensions the score anew, and the
 * opening key and time events follow once the lines run out. When a reading fails, defaults are
 * set in memory, turned into text by preferences_text and put through the same reader.
 */
#include "config/preferences_file.h"

#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/failure.h"
#include "base/file_io.h"
#include "base/flag_text.h"
#include "config/config_lines.h"
#include "config/program_folder.h"
#include "config/setting_ranges.h"
#include "editing/tie_slur_tool.h"
#include "platform/embosser_ports.h"
#include "score/printer_resolution.h"
#include "score/zoom_steps.h"

namespace vellora {

namespace {

// The index is the clef code that a clef event holds in Value, and kClefIntervalDirection runs in
// the same order: "Tenor" is code 2, with direction 2.
constexpr const char* kClefNames[] = {"Treble", "Alto", "Tenor", "Bass"};
// Treble and alto staves write chord intervals downwards, tenor and bass upwards.
constexpr int16_t kClefIntervalDirection[] = {1, 1, 2, 2};

constexpr auto& kPorts = platform::kEmbosserPortNames;
constexpr std::string_view kWindowsDevice = platform::kEmbosserPrinterSetting;

// The braille section between its format line and its text lines, and after them.
constexpr const BrailleFlagKey* kBrailleFlagsBeforeTexts[] = {&braille_key::LineBetweenParallels,
                                                              &braille_key::GradeII};
// Both the reader and preferences_text walk this table, so a row moved or added shifts the lines
// of files already saved. Measure On Free Line has no row, yet a False for Show Measure Number
// clears it through set_braille_flag.
constexpr const BrailleFlagKey* kBrailleFlagsAfterTexts[] = {
    &braille_key::ClefSigns,  &braille_key::HandSigns,     &braille_key::StaffName,
    &braille_key::Tempo,      &braille_key::MeasureNumber, &braille_key::TrackerDots,
    &braille_key::Lyrics,     &braille_key::CapitalSigns,  &braille_key::Repeats,
    &braille_key::OctaveSign,
};

// The braille section's numbers as typed: the first measure number is the document's, the others
// are braille page fields.
struct BrailleText {
  const char* key;
  std::string BraillePageFields::*field;  // none: the document's first measure number
  PreferenceShown shown;
};
constexpr BrailleText kBrailleTexts[] = {
    {"Starting Measure Number", nullptr, PreferenceShown::StartingMeasureNumber},
    {"Music Indent", &BraillePageFields::Music_Indent, PreferenceShown::MusicIndent},
    {"Lyric Indent", &BraillePageFields::Lyric_Indent, PreferenceShown::LyricIndent},
    {"Lyric Runover Indent", &BraillePageFields::Lyric_Runover_Indent, PreferenceShown::LyricRunoverIndent},
    {"Measures per Section", &BraillePageFields::Measures_Per_Section, PreferenceShown::MeasuresPerSection},
};

// The context is const but refers to a document and settings that are not, so the text returned
// can be assigned to. Reading, writing and the defaults all reach these values through here.
std::string& braille_text(const PreferencesFileContext& ctx, const BrailleText& text) {
  return text.field == nullptr ? ctx.doc.First_Bar_Number : ctx.settings.braille_page.*text.field;
}

void show(const PreferencesFileContext& ctx, PreferenceShown what) {
  if (ctx.showing.shown) ctx.showing.shown(what);
}

void set_braille_flag_shown(const PreferencesFileContext& ctx, const BrailleFlagKey& flag, bool on) {
  set_braille_flag(ctx.settings, flag, on);
  if (ctx.showing.braille_flag_shown) ctx.showing.braille_flag_shown(flag);
}

int16_t time_word(const LayoutRegisters& layout) {
  return static_cast<int16_t>(time_sig_word(layout.Time_Sig_Num, layout.Time_Sig_Den));
}

// Bar 1 of every stave on the current page opens with its clef, key and time signature events;
// the stave header carries the time signature (its key stays 0: the score's key is in the events).
void write_key_and_time_events(const PreferencesFileContext& ctx) {
  // Slot 1 of the bar is the clef's, written by read_stave_section; slots 2 and 3 are overwritten
  // here, and the count of 3 covers the three of them. This must run after the stave section,
  // which dimensions the tables and sets the key and time signature used.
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
  PreferencesReader(const PreferencesFileContext& ctx, std::string file, std::vector<std::string> lines)
      : ctx_(ctx), s_(ctx.settings), file_(std::move(file)), in_(std::move(lines)) {}

  // Looks for headings anywhere in a line and passes over lines outside a section. Each section
  // method hands back its last line, which the tests below it then see, so a heading taken as the
  // last value of a short section can still open its own. A failure leaves at once, without the
  // stave count shown or the key and time events written.
  void read() {
    while (!in_.at_end()) {
      std::string line = in_.next();
      if (line.find("Stave Section") != std::string::npos) line = read_stave_section();
      if (line.find("MIDI Section") != std::string::npos) line = read_midi_section();
      if (line.find("Braille Section") != std::string::npos) line = read_braille_section();
      if (line.find("Embosser Section") != std::string::npos) line = read_embosser_section();
      if (line.find("Printer Section") != std::string::npos) read_printer_section();
    }
    show(ctx_, PreferenceShown::StaveCount);
    write_key_and_time_events(ctx_);
  }

 private:
  // Takes the next line whatever its key says, and keeps it whole in last_ for the section method
  // to return. With no line left, next() fails with 62 and the whole reading ends.
  std::string value() {
    last_ = in_.next();
    return LineReader::line_value(last_);
  }
  bool flag() { return read_flag(value()); }
  std::string checked(const char* key, const std::string& text) {
    return checked_setting(ctx_.dialogs, file_, key, text);
  }
  void set_option(bool Settings::*variable, PreferenceShown shown, bool on) {
    s_.*variable = on;
    show(ctx_, shown);
  }

  std::string read_stave_section() {
    ScoreTables& score = ctx_.score;
    // Both counts are checked before either is stored, so a bad one leaves the score and its
    // tables as they were. With 2 staves, 20 bars pass; 7 fail as odd, and with 6 staves 4 fail as
    // too few.
    const int16_t staves = static_cast<int16_t>(config_whole_number(value(), 1, kMaxStaves));
    // Two bars to a system line, and at least one system line for every stave.
    const int16_t bars = static_cast<int16_t>(config_whole_number(value(), 1, 32767));
    if (bars % 2 != 0 || bars < staves) fail(kFailureSubscript, "bars per page out of range");
    score.Staves_Per_System = staves;
    score.Max_Bars_Per_Page = bars;
    // The new counts must be in the score before this call, as Bars_Per_Page() works on the score
    // itself. Pages count from 0, hence Last_Page + 1 of them.
    Dimension_Score_Tables(score, score.Bars_Per_Page() * (score.Last_Page + 1));
    // The new score has none of the points a tie or slur click may have named.
    forget_pending_slur(ctx_.tool);

    LayoutRegisters& layout = ctx_.layout;
    layout.Time_Sig_Num = static_cast<int16_t>(config_whole_number(value(), 1, 255));
    // The upper figure is kept as one character, 64 above the number: 4 becomes 68, "D". The range
    // above admits 255, but 191 is the largest that fits a byte here; 192 would give 256 and
    // fails.
    if (64 + layout.Time_Sig_Num > 255) fail(kFailureInvalidCall, "no such character");
    s_.Time_Sig_Upper = std::string(1, static_cast<char>(64 + layout.Time_Sig_Num));
    const int32_t denominator = config_whole_number(value(), 1, 32);
    // A power of two has a single bit set, which taking 1 away clears: 8 & 7 is 0 and passes, 6 &
    // 5 is 4 and fails. The range from 1 keeps 0 out, which would pass this test.
    if ((denominator & (denominator - 1)) != 0) fail(kFailureSubscript, "denominator not a power of two");
    layout.Time_Sig_Den = static_cast<int16_t>(denominator);
    s_.Time_Sig_Lower = std::to_string(denominator);
    ctx_.reg.Key_Sig = static_cast<int16_t>(config_whole_number(value(), -7, 7));
    s_.Score_Tempo = config_whole_number(value(), 1, INT32_MAX);
    show(ctx_, PreferenceShown::Tempo);
    set_option(&Settings::Auto_Beam, PreferenceShown::AutoBeam, flag());
    set_option(&Settings::Track_Mouse, PreferenceShown::TrackMouse, flag());
    set_option(&Settings::Show_Parts, PreferenceShown::ShowParts, flag());

    const int page = ctx_.reg.Current_Page;
    // Code 0 is Treble, so an unknown name on the first stave gives it a treble clef.
    int16_t clef = 0;
    for (int stave = 0; stave < staves; ++stave) {
      // A name not in the table keeps the clef of the stave before.
      const std::string name = value();
      for (int16_t code = 0; code < 4; ++code) {
        if (name != kClefNames[code]) continue;
        clef = code;
        s_.Interval_Direction[static_cast<std::size_t>(stave)] = kClefIntervalDirection[code];
      }
      // The clef code goes to two places, the first event of bar 1 and the Kind of the stave
      // header. preferences_text reads it back from the event.
      ScoreEvent& event = score.event(page, stave, 1, 1);
      event.Kind = EventKind::Clef;
      event.Value = clef;
      event.Duration = 35;
      score.stave_header(page, stave).Kind = clef;
    }
    // The line still has to be taken, or the size below would be read from it.
    value();  // "Start View" is not used

    // A size not in the table marks none and keeps the size shown.
    const std::string size = value();
    show(ctx_, PreferenceShown::SizeMarksCleared);
    for (const ZoomStep& step : kZoomSteps) {
      if (size != step.value) continue;
      // Reached only for a size in the table, so the size, height and width change together or not
      // at all.
      s_.devices.Start_Size = size;
      s_.Pic_Height = step.pic_height;
      s_.Pic_Width = step.pic_width;
      show(ctx_, PreferenceShown::SizeChosen);
    }
    return last_;
  }

  std::string read_midi_section() {
    // This name goes to Ini_Midi_Device, while preferences_text writes devices.Midi_Device_Shown,
    // so reading a name does not by itself change the one written next. The embosser and printer
    // names are split between two fields in the same way.
    s_.Ini_Midi_Device = value();
    s_.devices.Midi_Out = flag();
    show(ctx_, PreferenceShown::MidiOut);
    set_option(&Settings::Combine_Staves_On, PreferenceShown::CombineStaves, flag());
    set_option(&Settings::Follow_Playback, PreferenceShown::FollowPlayback, flag());
    set_option(&Settings::Clock_Enabled, PreferenceShown::Clock, flag());
    return last_;
  }

  std::string read_braille_section() {
    // A value that names no format changes nothing.
    const int16_t format = braille_format_of(value());
    if (format >= 0) {
      s_.Braille_Format = format;
      show(ctx_, PreferenceShown::BrailleFormat);
    }
    for (const BrailleFlagKey* braille : kBrailleFlagsBeforeTexts)
      set_braille_flag_shown(ctx_, *braille, flag());
    for (const BrailleText& text : kBrailleTexts) {
      braille_text(ctx_, text) = checked(text.key, value());
      show(ctx_, text.shown);
    }
    for (const BrailleFlagKey* braille : kBrailleFlagsAfterTexts)
      set_braille_flag_shown(ctx_, *braille, flag());
    return last_;
  }

  std::string read_embosser_section() {
    s_.Ini_Embosser = value();
    // Start from the Windows printer and change to a port only on an exact match: a printer's
    // name, or "Default", matches no port and leaves this value standing.
    s_.Embosser_Port = kWindowsDevice;
    for (std::string_view port : kPorts)
      if (s_.Ini_Embosser == port) s_.Embosser_Port = port;
    show(ctx_, PreferenceShown::EmbosserPort);
    s_.braille_page.Line_Width = checked("Line Width", value());
    show(ctx_, PreferenceShown::LineWidth);
    s_.braille_page.Page_Length = checked("Page Length", value());
    show(ctx_, PreferenceShown::PageLength);
    show(ctx_, PreferenceShown::EmbosserSectionRead);
    return last_;
  }

  void read_printer_section() {
    s_.Ini_Printer = value();
    const std::string resolution = value();
    // Any other value keeps the resolution in force.
    for (int16_t r : {printer_resolution::High, printer_resolution::Dpi300, printer_resolution::Low}) {
      // The comparison is between texts, so the number must be written just as std::to_string
      // writes it; a trailing blank is enough to miss.
      if (resolution != std::to_string(r)) continue;
      choose_printer_resolution(s_, r);
      show(ctx_, PreferenceShown::PrinterResolution);
    }
  }

  // Held by reference: the context must outlive the reader, which read_preferences makes as a
  // temporary for a single call.
  const PreferencesFileContext& ctx_;
  Settings& s_;
  std::string file_;
  LineReader in_;
  std::string last_;
};

void read_preferences(const PreferencesFileContext& ctx, const std::string& file, const std::string& text) {
  show(ctx, PreferenceShown::ReadingStarts);
  PreferencesReader(ctx, file, split_lines(text)).read();
}

}  // namespace

// The order of these lines is what the reader relies on: a line added here needs a matching read
// at the same place in its section. Blank lines and the title stand between sections, where the
// reader passes over them.
std::string preferences_text(const PreferencesFileContext& ctx) {
  const Settings& s = ctx.settings;
  const DeviceChoices& devices = s.devices;
  const ScoreTables& score = ctx.score;
  // An empty device name is written as "Default". The result is a view of the string passed in, so
  // pass only strings that outlive the use, as the fields of devices do.
  const auto or_default = [](const std::string& name) {
    return name.empty() ? std::string_view("Default") : std::string_view(name);
  };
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
    // The code indexes kClefNames, so one outside 0 to 3 must stop here. The clefs come from the
    // current page's events, not from the settings.
    if (clef < 0 || clef > 3) fail(kFailureSubscript, "no such clef");
    out.line("Clef (Staff " + std::to_string(stave + 1) + ") = " + kClefNames[clef]);
  }
  // A fixed line that the reader skips; without it, every later line of the section would be read
  // one place off.
  out.line("Start View = Score");
  out.entry("Start Size", devices.Start_Size);
  out.line("");
  out.line("[MIDI Section]");
  out.entry("MIDI Device", or_default(devices.Midi_Device_Shown));
  out.flag("MIDI Out", devices.Midi_Out);
  out.flag("Combine Staves", s.Combine_Staves_On);
  out.flag("Follow Playback", s.Follow_Playback);
  out.flag("Clock Enabled", s.Clock_Enabled);
  out.line("");
  out.line("[Braille Section]");
  out.entry("Braille Format", braille_format_text(s.Braille_Format));
  for (const BrailleFlagKey* braille : kBrailleFlagsBeforeTexts)
    out.flag(braille->key, s.*(braille->variable));
  for (const BrailleText& text : kBrailleTexts) out.entry(text.key, braille_text(ctx, text));
  for (const BrailleFlagKey* braille : kBrailleFlagsAfterTexts)
    out.flag(braille->key, s.*(braille->variable));
  out.line("");
  out.line("[Braille Embosser Section]");
  // The mirror of read_embosser_section: for the Windows printer the printer's name is written,
  // otherwise the port's own name.
  out.entry("Embosser", s.Embosser_Port == kWindowsDevice ? or_default(devices.Embosser_Printer)
                                                          : std::string_view(s.Embosser_Port));
  out.entry("Line Width", s.braille_page.Line_Width);
  out.entry("Page Length", s.braille_page.Page_Length);
  out.line("");
  out.line("[Printer Section]");
  out.entry("Printer", or_default(devices.Printer));
  out.entry("Printer Resolution", std::to_string(devices.Printer_Resolution));
  return out.take();
}

void Defaults_Write_Config(const PreferencesFileContext& ctx, const std::string& name) {
  // The text is complete before the file is touched, so a failure over a clef code leaves the old
  // file in place.
  write_file_replacing(ctx.settings.Program_Folder / name, preferences_text(ctx));
}

void Defaults_Read_Config(const PreferencesFileContext& ctx, const std::string& name) {
  const std::filesystem::path path = ctx.settings.Program_Folder / name;
  // A file that cannot be read and one with a bad or absent value both end in the same catch.
  // Failures in the later readings are not caught here and go to the caller.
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
  // The damaged file is kept for the user, not lost. Where no copy of it can be kept aside (a
  // folder of the copy's name, a full disk, a copy cut short), it stays in its place and the
  // defaults are used without being written over it.
  std::error_code ec;
  // A file that does not exist has nothing to keep, so control goes straight on to writing the
  // defaults.
  if (std::filesystem::is_regular_file(path, ec)) {
    std::filesystem::path kept = path;
    // The ending is added to the whole name, so "a.ini" is kept as "a.ini.bad"; a copy from an
    // earlier failure is overwritten.
    kept += ".bad";
    std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      read_preferences(ctx, name, preferences_text(ctx));
      return;
    }
  }
  Defaults_Write_Config(ctx, kPreferencesFile);
  read_preferences(ctx, name, read_config_file(path));
}

// Sets just enough for preferences_text to produce a complete text; the caller must then read that
// text to finish the score. The user has to answer the message before any value changes.
void Defaults_Set_Default_Config(const PreferencesFileContext& ctx) {
  if (ctx.showing.clear_the_screen) ctx.showing.clear_the_screen();
  ctx.dialogs.message_box(
      "Configuration File Not Found or Error in File\r\nClick OK to Create Default Configuration",
      ui::MsgButtons::Ok, ui::MsgIcon::Critical, ui::kAppTitle);
  ScoreTables& score = ctx.score;
  Settings& s = ctx.settings;
  BraillePageFields& page = s.braille_page;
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
  // The table must have been made above before these two writes. Treble and Bass here become the
  // two clef lines of the default text, one for each of the 2 staves.
  score.event(ctx.reg.Current_Page, 0, 1, 1).Value = ClefCode::Treble;
  score.event(ctx.reg.Current_Page, 1, 1, 1).Value = ClefCode::Bass;
  s.devices.Midi_Out = true;
  show(ctx, PreferenceShown::MidiOut);
  s.Combine_Staves_On = false;
  s.Follow_Playback = true;
  s.Clock_Enabled = true;
  s.Braille_Format = 1;
  s.Line_Between_Parallels = false;
  s.Grade_II_Braille = false;
  // The first measure number, the indents and the measures per section, in the file's order.
  constexpr const char* kDefaultTexts[std::size(kBrailleTexts)] = {"1", "2", "0", "4", "8"};
  // The texts pair with kBrailleTexts by index, "1" with the first measure number and "8" with the
  // measures per section. A row added to that table needs a text here too, or its entry would be a
  // null pointer assigned to a string.
  for (std::size_t i = 0; i < std::size(kBrailleTexts); ++i) {
    braille_text(ctx, kBrailleTexts[i]) = kDefaultTexts[i];
    show(ctx, kBrailleTexts[i].shown);
  }
  for (bool Settings::*flag :
       {&Settings::Show_Clef_Signs, &Settings::Show_Hand_Signs, &Settings::Show_Staff_Name,
        &Settings::Show_Measure_Number, &Settings::Show_Tracker_Dots, &Settings::Show_Lyrics,
        &Settings::Show_Capital_Signs, &Settings::Show_Repeats})
    s.*flag = false;
  s.Embosser_Port = "LPT1:";
  page.Line_Width = "40";
  show(ctx, PreferenceShown::LineWidth);
  page.Page_Length = "25";
  show(ctx, PreferenceShown::PageLength);
  choose_printer_resolution(s, printer_resolution::Dpi300);
  show(ctx, PreferenceShown::PrinterResolution);
}

}  // namespace vellora
