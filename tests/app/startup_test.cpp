#include "app/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/application.h"
#include "base/failure.h"
#include "braille/layout/document_build.h"
#include "config/program_folder.h"
#include "platform/fake_platform.h"
#include "playback/midi_port.h"
#include "scorefile/save_score_file.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"
#include "ui/scripted_dialogs.h"

namespace vellora {
namespace {

// Every step the start-up and the shutdown take outside the program, in order: what the machine
// is asked, the dialogs shown, the operations of other parts requested and the windows shown.
struct Timeline {
  std::vector<std::string> steps;
  void add(std::string step) { steps.push_back(std::move(step)); }
};

std::string file_name(const std::string& path) { return std::filesystem::path(path).filename().string(); }

class RecordingFonts : public platform::FakeFonts {
 public:
  explicit RecordingFonts(Timeline& t) : t_(t) {}
  bool add_font(const std::string& path) override {
    t_.add("add font " + file_name(path));
    return FakeFonts::add_font(path);
  }
  void remove_font(const std::string& path) override {
    t_.add("remove font " + file_name(path));
    FakeFonts::remove_font(path);
  }

 private:
  Timeline& t_;
};

class RecordingSounds : public platform::FakeSounds {
 public:
  explicit RecordingSounds(Timeline& t) : t_(t) {}
  void play(const std::string& path, bool wait) override {
    t_.add("play " + file_name(path) + (wait ? " to its end" : " while going on"));
    FakeSounds::play(path, wait);
  }

 private:
  Timeline& t_;
};

class RecordingMidi : public platform::FakeMidiOutput {
 public:
  explicit RecordingMidi(Timeline& t) : t_(t) {
    devices = {"Software Synthesizer", "Port 128:0", "Port 129:0"};
  }
  int device_count() override {
    if (!counting_) t_.add("list MIDI devices");
    counting_ = true;
    return FakeMidiOutput::device_count();
  }
  void listed() { counting_ = false; }

 private:
  Timeline& t_;
  bool counting_ = false;
};

class RecordingPrinters : public platform::FakePrinters {
 public:
  explicit RecordingPrinters(Timeline& t) : t_(t) {}
  std::vector<std::string> names() override {
    t_.add("list printers");
    return FakePrinters::names();
  }
  std::string default_printer() override {
    t_.add("ask the default printer");
    return FakePrinters::default_printer();
  }

 private:
  Timeline& t_;
};

class RecordingDialogs : public ui::ScriptedDialogs {
 public:
  explicit RecordingDialogs(Timeline& t) : t_(t) {}
  ui::MsgAnswer message_box(const std::string& text, ui::MsgButtons buttons, ui::MsgIcon icon,
                            const std::string& title) override {
    t_.add("message: " + text);
    return ScriptedDialogs::message_box(text, buttons, icon, title);
  }

 private:
  Timeline& t_;
};

// An application about to start, its program folder seeded as a first start leaves it, the
// operations of parts not in the program recorded in the timeline.
struct Starting {
  Starting() {
    app.settings.Program_Folder = folder.path;
    seed_program_folder(folder.path, installed_data_folder());
    EditPorts& p = app.edit_ports;
    for (auto [operation, name] : {std::pair{&app.window_ports.Size_Table, "Size_Table"},
                                   {&p.Notation_DefineStaves, "Notation_DefineStaves"},
                                   {&p.Set_Pic_Height, "Set_Pic_Height"},
                                   {&p.Midi_Open, "Midi_Open"},
                                   {&app.Build_Braille_Page_Lyrics, "Build_Braille_Page_Lyrics"},
                                   {&p.Midi_Close, "Midi_Close"}}) {
      *operation = [this, name = std::string(name)] { timeline.add(name); };
    }
    // The NIFF import names its file in the progress window as it reads it.
    app.progress.on_refresh = [this] {
      if (app.progress.caption() != last_progress_caption)
        timeline.add("NIFF import " + (last_progress_caption = app.progress.caption()));
    };
    watch(app.SplashVel);
    watch(app.notation_window);
    watch(app.braille_window);
  }

  void watch(ui::Window& window) {
    auto shown = std::make_shared<bool>(window.visible());
    window.subscribe([this, &window, shown](const ui::Control&) {
      if (window.visible() == *shown) return;
      *shown = window.visible();
      timeline.add(window.name() + (*shown ? " shown" : " hidden"));
    });
  }

