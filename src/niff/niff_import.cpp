#include "niff/niff_import.h"

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "windows/save_question.h"
#include "base/failure_scope.h"
#include "base/rounding.h"
#include "windows/settings/braille_styles.h"
#include "windows/settings/preferences_file.h"
#include "config/program_folder.h"
#include "niff/niff_bar_counting.h"
#include "niff/niff_file.h"
#include "niff/niff_hairpins.h"
#include "niff/niff_process_chunk.h"
#include "niff/niff_score_shape.h"
#include "niff/niff_spans.h"
#include "score/bar_ordering.h"
#include "editing/event_insertion.h"

namespace vellora {

namespace {

// What an import changes before it knows the file can be read to its end.
struct OpenScore {
  explicit OpenScore(Application& app)
      : score(app.score),
        reg(app.reg),
        layout(app.layout),
        tool(app.tool),
        tempo(app.settings.Score_Tempo),
        stave_names(app.Form3.Combo3.items()),
        stave_table(app.Form3.Stave_Table) {}

  void put_back(Application& app) {
    app.score = std::move(score);
    app.reg = reg;
    app.layout = layout;
    app.tool = tool;
    app.settings.Score_Tempo = tempo;
    app.Form3.Combo3.clear();
    for (const std::string& name : stave_names) app.Form3.Combo3.add_item(name);
    app.Form3.Stave_Table = stave_table;
  }

  ScoreTables score;
  Registers reg;
  LayoutRegisters layout;
  ToolState tool;
  int32_t tempo;
  std::vector<std::string> stave_names;
  StaveTable stave_table;
};

void show_progress(Application& app, const std::string& path) {
  ProgressWindow& window = app.MidiInfo;
  window.set_caption(path);
  window.proc.set_caption("Reading NIFF File ");
  window.trnmbr.set_caption("");
  window.barnmbr.set_caption("");
  window.ProgressBar1.set_value(0);
  window.show();
  window.refresh();
}

void report_progress(Application& app, const NiffFile& file, const NiffChunk& chunk) {
  ProgressWindow& window = app.MidiInfo;
  if (chunk.next_pos < file.NIFF_Form_Size)
    window.ProgressBar1.set_value(static_cast<float>(chunk.next_pos / (file.NIFF_Form_Size / 100.0)));
  window.trnmbr.set_caption(std::to_string(app.reg.Current_Stave + 1));
  window.barnmbr.set_caption(std::to_string(app.niff.NIFF_Bar));
  window.refresh();
}

// Reads the chunks into the score. A failure in any handler passes on.
void read_chunks(Application& app, const NiffFile& file) {
  NiffReadState& niff = app.niff;
  const std::vector<NiffItem>& items = file.items;
  std::ptrdiff_t setup_end = 0;
  bool set_up = false;
  for (const NiffItem& item : items) set_up = set_up || item.kind == NiffItemKind::SetupEnd;
  // A file without a set-up section still gets a score of its own.
  if (!set_up) NIFFRead_Setup_Staves(app);
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(items.size()); ++i) {
    const NiffItem& item = items[static_cast<size_t>(i)];
    if (item.kind == NiffItemKind::SetupEnd) {
      setup_end = i + 1;
      NIFFRead_Setup_Staves(app);
      continue;
    }
    niff.chunk = item.chunk;
    NIFFRead_Process_Chunk(app);
    report_progress(app, file, item.chunk);
    if (niff.NIFF_Restart) {
      // The score was set up again with more staves: the data is read again from its start.
      niff.NIFF_Restart = false;
      i = setup_end - 1;
    }
  }
  if (file.end == NiffEnd::EndOfData) NIFFRead_End_Of_Data(app);
  // Every bar of the score has its record, as in any other score: the last one read runs on.
  const ScoreTables& score = app.score;
  niff_extend_bar_records(app, score.Bars_Per_Page() * (score.Last_Page + 1));
  // The bar records keep each bar's length in crotchets.
  for (int32_t bar = 1; bar <= app.score.Bar_Table.upper() && bar <= niff.NIFF_Bar_Lengths.upper(); ++bar)
    app.score.Bar_Table(bar).StartTick = static_cast<int64_t>(round_half_even(niff.NIFF_Bar_Lengths(bar)));
}

void start_reading(Application& app) {
  app.niff = NiffReadState{};
  Registers& reg = app.reg;
  reg.Current_Page = 0;
  reg.Current_Stave = 0;
  reg.Key_Sig = 0;
  reg.Mouse_Button = 1;
  app.tool.Current_Part = 0;
  app.score.Text_Strings.clear();
}

// Everything after a successful reading: views, spans, pick-up, bar order, rebuild, first page.
void finish_import(Application& app, const NiffFile& file) {
  Registers& reg = app.reg;
  ScoreTables& score = app.score;
  FailureScope scope("MDIForm_Niff_Click");
  ui::RichTextBox& title = app.Form7.RichTextBox1;
  title.set_text(file.title);
  title.set_sel_alignment(ui::Alignment::Centre);
  reg.Score_Changed = true;
  reg.Current_Page = 0;
  scope.step([&] { app.requests.Unload_Stave_Views(); });
  scope.step([&] { app.requests.Notation_DefineStaves(); });
  // The span passes report nothing: a span they cannot make is left out.
  for (void (*pass)(Application&) : {&NIFFRead_Link_Spans, &NIFFRead_Hairpins}) {
    try {
      pass(app);
    } catch (const std::exception&) {
    }
  }
  app.tool.Current_Part = 0;
  scope.step([&] { NIFFRead_Pickup_Bar(app); });
  const int bars = score.Bars_Per_Page();
  for (reg.Current_Page = 0; reg.Current_Page <= score.Last_Page; ++reg.Current_Page)
    for (reg.Current_Stave = 0; reg.Current_Stave < score.Staves_Per_System; ++reg.Current_Stave)
      for (reg.Current_Bar = 1; reg.Current_Bar <= bars; ++reg.Current_Bar) {
        scope.step([&] { Notation_ReOrder(app, reg.Current_Stave, reg.Current_Bar); });
        scope.step([&] { Notation_Multi_Beat(app); });
      }
  reg.Rebuild_Pending = true;
  reg.Rebuild_First_Stave = 0;
  reg.Rebuild_Last_Stave = static_cast<int16_t>(score.Staves_Per_System - 1);
  scope.step([&] { app.requests.Notation_Rebuild_Score(); });
  reg.Current_Page = 0;
  reg.Current_Stave = 0;
  reg.Current_Bar = 1;
  scope.step([&] { app.requests.Set_Pic_Height(); });
  app.Form1.request_page_redraw();
  if (app.settings.Immediate_Translation) scope.step([&] { app.requests.Translate_Click(); });
  for (int i = 0; i <= app.Form1.Picture1.upper_bound(); ++i)
    if (app.Form1.Picture1.loaded(i)) app.Form1.Picture1(i).set_mouse_pointer(ui::MousePointer::Custom);
  app.MDIForm1.set_mouse_pointer(ui::MousePointer::Default);
  ui::report_failures(app.dialogs, scope);
}

}  // namespace

