#pragma once
// The braille window, a document window of the main frame. Its braille_box shows the braille
// document the layout writes (BrailleDocument) and lets the transcriber edit it; the window hands
// the edited text back to the document whenever the pages are to be made again.
// Positions in their text count bytes from 0, a line end (CR LF) being two; lines count from 0 in
// the box's own line queries and from 1 in Braille_Line_Measure and in the status values.
//
// While the transcriber types, the window keeps the page layout valid: the page-number lines
// cannot be typed over, a page-end mark is never deleted, the caret line is re-flowed to the line
// width after the release of each key pressed in the window (Braille_Edit), and the document is
// paginated again whenever a line end is made or removed or the caret leaves a page's last line.
// Six-key entry makes the keys F D S J K L the six dots of a braille writer.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "braille/layout/braille_document.h"
#include "braille/layout/braille_layout.h"
#include "braille/layout/page_numbering.h"
#include "braille/text/six_key_table.h"
#include "platform/platform.h"
#include "score/braille_page_fields.h"
#include "score/registers.h"
#include "score/score_document.h"
#include "score/score_tables.h"
#include "ui/buttons.h"
#include "ui/dialog_service.h"
#include "ui/rich_text_box.h"
#include "ui/window.h"
#include "windows/common/frame_ports.h"
#include "windows/common/refusal_notice.h"

namespace vellora {

class NotationWindow;

// What the braille window works on: the registers (the changed flag, the current page), the score's
// shape, its first bar number and the layout's line table for the links to the notation, the
// six-key table, the clipboard, the main frame's ports (its Emboss button, Edit menu and status
// labels), the notation window and the braille page settings. Paginating the document is the
// braille layout's.
struct BrailleWindowContext {
  Registers& reg;
  ScoreTables& score;
  // The score's first measure number, which the links count from (the settings dialog's "Start Bar
  // Number" edits it).
  const ScoreDocument& doc;
  BrailleLayout& braille_layout;
  BrailleDocument& document;
  SixKeyState& six_key;
  platform::Clipboard& clipboard;
  ui::DialogService& dialogs;
  FramePorts& frame;
  NotationWindow& notation_window;
  // Page length, line width and page numbering.
  const BraillePageFields& page_fields;
  // Braille_Page_Numbering on the document, keeping its Brl_Caret as it says.
  std::function<void()> Braille_Page_Numbering;
};

// Where the caret stood at the last status update: page, line within the page and position in the
// line, each from 1. The key rules read these, not the labels that show them.
struct BrailleStatus {
  int32_t page = 0;
  int32_t line = 0;
  int32_t position = 0;
};

class BrailleWindow : public ui::Window {
 public:
  explicit BrailleWindow(BrailleWindowContext ctx);

  ui::RichTextBox braille_box{this, "Text1"};

  // The key handlers' state: the last key-down's code (Delete recorded as 8), the chord's typed
  // character awaiting replacement, the Delete bookkeeping, the chord's keys, pattern, count and
  // character, and the character the key in hand deletes ("\r" for a line end).
  int16_t kc = 0;
  bool df = false;
  int16_t DelPressed = 0;
  int32_t ScanCode = 0;
  std::string brl;
  int32_t kt = 0;
  int32_t keycount = 0;
  std::string DelChar;
  // The shift state of the last key-down (ui::ShiftState bits).
  int key_shift = 0;

  const BrailleStatus& status() const { return status_; }
  const BrailleDocument& document() const { return ctx_.document; }

  // Shows the braille document as it now stands (after a build or a pagination).
  void show_document();
  // Shows a braille text read from a file as the file holds it, from its start; the blanks before
  // its page-end marks and its number lines are taken for what its pagination put in
  // (mark_pagination).
  void show_text(const std::string& text);

  // The braille as the program last put it here (laid out by Translate, read from a braille music
  // file, or emptied): whatever differs from it was typed by the transcriber.
  void keep_as_made();
  // Empties the window for a score that has no braille yet.
  void clear_document();
  // Whether the window holds corrections typed since the braille was made that are in no braille
  // music file: translating again or emptying the window would lose them.
  bool holds_unsaved_edits() const;

  // Re-flows the caret line to the line width and refreshes the status values
  // (windows/braille/braille_reflow.cpp).
  void Braille_Edit();
  // Shows in the notation window the page and system line of the measure the caret line begins
  // (windows/braille/braille_links.cpp).
  void LinkNtoB();
  // The notation window's LinkBtoN: the braille caret goes to the start of the line of the current
  // measure, which the box scrolls to its top (windows/braille/braille_links.cpp).
  void LinkBtoN();

