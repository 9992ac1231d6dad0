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
    {&SettingsDialog::line_width_box, &BraillePageFields::Line_Width},
    {&SettingsDialog::page_length_box, &BraillePageFields::Page_Length},
    {&SettingsDialog::music_indent_box, &BraillePageFields::Music_Indent},
    {&SettingsDialog::lyric_indent_box, &BraillePageFields::Lyric_Indent},
    {&SettingsDialog::lyric_runover_box, &BraillePageFields::Lyric_Runover_Indent},
    {&SettingsDialog::bars_per_section_box, &BraillePageFields::Measures_Per_Section},
    {&SettingsDialog::start_page_number_box, &BraillePageFields::Start_Page_Number},
    {&SettingsDialog::first_page_to_number_box, &BraillePageFields::First_Page_To_Number},
    {&SettingsDialog::print_start_page_box, &BraillePageFields::Print_Start_Page},
};

constexpr TickField kTickFields[] = {
    {&SettingsDialog::braille_page_numbering_check, &BraillePageFields::Braille_Page_Numbering},
    {&SettingsDialog::print_page_numbering_check, &BraillePageFields::Print_Page_Numbering},
    {&SettingsDialog::offset_text_check, &BraillePageFields::Offset_Text},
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
