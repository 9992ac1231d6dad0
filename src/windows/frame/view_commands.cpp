// The View menu's sizes, window arrangement and Goto commands, and the top bar's size and quantise
// spin buttons and tempo box: what the user sees, and two editing defaults.

#include <algorithm>
#include <cmath>
#include <string>

#include "base/leading_number.h"
#include "base/number_text.h"
#include "base/rounding.h"
#include "score/registers.h"
#include "score/zoom_steps.h"
#include "windows/braille/braille_window.h"
#include "windows/dialogs/parts_window.h"
#include "windows/frame/main_frame.h"
#include "windows/notation/notation_window.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

namespace {

// "its pages are 1 to 3", or "its only page is 1" when the score has one.
std::string score_range(const std::string& what, const std::string& first, const std::string& last) {
  if (first == last) return "its only " + what + " is " + first;
  return "its " + what + "s are " + first + " to " + last;
}

// The titles of the Goto prompts and of what they answer, which name each to a screen reader.
constexpr const char* kGotoPage = "Goto Page";
constexpr const char* kGotoBar = "Goto Bar";

// Picture heights are held in pixels while geometry takes twips, so each is multiplied by this on
// its way into a geometry.
constexpr int kPx = ui::kTwipsPerPixel;
// The size spin's range of picture heights and of braille font sizes.
constexpr int16_t kSmallestPicture = 30;
constexpr int16_t kLargestPicture = 170;
constexpr double kSmallestBraille = 13;
constexpr double kLargestBraille = 39;

}  // namespace

// Lays the controls out with a running left edge in twips, so the calls must stay in screen order,
// then connects their events.
void MainFrame::declare_view_controls() {
  // The top bar, right of the note-value indicator: size, quantise and tempo.
  constexpr int32_t kTop = 150;
  constexpr int32_t kHeight = 375;
  int32_t left = 2160;
  const auto labelled = [&](ui::Label& label, const char* caption, ui::Control& control, int32_t width) {
    label.set_caption(caption);
    label.set_geometry({left, kTop + 60, 735, 255});
    control.set_geometry({left + 735, kTop, width, kHeight});
    left += 735 + width + 120;
  };
  labelled(size_caption, "Size", size_label, 615);
  // The spin closes the 120 gap that labelled leaves: size_label ends at 2160 + 735 + 615 = 3510,
  // and 3630 - 120 puts the spin there. Adding its width of 255 restores the gap before Quantise.
  size_spin.set_geometry({left - 120, kTop, 255, kHeight});
  size_spin.set_tooltip("Change Size");
  left += 255;
  labelled(quantise_caption, "Quantise", quantise_spin, 255);
  quantise_spin.set_tooltip("Change Note Resolution");
  labelled(tempo_caption, "Tempo", tempo_box, 615);

  size_spin.on_spin_down = [this] { size_spin_down(); };
  size_spin.on_spin_up = [this] { size_spin_up(); };
  quantise_spin.on_spin_down = [this] { quantise_spin_down(); };
  quantise_spin.on_spin_up = [this] { quantise_spin_up(); };
  tempo_box.on_key_up = [this](int, int) { tempo_box_key_up(); };
}

// Brings the Size menu and label into line with Pic_Height. The label changes only when a step of
// exactly this height has a menu entry.
void MainFrame::Size_Table() {
  const Settings& settings = ctx_.view.settings;
  for (const ZoomStep& step : kZoomSteps) {
    ui::MenuItem* item = find_menu(step.menu_item);
    if (item == nullptr) continue;
    item->set_checked(false);
    if (step.pic_height != settings.Pic_Height) continue;
    item->set_checked(true);
    size_label.set_caption(step.value);
  }
  for (int i = 0; i < ctx_.view.notation_draw.Stave_Pictures; ++i) {
    if (!ctx_.view.notation_window.stave_views.loaded(i)) continue;
    ui::Geometry g = ctx_.view.notation_window.stave_views(i).geometry();
    g.left = 0;
    ctx_.view.notation_window.stave_views(i).set_geometry(g);
  }
}