  // The handlers of braille_box (windows/braille/braille_keys.cpp and windows/braille/braille_six_key.cpp).
  void braille_box_key_down(int& key_code, int& shift);
  void braille_box_key_press(int& key_ascii);
  void braille_box_key_up(int key_code, int shift);
  void braille_box_click();
  void braille_box_got_focus();
  // The window came in front of the notation: the status row and the Edit menu are its own, as
  // they are once its text has the keyboard, whatever brought it there.
  void came_in_front();

 private:
  // The status row's captions, and the caret's page, line and position under them.
  void show_caret_place();
  // The settings the editing rules read: Page_Length and Line_Width from the braille page fields,
  // and whether the pages are numbered. A field that gives no size leaves both as they were;
  // read_page_settings then gives its refusal.
  void page_length();
  std::string read_page_settings();
  // How the pages of this window are made: its page length, line width and page numbering.
  PaginationSettings paging() const;
  // The page of a line (from 1) and its line within that page, each from 1. The pages end where
  // the text has its page-end marks, which a file paginated at another page length has elsewhere
  // than this window's page length puts them; past the last mark, where that length puts them.
  struct PagePlace {
    int32_t page = 1, line = 1;
  };
  PagePlace page_place(int32_t line) const;
  // Whether a line (from 1) is a page-number line where the text's pages break now, which may be
  // other places than this window's page length gives (a file paginated elsewhere).
  bool is_number_line(int32_t line) const;
  // The caret's line number, from 1.
  int32_t caret_line() const;
  // The offset of the first character of the caret's line.
  int32_t caret_line_start() const;
  void show_status();
  // Window re-pagination: braille_box's text is paginated as the document, shown again, and the caret
  // put at Brl_Caret.
  void repaginate();
  // Puts the caret at the given column of a line (from 1), no further than the end of its text (a
  // page's last line ends before its fill), or, when there is no such line, adds a line end at the
  // end of the text and puts the caret after it.
  void caret_to_line(int32_t line, int32_t column);
  // A caret that a cursor key or a click put into the fill of a page's last line or after its
  // page-end mark stands before the fill, or, moved on by Right, at the start of the next line: the
  // mark stays the last character of its line whatever is typed.
  void keep_caret_out_of_page_end(int key_code);
  // Before a key that types or deletes: the selection it replaces is made whole (selection_to_edit),
  // a caret after a page-end mark goes before the fill, and Delete at a page's end or Backspace at
  // the start of the next page's text takes the page break between them. True when the edit takes a
  // line end or a page-end mark, or edits a page that has no number line, so that the pages are made
  // again at its release; the key is cancelled (key_code 0) where there is nothing to join.
  bool prepare_edit(int& key_code);
  // Whether the caret's line opens a page that has no number line, as the page after the one that
  // ended the document has none until something is typed on it.
  bool opens_page_without_number() const;
  // The stretch a key replaces for a selection from..to: one that ends on a number line takes the
  // rest of it, and an end inside a page's fill or after its mark stands where the fill begins; one
  // from the end of a page's text into its number line is none.
  std::pair<size_t, size_t> selection_to_edit(size_t from, size_t to) const;
  // The chord's share of a key release; returns true when no chord key is held any more.
  bool end_chord_key(int key_code);
  // Ends the chord in hand at once, whatever keys it still counts as held.
  void end_chord();
  // The dot pattern of the keys in brl.
  int32_t chord_pattern() const;

  // Cut, Copy and Delete of the Edit menu act on the selection: they are offered exactly while
  // there is one.
  void offer_selection_commands();
  // Ctrl+V pastes the clipboard's text; every other paste (Shift+Insert, the context menu, the
  // middle mouse button, a drop) brings its own. Either goes in kept to braille ASCII.
  void paste_plain_text();
  void paste_braille(std::string_view pasted);
  void key_down_rules(int& key_code, int shift);
  void key_up_rules(int key_code);
  void reflow();

  BrailleWindowContext ctx_;
  // The keys whose key-down came to braille_box, by the code they came with (before a rule stood
  // another key in for it), and whose key-up has not: only their release runs the key-up rules. The
  // release of a key pressed elsewhere (the Return, Space or Escape that closed a dialog over the
  // window) comes here with the keyboard, and re-flowing or paginating then would change braille
  // that no key here changed.
  std::set<int> held_keys_;
  BrailleStatus status_;
  int32_t page_length_ = 25;
  // Why the last re-flow could not take the line width and page length, if it could not.
  RefusalNotice page_refusal_;
  std::string made_;
  // braille_box's revision when made_ was taken from it.
  std::optional<uint64_t> made_revision_;
  // The document revision braille_box was last given, and braille_box's own revision then: while braille_box
  // still holds it, a document that replaced a stretch since is shown by replacing that stretch alone.
  struct Shown {
    bool known = false;
    uint64_t document = 0;
    uint64_t box = 0;
  };
  Shown shown_;
};

}  // namespace vellora
