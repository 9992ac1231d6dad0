/*
 * Copies the running program's values, windows and stave drawings into one object, tells later
 * whether the program still equals that copy, and sets chosen parts of it back. Taking a copy and
 * holding it against the live program walk windows, controls, menus and drawings in the same
 * order, since entries are paired by position. Two copies can also be compared with each other,
 * which yields the parts and the control places that the put-backs accept. Comparisons and
 * put-backs leave the copy as it was, so one copy can serve many times.
 */
#include "support/fuzz/program_state.h"

#include "ui/list_box.h"
#include "windows/notation/notation_window.h"

namespace vellora::fuzz {

namespace {

// What is drawn in each stave view there is, in order; an element not loaded draws nothing.
template <typename Visit>
void each_stave_drawing(Application& app, Visit visit) {
  for (int i = 0; i < app.notation_draw.Stave_Pictures; ++i)
    visit(app.notation_window.stave_views.loaded(i) ? &app.notation_window.stave_views(i).canvas().ops()
                                                    : nullptr);
}

// Every entry of a menu tree, depth first.
template <typename Visit>
void each_menu_item(const std::vector<std::unique_ptr<ui::MenuItem>>& items, Visit& visit) {
  for (const std::unique_ptr<ui::MenuItem>& item : items) {
    // An entry is visited before its own items, so File holding Load and Save, followed by Edit,
    // comes out as File, Load, Save, Edit. The flat menu lists taken and compared below rely on
    // this order.
    visit(*item);
    each_menu_item(item->items(), visit);
  }
}

}  // namespace

ProgramState::WindowHolding ProgramState::holding(const ui::Window& window) {
  WindowHolding held{window.caption(), window.visible(), {}, {}};
  held.controls.reserve(window.controls().size());
  for (const ui::Control* control : window.controls()) {
    // The reference is good only until the next emplace_back, so each record is filled completely
    // within its own turn of the loop.
    ControlHolding& c = held.controls.emplace_back();
    c.name = control->name();
    c.index = control->index();
    c.geometry = control->geometry();
    control->save_state(c.state);
    c.change_stamp = control->change_stamp();
  }
  auto add = [&](const ui::MenuItem& item) {
    // The depth of an entry is not recorded, only its place in the flat order.
    held.menus.push_back({item.name(), item.checked(), item.enabled(), item.visible()});
  };
  each_menu_item(window.menus(), add);
  return held;
}

// Copies the plain values only; the windows, stave views, drawings, texts and clipboard stay empty
// until take fills them.
ProgramState::ProgramState(Application& app)
    : score(app.score),
      reg(app.reg),
      layout(app.layout),
      tool(app.tool),
      rhythm(app.rhythm),
      six_key(app.six_key),
      warnings(app.warnings),
      settings(app.settings),
      braille_music(app.braille_music),
      niff(app.niff),
      doc(app.doc),
      notation_draw(app.notation_draw),
      print_geometry(app.print_geometry),
      midi_state(app.midi_state),
      braille_document(app.braille_document),
      file_dialog(app.main_frame.file_dialog) {
  braille_layout = app.braille_layout;
  progress = app.progress;
}

std::unique_ptr<ProgramState> ProgramState::take(Application& app, const std::string& clipboard) {
  std::unique_ptr<ProgramState> state(new ProgramState(app));
  for (ui::Window* window : app.windows()) state->windows.push_back(holding(*window));
  state->stave_views = stave_view_places(app);
  // A view not loaded is stored as an empty list rather than skipped, so the index in drawings
  // stays the number of the view.
  each_stave_drawing(app, [&](const std::vector<ui::DrawOp>* ops) {
    state->drawings.push_back(ops == nullptr ? std::vector<ui::DrawOp>{} : *ops);
  });
  state->braille_text = app.braille_window.braille_box.content();
  state->file_path = app.main_frame.File_Path;
  state->clipboard = clipboard;
  return state;
}

// Names the first thing found unlike, or returns nothing when all is alike. The order of the
// checks decides the cost and which name is given, not whether a difference is found.
std::optional<std::string> ProgramState::difference(Application& app,
                                                    const std::string& now_clipboard) const {
  // The values first, the cheapest to compare and the likeliest to differ.
  if (!(app.reg == reg)) return "the registers";
  if (!(app.layout == layout)) return "the layout registers";
  if (!(app.settings == settings)) return "the settings";
  if (!(app.tool == tool)) return "the tool state";
  if (!(app.rhythm == rhythm)) return "the rhythm tool state";
  if (!(app.six_key == six_key)) return "the six-key state";
  if (!(app.warnings == warnings)) return "the warnings";
  if (!(app.doc == doc)) return "the document";
  if (!(app.notation_draw == notation_draw)) return "the notation registers";
  if (!(app.print_geometry == print_geometry)) return "the print registers";
  if (!(app.midi_state == midi_state)) return "the MIDI state";
  if (!(app.niff == niff)) return "the NIFF reading state";
  if (!(app.main_frame.file_dialog == file_dialog)) return "the file dialog";
  if (app.main_frame.File_Path != file_path) return "the file open";
  if (now_clipboard != clipboard) return "the clipboard";
  // The windows before the score, whose texts make its comparison long; the settings dialog
  // first, as a preferences reading changes its controls where it leaves every value alike.
  const std::vector<ui::Window*> live = app.windows();
  // Equal sizes make the indexing of the held windows below valid.
  if (live.size() != windows.size()) return "the windows";
  for (std::size_t i = 0; i < live.size(); ++i)
    if (live[i] == &app.settings_dialog && !holds(*live[i], windows[i]))
      return "the window " + live[i]->name();
  for (std::size_t i = 0; i < live.size(); ++i)
    if (live[i] != &app.settings_dialog && !holds(*live[i], windows[i]))
      return "the window " + live[i]->name();
  if (!(app.score == score)) return "the score";
  if (!(app.braille_music == braille_music)) return "the braille translation state";
  if (!(app.braille_layout == braille_layout)) return "the braille layout";
  if (!(app.progress == progress)) return "the progress report";
  if (!(app.braille_document == braille_document)) return "the braille document";
  if (!(app.braille_window.braille_box.content() == braille_text)) return "the braille window's text";
  if (!(stave_view_places(app) == stave_views)) return "the stave views' places";
  std::size_t view = 0;
  bool drawn_alike = true;
  // Stands for a view not loaded, matching the empty list take stores for one. Being const like
  // the live lists, it lets the conditional below refer to either without copying.
  const std::vector<ui::DrawOp> nothing;
  each_stave_drawing(app, [&](const std::vector<ui::DrawOp>* ops) {
    if (!drawn_alike) return;
    drawn_alike = view < drawings.size() && (ops == nullptr ? nothing : *ops) == drawings[view];
    ++view;
  });
  // Catches views that have gone: with 3 drawings held and 2 live views alike, the count ends at
  // 2. A surplus live view already fails the bounds test inside the visit.
  if (!drawn_alike || view != drawings.size()) return "the drawing of a stave view";
  return std::nullopt;
}

// Compares two taken states without touching the program. Values that have no flag of their own,
// such as the clipboard, the file path and the braille document, are not compared here. A new part
// needs its line both here and in put_back_values, or its difference goes unflagged or is flagged
// and not set.
ProgramParts ProgramState::parts_unlike(const ProgramState& other) const {
  ProgramParts parts;
  const auto add_unless = [&](bool alike, ProgramPart part) {
    if (!alike) parts.add(part);
  };
  add_unless(score == other.score, ProgramPart::Score);
  add_unless(reg == other.reg, ProgramPart::Registers);
  add_unless(layout == other.layout, ProgramPart::Layout);
  add_unless(tool == other.tool, ProgramPart::Tool);
  add_unless(braille_layout == other.braille_layout, ProgramPart::BrailleLayout);
  add_unless(rhythm == other.rhythm, ProgramPart::Rhythm);
  add_unless(six_key == other.six_key, ProgramPart::SixKey);
  add_unless(warnings == other.warnings, ProgramPart::Warnings);
  add_unless(settings == other.settings, ProgramPart::Settings);
  add_unless(braille_music == other.braille_music, ProgramPart::BrailleMusic);
  add_unless(niff == other.niff, ProgramPart::Niff);
  add_unless(doc == other.doc, ProgramPart::Document);
  add_unless(progress == other.progress, ProgramPart::Progress);
  add_unless(notation_draw == other.notation_draw, ProgramPart::NotationDraw);
  add_unless(print_geometry == other.print_geometry, ProgramPart::PrintGeometry);
  add_unless(midi_state == other.midi_state, ProgramPart::MidiState);
  // The flag covers menus and each control's name, index and geometry; differing control states
  // are left to controls_unlike. Sizes are compared before the elements, and the first mismatch
  // ends both loops, so no index runs past the shorter list.
  bool controls_alike = windows.size() == other.windows.size();
  for (std::size_t i = 0; controls_alike && i < windows.size(); ++i) {
    const std::vector<ControlHolding>& these = windows[i].controls;
    const std::vector<ControlHolding>& those = other.windows[i].controls;
    controls_alike = windows[i].menus == other.windows[i].menus && these.size() == those.size();
    for (std::size_t c = 0; controls_alike && c < these.size(); ++c)
      controls_alike = these[c].name == those[c].name && these[c].index == those[c].index &&
                       these[c].geometry == those[c].geometry;
  }
  add_unless(controls_alike, ProgramPart::Controls);
  return parts;
}

// Pairs controls by position and stops at the shorter list, so a window or control held by one
// state alone yields no place; parts_unlike raises the Controls flag for such a difference in
// number.
std::vector<ProgramState::ControlPlace> ProgramState::controls_unlike(const ProgramState& other) const {
  std::vector<ControlPlace> places;
  for (std::size_t i = 0; i < windows.size() && i < other.windows.size(); ++i)
    for (std::size_t c = 0; c < windows[i].controls.size() && c < other.windows[i].controls.size(); ++c)
      if (!(windows[i].controls[c].state == other.windows[i].controls[c].state)) places.push_back({i, c});
  return places;
}

// Restores states only, not names or geometry. The places must fit both the live windows and this
// state, as at throws on an index out of range.
void ProgramState::put_back_controls(Application& app, const std::vector<ControlPlace>& places) const {
  const std::vector<ui::Window*> live = app.windows();
  for (const ControlPlace& place : places)
    live.at(place.window)
        ->controls()
        .at(place.control)
        ->restore_state(windows.at(place.window).controls.at(place.control).state);
}

// Assigns only the flagged values; the Controls flag has no effect here.
void ProgramState::put_back_values(Application& app, const ProgramParts& parts) const {
  const auto put = [&](ProgramPart part, auto& value, const auto& taken) {
    if (parts.has(part)) value = taken;
  };
  put(ProgramPart::Score, app.score, score);
  put(ProgramPart::Registers, app.reg, reg);
  put(ProgramPart::Layout, app.layout, layout);
  put(ProgramPart::Tool, app.tool, tool);
  put(ProgramPart::BrailleLayout, app.braille_layout, braille_layout);
  put(ProgramPart::Rhythm, app.rhythm, rhythm);
  put(ProgramPart::SixKey, app.six_key, six_key);
  put(ProgramPart::Warnings, app.warnings, warnings);
  put(ProgramPart::Settings, app.settings, settings);
  put(ProgramPart::BrailleMusic, app.braille_music, braille_music);
  put(ProgramPart::Niff, app.niff, niff);
  put(ProgramPart::Document, app.doc, doc);
  put(ProgramPart::Progress, app.progress, progress);
  put(ProgramPart::NotationDraw, app.notation_draw, notation_draw);
  put(ProgramPart::PrintGeometry, app.print_geometry, print_geometry);
  put(ProgramPart::MidiState, app.midi_state, midi_state);
}

// The sizes are compared first because live and held controls are then walked in step.
bool ProgramState::holds(const ui::Window& window, const WindowHolding& held) {
  if (window.caption() != held.caption || window.visible() != held.visible) return false;
  if (window.controls().size() != held.controls.size()) return false;
  std::size_t i = 0;
  for (const ui::Control* control : window.controls()) {
    // A stamp of 0 proves nothing, so two zeros still lead to the full comparison. Differing
    // stamps are no difference by themselves: held 7 against live 9 passes if name, index,
    // geometry and state agree.
    const ControlHolding& c = held.controls[i++];
    // The same control, unchanged since it was taken.
    if (c.change_stamp != 0 && control->change_stamp() == c.change_stamp) continue;
    if (control->name() != c.name || control->index() != c.index || !(control->geometry() == c.geometry) ||
        !control->holds_state(c.state))
      return false;
  }
  std::size_t menu = 0;
  bool alike = true;
  auto compare = [&](const ui::MenuItem& item) {
    // The walk cannot be broken off, so after a mismatch the remaining visits do nothing.
    if (!alike) return;
    alike = menu < held.menus.size() && item.name() == held.menus[menu].name &&
            item.checked() == held.menus[menu].checked && item.enabled() == held.menus[menu].enabled &&
            item.visible() == held.menus[menu].visible;
    ++menu;
  };
  each_menu_item(window.menus(), compare);
  // The count must match too: 4 live entries that equal the first 4 of 5 held ones are not alike.
  return alike && menu == held.menus.size();
}

}  // namespace vellora::fuzz