void MainFrame::Set_Pic_Height() {
  const Settings& settings = ctx_.view.settings;
  const int pictures = ctx_.view.notation_draw.Stave_Pictures;
  // The pictures take their size before the bar moves, so that its change handler measures the
  // range from the pictures as they now are.
  for (int i = 0; i < pictures; ++i) {
    if (!ctx_.view.notation_window.stave_views.loaded(i)) continue;
    ui::PictureBox& picture = ctx_.view.notation_window.stave_views(i);
    picture.set_scale(ctx_.view.notation_draw.Pic_Scale_Width, ctx_.view.reg.Pic_Scale_Height);
    // A picture is always ten times as wide as it is high (Pic_Width).
    ctx_.view.notation_window.place_stave_view(i, picture.geometry().left, 10 * settings.Pic_Height * kPx,
                                               settings.Pic_Height * kPx, 0);
  }
  ui::ScrollBar& bar = ctx_.view.notation_window.vertical_scroll_bar;
  bar.set_range(bar.min(), std::max(pictures * settings.Pic_Height, 1));
  bar.set_value(bar.min());
  // The pictures stand at the left edge, and their width decides whether the window scrolls
  // across them.
  ui::ScrollBar& across = ctx_.view.notation_window.horizontal_scroll_bar;
  across.set_value(across.min());
  // Called outright, so the range, the left edges and whether the bar shows are worked out for the
  // new width even when the bar already stood at its minimum.
  ctx_.view.notation_window.horizontal_scroll_bar_change();
}

// The order matters: the pictures must have their new size before the page is drawn into them.
void MainFrame::show_size() {
  Size_Table();
  Set_Pic_Height();
  ctx_.view.ports.redraw_page();
}

void MainFrame::Size_Click(int16_t pic_height, int16_t pic_width) {
  Settings& settings = ctx_.view.settings;
  settings.Pic_Height = pic_height;
  settings.Pic_Width = pic_width;
  show_size();
}

// One press of the size spin, direction being -1 or 1. The active editor decides what changes: the
// picture size for the notation, the font for the braille, nothing when neither is active.
void MainFrame::size_step(int direction) {
  if (ctx_.view.reg.Active_Editor == kNotationEditor) {
    Settings& settings = ctx_.view.settings;
    const bool room =
        direction < 0 ? settings.Pic_Height > kSmallestPicture : settings.Pic_Height < kLargestPicture;
    if (room) {
      // The width moves by ten times the height, which keeps the pictures' proportion: 110 by 1100
      // becomes 130 by 1300.
      settings.Pic_Height = static_cast<int16_t>(settings.Pic_Height + 20 * direction);
      settings.Pic_Width = static_cast<int16_t>(settings.Pic_Width + 200 * direction);
    }
    show_size();
  } else if (ctx_.view.reg.Active_Editor == kBrailleEditor) {
    ui::RichTextBox& text = ctx_.view.braille_window.braille_box;
    ui::FontSpec font = text.font();
    // Clamped after the step, so an uneven distance still reaches the end: 38 + 2 stops at 39.
    font.size = std::clamp(font.size + 2.0 * direction, kSmallestBraille, kLargestBraille);
    text.set_font(font);
    text.set_sel_start(0);
  }
}

void MainFrame::size_spin_down() { size_step(-1); }
void MainFrame::size_spin_up() { size_step(1); }

void MainFrame::quantise_spin_down() {
  int16_t& quantise = ctx_.view.tool.Quantise;
  // Goes down in twos but ends on 1 instead of 0: 6, 4, 2, 1, and 1 stays 1.
  quantise = quantise - 2 < 2 ? int16_t{1} : static_cast<int16_t>(quantise - 2);
  ctx_.view.Parts.Update_Q_Color();
}

void MainFrame::quantise_spin_up() {
  int16_t& quantise = ctx_.view.tool.Quantise;
  // 1 counts as 0 here, so the way up retraces the way down: 1, 2, 4 and so on to 12, where it
  // stays.
  const int from = quantise < 2 ? 0 : quantise;
  quantise = static_cast<int16_t>(std::min(from + 2, 12));
  ctx_.view.Parts.Update_Q_Color();
}

