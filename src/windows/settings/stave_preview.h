#pragma once
// The Stave tab's preview of the selected stave: what the settings dialog's
// Display_Stave_Settings draws.

namespace vellora {

class SettingsDialog;
struct Settings;

namespace ui {
class DialogService;
}

// Draws the clef, key and time signature of stave Selected_Stave into the dialog's
// stave_preview_view; gives the stave the interval direction of its clef when it has none (while the
// dialog is shown, its table filled from the score), selects the option that shows the direction,
// and writes "C" or "/C" into beats_box for common time or alla breve. A failing step is skipped and
// reported at the end.
void draw_stave_preview(SettingsDialog& f, Settings& settings, ui::DialogService& dialogs);

}  // namespace vellora
