// The Edit menu: each entry acts on the editor that had the focus last. On the notation side the
// block of the current bar and the undo snapshot; on the braille side the braille window's
// selection and the text clipboard.

#include "base/failure_scope.h"
#include "braille/text/braille_paste_filter.h"
#include "editing/event_deletion.h"
#include "editing/notation_clipboard.h"
#include "score/registers.h"
#include "windows/braille/braille_window.h"
#include "windows/frame/main_frame.h"

namespace vellora {

void MainFrame::enable_paste() {
  if (ui::MenuItem* paste = find_menu("Paste")) paste->set_enabled(true);
}

void MainFrame::copy_braille_selection() {
  ctx_.editing.clipboard.set_text(ctx_.editing.braille_window.braille_box.sel_text());
  enable_paste();
}

bool MainFrame::copy_notation_block() {
  FailureScope scope("Copy_Click");
  int copied = 0;
  scope.step([&] { copied = Notation_Copy(ctx_.editing.edit()); });
  if (copied > 0) enable_paste();
  ui::report_failures(ctx_.editing.dialogs, scope);
  return !scope.pending();
}

void MainFrame::Undo_Click() {
  if (ctx_.editing.Active_Editor == kBrailleEditor) return;
  Notation_Undo(ctx_.editing.edit());
}

void MainFrame::Cut_Click() {
  if (ctx_.editing.Active_Editor == kBrailleEditor) {
    copy_braille_selection();
    ctx_.editing.braille_window.braille_box.set_sel_text("");
  } else if (ctx_.editing.Active_Editor == kNotationEditor && copy_notation_block()) {
    Notation_Del_Block(ctx_.editing.edit());
  }
}

void MainFrame::Copy_Click() {
  if (ctx_.editing.Active_Editor == kBrailleEditor)
    copy_braille_selection();
  else
    copy_notation_block();
}

void MainFrame::Paste_Click() {
  if (ctx_.editing.Active_Editor == kBrailleEditor)
    ctx_.editing.braille_window.braille_box.set_sel_text(keep_braille_ascii(ctx_.editing.clipboard.text()));
  else
    Notation_Paste(ctx_.editing.edit());
}

void MainFrame::Del_Sel_Click() {
  if (ctx_.editing.Active_Editor == kBrailleEditor)
    ctx_.editing.braille_window.braille_box.set_sel_text("");
  else if (ctx_.editing.Active_Editor == kNotationEditor)
    Notation_Del_Block(ctx_.editing.edit());
}

}  // namespace vellora