void MainFrame::tempo_box_key_up() {
  const ViewCommandsContext& view = ctx_.view;
  Settings& settings = view.settings;
  const double typed = leading_number(tempo_box.text());
  // The bounds follow the rounding below: 0.5 would round to the even 0 and 999.5 to 1000, so both
  // are caught before it. Written as a negation, the test also catches a value that is not a
  // number.
  if (!(typed > 0.5)) {
    settings.Score_Tempo = 1;
    tempo_box.set_text("1");
  } else if (typed >= 999.5) {
    settings.Score_Tempo = 999;
    tempo_box.set_text("999");
  } else {
    // The box is left as typed in this range: 120.5 stays on show while 120 is stored.
    settings.Score_Tempo = static_cast<int32_t>(round_half_even(typed));
  }
  ScoreTables& score = view.score;
  const int32_t from = score.absolute_bar(view.reg.Current_Page, view.reg.Current_Bar);
  // A key that leaves the tempo of the cursor's bar unchanged ends here, so moving through the box
  // neither rewrites the bars nor marks the score as changed.
  if (!score.Bar_Table.contains(from) || score.Bar_Table(from).Tempo == settings.Score_Tempo) return;
  // The end is bar 0 of the page after the last, cut to the table. Every bar from the cursor to
  // there takes the tempo, so different tempos further on are overwritten.
  const int32_t last = std::min(score.absolute_bar(score.Last_Page + 1, 0), score.Bar_Table.upper());
  for (int32_t i = from; i <= last; ++i)
    score.Bar_Table(i).Tempo = static_cast<int16_t>(settings.Score_Tempo);
  view.reg.Score_Changed = true;
}

void MainFrame::Score_Click() {
  ctx_.braille_window.hide();
  ctx_.notation_window.set_window_state(ui::WindowState::Maximized);
  ctx_.notation_window.show();
}

void MainFrame::Braille_Click() {
  ctx_.notation_window.hide();
  ctx_.braille_window.set_window_state(ui::WindowState::Maximized);
  ctx_.braille_window.show();
}

// Both windows are restored and shown before the arrangement, since Score_Click and Braille_Click
// each leave one of them hidden and the other maximized.
void MainFrame::Tile_Click() {
  for (ui::Window* window :
       {static_cast<ui::Window*>(&ctx_.braille_window), static_cast<ui::Window*>(&ctx_.notation_window)}) {
    window->set_window_state(ui::WindowState::Normal);
    window->show();
  }
  if (ctx_.notation_window.stave_views.loaded(0)) ctx_.notation_window.stave_views(0).set_focus();
  arrange(ui::Arrangement::TileHorizontal);
}

void MainFrame::tell_not_in_score(const std::string& what, const std::string& answer,
                                  const std::string& range) {
  // The number as it was typed, without the blanks around it.
  const size_t first = answer.find_first_not_of(" \t");
  const size_t last = answer.find_last_not_of(" \t");
  // An answer of blanks alone has no first character to cut from, and substr at npos would throw,
  // so it becomes an empty text.
  const std::string typed =
      first == std::string::npos ? std::string() : answer.substr(first, last - first + 1);
  ctx_.view.dialogs.message_box("There is no " + what + " " + typed + " in this score: " + range + ".",
                                ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                                what == "page" ? kGotoPage : kGotoBar);
}

void MainFrame::Gto_Pge_Click() {
  Registers& reg = ctx_.view.reg;
  const std::string answer = ctx_.view.dialogs.input_box("Enter Page Number", kGotoPage, "");
  const int32_t last_page = ctx_.view.score.Last_Page;
  // Pages count from 0 inside and from 1 on screen: typing 3 gives 2.
  const double page = leading_number(answer) - 1;
  if (!(page >= 0 && page <= last_page)) {
    // A cancelled prompt asks for nothing; any other answer gets told why nothing moved.
    if (!answer.empty())
      tell_not_in_score("page", answer, score_range("page", "1", std::to_string(last_page + 1)));
    return;
  }
  reg.Current_Page = static_cast<int16_t>(round_half_even(page));
  reg.Current_Bar = 1;
  ctx_.view.window_ports.LinkBtoN();
  ctx_.view.ports.redraw_page();
}

