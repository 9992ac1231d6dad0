#pragma once
// The "Lyric Editor": the lyric words of one bar of one stave (an entry of Lyric_Text).

#include <cstdint>

#include "ui/buttons.h"
#include "ui/text_box.h"
#include "ui/window.h"
#include "windows/dialogs/event_dialog_context.h"

namespace vellora {

class LyricsWindow : public ui::Window {
 public:
  explicit LyricsWindow(EventDialogContext ctx);

  ui::CommandButton ok_button{this, "Command1"};
  ui::CommandButton dismiss_button{this, "Command2"};
  ui::Label phrase_end_hint{this, "Label1"};
  ui::TextBox lyrics_box{this, "Text1"};

  // The Lyrics command: aims the editor at the stave, page and bar of the cursor, fills the box
  // with their words and shows the editor without waiting.
  void open_at_cursor();

 private:
  void store();

  EventDialogContext ctx_;
  // Where the editor was opened: OK stores there, wherever the cursor has gone since.
  int16_t lyric_stave_ = 0;
  int16_t lyric_page_ = 0;
  int16_t lyric_bar_ = 1;
};

}  // namespace vellora
