// The braille page fields of the settings dialog (line width, page length, page numbering on the
// Embosser tab; indents, measures per section and text offset on the Braille tab) and the braille
// page settings they edit. Each box writes its setting the moment it changes, also when code sets
// it (the preferences file, a style, an OK that corrects a value), as the braille tab's check boxes
// do: a build reads the settings, never the boxes, and finds what the boxes show. Cancel puts the
// settings and the boxes back together.

#include "windows/settings/settings_dialog.h"

namespace vellora {

namespace {

struct TextField {
  ui::TextBox SettingsDialog::*box;
  std::string BraillePageFields::*field;
};

struct TickField {
  ui::CheckBox SettingsDialog::*box;
  bool BraillePageFields::*field;
};

constexpr TextField kTextFields[] = {
    {&SettingsDialog::Text8, &BraillePageFields::Line_Width},
    {&SettingsDialog::Text7, &BraillePageFields::Page_Length},
    {&SettingsDialog::Text10, &BraillePageFields::Music_Indent},
    {&SettingsDialog::Text11, &BraillePageFields::Lyric_Indent},
    {&SettingsDialog::Text12, &BraillePageFields::Lyric_Runover_Indent},
    {&SettingsDialog::Text13, &BraillePageFields::Measures_Per_Section},
    {&SettingsDialog::Text20, &BraillePageFields::Start_Page_Number},
    {&SettingsDialog::Text21, &BraillePageFields::First_Page_To_Number},
    {&SettingsDialog::Text22, &BraillePageFields::Print_Start_Page},
};

constexpr TickField kTickFields[] = {
    {&SettingsDialog::Check16, &BraillePageFields::Braille_Page_Numbering},
    {&SettingsDialog::Check18, &BraillePageFields::Print_Page_Numbering},
    {&SettingsDialog::Check19, &BraillePageFields::Offset_Text},
};

}  // namespace

void SettingsDialog::wire_braille_page_fields() {
  show_braille_page_fields();
  BraillePageFields& page = ctx_.settings.braille_page;
  for (const TextField& f : kTextFields) {
    ui::TextBox& box = this->*f.box;
    std::string& field = page.*f.field;
    box.on_change = [&box, &field] { field = box.text(); };
  }
  for (const TickField& f : kTickFields) {
    ui::CheckBox& box = this->*f.box;
    bool& field = page.*f.field;
    box.on_click = [&box, &field] { field = box.value() == 1; };
  }
}

void SettingsDialog::show_braille_page_fields() {
  const BraillePageFields& page = ctx_.settings.braille_page;
  for (const TextField& f : kTextFields) (this->*f.box).set_text(page.*f.field);
  for (const TickField& f : kTickFields) {
    ui::CheckBox& box = this->*f.box;
    const int value = page.*f.field ? 1 : 0;
    if (box.value() != value) box.set_value(value);
  }
}

}  // namespace vellora
