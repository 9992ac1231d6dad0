#pragma once
// How the notation window's stave views stand: how many there are, and for each its place and
// scale, whether it and its four companions show, and its face. An input that changes the zoom
// step and back leaves the same views in other places; putting them back where they stood costs a
// fraction of making them all again.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "ui/geometry.h"
#include "ui/recording_canvas.h"

namespace vellora::fuzz {

struct StaveViewPlace {
  ui::Geometry geometry;
  double scale_width = 0, scale_height = 0;
  bool shown = false;
  // The playback line, the selection rectangle and the two hairpin legs over the view.
  bool companions_shown[4] = {};
  // Where they stand: a hidden selection rectangle keeps its place for Cut and Copy.
  ui::LineEnds cursor_ends, upper_leg_ends, lower_leg_ends;
  ui::ShapeBounds selection_bounds;
  std::string face;
  bool operator==(const StaveViewPlace&) const = default;
};

struct StaveViewPlaces {
  int16_t count = 0;
  // Views 0 .. count - 1 as they stand; a view that is missing stands as a default place.
  std::vector<StaveViewPlace> views;
  bool operator==(const StaveViewPlaces&) const = default;
};

StaveViewPlaces stave_view_places(Application& app);

// The views as an input leaves them, in words: each one's place, scale, face, what of it shows and
// how many drawings it holds. Views kept from one input to the next show here what an earlier input
// drew into them or moved.
std::string stave_views_text(Application& app);

// The views that are made, as Notation_DefineStaves leaves them for the zoom step in force, without
// making any of them again: each shows, in the music face, its companions hidden, at the left edge
// one under another, sized for the zoom step with the vertical bar at its start.
void place_stave_views_again(Application& app);

// Shows or hides each view's companions and puts them where they stood in `places`, for the views
// both hold.
void put_companions_back_as(Application& app, const StaveViewPlaces& places);

// What each view holds drawn: its picture and the marks that follow the pointer. A view's drawing
// is a display list that a redraw keeps where it repeats it, so what the next drawing leaves
// depends on what the view held before: views put back hold what they held when taken.
struct StaveViewDrawing {
  ui::RecordingCanvas picture, pointer_marks;
};
std::vector<StaveViewDrawing> stave_view_drawings(Application& app);
// Gives the views the drawings of `drawings` where they hold others. A drawing changes its canvas's
// revision: a view whose revisions are those it was left with, the last time the same drawings
// were put back, holds them still and is not compared.
class DrawingsPutBack {
 public:
  void put_back(Application& app, const std::vector<StaveViewDrawing>& drawings);

 private:
  const std::vector<StaveViewDrawing>* last_ = nullptr;
  // Of each view, the revisions of its picture and its pointer marks as last left.
  std::vector<std::pair<uint64_t, uint64_t>> revisions_;
};

}  // namespace vellora::fuzz
