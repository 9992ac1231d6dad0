/*
 * Builds the window with its three part options and legend notes, and records the chosen part in
 * the shared tool state. Each option's click handler writes Current_Part and then calls
 * Update_Q_Color, which reads that value back to colour the main frame's status label, so the
 * write has to come first. Loading replaces the constructed size, recentres Close for the new
 * width and shows the window.
 */
#include "windows/dialogs/parts_window.h"

#include <string>

#include "editing/grid_note_char.h"
#include "score/music_font_glyphs.h"
#include "windows/common/pointer_entry.h"

namespace vellora {

namespace {

void place(ui::Control& control, int32_t left, int32_t top, int32_t width, int32_t height) {
  control.set_geometry({left, top, width, height});
}

}  // namespace

PartsWindow::PartsWindow(PartsWindowContext ctx) : ui::Window("Parts"), ctx_(ctx) {
  set_caption("Assign Parts");
  set_border_style(ui::BorderStyle::FixedSingle);
  set_geometry({3720, 3555, 2205, 2580});
  place(P1, 120, 360, 1095, 255);
  place(P2, 120, 960, 1215, 255);
  place(P0, 120, 1560, 1215, 255);
  P1.set_caption("Upper Part");
  P2.set_caption("Lower Part");
  P0.set_caption("No Part");
  // Set before the click handlers are attached below, so marking the starting option touches
  // neither Current_Part nor the main frame.
  P0.set_value(true);
  const ui::FontSpec legend{"Vellora", 36};
  struct Legend {
    ui::Label& label;
    char glyph;
    ui::Colour colour;
    int32_t top, height;
  };
  for (const Legend& l : {Legend{upper_part_legend, MusicFontGlyph::CrotchetUp, kUpperPartColour, -120, 975},
                          Legend{lower_part_legend, MusicFontGlyph::CrotchetDown, kLowerPartColour, 600, 735},
                          Legend{no_part_legend, MusicFontGlyph::CrotchetUp, kNoPartColour, 1200, 735}}) {
    place(l.label, 1680, l.top, 255, l.height);
    l.label.set_font(legend);
    l.label.set_fore_colour(l.colour);
    l.label.set_caption(std::string(1, l.glyph));
  }
  place(close_button, 480, 2160, 1095, 375);
  close_button.set_caption("Close");
  set_cancel_button(&close_button);

  P0.on_click = [this] {
    ctx_.tool.Current_Part = 0;
    Update_Q_Color();
  };
  P1.on_click = [this] {
    ctx_.tool.Current_Part = 1;
    Update_Q_Color();
  };
  P2.on_click = [this] {
    ctx_.tool.Current_Part = 2;
    Update_Q_Color();
  };
  close_button.on_click = [this] { hide(); };
  // It stands above every window at the top left, 200 pixels high and wide enough for the title
  // bar to show the whole caption beside its buttons; Close stays in the middle.
  on_load = [this] {
    set_stays_on_top(true);
    constexpr int32_t kWidth = 200 * ui::kTwipsPerPixel;
    set_geometry({0, 200 * ui::kTwipsPerPixel, kWidth, 200 * ui::kTwipsPerPixel});
    ui::Geometry close = close_button.geometry();
    close.left = (kWidth - close.width) / 2;
    close_button.set_geometry(close);
    show();
  };
}

void PartsWindow::select_part(int16_t part) {
  load();
  // Any part other than 1 or 2 falls to P0, whose handler then writes 0 to Current_Part.
  ui::OptionButton& option = part == 1 ? P1 : part == 2 ? P2 : P0;
  option.set_value(true);
}

void PartsWindow::Update_Q_Color() {
  ToolState& tool = ctx_.tool;
  Registers& reg = ctx_.reg;
  int32_t glyph = 0;
  {
    // The block ends the PointerEntry's life as soon as the glyph is chosen, before the label is
    // touched.
    PointerEntry pointer(reg);
    glyph = grid_note_char(ctx_.score, reg, tool, ctx_.dialogs, pointer.at());
  }
  ui::Label& label = ctx_.frame.status_label();
  switch (tool.Current_Part) {
    case 0:
      label.set_fore_colour(kNoPartColour);
      break;
    case 1:
      label.set_fore_colour(kUpperPartColour);
      break;
    case 2:
      label.set_fore_colour(kLowerPartColour);
      break;
    // A part outside 0 to 2 leaves the label's colour as it was; the caption below still changes.
    default:
      break;
  }
  label.set_caption(std::string(1, static_cast<char>(glyph)));
}

}  // namespace vellora