  // Starts the program as main() does.
  void start(std::vector<std::string> arguments = {}) {
    show(std::move(arguments));
    on_screen();
  }
  // The main frame shown: the start-up as far as it goes before the window is on the screen.
  void show(std::vector<std::string> arguments = {}) {
    app.arguments = std::move(arguments);
    app.main_frame.show();
  }
  // The window has come up on the screen.
  void on_screen() {
    timeline.add("on the screen");
    finish_start_up(app);
    midi.listed();
  }

  test::TempFolder folder;
  std::string last_progress_caption = "MIDI Load";
  Timeline timeline;
  RecordingFonts fonts{timeline};
  RecordingSounds sounds{timeline};
  platform::FakeClock clock;
  RecordingMidi midi{timeline};
  RecordingPrinters printers{timeline};
  platform::FakeEmbosserPort embosser;
  platform::FakeHelp help;
  platform::FakeClipboard clipboard;
  RecordingDialogs dialogs{timeline};
  Application app{platform::Platform{fonts, sounds, clock, midi, printers, embosser, help, clipboard},
                  dialogs};
};

TEST(StartUp, TakesItsStepsInOrder) {
  Starting s;
  s.start();
  EXPECT_EQ(s.timeline.steps,
            (std::vector<std::string>{
                "play StartVellora.wav while going on", "SplashVel shown", "add font vellora.ttf",
                "add font nrvbrl.ttf", "Size_Table", "Notation_DefineStaves", "Set_Pic_Height", "Form1 shown",
                "Build_Braille_Page_Lyrics",
                // The printers and the MIDI output wait until the user sees the window.
                "on the screen", "ask the default printer", "list printers", "list MIDI devices",
                "Midi_Open",  // the preferences have MIDI output on
            }));
  // Fonts and sounds come from the program's own folders.
  EXPECT_EQ(s.fonts.added.front(), (s.app.files.fonts / "vellora.ttf").string());
  EXPECT_EQ(s.sounds.played.front().path, (s.app.files.sounds / "StartVellora.wav").string());
}

TEST(StartUp, TheMidiButtonIsRedUntilThePortHasOpenedOnceTheWindowIsOnTheScreen) {
  test::TestApp t;
  Application& app = t.app;
  MainFrame& frame = app.main_frame;
  frame.show();
  EXPECT_EQ(t.fakes.midi.opened_device, -2) << "nothing is opened before the window is on the screen";
  EXPECT_EQ(frame.midi_port_button.back_colour(), kPortClosedColour);
  EXPECT_EQ(app.midi_state.Midi_Enabled, 0);
  finish_start_up(app);
  EXPECT_EQ(t.fakes.midi.opened_device, -1);  // the preferences name the default device
  EXPECT_EQ(frame.midi_port_button.back_colour(), kPortOpenColour);
  EXPECT_EQ(app.midi_state.Midi_Enabled, 1);
  EXPECT_TRUE(frame.find_menu("MidiOut")->checked());
}

TEST(StartUp, LeavesAnEmptyUntitledScoreReadyForNotesWithTheBrailleHidden) {
  Starting s;
  s.start();
  Application& app = s.app;
  MainFrame& frame = app.main_frame;
  EXPECT_EQ(app.notation_window.caption(), "Notation - Untitled");
  EXPECT_EQ(app.braille_window.caption(), "Braille - Untitled");
  EXPECT_TRUE(app.notation_window.visible());
  EXPECT_FALSE(app.braille_window.visible());
  EXPECT_EQ(frame.arrangement(), ui::Arrangement::TileHorizontal);
  EXPECT_EQ(frame.arrange_requests(), 1);
  EXPECT_FALSE(app.settings_dialog.visible());
  EXPECT_FALSE(app.reg.Score_Changed);
  EXPECT_FALSE(app.reg.Braille_Changed);

  // The crotchet tool, no edit action; the tuplet button at 1:1; the indicator a crotchet head.
  EXPECT_EQ(frame.palette_bar.down_button(), 3);
  EXPECT_EQ(frame.edit_action_bar.down_button(), 0);
  EXPECT_EQ(app.tool.Tool_State, EventKind::Note);
  EXPECT_EQ(app.tool.Duration_Code, 10);
  EXPECT_EQ(app.rhythm.Tuplet_Span, 64);
  EXPECT_EQ(frame.tuplet_button.caption(), std::string(44, ' ') + "1:1");
  EXPECT_EQ(frame.quantise_indicator.caption(), "Q");
  EXPECT_EQ(frame.quantise_indicator.font(), (ui::FontSpec{"Vellora", 32}));
  EXPECT_EQ(app.notation_window.stave_views(0).font().name, "Vellora");
  EXPECT_EQ(frame.file_dialog.initial_dir, s.folder.path.string());
  EXPECT_TRUE(frame.find_menu("SixK")->checked());
  EXPECT_TRUE(app.six_key.SixKeyOn);

  // The tables beside the program are read.
  EXPECT_EQ(app.pitch.Note_Names(60), "C4|B#3");
  EXPECT_EQ(app.six_key.SixKeyTable(1), 'A');
  EXPECT_EQ(app.six_key.SixKeyTable(63), '=');

  // Two staves of 10 bars a page; every bar record carries the preferences' key, tempo and time.
  ASSERT_EQ(app.score.Bar_Table.upper(), 10);
  for (int bar = 1; bar <= 10; ++bar)
    EXPECT_EQ(app.score.Bar_Table(bar), (BarInfo{time_sig_word(4, 4), 120, 0, 0})) << bar;
  EXPECT_EQ(app.settings_dialog.tempo_box.text(), "120");
  EXPECT_EQ(app.reg.pending.Beat, 1);
  EXPECT_EQ(app.reg.Current_Bar, 1);
  EXPECT_EQ(app.score.Undo_Page_Number, 0);  // the first undo snapshot

  // The splash waits for its timer; no file was named.
  EXPECT_TRUE(app.SplashVel.visible());
  EXPECT_TRUE(frame.splash_timer.running());
  EXPECT_EQ(frame.splash_timer.interval_ms(), 10000);
  EXPECT_EQ(frame.Command_Line, "");
  EXPECT_TRUE(s.dialogs.messages().empty());
}

// Preferences whose values are each in range but together leave no room for a lyric or a page's
// text, or that hold a line width out of range: start-up goes to its end, with the reader's or
// the layout's message instead of aborting or never ending.
TEST(StartUp, PreferencesWithNoRoomForTheLayoutStillStart) {
  struct Case {
    const char* file;
    std::vector<std::string> messages;
  };
  auto refused = [](int lyric_indent) {
    return "The braille lines have no room for the lyrics: " + std::to_string(lyric_indent + 1) +
           " cells are needed and the Line Width is 40. A lyric line begins after the Lyric Indent of " +
           std::to_string(lyric_indent) +
           " cells with a cell of the words. Lower the Lyric Indent or widen the "
           "Line Width.";
  };
  const Case cases[] = {
      {"ini-lyric-indent-beyond-line-width.INI", {refused(41)}},
      // Its short lines leave the measures per section empty, which is out of range.
      {"ini-fuzzer-minimised-startup-abort.INI",
       {"The Measures per Section in Vellora.INI () is out of range (1 to 32767). The default 8 is used.",
        refused(53)}},
      // Section by section, whose lines the line width 3 once left without an end.
      {"ini-section-line-width-3.INI",
       {"The Line Width in Vellora.INI (3) is out of range (20 to 32767). The default 40 is used."}},
      // Pages of one line: every page number line would end a page of its own.
      {"ini-page-length-1-endless-pagination.INI",
       {"With Braille Page Numbering on, the Page Length must be at least 2: the first line of every page "
        "holds its number."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Starting s;
    std::filesystem::copy_file(vellora::test::test_data_folder().string() + "/faults/" + c.file,
                               s.folder.path / kPreferencesFile,
                               std::filesystem::copy_options::overwrite_existing);
    s.app.Build_Braille_Page_Lyrics = [&app = s.app] {
      Build_Braille_Page_Lyrics(app.braille_layout_context());
    };
    s.start();
    EXPECT_EQ(s.dialogs.messages(), c.messages);
    EXPECT_TRUE(s.app.notation_window.visible());
    EXPECT_GE(s.app.score.Staves_Per_System, 1);
  }
}

TEST(StartUp, TheSplashClosesByItsTimerOrAtOnceByAKeyOrClick) {
  {
    Starting s;
    s.start();
    EXPECT_EQ(s.app.SplashVel.lblVersion.caption(), "Version 1.2.6");
    EXPECT_EQ(s.app.SplashVel.lblProductName.caption(), "Vellora");
    EXPECT_TRUE(s.app.SplashVel.stays_on_top());
    s.app.main_frame.splash_timer.fire();
    EXPECT_FALSE(s.app.SplashVel.visible());
    EXPECT_FALSE(s.app.SplashVel.loaded());
    EXPECT_FALSE(s.app.main_frame.splash_timer.running());
  }
  {
    Starting s;
    s.start();
    s.app.SplashVel.title_picture.on_key_down(65, 0);
    EXPECT_FALSE(s.app.SplashVel.visible());
    EXPECT_FALSE(s.app.main_frame.splash_timer.running());  // the timer no longer fires
  }
  {
    Starting s;
    s.start();
    s.app.SplashVel.lblShadow.click();  // the shadow is no part of it
    EXPECT_TRUE(s.app.SplashVel.visible());
    s.app.SplashVel.lblVersion.click();
    EXPECT_FALSE(s.app.SplashVel.visible());
  }
}

// The fonts a picture's texts are drawn in.
std::vector<std::string> fonts_of(const ui::PictureBox& picture) {
  std::vector<std::string> fonts;
  for (const ui::DrawOp& op : picture.canvas().ops())
    if (const auto* text = std::get_if<ui::DrawText>(&op)) fonts.push_back(text->font.name);
  return fonts;
}

TEST(StartUp, HelpShowsTheContentsAndTheAboutWindowWithTheProgramsOwnPicture) {
  Starting s;
  s.start();
  Application& app = s.app;
  const std::vector<std::string> splash_fonts = fonts_of(app.SplashVel.title_picture);
  EXPECT_NE(std::find(splash_fonts.begin(), splash_fonts.end(), "Vellora"), splash_fonts.end());
  EXPECT_NE(std::find(splash_fonts.begin(), splash_fonts.end(), "norva braille"), splash_fonts.end());

  ui::MenuItem* contents = app.main_frame.find_menu("contents");
  ASSERT_NE(contents, nullptr);
  EXPECT_EQ(contents->shortcut(), "F1");
  contents->click();
  EXPECT_EQ(s.help.contents_shown, 1);

  app.main_frame.find_menu("about")->click();
  EXPECT_TRUE(app.AboutVel.visible());
  EXPECT_EQ(app.AboutVel.caption(), "About Vellora");
  EXPECT_EQ(app.AboutVel.lblTitle.caption(), "Vellora");
  EXPECT_EQ(app.AboutVel.lblVersion.caption(), "Version 1.2.6");
  EXPECT_EQ(fonts_of(app.AboutVel.title_picture), fonts_of(app.SplashVel.title_picture));
  app.AboutVel.press_enter();
  EXPECT_FALSE(app.AboutVel.loaded());
  app.main_frame.find_menu("about")->click();
  app.AboutVel.press_escape();
  EXPECT_FALSE(app.AboutVel.visible());
}

TEST(StartUp, AMissingOrShortTableBesideTheProgramIsReportedAndStartUpGoesOn) {
  Starting s;
  test::TempFolder data;
  s.app.files.data = data.path;
  test::write_bytes(data.path / "brlkey.tbl", " A1B'K2L@CIF/MSP\r\n");
  s.start();
  const std::vector<std::string> messages = s.dialogs.messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("midinote.tbl was not found."), std::string::npos) << messages[0];
  EXPECT_EQ(messages[0].rfind("The note-name table", 0), 0u) << messages[0];
  EXPECT_NE(messages[1].find("brlkey.tbl holds 16 of its 64 characters."), std::string::npos) << messages[1];
  // The messages are not hidden under the splash; start-up went on to its end.
  EXPECT_FALSE(s.app.SplashVel.visible());
  EXPECT_EQ(s.app.six_key.SixKeyTable(1), 'A');
  EXPECT_EQ(s.app.six_key.SixKeyTable(16), 0);
  EXPECT_EQ(s.app.pitch.Note_Names(60), "");
  EXPECT_EQ(s.app.notation_window.caption(), "Notation - Untitled");
  EXPECT_EQ(s.app.score.Undo_Page_Number, 0);
}

TEST(StartUp, AFailingStepIsReportedOnceAfterTheSplashIsHiddenAndTheRestStillRuns) {
  Starting s;
  s.app.Build_Braille_Page_Lyrics = [] { fail(kFailureSubscript, "test"); };
  // The stave views fail once, at start-up; the NIFF import after it makes them again.
  s.app.edit_ports.Notation_DefineStaves = [failed = false]() mutable {
    if (!std::exchange(failed, true)) fail(kFailureOverflow, "test");
  };
  const std::string song = (s.folder.path / "song.nif").string();
  std::filesystem::copy_file(vellora::test::test_data_folder().string() + "/niff/melody.nif", song);
  s.start({song});
  EXPECT_EQ(s.dialogs.messages(),
            std::vector<std::string>{"WARNING!\rAn Error occured during the last process. \rIn Procedure "
                                     "MDIForm_Load\rError Number  9"});
  EXPECT_FALSE(s.app.SplashVel.visible());
  EXPECT_EQ(s.app.notation_window.caption(), "Notation - Untitled");
  const auto& steps = s.timeline.steps;
  EXPECT_NE(std::find(steps.begin(), steps.end(), "NIFF import " + song), steps.end());
}

// A score file as File Save writes it: the empty score of a fresh start.
void save_empty_score(const std::filesystem::path& path) {
  Starting maker;
  maker.start();
  maker.dialogs.answer_file(path.string());
  ASSERT_TRUE(Save_Score_File(maker.app.score_file_context()));
}

struct CommandLineCase {
  std::string argument;     // "" for none
  std::string opened_file;  // the file the notation window is titled with after a load, or ""
  std::string request;      // the NIFF import that ran, or ""
  std::string message;      // the message shown, or ""
};

TEST(StartUp, AScoreOrNiffFileNamedOnTheCommandLineIsOpenedWholeAndAnythingElseIsRefused) {
  test::TempFolder files;
  // Blanks and the case of the extension are the file's own; a folder named my.velum is no score.
  const std::string sonata = (files.path / "Sonata in C.vel").string();
  const std::string upper = (files.path / "FUGUE.VEL").string();
  save_empty_score(sonata);
  save_empty_score(upper);
  const std::string velum = (files.path / "my.velum" / "notes.txt").string();
  const std::string fugue = (files.path / "Fugue.NIF").string();
  std::filesystem::copy_file(vellora::test::test_data_folder().string() + "/niff/melody.nif", fugue);
  const std::string refused = "\rA score file (.vel) or a NIFF file (.nif) can be named when Vellora starts.";
  const CommandLineCase cases[] = {
      {sonata, sonata, "", ""},
      {upper, upper, "", ""},
      {fugue, "", "NIFF import " + fugue, ""},
      {velum, "", "", "Vellora cannot open " + velum + refused},
      {"/home/ann/my.vel/notes", "", "", "Vellora cannot open /home/ann/my.vel/notes" + refused},
      // Quotes that reach the program are part of what it was given.
      {"'" + sonata + "'", "", "", "Vellora cannot open '" + sonata + "'" + refused},
      {"", "", "", ""},
  };
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.argument);
    Starting s;
    s.start(c.argument.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.argument});
    EXPECT_EQ(s.app.notation_window.caption(),
              "Notation - " + (c.opened_file.empty() ? "Untitled" : c.opened_file));
    const auto& steps = s.timeline.steps;
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "NIFF import " + c.argument) != steps.end(),
              !c.request.empty());
    EXPECT_EQ(s.dialogs.messages(), c.message.empty() ? std::vector<std::string>{} : std::vector{c.message});
    // The command that takes the file named on the command line empties it.
    EXPECT_EQ(s.app.main_frame.Command_Line, "");
    if (!c.argument.empty()) {
      EXPECT_FALSE(s.app.SplashVel.visible());
    }
  }
}