bool NIFFRead_Import(Application& app, const std::function<void()>& prepare) {
  const std::string path = app.MDIForm1.File_Path;
  show_progress(app, path);
  const NiffReadResult read = read_niff_file(path, app.dialogs);
  bool imported = false;
  if (read.status == NiffReadStatus::Read) {
    OpenScore open(app);
    if (prepare) prepare();
    try {
      start_reading(app);
      read_chunks(app, read.file);
      imported = true;
    } catch (const std::exception&) {
      // Any failure, or a table that cannot grow: the file cannot be read.
    }
    app.MidiInfo.hide();
    if (imported) {
      finish_import(app, read.file);
    } else {
      open.put_back(app);
      report_unreadable_niff(app.dialogs);
    }
  }
  app.MidiInfo.hide();
  skip_failure([&] { app.requests.Midi_Midi_On(); });
  if (imported) {
    app.Form1.set_caption("Notation - Untitled");
    app.Form1.set_window_state(ui::WindowState::Maximized);
  }
  return imported;
}

void MDIForm_Niff_Click(Application& app) {
  MainFrame& main = app.MDIForm1;
  if (!main.Command_Line.empty()) {
    std::string path = main.Command_Line;
    main.Command_Line.clear();
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    main.File_Path = path;
    skip_failure([&] { app.requests.Midi_Close(); });
    NIFFRead_Import(app);
    return;
  }

  if (app.reg.Score_Changed && !ask_to_save_current_work(app)) return;
  skip_failure([&] { app.requests.Midi_Midi_Off(); });
  main.CommonDialog1.file_name.clear();
  const std::optional<std::string> chosen =
      main.CommonDialog1.show_open(app.dialogs, "Load NIF File", "NIF Files (*.nif)|*.nif");
  if (!chosen || chosen->empty()) {
    skip_failure([&] { app.requests.Midi_Midi_On(); });
    return;
  }
  main.File_Path = *chosen;
  main.CommonDialog1.initial_dir = ui::folder_of(*chosen);
  NIFFRead_Import(app, [&] {
    main.Clear_Tools();
    main.Clear_Buttons();
    app.tool.Edit_Mode = EditMode::ModeNone;
    app.Form1.refresh();
    main.refresh();
    // A fresh empty score from the preferences, and the style in force read again.
    FailureScope scope("MDIForm_Niff_Click");
    scope.step([&] { Defaults_Read_Config(app, kPreferencesFile); });
    scope.step([&] { Defaults_Read_Style(app); });
    ui::report_failures(app.dialogs, scope);
  });
}

}  // namespace vellora
