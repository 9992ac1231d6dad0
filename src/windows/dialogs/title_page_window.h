#pragma once
// The Title Page Editor window. The transcriber types the title page as rich text: each paragraph
// left-aligned or centred, each character black (translated into literary braille) or red (left as
// typed, as braille ASCII signs). While typing, lines are kept within the braille line width and
// the lines that end a braille page are underlined. Justify_Title turns the text into braille lines
// in the hidden braille_lines_box, which the braille document puts before the music.

#include <functional>
#include <string>

#include "braille/text/literary_passes.h"
#include "score/braille_page_fields.h"
#include "score/braille_page_sizes.h"
#include "ui/buttons.h"
#include "ui/dialog_service.h"
#include "ui/rich_text_box.h"
#include "ui/text_box.h"
#include "ui/window.h"
#include "windows/common/refusal_notice.h"

namespace vellora {

// What the title page reads of the settings when it works: the braille page fields of the
// settings dialog, of which it takes the line width and the page length, and the literary braille
// settings. Defaults are the program's built-in ones.
struct TitleSettings {
  BraillePageFields page;
  LiterarySettings literary;
};

// The main frame's status fields the editor fills.
enum class TitleStatus { Page, Line, Position };

// What the title page editor works with: the message boxes that report a failure.
struct TitlePageContext {
  ui::DialogService& dialogs;
};

class TitlePageWindow : public ui::Window {
 public:
  explicit TitlePageWindow(TitlePageContext ctx);

  ui::RichTextBox title_box{this, "RichTextBox1"};
  ui::CommandButton ok_button{this, "Command1"};
  ui::CommandButton clear_button{this, "Command2"};
  ui::CommandButton centre_button{this, "Command3"};
  ui::CommandButton justify_left_button{this, "Command4"};
  ui::CommandButton no_translation_button{this, "Command5"};
  ui::TextBox braille_lines_box{this, "Text1"};

  // Each of the next three does nothing but show the refusal when a field of the settings' braille
  // page gives no line width, or no page length, that it needs; after a key release, only when that
  // refusal was not the last one shown.
  //
  // After a key release: underlines the caret's line when it ends a braille page, shows the
  // caret's page, line and place, and breaks the line once when it is longer than the line width.
  void Format_Title();
  // Translates the whole title text into braille_lines_box: braille lines, each ended by CR LF, then one more
  // CR LF. An empty title leaves braille_lines_box as it was.
  void Justify_Title();
  // Options Title Page: sizes the editor to one braille page of the settings' line width and page
  // length (never shorter than the built-in 25 lines) and shows it clear of the status fields it
  // fills, at their right, so that they stay in sight, with the keyboard in its text.
  void show_for_braille_page();

  // Bound by the application to the settings dialog and to the main frame's status fields.
  ui::Port<TitleSettings()> read_settings{this, "read_settings"};
  ui::Port<void(TitleStatus field, int value)> show_status{this, "show_status"};
  // Where on the screen the status fields the editor fills end at their right, in twips.
  ui::Port<int32_t()> status_fields_right{this, "status_fields_right"};
  // The transcriber changed the title page (its text, a paragraph's alignment or a character's
  // colour) in the open editor: work the score file keeps and the save question must know of.
  // What the program writes into the editor while it is put away (a load, an import, File New)
  // and the underlines that only show where braille pages end are no such change.
  ui::Port<void()> title_edited{this, "title_edited"};

 private:
  void format_caret_line(const BraillePageSize& page);
  void refuse(const std::string& refusal);
  void accept();
  void clear();
  void align(ui::Alignment alignment);
  void no_translation();

  TitlePageContext ctx_;
  // Why the last key release could not take the line width and page length, if it could not.
  RefusalNotice typing_refusal_;
};

}  // namespace vellora
