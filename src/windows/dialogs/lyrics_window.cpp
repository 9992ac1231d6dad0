#include "windows/dialogs/lyrics_window.h"

#include <string>
#include <utility>

namespace vellora {

namespace {

constexpr const char* kNoSuchBar =
    "The lyrics of this bar cannot be stored: the bar is no longer in the score.";
constexpr const char* kCursorAtNoBar =
    "The cursor stands at no bar of the page shown: click a bar to edit its lyrics.";

}  // namespace

LyricsWindow::LyricsWindow(EventDialogContext ctx) : ui::Window("LyricsFrm"), ctx_(std::move(ctx)) {
  set_caption("Lyric Editor");
  set_border_style(ui::BorderStyle::FixedDialog);
  set_geometry({3810, 2175, 3885, 765});
  ok_button.set_geometry({0, 0, 855, 495});
  ok_button.set_caption("OK");
  dismiss_button.set_geometry({840, 0, 735, 495});
  dismiss_button.set_caption("Cancel");
  phrase_end_hint.set_geometry({1680, 0, 2175, 255});
  phrase_end_hint.set_caption("Use \"\\\" to mark end of phrase");
  lyrics_box.set_geometry({0, 480, 3855, 285});
  lyrics_box.set_text(" ");
  // The box says what it holds; the label above it tells how to type it.
  lyrics_box.set_tooltip("Lyrics");
  set_default_button(&ok_button);
  set_cancel_button(&dismiss_button);
  ok_button.on_click = [this] { store(); };
  dismiss_button.on_click = [this] {
    lyrics_box.set_focus();
    hide();
  };
}

void LyricsWindow::open_at_cursor() {
  Registers& reg = ctx_.reg;
  ScoreTables& tables = ctx_.score;
  // The Bar tab leaves the cursor at any measure typed there, also one of another page.
  if (!tables.holds_music_bar(reg.Current_Page, reg.Current_Stave, reg.Current_Bar)) {
    ctx_.dialogs.message_box(kCursorAtNoBar, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
    return;
  }
  lyric_stave_ = reg.Current_Stave;
  lyric_page_ = reg.Current_Page;
  lyric_bar_ = reg.Current_Bar;
  lyrics_box.set_text(tables.Lyric_Text(lyric_stave_, tables.absolute_bar(lyric_page_, lyric_bar_)));
  // The focus starts in the words.
  lyrics_box.set_focus();
  show();
  reg.Draw_Stave = reg.Current_Stave;
  reg.Draw_Bar = reg.Current_Bar;
  ctx_.ports.redraw_bar();
}

void LyricsWindow::store() {
  ScoreTables& tables = ctx_.score;
  const int bar = tables.absolute_bar(lyric_page_, lyric_bar_);
  // A new score made while the editor was open can leave the recorded bar outside the tables.
  if (lyric_stave_ > tables.Lyric_Text.upper(0) || bar > tables.Lyric_Text.upper(1)) {
    ctx_.dialogs.message_box(kNoSuchBar, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
    return;
  }
  std::string words = lyrics_box.text();
  words.erase(words.find_last_not_of(' ') + 1);
  // The score file keeps the words: new ones are work the save question asks about.
  if (tables.Lyric_Text(lyric_stave_, bar) != words) ctx_.reg.Score_Changed = true;
  tables.Lyric_Text(lyric_stave_, bar) = words;
  lyrics_box.set_focus();
  hide();
}

}  // namespace vellora
