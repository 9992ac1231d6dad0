#pragma once
// The windows that show and edit the score document: the stave list and the starting measure
// number of the settings dialog, the title page's text and the main frame's tempo box. What the
// user changes there goes into the document at once; what the program writes into the document
// the windows show when they are told it changed.

#include "score/score_document.h"
#include "ui/list_box.h"
#include "ui/rich_text_box.h"
#include "ui/text_box.h"

namespace vellora {

struct DocumentControls {
  ui::ComboBox& stave_names;      // settings_dialog.staff_name_box
  ui::TextBox& first_bar_number;  // settings_dialog.start_bar_number_box
  ui::RichTextBox& title;         // title_page_window.title_box
  ui::TextBox& tempo;             // main_frame.tempo_box
};

// Keeps the document up to date with every change the controls make, for the controls' lifetime.
void follow_document_controls(ScoreDocument& doc, const DocumentControls& controls);

// The controls take the document's values; a control already showing its value is left alone.
void show_document(const ScoreDocument& doc, const DocumentControls& controls);

}  // namespace vellora