// Finds the absolute bar behind a printed number, turns it into a page and a place on it, and
// scrolls the notation there. Say numbering starts at 1 and bar 4 is a rest covering 4 to 6, so
// the offsets are 2 from bar 5 on: asking for 5 gives bar 4, and asking for 8 gives bar 6.
void MainFrame::Gto_Bar_Click() {
  const ViewCommandsContext& view = ctx_.view;
  ScoreTables& score = view.score;
  Registers& reg = view.reg;
  const std::string answer = ctx_.view.dialogs.input_box("Enter Bar Number", kGotoBar, "");
  const double measure = leading_number(answer);
  // Takes the score's first number out: when it starts at 5, bar 7 becomes the third.
  double n = measure - (leading_number(view.doc.First_Bar_Number) - 1);

  // The absolute bar whose printed number is the one asked for; a multi-measure rest's bar for a
  // number the rest covers.
  const int32_t upper = score.Bar_Number_Offset.upper();
  const auto offset = [&](long long i) -> double {
    if (upper < 0) return 0;
    return score.Bar_Number_Offset(static_cast<int32_t>(std::min<long long>(i, upper)));
  };
  long long j = 0;
  if (upper >= 0 && n >= 0) {
    // Looks back for the nearest bar with offset 0, where count and printed number agree, so that
    // the forward search can start just after it.
    for (long long i = static_cast<long long>(std::min<double>(std::floor(n), upper)); i >= 0; --i) {
      if (score.Bar_Number_Offset(static_cast<int32_t>(i)) == 0) {
        j = i;
        break;
      }
    }
  }
  const int bars = score.Bars_Per_Page();
  const long long last_bar = static_cast<long long>(bars) * (score.Last_Page + 1);
  for (long long i = j + 1; i <= last_bar; ++i) {
    const double printed = static_cast<double>(i) + offset(i);
    if (printed == n) {
      n = static_cast<double>(i);
      break;
    }
    if (printed > n) {
      n = static_cast<double>(i - 1);
      break;
    }
  }

  // The whole part is the page and the fraction the place on it: with 8 bars to a page, bar 14
  // gives 13 / 8 = 1.625, page 1 and 5 bars in.
  const double p = std::max((n - 1) / bars, 0.0);
  if (!(p < score.Last_Page + 1)) {
    const double first = leading_number(view.doc.First_Bar_Number);
    tell_not_in_score("bar", answer,
                      score_range("bar", number_text(first),
                                  number_text(static_cast<double>(last_bar) + offset(last_bar) + first - 1)));
    return;
  }
  reg.Current_Page = static_cast<int16_t>(int_floor(p));
  view.ports.redraw_page();
  ui::ScrollBar& across = ctx_.view.notation_window.horizontal_scroll_bar;
  ui::ScrollBar& down = ctx_.view.notation_window.vertical_scroll_bar;
  across.set_value(across.min());
  double f = p - reg.Current_Page;
  // An even bar takes the height of the odd bar before it and is reached by scrolling fully
  // across: with 8 bars to a page, bar 14 drops from 0.625 to 0.5, the place of bar 13.
  if (std::fmod(n, 2) == 0) {
    f -= 1.0 / bars;
    across.set_value(across.max());
  }
  f = std::max(f, 0.0);
  down.set_value(static_cast<int>(round_half_even(f * down.max())));
  // Rounding recovers the whole bar from the division: 1 + 8 * 0.625 = 6.
  reg.Current_Bar = static_cast<int16_t>(1 + round_half_even(bars * (p - reg.Current_Page)));
  ctx_.view.window_ports.LinkBtoN();
}

}  // namespace vellora
