// A sequence of edits, made as the transcriber makes them, on a score made for the input: tools
// chosen on the strips, double-clicks, clicks, drags and keys on the stave views, and Undo, Cut,
// Copy, Paste and Delete from the Edit menu. Whatever the edits did, the score is one the program
// saves and loads back to the same events and the same bytes, and its tables agree; and a note
// moved by a drag, or made a grace note, took no length or pitch the user did not name
// (DraggedNote).
//
// The input's first three bytes give the score: its staves (1 to 4), bars a page of each stave
// (2 to 6) and pages (1 to 3). Every edit after them takes a byte that names it and the bytes it
// needs, each read as 0 when the input has ended. Besides the edits on the stave views and the
// Edit menu, an edit may type a key that opens an event dialog or enters a rehearsal mark, or
// answer an event dialog or the Bar tab, each opened as the program opens it when it is not shown.

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "support/fuzz/dragged_note.h"
#include "support/fuzz/fuzz_inputs.h"
#include "support/test_app.h"
#include "windows/notation/stave_views.h"

namespace vellora::fuzz {

namespace {

class Bytes {
 public:
  Bytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  int number(int below) { return byte() % below; }
  // A position across the stave view's scale.
  double across(double extent) { return extent * ((byte() << 8) | byte()) / 65536.0; }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

void make_score(Application& app, Bytes& in) {
  const int staves = 1 + in.number(4);
  const int bars = 2 + in.number(5);
  const int pages = 1 + in.number(3);
  Unload_Stave_Views(app.stave_views_context());
  test::make_empty_score(app, staves, staves * bars, pages - 1);
  // Every page but the first opens with the clef, key and time of page 0, numbered as a new
  // page numbers them.
  for (int page = 1; page < pages; ++page)
    for (int stave = 0; stave < staves; ++stave)
      for (int slot = 1; slot <= 3; ++slot) {
        const int32_t id = Issue_Event_Id(app.score);
        app.score.event(page, stave, 1, slot).EventId = id;
        app.score.Event_Locator(id) = EventLocation{static_cast<int16_t>(page), static_cast<int16_t>(stave),
                                                    1, static_cast<int16_t>(slot)};
      }
  app.doc.Stave_Names.assign(static_cast<std::size_t>(staves), "");
  app.doc.Stave_Table = make_stave_table();
  Notation_DefineStaves(app.stave_views_context());
  app.reg.Score_Changed = false;
}

ui::PictureBox& view(Application& app, Bytes& in) {
  const int pictures = std::max<int>(1, app.notation_draw.Stave_Pictures);
  return app.notation_window.stave_views(in.number(pictures));
}

// One of the tools of the two strips, by its place among them.
void choose_tool(Application& app, Bytes& in) {
  ui::Toolbar& strip = in.number(2) == 0 ? app.main_frame.edit_action_bar : app.main_frame.palette_bar;
  if (strip.button_count() > 0) strip.click_button(1 + in.number(strip.button_count()));
}

// Presses the menu item `name` of the main frame.
void menu(Application& app, const char* name) {
  if (ui::MenuItem* item = app.main_frame.find_menu(name)) item->click();
}

// The stave view with the focus: the one the cursor's line names.
ui::PictureBox& focused_view(Application& app) {
  return app.notation_window.stave_views(
      std::clamp<int>(app.reg.Current_Line, 0, std::max<int>(0, app.notation_draw.Stave_Pictures - 1)));
}

// A character typed on the view with the focus: the letters that open the Dynamics, Fingering,
// Page Marking and Lyrics dialogs, enter a rehearsal mark (its text answered) or switch free
// placement, and the digits of the note values.
void type_key(Application& app, ui::ScriptedDialogs& dialogs, Bytes& in) {
  constexpr std::string_view kKeys = "dfplrq1234567";
  int key = kKeys[static_cast<std::size_t>(in.number(static_cast<int>(kKeys.size())))];
  if (key == 'r') {
    constexpr std::array<const char*, 4> kMarks{"A", "B2", "", "Coda"};
    dialogs.answer_input(kMarks[static_cast<std::size_t>(in.number(static_cast<int>(kMarks.size())))]);
  }
  focused_view(app).on_key_press(key);
}

// OK, or now and then the dialog's other way out.
void ok_or(Bytes& in, ui::CommandButton& ok, ui::CommandButton& other) {
  (in.number(4) == 0 ? other : ok).click();
}

void answer_dynamics(Application& app, Bytes& in) {
  DynamicsDialog& d = app.Dynamics;
  if (!d.visible()) menu(app, "DynEx");
  if (in.number(2) == 0) {
    constexpr std::array<const char*, 13> kTexts{"mf", "p",  "ff", "<",  ">",     "cresc.", "dim.",
                                                 "tr", "|(", "/",  "@3", "dolce", ""};
    d.expression_box.set_text(kTexts[static_cast<std::size_t>(in.number(static_cast<int>(kTexts.size())))]);
  } else {
    d.symbols_button.click();
    for (int steps = in.number(27); steps > 0; --steps) d.symbol_spin.down();
    d.slashed_turn_check.set_value(in.number(2));
  }
  ok_or(in, d.ok_button, d.dismiss_button);
}

void answer_fingering(Application& app, Bytes& in) {
  FingeringDialog& d = app.Fingering;
  if (!d.visible()) menu(app, "Fing");
  const int fingers = in.byte();
  int bit = 1;
  for (ui::CheckBox* box : {&d.finger_1_check, &d.finger_2_check, &d.finger_3_check, &d.finger_4_check,
                            &d.open_or_finger_5_check, &d.thumb_check}) {
    box->set_value((fingers & bit) != 0 ? 1 : 0);
    bit <<= 1;
  }
  ok_or(in, d.ok_button, d.dismiss_button);
}

void answer_page_marking(Application& app, Bytes& in) {
  PageMarkingDialog& d = app.PageMarking;
  if (!d.visible()) {
    int key = 'p';  // the program opens it only by this key
    focused_view(app).on_key_press(key);
  }
  d.Print_Page.set_value(in.number(2));
  d.Print_Page_No.set_text(std::to_string(in.number(40)));
  d.Print_System.set_value(in.number(2));
  d.Print_System_No.set_text(std::to_string(in.number(40)));
  ok_or(in, d.ok_button, d.dismiss_button);
}

void answer_articulation(Application& app, Bytes& in) {
  ArticulationDialog& d = app.Articulation;
  if (!d.visible()) d.open_for_selected_event();
  const int marks = in.byte();
  int bit = 1;
  for (ui::CheckBox* box : {&d.staccato_check, &d.staccatissimo_check, &d.mezzo_staccato_check,
                            &d.martellato_check, &d.tenuto_check, &d.accent_check, &d.swell_check}) {
    box->set_value((marks & bit) != 0 ? 1 : 0);
    bit <<= 1;
  }
  ok_or(in, d.ok_button, d.dismiss_button);
}

void answer_tuplet_ratio(Application& app, Bytes& in) {
  TupletRatioDialog& d = app.TupletRatio;
  if (!d.visible()) menu(app, "TupRatio");
  const std::array<ui::OptionButton*, 3> ratios{&d.ratio_half_option, &d.ratio_one_option,
                                                &d.ratio_two_option};
  ratios[static_cast<std::size_t>(in.number(3))]->click();
  d.ok_button.click();
}

void answer_lyrics(Application& app, Bytes& in) {
  LyricsWindow& d = app.LyricsFrm;
  if (!d.visible()) menu(app, "Lyr");
  constexpr std::array<const char*, 5> kWords{"la la", "sing-ing", "", "a_b c", "word"};
  d.lyrics_box.set_text(kWords[static_cast<std::size_t>(in.number(static_cast<int>(kWords.size())))]);
  ok_or(in, d.ok_button, d.dismiss_button);
}

// Event Info: its steps through the bar, its spins, Apply, Delete and Close, a few of them.
void answer_event_info(Application& app, Bytes& in) {
  EventInfoDialog& d = app.event_info_dialog;
  if (!d.visible()) menu(app, "EventInfo");
  for (int presses = 1 + in.number(3); presses > 0 && d.visible(); --presses) {
    switch (in.number(15)) {
      case 0:
        d.previous_event_button.click();
        break;
      case 1:
        d.next_event_button.click();
        break;
      case 2:
        d.apply_button.click();
        break;
      case 3:
        d.delete_button.click();
        break;
      case 4:
        d.close_button.click();
        break;
      case 5:
        d.beat_spin.up();
        break;
      case 6:
        d.beat_spin.down();
        break;
      case 7:
        d.ticks_spin.up();
        break;
      case 8:
        d.ticks_spin.down();
        break;
      case 9:
        d.note_spin.up();
        break;
      case 10:
        d.note_spin.down();
        break;
      case 11:
        d.length_spin.up();
        break;
      case 12:
        d.length_spin.down();
        break;
      case 13:
        d.part_spin.up();
        break;
      default:
        d.part_spin.down();
        break;
    }
  }
}

// One choice of a list box, or the one it holds.
void choose(ui::ComboBox& box, Bytes& in) {
  const int choice = in.number(box.list_count() + 1);
  if (choice < box.list_count()) box.set_list_index(choice);
}

// The Bar tab: a measure of the score, a beat, a time, clef and key, a multiple measure rest and
// how far the changes reach.
void answer_bar_tab(Application& app, Bytes& in) {
  SettingsDialog& d = app.settings_dialog;
  menu(app, "Bar_Set");
  const int measures = app.score.Bars_Per_Page() * (app.score.Last_Page + 1);
  d.bar_number_box.set_text(std::to_string(1 + in.number(measures + 1)));
  constexpr std::array<const char*, 6> kBeats{"1", "2", "2.5", "3", "4", "0"};
  d.bar_beat_box.set_text(kBeats[static_cast<std::size_t>(in.number(static_cast<int>(kBeats.size())))]);
  constexpr std::array<std::pair<const char*, const char*>, 4> kTimes{
      {{"4", "4"}, {"3", "4"}, {"6", "8"}, {"2", "2"}}};
  const auto& [beats, unit] = kTimes[static_cast<std::size_t>(in.number(static_cast<int>(kTimes.size())))];
  d.bar_beats_box.set_text(beats);
  d.bar_beat_unit_box.set_text(unit);
  choose(d.bar_clef_box, in);
  choose(d.bar_key_box, in);
  constexpr std::array<const char*, 4> kRests{"", "", "2", "5"};
  d.multiple_rest_box.set_text(kRests[static_cast<std::size_t>(in.number(static_cast<int>(kRests.size())))]);
  const std::array<ui::OptionButton*, 3> reach{&d.this_measure_only_option, &d.to_end_option,
                                               &d.to_measure_option};
  reach[static_cast<std::size_t>(in.number(3))]->click();
  ok_or(in, d.bar_tab_ok, d.bar_tab_cancel);
}

// Edit bytes from kFirstEntry to kLastEntry name the keys and dialogs above; every other byte names
// one of the seven edits below by its remainder by 7. The seed files name no edit by such a byte,
// so each still makes the edits it made before these were added.
constexpr uint8_t kFirstEntry = 130;
constexpr uint8_t kLastEntry = 152;

void entry(Application& app, ui::ScriptedDialogs& dialogs, Bytes& in, int code) {
  switch (code % 9) {
    case 0:
      return type_key(app, dialogs, in);
    case 1:
      return answer_dynamics(app, in);
    case 2:
      return answer_fingering(app, in);
    case 3:
      return answer_page_marking(app, in);
    case 4:
      return answer_articulation(app, in);
    case 5:
      return answer_tuplet_ratio(app, in);
    case 6:
      return answer_lyrics(app, in);
    case 7:
      return answer_event_info(app, in);
    default:
      return answer_bar_tab(app, in);
  }
}

void edit(Application& app, ui::ScriptedDialogs& dialogs, Bytes& in) {
  const uint8_t code = in.byte();
  if (code >= kFirstEntry && code <= kLastEntry) return entry(app, dialogs, in, code - kFirstEntry);
  switch (code % 7) {
    case 0:
      return choose_tool(app, in);
    case 1: {  // a double-click: the tool's edit at the mouse
      ui::PictureBox& picture = view(app, in);
      const double x = in.across(picture.scale_width()), y = in.across(picture.scale_height());
      const int button = in.number(2) == 0 ? ui::kLeftButton : ui::kRightButton;
      picture.on_mouse_move(ui::MouseEvent{0, 0, x, y});
      picture.on_mouse_down(ui::MouseEvent{button, 0, x, y});
      picture.on_mouse_up(ui::MouseEvent{button, 0, x, y});
      picture.on_click();
      picture.on_dbl_click();
      return picture.on_mouse_up(ui::MouseEvent{button, 0, x, y});
    }
    case 2: {  // a click: the event under the mouse is selected
      ui::PictureBox& picture = view(app, in);
      const double x = in.across(picture.scale_width()), y = in.across(picture.scale_height());
      picture.on_mouse_move(ui::MouseEvent{0, 0, x, y});
      picture.on_mouse_down(ui::MouseEvent{ui::kLeftButton, 0, x, y});
      picture.on_mouse_up(ui::MouseEvent{ui::kLeftButton, 0, x, y});
      return picture.on_click();
    }
    case 3: {  // a drag: the selection rectangle, or a note moved within its bar, which takes only
               // the length and pitch the user named
      ui::PictureBox& picture = view(app, in);
      const double x1 = in.across(picture.scale_width()), y1 = in.across(picture.scale_height());
      const double x2 = in.across(picture.scale_width()), y2 = in.across(picture.scale_height());
      picture.on_mouse_move(ui::MouseEvent{0, 0, x1, y1});
      picture.on_mouse_down(ui::MouseEvent{ui::kLeftButton, 0, x1, y1});
      picture.on_mouse_move(ui::MouseEvent{ui::kLeftButton, 0, x2, y2});
      const DraggedNote dragged(app);
      picture.on_mouse_up(ui::MouseEvent{ui::kLeftButton, 0, x2, y2});
      return dragged.check(app);
    }
    case 4: {  // the Edit menu
      constexpr const char* kCommands[] = {"Undo", "Cut", "Copy", "Paste", "Del_Sel"};
      if (ui::MenuItem* item = app.main_frame.find_menu(kCommands[in.number(5)])) item->click();
      return;
    }
    case 5: {  // a key on the view that has the focus: Ctrl+Enter makes a page, G a grace note
      constexpr int kGraceKey = 71;
      constexpr int kKeys[] = {13, 33, 34, 35, 36, 37, 38, 39, 40, 48, 49, 50, kGraceKey};
      const int key = kKeys[in.number(static_cast<int>(std::size(kKeys)))];
      const int shift = in.number(3);
      ui::PictureBox& picture = focused_view(app);
      const DraggedNote grace(app, PitchNamed::AsTheKeyIsPressed);
      picture.on_key_down(key, shift);
      if (key == kGraceKey) grace.check(app);
      return picture.on_key_up(key, shift);
    }
    default: {  // the page shown
      const int page = in.number(app.score.Last_Page + 1);
      app.reg.Current_Page = static_cast<int16_t>(page);
      return app.edit_ports.redraw_page();
    }
  }
}

void run_edit_sequence(FuzzSession& session, const uint8_t* data, std::size_t size) {
  const FuzzSession::Input running = session.begin_input(data, size, StaveViewsFirst::Removed);
  Application& app = session.app();
  Bytes in(data, size);
  make_score(app, in);
  while (!in.done()) edit(app, session.dialogs(), in);
  session.check_taken_score(FuzzSession::Taken::Edited);
}

}  // namespace

const FuzzInput kEditSequenceInput{"edit_sequence", Start::Program, run_edit_sequence};

}  // namespace vellora::fuzz