// The printer for staff notation and the embosser, from the preferences and the installed printers.
struct PrinterCase {
  const char* name;
  std::vector<std::string> installed;
  std::string ini_printer;
  std::string embosser_line;  // the preferences' "Embosser = " value
  int printer_index;
  int embosser_index;  // Embosser_Printer_Index; -1 unset
  bool warned;
  const char* port_option;                         // the Embosser tab's port option chosen
  std::vector<std::string> raw = {};               // the raw queues among the installed
  std::optional<std::string> system_default = {};  // the first installed unless named
};

TEST(StartUp, ChoosesThePrinterAndTheEmbosserFromTheInstalledPrinters) {
  const PrinterCase cases[] = {
      {"named printer",
       {"Office", "Studio Laser", "Generic"},
       "Studio Laser",
       "LPT1:",
       1,
       0,
       false,
       "Option1"},
      {"no such printer", {"Office", "Studio Laser"}, "Gone", "LPT2:", 0, 0, false, "Option2"},
      {"default printer", {"Office", "Studio Laser"}, "Default", "COM1:", 0, 0, false, "Option15"},
      {"two Generic embossers: the later",
       {"Generic A", "Office", "Generic B"},
       "Office",
       "Default",
       1,
       2,
       false,
       "Option17"},
      {"named embosser, case counts",
       {"Braille Embosser", "braille embosser 2"},
       "x",
       "Braille",
       0,
       0,
       false,
       "Option17"},
      {"no embosser found", {"Office", "Studio Laser"}, "Studio Laser", "Default", 1, -1, true, "Option17"},
      {"no printers at all", {}, "Default", "Default", 0, -1, true, "Option17"},
      // Staff notation never goes to whichever queue comes first when the preferences name none
      // installed: that may be the embosser's raw queue.
      {"no such printer: the system's default",
       {"Office", "Studio Laser"},
       "Gone",
       "LPT1:",
       1,
       0,
       false,
       "Option1",
       {},
       "Studio Laser"},
      {"no default printer: the first that is not raw",
       {"Braille", "Office"},
       "Default",
       "LPT1:",
       1,
       0,
       false,
       "Option1",
       {"Braille"},
       ""},
      // The Printer tab shows the first as when no name matches; the print dialog opens on the PDF
      // file all the same.
      {"every queue raw: the first",
       {"Braille", "Embosser"},
       "Default",
       "LPT1:",
       0,
       0,
       false,
       "Option1",
       {"Braille", "Embosser"},
       ""},
  };
  for (const PrinterCase& c : cases) {
    SCOPED_TRACE(c.name);
    Starting s;
    s.printers.printer_names = c.installed;
    s.printers.raw_queues = c.raw;
    s.printers.default_name = c.system_default;
    std::string prefs = test::file_bytes(s.folder.path / kPreferencesFile);
    auto set_value = [&prefs](const std::string& key, const std::string& value) {
      const size_t at = prefs.find(key + " = ");
      prefs.replace(at, prefs.find('\r', at) - at, key + " = " + value);
    };
    set_value("Printer", c.ini_printer);
    set_value("Embosser", c.embosser_line);
    test::write_bytes(s.folder.path / kPreferencesFile, prefs);
    s.start();
    SettingsDialog& f = s.app.settings_dialog;
    EXPECT_EQ(s.app.settings.Printer_Index, c.printer_index);
    EXPECT_EQ(f.printer_box.list_count(), static_cast<int>(c.installed.size()));
    if (!c.installed.empty()) {
      EXPECT_EQ(f.printer_box.edit_text(), c.installed[static_cast<size_t>(c.printer_index)]);
    }
    const bool windows_device = std::string(c.port_option) == "Option17";
    if (windows_device) {
      EXPECT_EQ(s.app.settings.Embosser_Printer_Index, c.embosser_index);
    }
    if (windows_device && c.embosser_index >= 0) {
      EXPECT_EQ(f.embosser_printer_box.edit_text(), c.installed[static_cast<size_t>(c.embosser_index)]);
    }
    EXPECT_EQ(f.embosser_printer_box.enabled(), windows_device);
    EXPECT_TRUE(static_cast<ui::OptionButton*>(f.find_control(c.port_option))->value());
    const std::vector<std::string> warning{
        "You must install the Generic/Text Only Printer Driver before Embossing"};
    EXPECT_EQ(s.dialogs.messages(), c.warned ? warning : std::vector<std::string>{});
  }
}

