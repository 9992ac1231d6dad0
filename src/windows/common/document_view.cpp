/*
 * Ties four edit controls to fields of the score document, in both directions. Subscriptions copy
 * a control's value into the document when it changes; show_document writes back the values that
 * differ, and once the subscriptions exist those writes run through them too.
 */
#include "windows/common/document_view.h"

namespace vellora {

void follow_document_controls(ScoreDocument& doc, const DocumentControls& controls) {
  ui::ComboBox& names = controls.stave_names;
  // The lambdas hold the document and the controls, not the DocumentControls struct, so that
  // struct may be a temporary but doc must outlive the subscriptions.
  names.subscribe([&doc, &names](const ui::Control&) { doc.Stave_Names = names.items(); });
  ui::TextBox& first = controls.first_bar_number;
  first.subscribe([&doc, &first](const ui::Control&) { doc.First_Bar_Number = first.text(); });
  ui::RichTextBox& title = controls.title;
  title.subscribe([&doc, &title](const ui::Control&) { doc.Title = title.content(); });
  ui::TextBox& tempo = controls.tempo;
  tempo.subscribe([&doc, &tempo](const ui::Control&) { doc.Tempo_Text = tempo.text(); });
  // The controls win at the start: whatever these fields held before is overwritten.
  doc.Stave_Names = names.items();
  doc.First_Bar_Number = first.text();
  doc.Title = title.content();
  doc.Tempo_Text = tempo.text();
}

void show_document(const ScoreDocument& doc, const DocumentControls& controls) {
  ui::ComboBox& names = controls.stave_names;
  if (names.items() != doc.Stave_Names) {
    // The list is written name by name: the document is read from the list as it changes.
    const std::vector<std::string> wanted = doc.Stave_Names;
    // Clearing the list also rewrites doc.Stave_Names through the subscription, so a loop over
    // that vector would lose the names.
    names.clear();
    for (const std::string& name : wanted) names.add_item(name);
  }
  if (controls.first_bar_number.text() != doc.First_Bar_Number)
    controls.first_bar_number.set_text(doc.First_Bar_Number);
  if (controls.title.content() != doc.Title) controls.title.set_content(doc.Title);
  if (controls.tempo.text() != doc.Tempo_Text) controls.tempo.set_text(doc.Tempo_Text);
}

}  // namespace vellora
