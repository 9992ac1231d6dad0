// The Stave tab's preview: the selected stave's clef, key signature and time signature in the
// music font on a small five-line staff, with the interval option of its direction. Drawing it
// also gives a stave without an interval direction the one that suits its clef, and shows common
// time and alla breve as "C" and "/C" in the beats box.

#include "windows/settings/stave_preview.h"

#include <array>
#include <cstddef>

#include "base/failure_scope.h"
#include "score/score_event.h"
#include "score/settings.h"
#include "score/stave_table.h"
#include "ui/dialog_service.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

namespace {

// Positions are in the preview's own scale, 110 across and 80 down: the staff lines lie 10
// apart, so a staff step is 5.
constexpr double kPreviewWidth = 110;
constexpr double kPreviewHeight = 80;
constexpr double kStaffStep = 5;

struct PreviewClef {
  const char* glyph;
  double y;       // the clef's cell top
  double base_y;  // the key signature's signs are placed from here
  int16_t direction;
};

// Treble, alto, tenor and bass.
constexpr std::array<PreviewClef, 4> kClefs{
    {{"T", 0, -40, 1}, {"A", -16, -35, 1}, {"A", -25, -45, 2}, {"B", -18, -31, 2}}};
constexpr int kTenor = 2;

// The signs' heights from the base, in the order the key adds them; the first and third sharps
// (F and G) of a tenor signature are written an octave lower than the treble's pattern puts them.
constexpr std::array<double, 7> kSharpY{-2, 11, -9, 7, 22, 2, 18};
constexpr std::array<double, 7> kFlatY{10, -7, 14, 0, 20, 4, 24};
constexpr double kTenorOctave = 7 * kStaffStep;

bool tenor_sharp_lowered(int sign) { return sign == 0 || sign == 2; }

int16_t& direction_of(std::array<int16_t, 16>& directions, int16_t stave) {
  if (stave < 0 || stave >= static_cast<int16_t>(directions.size())) fail(kFailureSubscript, "stave");
  return directions[static_cast<std::size_t>(stave)];
}

}  // namespace

void draw_stave_preview(SettingsDialog& f, Settings& settings, ui::DialogService& dialogs) {
  FailureScope scope("Display_Stave_Settings");
  ui::Graphics& g = f.stave_preview_view.graphics();
  f.stave_preview_view.set_scale(kPreviewWidth, kPreviewHeight);
  scope.step([&] { f.stave_preview_view.cls(); });
  scope.step([&] { g.Font = {.name = "Vellora", .size = 36}; });
  scope.step([&] {
    for (double y = 20; y <= 60; y += 10) g.Line(10, y, 100, y);
  });
  double x = 10;
  double base_y = 0;
  int16_t clef = -1;
  // The direction the clef gives a stave that has none of its own.
  int16_t clef_direction = 0;
  scope.step([&] {
    clef = f.Stave_Table(f.Selected_Stave, StaveColumn::Clef);
    if (clef < 0 || clef >= static_cast<int16_t>(kClefs.size())) return;
    const PreviewClef& row = kClefs[static_cast<std::size_t>(clef)];
    g.CurrentX = x;
    g.CurrentY = row.y;
    g.Print(row.glyph);
    base_y = row.base_y;
    clef_direction = row.direction;
  });
  scope.step([&] {
    int16_t& direction = direction_of(settings.Interval_Direction, f.Selected_Stave);
    // Drawn while the dialog is put away (a command choosing its tab or emptying its time boxes
    // before showing it), the table may still hold a score since replaced, whose clef is no
    // stave's of this one: the activation that follows draws the stave from the score.
    if (direction == 0 && f.visible()) direction = clef_direction;
    f.show_interval_direction(direction != 0 ? direction : clef_direction);
  });
  x += 20;
  scope.step([&] {
    const int16_t key = f.Stave_Table(f.Selected_Stave, StaveColumn::Key);
    for (int sign = 0; sign < 7; ++sign) {
      const bool sharp = key > sign;
      if (!sharp && key >= -sign) continue;
      double y = base_y + (sharp ? kSharpY : kFlatY)[static_cast<std::size_t>(sign)];
      if (sharp && clef == kTenor && tenor_sharp_lowered(sign)) y += kTenorOctave;
      g.CurrentX = x;
      g.CurrentY = y;
      g.Print(sharp ? "+" : "-");
      x += 7;
    }
  });
  scope.step([&] {
    const int16_t word = f.Stave_Table(f.Selected_Stave, StaveColumn::TimeSig);
    if (word == CommonTime || word == AllaBreve) {
      f.show_beats_sign(word == CommonTime ? "C" : "/C");
      g.CurrentX = x + 10;
      g.CurrentY = -20;
      g.Print(word == CommonTime ? "N" : "n");
      return;
    }
    g.CurrentX = x;
    g.CurrentY = -38;
    g.Print(ui::Graphics::number_text(word & 255));
    g.CurrentX = x;
    g.CurrentY = -16;
    g.Print(ui::Graphics::number_text((word - (word & 255)) / 256));
  });
  f.stave_preview_view.refresh();
  ui::report_failures(dialogs, scope);
}

}  // namespace vellora