struct MidiCase {
  std::string ini_device;
  int device_id;
  std::string shown;
};

TEST(StartUp, TakesThePreferencesMidiDeviceByItsExactNameAndTheDefaultDeviceOtherwise) {
  const MidiCase cases[] = {
      {"Port 128:0", 1, "Port 128:0"},
      {"Default", -1, "[Default]"},
      {"My Default Synth", -1, "[Default]"},  // "Default" anywhere in the name
      // An unknown name takes the default device, never the last one listed.
      {"Port 999:0", -1, "[Default]"},
      {"port 128:0", -1, "[Default]"},
  };
  for (const MidiCase& c : cases) {
    SCOPED_TRACE(c.ini_device);
    Starting s;
    std::string prefs = test::file_bytes(s.folder.path / kPreferencesFile);
    const size_t at = prefs.find("MIDI Device = ");
    prefs.replace(at, prefs.find('\r', at) - at, "MIDI Device = " + c.ini_device);
    test::write_bytes(s.folder.path / kPreferencesFile, prefs);
    s.start();
    EXPECT_EQ(s.app.settings.Midi_Device_Id, c.device_id);
    EXPECT_EQ(s.app.settings_dialog.midi_out_box.edit_text(), c.shown);
  }
}

// The exit question and the saves, by the unsaved changes and the answer.
enum class Save { Written, Cancelled, Failed };

