#include "windows/settings/settings_dialog.h"

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

#include "score/music_font_glyphs.h"

namespace vellora {

namespace {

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

constexpr const char* kKeys[] = {
    "7 Flats  (C- Flat)", "6 Flats  (G- Flat)",  "5 Flats  (D-Flat)",  "4 Flats  (A-Flat)",
    "3 Flats  (E-Flat)",  "2 Flats  (B-Flat)",   "1 Flat    (F)",      "C",
    "1 Sharp   (G)",      "2 Sharps  (D)",       "3 Sharps  (A)",      "4 Sharps  (E)",
    "5 Sharps  (B)",      "6 Sharps  (F Sharp)", "7 Sharps  (C Sharp)"};

// Places a control on its container (a frame, or a tab of the tab strip), in twips.
void place(ui::Control& control, ui::Control& container, int tab, int left, int top, int width, int height,
           const std::string& caption = {}) {
  control.set_container(&container, tab);
  control.set_geometry({left, top, width, height});
  if (!caption.empty()) control.set_caption(caption);
}

// Places a tab's OK and Cancel buttons side by side at the foot of the tab strip.
void place_ok_cancel(ui::CommandButton& ok, ui::CommandButton& cancel, ui::Control& strip, int tab,
                     int left = 600) {
  place(ok, strip, tab, left, 4200, 1095, 375, "OK");
  place(cancel, strip, tab, left + 1200, 4200, 1095, 375, "Cancel");
}

void fill_clefs(ui::ComboBox& list) {
  for (auto [name, code] : {std::pair{"Treble", 0}, {"Bass", 3}, {"Alto", 1}, {"Tenor", 2}})
    list.add_item(name, code);
}

void fill_keys(ui::ComboBox& list) {
  for (int key = -7; key <= 7; ++key) list.add_item(kKeys[key + 7], key);
}

}  // namespace

SettingsDialog::SettingsDialog(SettingsDialogContext ctx)
    : ui::Window("Form3"), Stave_Table(ctx.doc.Stave_Table), ctx_(ctx) {
  // Titled by the menu that opens it.
  set_caption("Options");
  // No title bar and no close box: the dialog closes through its own OK and Cancel buttons.
  set_border_style(ui::BorderStyle::FixedSingle);
  set_control_box(false);
  set_geometry({0, 0, 6975, 4935});
  SSTab1.set_geometry({0, 0, 6975, 4935});
  declare_stave_tab();
  declare_midi_tab();
  declare_embosser_tab();
  declare_printer_tab();
  declare_braille_tab();
  declare_bar_tab();
  on_load = [this] { Form3_Set_Topmost(); };
  on_activate = [this] { Form3_Fill_Tabs(); };
  SSTab1.on_click = [this] { Form3_Tab_Changed(); };
  wire_stave_tab();
  wire_midi_tab();
  wire_embosser_tab();
  wire_printer_tab();
  wire_braille_tab();
  wire_bar_tab();
  wire_braille_page_fields();
  follow_device_lists();
  // Enter and Esc start on the Stave tab's buttons; a change of tab moves them.
  set_default_button(&Command1);
  set_cancel_button(&Command2);
}

void SettingsDialog::declare_stave_tab() {
  constexpr int tab = SettingsTab::Stave;
  place(Frame3, SSTab1, tab, 120, 840, 3615, 1695, "System Settings");
  place(Label2, Frame3, -1, 120, 360, 855, 495, "Staves per System:");
  place(Text2, Frame3, -1, 1080, 345, 375, 375);
  place(SpinButton1, Frame3, -1, 1440, 360, 255, 375);
  place(Label4, Frame3, -1, 2040, 360, 615, 255, "Tempo:");
  place(Text4, Frame3, -1, 2640, 360, 495, 375);
  place(SpinButton2, Frame3, -1, 3120, 360, 255, 375);
  place(Label5, Frame3, -1, 120, 1080, 1095, 375, "Staff Number/ Name:");
  place(Combo3, Frame3, -1, 1200, 1080, 2295, 315);
  place(Frame1, SSTab1, tab, 3840, 840, 2895, 3255, "Stave Settings");
  place(Label6, Frame1, -1, 120, 240, 375, 255, "Clef:");
  place(Combo4, Frame1, -1, 480, 240, 855, 315);
  place(Label36, Frame1, -1, 1440, 240, 615, 375, "Interval Direction");
  Label36.set_font({"Small Fonts", 6.75});
  place(Option18, Frame1, -1, 2040, 120, 615, 255, "Up");
  place(Option19, Frame1, -1, 2040, 360, 735, 195, "Down");
  place(Label7, Frame1, -1, 120, 600, 375, 255, "Key:");
  place(Combo5, Frame1, -1, 480, 600, 1935, 315);
  place(Label9, Frame1, -1, 240, 1080, 735, 375, "Beats/ Measure:");
  place(Text5, Frame1, -1, 1200, 1080, 375, 375);
  place(SpinButton3, Frame1, -1, 1560, 1080, 255, 375);
  place(Command10, Frame1, -1, 2160, 1080, 375, 375);
  Command10.set_tooltip("Common Time");
  Command10.set_font({"Vellora", 18});
  Command10.set_caption(std::string(1, MusicFontGlyph::CommonTime));
  place(Label8, Frame1, -1, 240, 1560, 375, 255, "Beat:");
  place(Text6, Frame1, -1, 1200, 1440, 375, 375);
  place(SpinButton4, Frame1, -1, 1560, 1440, 255, 375);
  place(Command11, Frame1, -1, 2160, 1440, 375, 375);
  Command11.set_tooltip("Alla Breve");
  Command11.set_font({"Vellora", 18});
  Command11.set_caption(std::string(1, MusicFontGlyph::AllaBreve));
  place(Label10, Frame1, -1, 360, 2040, 735, 255, "Unify Key:");
  place(Check1, Frame1, -1, 1080, 2040, 255, 255);
  place(Label14, Frame1, -1, 1560, 2040, 855, 255, "Unify Time:");
  place(Check2, Frame1, -1, 2400, 2040, 255, 255);
  place(Picture1, Frame1, -1, 480, 2400, 1935, 735);
  Picture1.set_font({"Vellora", 36});
  place(Label22, SSTab1, tab, 240, 2760, 495, 255, "Voice:");
  place(Combo10, SSTab1, tab, 1080, 2760, 2535, 315);
  Combo10.set_tooltip("Select MIDI Voice");
  place(Label27, SSTab1, tab, 240, 3240, 855, 375, "MIDI Chnl.");
  place(Combo11, SSTab1, tab, 1080, 3240, 2535, 315);
  place(Label1, SSTab1, tab, 3840, 4320, 1815, 255, "Maximum No. Bars/Page:");
  place(Text1, SSTab1, tab, 5760, 4200, 375, 405);
  place(SpinButton11, SSTab1, tab, 6120, 4200, 255, 375);
  place_ok_cancel(Command1, Command2, SSTab1, tab);

  Text2.set_text("2");
  Text4.set_text("120");
  Combo3.add_item("(Staff 1)");
  Combo3.add_item("(Staff 2)");
  fill_clefs(Combo4);
  fill_keys(Combo5);
  for (int i = 0; i < 128; ++i) Combo10.add_item(kVoices[i], i);
  Combo10.set_edit_text("Acoustic Grand");
  for (int i = 0; i <= kChannelOff; ++i) {
    std::string name = "Channel " + std::to_string(i + 1);
    if (i == 9) name += " (Percussion)";
    Combo11.add_item(i == kChannelOff ? "OFF" : name, i);
  }
  Combo11.set_edit_text("Channel 1");
  Check1.set_value(1);
  Check2.set_value(1);
}

void SettingsDialog::declare_midi_tab() {
  constexpr int tab = SettingsTab::Midi;
  place(Label11, SSTab1, tab, 240, 600, 1575, 255, "MIDI Out Device:");
  place(Combo6, SSTab1, tab, 1920, 600, 4815, 315);
  place(Label17, SSTab1, tab, 240, 1080, 1575, 255, "MIDI In Device:");
  place(Combo7, SSTab1, tab, 1920, 1080, 4815, 315);
  place(Frame13, SSTab1, tab, 240, 1560, 3135, 1815, "Shortest Note");
  const ui::FontSpec music{"Vellora", 24};
  int top = 360;
  for (auto [option, label, glyph] : {std::tuple{&Option11, &Label3, "Q"},
                                      {&Option12, &Label30, "S"},
                                      {&Option13, &Label31, "D"},
                                      {&Option14, &Label32, "H"}}) {
    place(*option, Frame13, -1, 240, top, 255, 255);
    // Tall enough for the longest-flagged sign of the music font.
    place(*label, Frame13, -1, 600, top - 135, 495, 405, glyph);
    label->set_font(music);
    top += 360;
  }
  place(Frame14, SSTab1, tab, 3600, 1560, 3135, 1815, "Playback Duration");
  place(Label33, Frame14, -1, 240, 360, 2655, 255, "Percent of Written Value");
  place(Text3, Frame14, -1, 1080, 840, 495, 375);
  place(SpinButton5, Frame14, -1, 1560, 840, 255, 375);
  place_ok_cancel(Command7, Command8, SSTab1, tab);

  Combo7.add_item("[File Only]");
  Combo7.set_list_index(0);
  Combo7.set_enabled(false);
  Option14.set_value(true);
  Text3.set_text("80");
  Text3.set_enabled(false);
}

void SettingsDialog::declare_embosser_tab() {
  constexpr int tab = SettingsTab::Embosser;
  place(Frame15, SSTab1, tab, 240, 600, 3015, 2295, "Embosser Port");
  int top = 300;
  for (auto [option, caption] : {std::pair{&Option1, "LPT1:"},
                                 {&Option2, "LPT2:"},
                                 {&Option15, "COM1:"},
                                 {&Option16, "COM2:"},
                                 {&Option17, "WINDOWS DEVICE"}}) {
    place(*option, Frame15, -1, 240, top, 2535, 255, caption);
    top += 360;
  }
  place(Combo1, SSTab1, tab, 240, 3000, 3015, 315);
  Combo1.set_tooltip("Embosser Printer");
  place(Label29, SSTab1, tab, 240, 3360, 3015, 810,
        "The 'Generic/Text Only' Printer must be selected to emboss on a Braille embosser. Selecting any "
        "other printer will produce simulated Braille on that printer.");
  Label29.set_fore_colour(0x0000FF);  // red
  place(Frame4, SSTab1, tab, 3480, 600, 3255, 3495, "Braille Page");
  place(Label12, Frame4, -1, 240, 360, 1455, 255, "Line Width:");
  place(Text8, Frame4, -1, 2160, 300, 615, 375);
  place(Label13, Frame4, -1, 240, 840, 1455, 255, "Page Length:");
  place(Text7, Frame4, -1, 2160, 780, 615, 375);
  place(Check16, Frame4, -1, 240, 1320, 2775, 255, "Braille Page Numbering:");
  place(Label15, Frame4, -1, 480, 1740, 1575, 255, "Start Page Number:");
  place(Text20, Frame4, -1, 2160, 1680, 615, 375);
  place(Label16, Frame4, -1, 480, 2220, 1575, 255, "First Page to Number:");
  place(Text21, Frame4, -1, 2160, 2160, 615, 375);
  place(Check18, Frame4, -1, 240, 2700, 2775, 255, "Print Page Numbering:");
  place(Label18, Frame4, -1, 480, 3120, 1575, 255, "Start Page Number:");
  place(Text22, Frame4, -1, 2160, 3060, 615, 375);
  place_ok_cancel(Command3, Command4, SSTab1, tab);

  Text8.set_text("40");
  Text7.set_text("25");
  Check16.set_value(1);
  Text20.set_text("1");
  Text21.set_text("2");
  Text22.set_text("1");
}

void SettingsDialog::declare_printer_tab() {
  constexpr int tab = SettingsTab::Printer;
  place(Combo2, SSTab1, tab, 240, 720, 6495, 315);
  Combo2.set_tooltip("Printer");
  place(Frame12, SSTab1, tab, 240, 1320, 3495, 1575, "Printer Resolution");
  place(Option8, Frame12, -1, 240, 360, 3015, 255, "Greater than 300 DPI");
  place(Option9, Frame12, -1, 240, 720, 3015, 255, "300 DPI");
  place(Option10, Frame12, -1, 240, 1080, 3015, 255, "Less than 300 DPI");
  place_ok_cancel(Command5, Command6, SSTab1, tab);
  Option9.set_value(true);
}

void SettingsDialog::declare_braille_tab() {
  constexpr int tab = SettingsTab::Braille;
  place(Frame5, SSTab1, tab, 120, 480, 2655, 3375, "Include Signs");
  int top = 240;
  for (auto [box, caption] : {std::pair{&Check3, "Show Clef Signs"},
                              {&Check6, "Show Hand Signs"},
                              {&Check12, "Show Staff Name"},
                              {&Check4, "Show Tempo"},
                              {&Check7, "Show Measure No."},
                              {&Check15, "Measure on Free Line"},
                              {&Check5, " ShowTracker Dots"},
                              {&Check9, "Show Lyrics"},
                              {&Check11, "Show Capital Sign"},
                              {&Check13, "Show Repeats"}}) {
    place(*box, Frame5, -1, 120, top, 2055, 255, caption);
    top += 300;
  }
  place(Command16, Frame5, -1, 2220, 240 + 9 * 300, 375, 255, "...");
  Command16.set_tooltip("Repeat Options");
  place(Frame6, SSTab1, tab, 2880, 480, 3975, 1575, "Format");
  place(Option4, Frame6, -1, 120, 240, 1695, 255, "Bar-Over-Bar");
  place(Option3, Frame6, -1, 1920, 240, 1935, 255, "Section-by-Section");
  place(Check17, Frame6, -1, 120, 600, 3735, 255, "Print Page/System Marking");
  place(Check8, Frame6, -1, 120, 900, 3735, 255, "Line between Sections/Parallels");
  place(Check10, Frame6, -1, 120, 1200, 3735, 255, "Grade II Braille");
  place(Frame2, SSTab1, tab, 120, 3900, 4335, 495);
  place(Check14, Frame2, -1, 120, 180, 4095, 255,
        "Octave Sign at Start of Every Measure in Bar-Over-Bar Format ");
  place(Frame7, SSTab1, tab, 2880, 2100, 1935, 1755, "Settings");
  top = 240;
  for (auto [label, box, caption] : {std::tuple{&Label19, &Text9, "Start Bar Number"},
                                     {&Label20, &Text10, "Music Indent"},
                                     {&Label21, &Text11, "Lyric Indent"},
                                     {&Label23, &Text12, "Lyric Runover "},
                                     {&Label24, &Text13, "Bars/Section"}}) {
    place(*label, Frame7, -1, 120, top + 30, 1215, 255, caption);
    place(*box, Frame7, -1, 1380, top, 435, 285);
    top += 300;
  }
  place(Frame16, SSTab1, tab, 4920, 2100, 1935, 1035, "Translation Style");
  place(Combo12, Frame16, -1, 120, 240, 1695, 315);
  place(Command17, Frame16, -1, 120, 600, 1695, 315, "Save Style");
  place(Frame17, SSTab1, tab, 4920, 3180, 1935, 675);
  place(Check19, Frame17, -1, 120, 240, 1695, 255, "Offset Text");
  place_ok_cancel(Command9, Command18, SSTab1, tab, 4560);

  for (const char* style : {"Keyboard", "Instrumental", "Lyrics", "Single Line", "User"})
    Combo12.add_item(style);
  Option4.set_value(true);
  Check9.set_enabled(false);
  Text9.set_text("1");
  Text10.set_text("2");
  Text11.set_text("0");
  Text12.set_text("4");
  Text13.set_text("8");
  Check19.set_value(1);
}

void SettingsDialog::declare_bar_tab() {
  constexpr int tab = SettingsTab::Bar;
  place(Frame8, SSTab1, tab, 120, 480, 2295, 1695);
  int top = 240;
  for (auto [label, box, spin, caption] : {std::tuple{&Label25, &Text14, &SpinButton6, "Stave:"},
                                           {&Label26, &Text15, &SpinButton7, "Bar:"},
                                           {&Label34, &Text16, &SpinButton8, "Beat:"}}) {
    place(*label, Frame8, -1, 120, top + 60, 735, 255, caption);
    place(*box, Frame8, -1, 960, top, 735, 375);
    place(*spin, Frame8, -1, 1680, top, 255, 375);
    top += 480;
  }
  place(Frame9, SSTab1, tab, 2520, 480, 1935, 1695, "Time Signature:");
  // The two boxes have no label: what each holds names it, as the Stave tab's labels name its pair.
  place(Text17, Frame9, -1, 240, 360, 495, 375);
  Text17.set_tooltip("Beats/ Measure");
  place(SpinButton9, Frame9, -1, 720, 360, 255, 375);
  place(Command14, Frame9, -1, 1200, 360, 375, 375);
  Command14.set_tooltip("Common Time");
  // Each shows its sign, as its twin on the Stave tab does.
  Command14.set_font({"Vellora", 18});
  Command14.set_caption(std::string(1, MusicFontGlyph::CommonTime));
  place(Text18, Frame9, -1, 240, 960, 495, 375);
  Text18.set_tooltip("Beat");
  place(SpinButton10, Frame9, -1, 720, 960, 255, 375);
  place(Command15, Frame9, -1, 1200, 960, 375, 375);
  Command15.set_tooltip("Alla Breve");
  Command15.set_font({"Vellora", 18});
  Command15.set_caption(std::string(1, MusicFontGlyph::AllaBreve));
  place(Frame10, SSTab1, tab, 4560, 480, 2295, 735, "Clef:");
  place(Combo8, Frame10, -1, 120, 300, 2055, 315);
  place(Frame11, SSTab1, tab, 4560, 1320, 2295, 855, "Key:");
  place(Combo9, Frame11, -1, 120, 360, 2055, 315);
  place(Option5, SSTab1, tab, 120, 2400, 3495, 255, "Apply To This Measure Only:");
  place(Option6, SSTab1, tab, 120, 2760, 3495, 255, "Apply From This Measure To End:");
  place(Option7, SSTab1, tab, 120, 3120, 2895, 255, "Apply From This Measure To");
  place(Label28, SSTab1, tab, 3000, 3120, 735, 255, "Measure:");
  place(Text19, SSTab1, tab, 3720, 3060, 615, 375);
  place(Frame18, SSTab1, tab, 4560, 2400, 2295, 1575, "Multiple Measure Rest");
  place(Label35, Frame18, -1, 480, 300, 495, 255, "n");
  place(Picture2, Frame18, -1, 240, 600, 975, 495);
  place(Text23, Frame18, -1, 1320, 600, 735, 375);
  place_ok_cancel(Command12, Command13, SSTab1, tab);

  fill_clefs(Combo8);
  fill_keys(Combo9);
  Text19.set_enabled(false);
  // The rest sign: two short upright strokes joined by a thick level one.
  Picture2.set_scale(100, 50);
  Picture2.canvas().line(10, 10, 10, 40, {1, ui::kBlack});
  Picture2.canvas().line(90, 10, 90, 40, {1, ui::kBlack});
  Picture2.canvas().line(10, 25, 90, 25, {6, ui::kBlack});
}

void SettingsDialog::Display_Stave_Settings() { ctx_.window_ports.Display_Stave_Settings(); }

}  // namespace vellora
