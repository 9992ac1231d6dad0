#pragma once
// A score written as text, for the tests and the batch driver: the score tables are filled as the
// notation editor would leave them (bar 1 of every page opening with clef, key and time, events in
// bar order, chords, ties, slurs, tuplets, hairpins and texts linked and stored as the tools store
// them, every note with its head and staff position and every tie and slur at its first note's
// height).
//
// One statement per line; a line whose first word is "#" is a comment. The settings come first,
// then the music: every line after a "music" line is music until the next "music" line.
//   staves N | bars N | pages N       staves, bars of one stave per page, pages (1, 8, 1)
//   time 3/4 | time C | time C|       the time of bar 1 (common time, alla breve)
//   key K | tempo T                   key of bar 1 (-7..7, flats negative), crotchets per minute
//   change BAR time 6/8 | change BAR key -2     from absolute bar BAR on
//   clef S treble|alto|tenor|bass     opening clef of stave S
//   intervals S 0|1|2                 Interval_Direction of stave S
//   format section|bar                braille format
//   set NAME | unset NAME             a braille setting: Show_Repeats, Show_Clef_Signs,
//                                     Octave_Sign_Every_Measure, Show_Hand_Signs, Show_Staff_Name,
//                                     Show_Measure_Number, Measure_On_Free_Line, Show_Tempo,
//                                     Show_Tracker_Dots, Line_Between_Parallels,
//                                     Print_Page_System_Marking,
//                                     Show_Lyrics, Show_Capital_Signs, Grade_II_Braille,
//                                     Complex_Repeats
//   lyrics S BAR WORDS...             the lyric words of stave S in absolute bar BAR (from 1)
//   style NAME                        the braille style's file name ("Keyboard.sty")
//   dialog FIELD VALUE                a settings dialog field: Text8 line width, Text7 page length,
//                                     Check16 braille page numbering (0 or 1), Text21 ...
//   music S [part P]                  the lines that follow are stave S (part P) from bar 1
// Music lines: tokens separated by blanks; "|" moves to the next bar (a leading one is ignored).
//   C4/4  #F5/8.  bb/E3/2  r/4     note: accidental (# b n x bb), letter, octave, "/", value
//                                  (1 2 4 8 16 32 64), dots; r for a rest
//   <C4,E4,G4>/2                   a chord
//   (C4/8 D4/8 E4/8)               a slur from the note after "(" to the note before ")";
//                                  "(E4/4)" ends the open slur at E4 and begins the next there
//   C4/2~ C4/4                     a tie to the next note (chords: every note of the next chord
//                                  with the same pitch)
//   note:st :stis :mezzo :marc :ten :acc :swell :alt :grace :graceslash
//   3{ C4/8 D4/8 E4/8 }            a tuplet of equal notes
//   !mf  !poco_a_poco  !|,  !@4    an expression text at the position ("_" stands for a blank)
//   fing:MASK  reh:TEXT  cresc{ }cresc  dim{ }dim  clef:bass  volta:1 volta:2
//   bar:dbl bar:end bar:rpts bar:rpte  pagemark:N  sysmark:N
// A hairpin end marker stands one 64th of a beat before the position, as a drag ends just before
// the next note.

#include <stdexcept>
#include <string>

namespace vellora {
class Application;
struct EditContext;
}  // namespace vellora

namespace vellora::batch {

struct ScoreTextError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Builds the score of `text` into the application object (its score tables, bar table and braille
// settings). Needs the note-name table. A statement it cannot read throws ScoreTextError naming the
// line.
void build_score_from_text(Application& app, const std::string& text);
// The same into the edit model alone: a "dialog" statement, which names a field of a window, throws
// ScoreTextError.
void build_score_from_text(const EditContext& ctx, const std::string& text);

}  // namespace vellora::batch