struct ExitCase {
  const char* name;
  bool score_changed;
  bool braille_changed;
  ui::MsgAnswer answer;
  Save score_save;
  Save braille_save;
  std::vector<std::string> files_written;
  bool ends;
};

TEST(Shutdown, AsksBeforeLosingWorkAndEndsOnlyWhenTheWorkIsSavedOrGivenUp) {
  using A = ui::MsgAnswer;
  const ExitCase cases[] = {
      {"nothing unsaved", false, false, A::Yes, Save::Written, Save::Written, {}, true},
      {"cancel", true, true, A::Cancel, Save::Written, Save::Written, {}, false},
      {"no", true, true, A::No, Save::Written, Save::Written, {}, true},
      {"yes, both saved", true, true, A::Yes, Save::Written, Save::Written, {"work.vel", "work.brm"}, true},
      {"yes, braille only", false, true, A::Yes, Save::Written, Save::Written, {"work.brm"}, true},
      {"yes, score only", true, false, A::Yes, Save::Written, Save::Written, {"work.vel"}, true},
      {"yes, score save cancelled", true, true, A::Yes, Save::Cancelled, Save::Written, {}, false},
      {"yes, score save fails", true, true, A::Yes, Save::Failed, Save::Written, {}, false},
      {"yes, braille save cancelled",
       true,
       true,
       A::Yes,
       Save::Written,
       Save::Cancelled,
       {"work.vel"},
       false},
      {"yes, braille save fails", false, true, A::Yes, Save::Written, Save::Failed, {}, false},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Starting s;
    s.start();
    Application& app = s.app;
    test::TempFolder out;
    app.reg.Score_Changed = c.score_changed;
    app.reg.Braille_Changed = c.braille_changed;
    s.dialogs.answer_message(c.answer);
    auto script_save = [&](Save save, const char* name) {
      if (save == Save::Cancelled) s.dialogs.answer_file(std::nullopt);
      if (save == Save::Written) s.dialogs.answer_file((out.path / name).string());
      if (save == Save::Failed) s.dialogs.answer_file((out.path / "no such folder" / name).string());
    };
    if (c.score_changed) script_save(c.score_save, "work.vel");
    if (c.braille_changed) script_save(c.braille_save, "work.brm");
    s.timeline.steps.clear();

    app.main_frame.find_menu("Exit")->click();

    const bool asked = c.score_changed || c.braille_changed;
    ASSERT_EQ(s.dialogs.messages().empty(), !asked);
    if (asked) {
      const ui::AskedDialog& question = s.dialogs.asked()[0];
      EXPECT_EQ(question.text, "Do you wish to Save your Current Work before Exiting?");
      EXPECT_EQ(question.buttons, ui::MsgButtons::YesNoCancel);
      EXPECT_EQ(question.icon, ui::MsgIcon::Question);
      EXPECT_EQ(question.title, "Vellora");
    }
    std::vector<std::string> written;
    for (const char* name : {"work.vel", "work.brm"})
      if (std::filesystem::exists(out.path / name)) written.push_back(name);
    EXPECT_EQ(written, c.files_written);
    EXPECT_EQ(app.quit_requested(), c.ends);
    EXPECT_EQ(app.main_frame.loaded(), !c.ends);
    const std::vector<std::string> end{"remove font vellora.ttf", "remove font nrvbrl.ttf", "Midi_Close",
                                       "play EndVellora.wav to its end"};
    std::vector<std::string> ending;
    for (const std::string& step : s.timeline.steps)
      if (step.rfind("message: ", 0) != 0) ending.push_back(step);
    EXPECT_EQ(ending, c.ends ? end : std::vector<std::string>{});
    if (c.ends) {
      EXPECT_EQ(s.sounds.played.back().path, (app.files.sounds / "EndVellora.wav").string());
    }
  }
}

}  // namespace
}  // namespace vellora
