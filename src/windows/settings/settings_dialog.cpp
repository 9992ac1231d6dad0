/*
 * Builds the settings dialog: one window filled by a tab strip, with six tabs of controls. The
 * constructor first runs the declare_ functions, which place each tab's controls and give them
 * starting values, and then the wire_ functions, so the starting values are in place before wiring
 * begins. A control lies either directly on a tab or inside a frame that lies on one, and its
 * coordinates count from that container. The clef and key lists are filled by shared helpers, so
 * the Stave and Bar tabs offer the same choices with the same numbers.
 */
#include "windows/settings/settings_dialog.h"

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

#include "score/music_font_glyphs.h"

namespace vellora {

namespace {

// The position in this table is the General MIDI program number counted from 0, so Violin is 40
// and Trumpet is 56. Adding, removing or moving a name would make each later voice play as a
// different instrument. The spelling is only what the user sees.
constexpr const char* kVoices[] = {"Acoustic Grand",
                                   "Bright Acoustic",
                                   "Electric Grand",
                                   "Honky -Tonk",
                                   "Electric Piano 1",
                                   "Electric Piano 2",
                                   "Harpsichord",
                                   "Clavinet",
                                   "Celesta",
                                   "Glockenspiel",
                                   "Music Box",
                                   "Vibraphone",
                                   "Marimba",
                                   "Xylophone",
                                   "Tubular Bells",
                                   "Dulcimer",
                                   "Drawbar Organ",
                                   "Percussive Organ",
                                   "Rock Organ",
                                   "Church Organ",
                                   "Reed Organ",
                                   "Accordian",
                                   "Harmonica",
                                   "Tango Accordian",
                                   "Nylon String Guitar",
                                   "Steel String Guitar",
                                   "Electric Jazz Guitar",
                                   "Electric Clean Guitar",
                                   "Electric Muted Guitar",
                                   "Overdriven Guitar",
                                   "Distortion Guitar",
                                   "Guitar Harmonics",
                                   "Acoustic Bass",
                                   "Electric Bass(finger)",
                                   "Electric Bass(pick)",
                                   "Fretless Bass",
                                   "Slap Bass 1",
                                   "Slap Bass 2",
                                   "Synth Bass 1",
                                   "Synth Bass 2",
                                   "Violin",
                                   "Viola",
                                   "Cello",
                                   "Contrabass",
                                   "Tremelo Strings",
                                   "Pizzicato Stings",
                                   "Orchestral Strings",
                                   "Timpani",
                                   "String Ensemble 1",
                                   "String Ensemble 2",
                                   "SynthStrings 1",
                                   "SynthStrings 2",
                                   "Choir Aahs",
                                   "Voice Oohs",
                                   "Synth Voice",
                                   "Orchestra Hit",
                                   "Trumpet",
                                   "Trombone",
                                   "Tuba",
                                   "Muted Trumpet",
                                   "French Horn",
                                   "Brass Section",
                                   "SynthBrass 1",
                                   "SynthBrass 2",
                                   "Soprano Sax",
                                   "Alto Sax",
                                   "Tenor Sax",
                                   "Baritone Sax",
                                   "Oboe",
                                   "English Horn",
                                   "Bassoon",
                                   "Clarinet",
                                   "Piccolo",
                                   "Flute",
                                   "Recorder",
                                   "Pan Flute",
                                   "Blown Bottle",
                                   "Skakuhachi",
                                   "Whistle",
                                   "Ocarina",
                                   "Synth Lead 1 (square)",
                                   "Synth Lead 2 (sawtooth)",
                                   "Synth Lead 3 (calliope)",
                                   "Synth Lead 4 (chiff)",
                                   "Synth Lead 5 (charang)",
                                   "Synth Lead 6 (voice)",
                                   "Synth Lead 7 (fifths)",
                                   "Synth Lead 8 (bass+lead)",
                                   "Synth Pad 1 (new age)",
                                   "Synth Pad 2 (warm)",
                                   "Synth Pad 3 (polysynth)",
                                   "Synth Pad 4 (choir)",
                                   "Synth Pad 5 (bowed)",
                                   "Synth Pad 6 (metallic)",
                                   "Synth Pad 7 (halo)",
                                   "Synth Pad 8 (sweep)",
                                   "FX 1 (rain)",
                                   "FX 2 (soundtrack)",
                                   "FX 3 (crystal)",
                                   "FX 4 (atmosphere)",
                                   "FX 5 (brightness)",
                                   "FX 6 (goblins)",
                                   "FX 7 (echoes)",
                                   "FX 8 (sci-fi)",
                                   "Sitar",
                                   "Banjo",
                                   "Shamisen",
                                   "Koto",
                                   "Kalimba",
                                   "Bagpipe",
                                   "Fiddle",
                                   "Shanai",
                                   "Tinkle Bell",
                                   "Agogo",
                                   "Steel Drums",
                                   "Woodblock",
                                   "Taiko Drum",
                                   "Melodic Tom",
                                   "Synth Drum",
                                   "Reverse Cymbal",
                                   "Guitar Fret Noise",
                                   "Breath Noise",
                                   "Seashore",
                                   "Bird Tweet",
                                   "Telephone Ring",
                                   "Helicopter",
                                   "Applause",
                                   "Gunshot"};

// Ordered by signature from seven flats to seven sharps, so that a key number from -7 to 7 plus 7
// gives the index. C, with no sharps or flats, is 0 and sits at index 7; three flats is -3 and
// sits at index 4.
constexpr const char* kKeys[] = {
    "7 Flats  (C- Flat)", "6 Flats  (G- Flat)",  "5 Flats  (D-Flat)",  "4 Flats  (A-Flat)",
    "3 Flats  (E-Flat)",  "2 Flats  (B-Flat)",   "1 Flat    (F)",      "C",
    "1 Sharp   (G)",      "2 Sharps  (D)",       "3 Sharps  (A)",      "4 Sharps  (E)",
    "5 Sharps  (B)",      "6 Sharps  (F Sharp)", "7 Sharps  (C Sharp)"};

// Places a control on its container (a frame, or a tab of the tab strip), in twips.
void place(ui::Control& control, ui::Control& container, int tab, int left, int top, int width, int height,
           const std::string& caption = {}) {
  // The tab number counts only when the container is the tab strip; controls inside a frame are
  // given -1 and appear with their frame. Moving a frame therefore moves what it holds, with no
  // change to the inner coordinates.
  control.set_container(&container, tab);
  control.set_geometry({left, top, width, height});
  // An empty caption means "leave it alone", so boxes, spin buttons and lists can be placed with
  // the same helper without their text being touched.
  if (!caption.empty()) control.set_caption(caption);
}

// Places a tab's OK and Cancel buttons side by side at the foot of the tab strip.
void place_ok_cancel(ui::CommandButton& ok, ui::CommandButton& cancel, ui::Control& strip, int tab,
                     int left = 600) {
  // Cancel starts 1200 twips after OK, which is 1095 wide, so the gap between them is 105. A tab
  // whose lower left is taken passes its own left position and the pair moves together.
  place(ok, strip, tab, left, 4200, 1095, 375, "OK");
  place(cancel, strip, tab, left + 1200, 4200, 1095, 375, "Cancel");
}

// The number stored with each clef differs from its row: Bass is the second row but carries 3,
// while Alto and Tenor carry 1 and 2. Code that reads a choice has to use the stored number and
// not the row.
void fill_clefs(ui::ComboBox& list) {
  for (auto [name, code] : {std::pair{"Treble", 0}, {"Bass", 3}, {"Alto", 1}, {"Tenor", 2}})
    list.add_item(name, code);
}

// Each row carries the signed key number, so the first row stores -7 and the eighth, C, stores 0.
// Taking the row for the key would be seven too high.
void fill_keys(ui::ComboBox& list) {
  for (int key = -7; key <= 7; ++key) list.add_item(kKeys[key + 7], key);
}

}  // namespace

// The order of the calls matters. Controls are placed and given their starting values first, the
// window's own handlers are set next, and the wire_ functions come after that. A starting value
// moved below the wiring could set off a handler while the dialog is still being built.
SettingsDialog::SettingsDialog(SettingsDialogContext ctx)
    : ui::Window("Form3"), Stave_Table(ctx.doc.Stave_Table), ctx_(ctx) {
  // Titled by the menu that opens it.
  set_caption("Options");
  // No title bar and no close box: the dialog closes through its own OK and Cancel buttons.
  set_border_style(ui::BorderStyle::FixedSingle);
  set_control_box(false);
  set_geometry({0, 0, 6975, 4935});
  // The strip has the same size as the window, so a position on a tab is also a position in the
  // window. The two sizes have to be changed together.
  tabs.set_geometry({0, 0, 6975, 4935});
  declare_stave_tab();
  declare_midi_tab();
  declare_embosser_tab();
  declare_printer_tab();
  declare_braille_tab();
  declare_bar_tab();
  // These handlers capture this, so the dialog must stay at the same address for as long as the
  // window can call them.
  on_load = [this] { set_topmost(); };
  on_activate = [this] { fill_tabs(); };
  tabs.on_click = [this] { tabs_click(); };
  wire_stave_tab();
  wire_midi_tab();
  wire_embosser_tab();
  wire_printer_tab();
  wire_braille_tab();
  wire_bar_tab();
  wire_braille_page_fields();
  follow_device_lists();
  // Enter and Esc start on the Stave tab's buttons; a change of tab moves them.
  set_default_button(&stave_tab_ok);
  set_cancel_button(&stave_tab_cancel);
}

// Two frames hold the settings of the system and of a single stave; voice, channel and bars per
// page lie on the tab itself. The layout comes first, and the lists and starting values follow
// once every control has its place.
void SettingsDialog::declare_stave_tab() {
  constexpr int tab = SettingsTab::Stave;
  place(system_frame, tabs, tab, 120, 840, 3615, 1695, "System Settings");
  place(staves_label, system_frame, -1, 120, 360, 855, 495, "Staves per System:");
  place(staves_box, system_frame, -1, 1080, 345, 375, 375);
  // A spin button starts 15 twips inside the right edge of its box, here 1440 against 1080 + 375 =
  // 1455, so that the two look like one control. The same overlap is used for the other pairs, so
  // a box that is moved or widened needs its spin button moved too.
  place(staves_spin, system_frame, -1, 1440, 360, 255, 375);
  place(tempo_label, system_frame, -1, 2040, 360, 615, 255, "Tempo:");
  place(tempo_box, system_frame, -1, 2640, 360, 495, 375);
  place(tempo_spin, system_frame, -1, 3120, 360, 255, 375);
  place(staff_name_label, system_frame, -1, 120, 1080, 1095, 375, "Staff Number/ Name:");
  place(staff_name_box, system_frame, -1, 1200, 1080, 2295, 315);
  place(stave_frame, tabs, tab, 3840, 840, 2895, 3255, "Stave Settings");
  place(clef_label, stave_frame, -1, 120, 240, 375, 255, "Clef:");
  place(clef_box, stave_frame, -1, 480, 240, 855, 315);
  place(interval_direction_label, stave_frame, -1, 1440, 240, 615, 375, "Interval Direction");
  interval_direction_label.set_font({"Small Fonts", 6.75});
  place(interval_up_option, stave_frame, -1, 2040, 120, 615, 255, "Up");
  place(interval_down_option, stave_frame, -1, 2040, 360, 735, 195, "Down");
  place(key_label, stave_frame, -1, 120, 600, 375, 255, "Key:");
  place(key_box, stave_frame, -1, 480, 600, 1935, 315);
  place(beats_label, stave_frame, -1, 240, 1080, 735, 375, "Beats/ Measure:");
  place(beats_box, stave_frame, -1, 1200, 1080, 375, 375);
  place(beats_spin, stave_frame, -1, 1560, 1080, 255, 375);
  place(common_time_button, stave_frame, -1, 2160, 1080, 375, 375);
  common_time_button.set_tooltip("Common Time");
  common_time_button.set_font({"Vellora", 18});
  // The caption is a single character that looks like the time signature only in the music font.
  // The font set just above is therefore part of the sign: in a text font the button would show
  // some other character.
  common_time_button.set_caption(std::string(1, MusicFontGlyph::CommonTime));
  place(beat_unit_label, stave_frame, -1, 240, 1560, 375, 255, "Beat:");
  place(beat_unit_box, stave_frame, -1, 1200, 1440, 375, 375);
  place(beat_unit_spin, stave_frame, -1, 1560, 1440, 255, 375);
  place(alla_breve_button, stave_frame, -1, 2160, 1440, 375, 375);
  alla_breve_button.set_tooltip("Alla Breve");
  alla_breve_button.set_font({"Vellora", 18});
  alla_breve_button.set_caption(std::string(1, MusicFontGlyph::AllaBreve));
  place(unify_key_label, stave_frame, -1, 360, 2040, 735, 255, "Unify Key:");
  place(unify_key_check, stave_frame, -1, 1080, 2040, 255, 255);
  place(unify_time_label, stave_frame, -1, 1560, 2040, 855, 255, "Unify Time:");
  place(unify_time_check, stave_frame, -1, 2400, 2040, 255, 255);
  place(stave_preview_view, stave_frame, -1, 480, 2400, 1935, 735);
  // The view is 735 twips high, which is 36.75 points at 20 twips to the point, so the font size
  // and the height belong together.
  stave_preview_view.set_font({"Vellora", 36});
  place(voice_label, tabs, tab, 240, 2760, 495, 255, "Voice:");
  place(voice_box, tabs, tab, 1080, 2760, 2535, 315);
  voice_box.set_tooltip("Select MIDI Voice");
  place(channel_label, tabs, tab, 240, 3240, 855, 375, "MIDI Chnl.");
  place(channel_box, tabs, tab, 1080, 3240, 2535, 315);
  place(bars_per_page_label, tabs, tab, 3840, 4320, 1815, 255, "Maximum No. Bars/Page:");
  place(bars_per_page_box, tabs, tab, 5760, 4200, 375, 405);
  place(bars_per_page_spin, tabs, tab, 6120, 4200, 255, 375);
  place_ok_cancel(stave_tab_ok, stave_tab_cancel, tabs, tab);

  // The count of 2 agrees with the two staff names added below; a different starting count needs a
  // matching number of names.
  staves_box.set_text("2");
  tempo_box.set_text("120");
  staff_name_box.add_item("(Staff 1)");
  staff_name_box.add_item("(Staff 2)");
  fill_clefs(clef_box);
  fill_keys(key_box);
  // The bound equals the length of kVoices, and the index is stored with the name, so a chosen
  // item gives its MIDI program number directly.
  for (int i = 0; i < 128; ++i) voice_box.add_item(kVoices[i], i);
  // Set as text and not by row, so it has to be spelt exactly like the first entry of kVoices. The
  // channel's starting text below depends in the same way on the names built in the loop.
  voice_box.set_edit_text("Acoustic Grand");
  // The bound is inclusive because the last row is not a channel but "OFF", stored as kChannelOff.
  // The others store the channel counted from 0 and show it counted from 1: "Channel 1" carries 0.
  for (int i = 0; i <= kChannelOff; ++i) {
    std::string name = "Channel " + std::to_string(i + 1);
    // General MIDI keeps channel 10 for percussion, which is 9 when counted from 0, so this row
    // reads "Channel 10 (Percussion)".
    if (i == 9) name += " (Percussion)";
    channel_box.add_item(i == kChannelOff ? "OFF" : name, i);
  }
  channel_box.set_edit_text("Channel 1");
  unify_key_check.set_value(1);
  unify_time_check.set_value(1);
}

void SettingsDialog::declare_midi_tab() {
  constexpr int tab = SettingsTab::Midi;
  place(midi_out_label, tabs, tab, 240, 600, 1575, 255, "MIDI Out Device:");
  place(midi_out_box, tabs, tab, 1920, 600, 4815, 315);
  place(midi_in_label, tabs, tab, 240, 1080, 1575, 255, "MIDI In Device:");
  place(midi_in_box, tabs, tab, 1920, 1080, 4815, 315);
  place(shortest_note_frame, tabs, tab, 240, 1560, 3135, 1815, "Shortest Note");
  const ui::FontSpec music{"Vellora", 24};
  int top = 360;
  // The first entry spells out the tuple and the rest are converted to its type, so each row needs
  // an option, a label and a caption of the same types. The letters are not meant to be read: the
  // music font given to the label below draws them as note signs.
  for (auto [option, label, glyph] :
       {std::tuple{&shortest_quaver_option, &quaver_sign_label, "Q"},
        {&shortest_semiquaver_option, &semiquaver_sign_label, "S"},
        {&shortest_demisemiquaver_option, &demisemiquaver_sign_label, "D"},
        {&shortest_hemidemisemiquaver_option, &hemidemisemiquaver_sign_label, "H"}}) {
    // The option gets no caption, because the sign in the label beside it says what it stands for.
    // The rows are 360 twips apart, at 360, 720, 1080 and 1440.
    place(*option, shortest_note_frame, -1, 240, top, 255, 255);
    // Tall enough for the longest-flagged sign of the music font.
    place(*label, shortest_note_frame, -1, 600, top - 135, 495, 405, glyph);
    label->set_font(music);
    top += 360;
  }
  place(playback_duration_frame, tabs, tab, 3600, 1560, 3135, 1815, "Playback Duration");
  place(duration_percent_label, playback_duration_frame, -1, 240, 360, 2655, 255, "Percent of Written Value");
  place(duration_percent_box, playback_duration_frame, -1, 1080, 840, 495, 375);
  place(duration_percent_spin, playback_duration_frame, -1, 1560, 840, 255, 375);
  place_ok_cancel(midi_tab_ok, midi_tab_cancel, tabs, tab);

  // The input list starts with this single entry, selected and disabled, so it can be read but not
  // changed.
  midi_in_box.add_item("[File Only]");
  midi_in_box.set_list_index(0);
  midi_in_box.set_enabled(false);
  // The shortest of the four values is the starting choice.
  shortest_hemidemisemiquaver_option.set_value(true);
  duration_percent_box.set_text("80");
  // Only typing is turned off here; the spin button next to the box is left enabled.
  duration_percent_box.set_enabled(false);
}

void SettingsDialog::declare_embosser_tab() {
  constexpr int tab = SettingsTab::Embosser;
  place(embosser_port_frame, tabs, tab, 240, 600, 3015, 2295, "Embosser Port");
  int top = 300;
  // The first four captions are spelt like the names show_embosser_port compares the stored port
  // with, colon included. Five rows of 360 twips starting at 300 put the last at 1740, which ends
  // at 1995 inside a frame 2295 high.
  for (auto [option, caption] : {std::pair{&lpt1_option, "LPT1:"},
                                 {&lpt2_option, "LPT2:"},
                                 {&com1_option, "COM1:"},
                                 {&com2_option, "COM2:"},
                                 {&windows_device_option, "WINDOWS DEVICE"}}) {
    place(*option, embosser_port_frame, -1, 240, top, 2535, 255, caption);
    top += 360;
  }
  place(embosser_printer_box, tabs, tab, 240, 3000, 3015, 315);
  embosser_printer_box.set_tooltip("Embosser Printer");
  // The note belongs to the printer list above it: show_embosser_port enables both for the Windows
  // device and disables both for a named port.
  place(generic_printer_note, tabs, tab, 240, 3360, 3015, 810,
        "The 'Generic/Text Only' Printer must be selected to emboss on a Braille embosser. Selecting any "
        "other printer will produce simulated Braille on that printer.");
  // Red is the lowest byte, as in Windows colour values. Read in the red-green-blue order used on
  // web pages, the same number would be blue.
  generic_printer_note.set_fore_colour(0x0000FF);  // red
  place(braille_page_frame, tabs, tab, 3480, 600, 3255, 3495, "Braille Page");
  place(line_width_label, braille_page_frame, -1, 240, 360, 1455, 255, "Line Width:");
  place(line_width_box, braille_page_frame, -1, 2160, 300, 615, 375);
  place(page_length_label, braille_page_frame, -1, 240, 840, 1455, 255, "Page Length:");
  place(page_length_box, braille_page_frame, -1, 2160, 780, 615, 375);
  place(braille_page_numbering_check, braille_page_frame, -1, 240, 1320, 2775, 255,
        "Braille Page Numbering:");
  place(start_page_number_label, braille_page_frame, -1, 480, 1740, 1575, 255, "Start Page Number:");
  place(start_page_number_box, braille_page_frame, -1, 2160, 1680, 615, 375);
  place(first_page_to_number_label, braille_page_frame, -1, 480, 2220, 1575, 255, "First Page to Number:");
  place(first_page_to_number_box, braille_page_frame, -1, 2160, 2160, 615, 375);
  place(print_page_numbering_check, braille_page_frame, -1, 240, 2700, 2775, 255, "Print Page Numbering:");
  place(print_start_page_label, braille_page_frame, -1, 480, 3120, 1575, 255, "Start Page Number:");
  place(print_start_page_box, braille_page_frame, -1, 2160, 3060, 615, 375);
  place_ok_cancel(embosser_tab_ok, embosser_tab_cancel, tabs, tab);

  line_width_box.set_text("40");
  page_length_box.set_text("25");
  // Braille page numbering starts ticked, with 1 as the start number and 2 as the first page to
  // number. Print page numbering is not ticked here, but its start number is filled in so that the
  // box is not empty when it is wanted.
  braille_page_numbering_check.set_value(1);
  start_page_number_box.set_text("1");
  first_page_to_number_box.set_text("2");
  print_start_page_box.set_text("1");
}

void SettingsDialog::declare_printer_tab() {
  constexpr int tab = SettingsTab::Printer;
  place(printer_box, tabs, tab, 240, 720, 6495, 315);
  printer_box.set_tooltip("Printer");
  place(resolution_frame, tabs, tab, 240, 1320, 3495, 1575, "Printer Resolution");
  // The three options run from finest to coarsest, the same order as the values 1 to 3 of
  // Printer_Resolution that show_preference turns into an option.
  place(resolution_high_option, resolution_frame, -1, 240, 360, 3015, 255, "Greater than 300 DPI");
  place(resolution_300_option, resolution_frame, -1, 240, 720, 3015, 255, "300 DPI");
  place(resolution_low_option, resolution_frame, -1, 240, 1080, 3015, 255, "Less than 300 DPI");
  place_ok_cancel(printer_tab_ok, printer_tab_cancel, tabs, tab);
  // This is the option show_preference picks for a Printer_Resolution of 2.
  resolution_300_option.set_value(true);
}

void SettingsDialog::declare_braille_tab() {
  constexpr int tab = SettingsTab::Braille;
  place(include_signs_frame, tabs, tab, 120, 480, 2655, 3375, "Include Signs");
  // Ten boxes 300 twips apart run from 240 to 2940, and the last ends at 3195 in a frame 3375
  // high. There is no room for an eleventh row unless the frame grows or the step shrinks.
  int top = 240;
  for (auto [box, caption] : {std::pair{&show_clef_signs_check, "Show Clef Signs"},
                              {&show_hand_signs_check, "Show Hand Signs"},
                              {&show_staff_name_check, "Show Staff Name"},
                              {&show_tempo_check, "Show Tempo"},
                              {&show_measure_number_check, "Show Measure No."},
                              {&measure_on_free_line_check, "Measure on Free Line"},
                              {&show_tracker_dots_check, " ShowTracker Dots"},
                              {&show_lyrics_check, "Show Lyrics"},
                              {&show_capital_sign_check, "Show Capital Sign"},
                              {&show_repeats_check, "Show Repeats"}}) {
    place(*box, include_signs_frame, -1, 120, top, 2055, 255, caption);
    top += 300;
  }
  // The top is worked out as 240 + 9 * 300 = 2940 to put the button on the row of the tenth box,
  // "Show Repeats". If a box is added or the order changes, the 9 has to follow.
  place(repeat_options_button, include_signs_frame, -1, 2220, 240 + 9 * 300, 375, 255, "...");
  repeat_options_button.set_tooltip("Repeat Options");
  place(format_frame, tabs, tab, 2880, 480, 3975, 1575, "Format");
  place(bar_over_bar_option, format_frame, -1, 120, 240, 1695, 255, "Bar-Over-Bar");
  place(section_by_section_option, format_frame, -1, 1920, 240, 1935, 255, "Section-by-Section");
  place(page_system_marking_check, format_frame, -1, 120, 600, 3735, 255, "Print Page/System Marking");
  place(line_between_sections_check, format_frame, -1, 120, 900, 3735, 255,
        "Line between Sections/Parallels");
  place(grade_2_check, format_frame, -1, 120, 1200, 3735, 255, "Grade II Braille");
  place(octave_sign_frame, tabs, tab, 120, 3900, 4335, 495);
  place(octave_sign_every_measure_check, octave_sign_frame, -1, 120, 180, 4095, 255,
        "Octave Sign at Start of Every Measure in Bar-Over-Bar Format ");
  place(braille_settings_frame, tabs, tab, 2880, 2100, 1935, 1755, "Settings");
  // The same variable starts again at 240 for the second frame, because its rows count from that
  // frame's own top.
  top = 240;
  for (auto [label, box, caption] :
       {std::tuple{&start_bar_number_label, &start_bar_number_box, "Start Bar Number"},
        {&music_indent_label, &music_indent_box, "Music Indent"},
        {&lyric_indent_label, &lyric_indent_box, "Lyric Indent"},
        {&lyric_runover_label, &lyric_runover_box, "Lyric Runover "},
        {&bars_per_section_label, &bars_per_section_box, "Bars/Section"}}) {
    // Labels sit 30 twips lower than their boxes so that the text lines up with what is typed.
    // Boxes 285 high at steps of 300 leave 15 between them, so a taller box would run into the
    // next row.
    place(*label, braille_settings_frame, -1, 120, top + 30, 1215, 255, caption);
    place(*box, braille_settings_frame, -1, 1380, top, 435, 285);
    top += 300;
  }
  place(style_frame, tabs, tab, 4920, 2100, 1935, 1035, "Translation Style");
  place(style_box, style_frame, -1, 120, 240, 1695, 315);
  place(save_style_button, style_frame, -1, 120, 600, 1695, 315, "Save Style");
  place(offset_text_frame, tabs, tab, 4920, 3180, 1935, 675);
  place(offset_text_check, offset_text_frame, -1, 120, 240, 1695, 255, "Offset Text");
  // The octave sign frame covers the usual place of the buttons: it reaches from 120 to 4455
  // across and down to 4395, while the buttons start at 4200. Starting at 4560 clears it, and
  // Cancel then ends at 6855, inside the strip's 6975.
  place_ok_cancel(braille_tab_ok, braille_tab_cancel, tabs, tab, 4560);

  // The styles are added without a number, unlike the clefs and keys, so a style is told apart by
  // its text or its row. Renaming or reordering them can affect code that looks a style up.
  for (const char* style : {"Keyboard", "Instrumental", "Lyrics", "Single Line", "User"})
    style_box.add_item(style);
  // This matches a Braille_Format of 1, which show_preference shows with the same option.
  bar_over_bar_option.set_value(true);
  show_lyrics_check.set_enabled(false);
  start_bar_number_box.set_text("1");
  music_indent_box.set_text("2");
  lyric_indent_box.set_text("0");
  lyric_runover_box.set_text("4");
  bars_per_section_box.set_text("8");
  offset_text_check.set_value(1);
}

void SettingsDialog::declare_bar_tab() {
  constexpr int tab = SettingsTab::Bar;
  place(bar_position_frame, tabs, tab, 120, 480, 2295, 1695);
  int top = 240;
  for (auto [label, box, spin, caption] :
       {std::tuple{&bar_stave_label, &bar_stave_box, &bar_stave_spin, "Stave:"},
        {&bar_number_label, &bar_number_box, &bar_number_spin, "Bar:"},
        {&bar_beat_label, &bar_beat_box, &bar_beat_spin, "Beat:"}}) {
    // The label is 255 high and the box 375, so lowering the label by half the difference, 60,
    // centres it on the box. The rows start at 240, 720 and 1200.
    place(*label, bar_position_frame, -1, 120, top + 60, 735, 255, caption);
    place(*box, bar_position_frame, -1, 960, top, 735, 375);
    place(*spin, bar_position_frame, -1, 1680, top, 255, 375);
    top += 480;
  }
  place(bar_time_frame, tabs, tab, 2520, 480, 1935, 1695, "Time Signature:");
  // The two boxes have no label: what each holds names it, as the Stave tab's labels name its pair,
  // the beat unit told apart from the beat of the measure's place beside it.
  place(bar_beats_box, bar_time_frame, -1, 240, 360, 495, 375);
  bar_beats_box.set_tooltip("Beats/ Measure");
  place(bar_beats_spin, bar_time_frame, -1, 720, 360, 255, 375);
  place(bar_common_time_button, bar_time_frame, -1, 1200, 360, 375, 375);
  bar_common_time_button.set_tooltip("Common Time");
  // Each shows its sign, as its twin on the Stave tab does.
  bar_common_time_button.set_font({"Vellora", 18});
  bar_common_time_button.set_caption(std::string(1, MusicFontGlyph::CommonTime));
  place(bar_beat_unit_box, bar_time_frame, -1, 240, 960, 495, 375);
  bar_beat_unit_box.set_tooltip("Beat Unit");
  place(bar_beat_unit_spin, bar_time_frame, -1, 720, 960, 255, 375);
  place(bar_alla_breve_button, bar_time_frame, -1, 1200, 960, 375, 375);
  bar_alla_breve_button.set_tooltip("Alla Breve");
  bar_alla_breve_button.set_font({"Vellora", 18});
  bar_alla_breve_button.set_caption(std::string(1, MusicFontGlyph::AllaBreve));
  place(bar_clef_frame, tabs, tab, 4560, 480, 2295, 735, "Clef:");
  place(bar_clef_box, bar_clef_frame, -1, 120, 300, 2055, 315);
  place(bar_key_frame, tabs, tab, 4560, 1320, 2295, 855, "Key:");
  place(bar_key_box, bar_key_frame, -1, 120, 360, 2055, 315);
  place(this_measure_only_option, tabs, tab, 120, 2400, 3495, 255, "Apply To This Measure Only:");
  place(to_end_option, tabs, tab, 120, 2760, 3495, 255, "Apply From This Measure To End:");
  // This option, the label and the box after it read as one line, "Apply From This Measure To
  // Measure:", followed by the number. The option ends at 3015 and the label starts at 3000, so
  // longer wording would need all three moved.
  place(to_measure_option, tabs, tab, 120, 3120, 2895, 255, "Apply From This Measure To");
  place(to_measure_label, tabs, tab, 3000, 3120, 735, 255, "Measure:");
  place(to_measure_box, tabs, tab, 3720, 3060, 615, 375);
  place(multiple_rest_frame, tabs, tab, 4560, 2400, 2295, 1575, "Multiple Measure Rest");
  // Centred over the rest sign: the label's middle is 480 + 495 / 2 = 727.5 and the picture's is
  // 240 + 975 / 2 = 727.5.
  place(rest_count_label, multiple_rest_frame, -1, 480, 300, 495, 255, "n");
  place(multiple_rest_picture, multiple_rest_frame, -1, 240, 600, 975, 495);
  place(multiple_rest_box, multiple_rest_frame, -1, 1320, 600, 735, 375);
  place_ok_cancel(bar_tab_ok, bar_tab_cancel, tabs, tab);

  fill_clefs(bar_clef_box);
  fill_keys(bar_key_box);
  // Only the option that applies a change up to a given measure needs this number, so the box
  // starts disabled.
  to_measure_box.set_enabled(false);
  // The rest sign: two short upright strokes joined by a thick level one.
  multiple_rest_picture.set_scale(100, 50);
  // The scale makes the picture 100 units wide and 50 high whatever its size in twips. Both
  // uprights run from 10 to 40, so the level stroke at 25 meets them halfway; at 975 by 495 twips
  // a unit is nearly the same length in both directions, which keeps the sign undistorted.
  multiple_rest_picture.canvas().line(10, 10, 10, 40, {1, ui::kBlack});
  multiple_rest_picture.canvas().line(90, 10, 90, 40, {1, ui::kBlack});
  multiple_rest_picture.canvas().line(10, 25, 90, 25, {6, ui::kBlack});
}

// The request goes through the window ports, so the dialog does not need to know which window
// carries it out.
void SettingsDialog::Display_Stave_Settings() { ctx_.window_ports.Display_Stave_Settings(); }

}  // namespace vellora
