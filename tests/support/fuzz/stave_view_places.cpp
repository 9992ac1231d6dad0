/*
 * Reads how the notation window's stave views stand into a value that can be compared, writes that
 * as text, and puts views, companions and drawings back without making any view again. Places and
 * drawings are matched to views by index, and a view or companion that is not loaded is passed
 * over. Reading and putting back share one order of companions: playback cursor, selection box,
 * upper wedge leg, lower wedge leg. Placing the views again hides the companions of those after
 * the first, so where both are wanted, the companions are put back afterwards.
 */
#include "support/fuzz/stave_view_places.h"

#include <algorithm>
#include <cstddef>

#include "windows/notation/notation_window.h"

namespace vellora::fuzz {

StaveViewPlaces stave_view_places(Application& app) {
  NotationWindow& window = app.notation_window;
  StaveViewPlaces places;
  places.count = app.notation_draw.Stave_Pictures;
  // Taken twice an input: the list is made at its length at once, not grown view by view.
  places.views.reserve(static_cast<std::size_t>(std::max<int>(0, places.count)));
  for (int i = 0; i < places.count; ++i) {
    // The entry is added before the loaded test, so that places.views[i] is always view i. With
    // three views and the middle one not loaded, views[1] stays a default place and views[2] is
    // still the third view.
    StaveViewPlace& place = places.views.emplace_back();
    if (!window.stave_views.loaded(i)) continue;
    ui::PictureBox& view = window.stave_views(i);
    place.geometry = view.geometry();
    place.scale_width = view.scale_width();
    place.scale_height = view.scale_height();
    place.shown = view.visible();
    place.face = view.graphics().Font.name;
    place.companions_shown[0] = window.playback_cursors.loaded(i) && window.playback_cursors(i).visible();
    place.companions_shown[1] = window.selection_boxes.loaded(i) && window.selection_boxes(i).visible();
    place.companions_shown[2] = window.wedge_upper_legs.loaded(i) && window.wedge_upper_legs(i).visible();
    place.companions_shown[3] = window.wedge_lower_legs.loaded(i) && window.wedge_lower_legs(i).visible();
    // Ends and bounds are taken from hidden companions too, so a companion moved while hidden
    // still makes two takes differ.
    if (window.playback_cursors.loaded(i)) place.cursor_ends = window.playback_cursors(i).ends();
    if (window.selection_boxes.loaded(i)) place.selection_bounds = window.selection_boxes(i).bounds();
    if (window.wedge_upper_legs.loaded(i)) place.upper_leg_ends = window.wedge_upper_legs(i).ends();
    if (window.wedge_lower_legs.loaded(i)) place.lower_leg_ends = window.wedge_lower_legs(i).ends();
  }
  return places;
}

std::string stave_views_text(Application& app) {
  const StaveViewPlaces places = stave_view_places(app);
  std::string text = std::to_string(places.count) + " views\n";
  for (std::size_t i = 0; i < places.views.size(); ++i) {
    const StaveViewPlace& v = places.views[i];
    const ui::Geometry& g = v.geometry;
    text += std::to_string(g.left) + ' ' + std::to_string(g.top) + ' ' + std::to_string(g.width) + ' ' +
            std::to_string(g.height) + ' ' + std::to_string(v.scale_width) + ' ' +
            std::to_string(v.scale_height) + ' ' + v.face + ' ' + (v.shown ? '+' : '-');
    for (const bool shown : v.companions_shown) text += shown ? '+' : '-';
    const auto index = static_cast<int>(i);
    // Only a loaded view gets a count of drawings: one with nothing drawn ends in " 0", while one
    // not loaded ends in "-----", its five visibility signs. Pointer marks are not counted.
    if (app.notation_window.stave_views.loaded(index))
      text += ' ' + std::to_string(app.notation_window.stave_views(index).canvas().ops().size());
    text += '\n';
  }
  return text;
}

void place_stave_views_again(Application& app) {
  NotationWindow& window = app.notation_window;
  const int32_t height = app.settings.Pic_Height * ui::kTwipsPerPixel;
  for (int i = 0; i < app.notation_draw.Stave_Pictures; ++i) {
    if (!window.stave_views.loaded(i)) continue;
    // The first view is only placed: its visibility, face and companions are not set here.
    if (i > 0) {
      window.stave_views(i).set_visible(true);
      if (window.playback_cursors.loaded(i)) window.playback_cursors(i).set_visible(false);
      if (window.selection_boxes.loaded(i)) window.selection_boxes(i).set_visible(false);
      if (window.wedge_upper_legs.loaded(i)) window.wedge_upper_legs(i).set_visible(false);
      if (window.wedge_lower_legs.loaded(i)) window.wedge_lower_legs(i).set_visible(false);
      window.stave_views(i).graphics().Font.name = "Vellora";
    }
    window.place_stave_view(i, 0, 10 * height, height, 0);
  }
  app.edit_ports.Set_Pic_Height();
}

void put_companions_back_as(Application& app, const StaveViewPlaces& places) {
  NotationWindow& window = app.notation_window;
  // Stops at the shorter of the two: with four views now and three in `places`, views 0 to 2 are
  // handled.
  const int views = std::min<int>(app.notation_draw.Stave_Pictures, static_cast<int>(places.views.size()));
  for (int i = 0; i < views; ++i) {
    const StaveViewPlace& place = places.views[static_cast<std::size_t>(i)];
    const bool(&shown)[4] = place.companions_shown;
    // Position is written only where it differs, visibility every time. A line loaded now but not
    // when `places` was taken is hidden and gets default ends.
    const auto put_line = [i](ui::ControlArray<ui::Line>& lines, bool visible, const ui::LineEnds& ends) {
      if (!lines.loaded(i)) return;
      lines(i).set_visible(visible);
      if (!(lines(i).ends() == ends)) lines(i).set_ends(ends);
    };
    put_line(window.playback_cursors, shown[0], place.cursor_ends);
    put_line(window.wedge_upper_legs, shown[2], place.upper_leg_ends);
    put_line(window.wedge_lower_legs, shown[3], place.lower_leg_ends);
    // The selection box has bounds where the lines have ends, so it is handled apart from
    // put_line, with sign 1.
    if (window.selection_boxes.loaded(i)) {
      window.selection_boxes(i).set_visible(shown[1]);
      if (!(window.selection_boxes(i).bounds() == place.selection_bounds))
        window.selection_boxes(i).set_bounds(place.selection_bounds);
    }
  }
}

std::vector<StaveViewDrawing> stave_view_drawings(Application& app) {
  NotationWindow& window = app.notation_window;
  std::vector<StaveViewDrawing> drawings;
  // Stops at the first view not loaded instead of passing over it, which keeps each drawing's
  // index equal to its view's.
  for (int i = 0; i < app.notation_draw.Stave_Pictures && window.stave_views.loaded(i); ++i)
    drawings.push_back({window.stave_views(i).canvas(), window.stave_views(i).pointer_marks()});
  return drawings;
}

void DrawingsPutBack::put_back(Application& app, const std::vector<StaveViewDrawing>& drawings) {
  NotationWindow& window = app.notation_window;
  const auto put = [](ui::RecordingCanvas& canvas, const ui::RecordingCanvas& drawn) {
    if (canvas.revision() != drawn.revision() || canvas.ops() != drawn.ops()) canvas = drawn;
  };
  // The list is known again by its address, not its contents, so a caller must keep it alive and
  // unchanged between calls for the revisions to mean anything.
  const bool same = last_ == &drawings;
  revisions_.resize(drawings.size());
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    const auto index = static_cast<int>(i);
    if (!window.stave_views.loaded(index)) continue;
    ui::PictureBox& view = window.stave_views(index);
    const std::pair<uint64_t, uint64_t> now{view.canvas().revision(), view.pointer_marks().revision()};
    // If a view was left at revisions 7 and 3 and its picture is now at 8, the pairs differ and
    // both canvases are compared.
    if (same && now == revisions_[i]) continue;
    put(view.canvas(), drawings[i].picture);
    put(view.pointer_marks(), drawings[i].pointer_marks);
    // Read again after both puts, so that the pair kept is what the view was left with, whether or
    // not a canvas was copied.
    revisions_[i] = {view.canvas().revision(), view.pointer_marks().revision()};
  }
  last_ = &drawings;
}

}  // namespace vellora::fuzz
