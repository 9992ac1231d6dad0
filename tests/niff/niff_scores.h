#pragma once
// Whole NIFF scores for import tests, built chunk by chunk: a set-up section (chunk-length table,
// parts, string table), information chunks and the data section of pages, systems and staves.

#include <string>
#include <utility>
#include <vector>

#include "niff/niff_builder.h"

namespace vellora::test::niff {

// The chunk-length table of the scores here, with the chunks of `more` after them.
inline std::string score_chunk_lengths(const std::vector<std::pair<std::string, int>>& more = {}) {
  std::vector<std::pair<std::string, int>> lengths = {{"part", 10}, {"stbl", -1}, {"pghd", 0}, {"syhd", 0},
                                                      {"sthd", 0},  {"tmsl", 5},  {"note", 6}, {"rest", 6},
                                                      {"stem", 0},  {"chrd", 0},  {"clef", 3}, {"keys", 1},
                                                      {"time", 2},  {"tmpo", 8},  {"barl", 1}};
  lengths.insert(lengths.end(), more.begin(), more.end());
  return clt(lengths);
}

// A part of the parts list with the number of staves it announces.
inline std::string part(int staves) { return chunk("part", octets({0, 1, 0, 1, 0, 1, staves, 0, 0, 0})); }

inline std::string setup(const std::vector<std::string>& parts,
                         const std::string& strings = std::string("\0Allegro\0", 9)) {
  return list("setp", {score_chunk_lengths(), list("prts", parts), chunk("stbl", strings)});
}

inline std::string staff(const std::vector<std::string>& contents) {
  std::vector<std::string> parts = {chunk("sthd")};
  parts.insert(parts.end(), contents.begin(), contents.end());
  return list("staf", parts);
}

inline std::string system(const std::vector<std::string>& staves) {
  std::vector<std::string> parts = {chunk("syhd")};
  parts.insert(parts.end(), staves.begin(), staves.end());
  return list("syst", parts);
}

inline std::string page(const std::vector<std::string>& systems) {
  std::vector<std::string> parts = {chunk("pghd")};
  parts.insert(parts.end(), systems.begin(), systems.end());
  return list("page", parts);
}

inline std::string score(const std::vector<std::string>& parts, const std::vector<std::string>& pages,
                         const std::string& title = "") {
  std::vector<std::string> sections = {setup(parts)};
  if (!title.empty()) sections.push_back(list("INFO", {chunk("INAM", title + std::string(1, '\0'))}));
  sections.push_back(list("data", pages));
  return form(sections);
}

// A measure starting `num`/`den` whole notes into the piece; an event slice inside the measure.
inline std::string measure(int num, int den) { return time_slice(1, num, den); }
inline std::string at(int num, int den) { return time_slice(2, num, den); }

inline std::string note(int step, int num, int den, const std::string& tags = "") {
  return chunk("note", octets({4, step & 0xFF}) + be16(num) + be16(den) + tags);
}
inline std::string rest(int shape, int step, int num, int den, const std::string& tags = "") {
  return chunk("rest", octets({shape, step & 0xFF}) + be16(num) + be16(den) + tags);
}
inline std::string clef(int shape, int step, const std::string& tags = "") {
  return chunk("clef", octets({shape, step, 0}) + tags);
}
inline std::string key(int code) { return chunk("keys", octets({code})); }
inline std::string time(int top, int bottom) { return chunk("time", octets({top, bottom})); }
inline std::string bar_line(int type) { return chunk("barl", octets({type})); }
inline std::string stem(int vertical) { return chunk("stem", tag(0x16, octets({0, vertical, 0}))); }
inline std::string voice(int v) { return tag(0x2F, be16(v)); }

// One stave in G major, 3/4: G A B | C (minim) crotchet rest, then a final bar.
inline std::string melody_niff() {
  return score(
      {part(1)},
      {page({system({staff({measure(0, 1), time(3, 4),       key(1),        clef(1, 2),  at(0, 1),
                            note(2, 1, 4), at(1, 4),         note(3, 1, 4), at(1, 2),    note(4, 1, 4),
                            at(3, 4),      bar_line(1),      measure(3, 4), at(0, 1),    note(5, 1, 2),
                            at(1, 2),      rest(4, 4, 1, 4), at(3, 4),      bar_line(1), bar_line(2)})})})},
      "Melody");
}

// A piano piece on two staves: chords in the right hand, a bass clef and a dotted minim and a
// crotchet in the left, in 4/4.
inline std::string piano_niff() {
  const std::string right =
      staff({measure(0, 1), time(4, 4), clef(1, 2), at(0, 1), note(-2, 1, 2), note(0, 1, 2), note(2, 1, 2),
             at(1, 2), note(-1, 1, 2), note(1, 1, 2), at(1, 1), bar_line(1), measure(1, 1), at(0, 1),
             note(5, 1, 1), at(1, 1), bar_line(1), bar_line(2)});
  const std::string left =
      staff({measure(0, 1), clef(2, 6), at(0, 1), note(3, 3, 4), at(3, 4), note(4, 1, 4), at(1, 1),
             bar_line(1), measure(1, 1), at(0, 1), rest(2, 4, 1, 1), at(1, 1), bar_line(1), bar_line(2)});
  return score({part(2)}, {page({system({right, left})})}, "Piano Piece");
}

// Clef, key and time changes: 4/4 in C, then A major with a bass clef in mid-bar, then 3/4.
inline std::string changes_niff() {
  return score(
      {part(1)},
      {page({system({staff({measure(0, 1), time(4, 4), at(0, 1),    note(4, 1, 1), at(1, 1),   bar_line(1),
                            measure(1, 1), key(3),     at(0, 1),    note(4, 1, 2), at(1, 2),   clef(2, 6),
                            note(4, 1, 2), at(1, 1),   bar_line(1), measure(2, 1), time(3, 4), at(0, 1),
                            note(4, 3, 4), at(3, 4),   bar_line(1)})})})});
}

// Bar lines: a double bar at the end of bar 1, a double bar inside bar 2 with the measure going on
// after it, and a final bar.
inline std::string bar_lines_niff() {
  return score(
      {part(1)},
      {page(
          {system({staff({measure(0, 1), time(4, 4),    at(0, 1),    note(4, 1, 1), at(1, 1),   bar_line(1),
                          bar_line(1),   measure(1, 1), at(0, 1),    note(4, 1, 4), at(1, 4),   note(5, 1, 4),
                          at(1, 2),      bar_line(1),   bar_line(1), measure(3, 2), at(0, 1),   note(6, 1, 4),
                          at(1, 4),      note(7, 1, 4), at(1, 2),    bar_line(1),   bar_line(2)})})})});
}

// Two staves, eleven bars of 4/4 in one system, so that bar 11 opens the second page. The right
// hand changes to the bass clef at beat 3 of bar 10, the last bar of the first page: bar 11's D3
// must be read in the bass clef. The left hand stays in the bass clef.
inline std::string page_clef_niff() {
  std::vector<std::string> right = {measure(0, 1), time(4, 4), clef(1, 2)};
  std::vector<std::string> left = {measure(0, 1), clef(2, 6)};
  for (int bar = 0; bar < 9; ++bar) {
    if (bar > 0) {
      right.push_back(measure(bar, 1));
      left.push_back(measure(bar, 1));
    }
    for (auto* contents : {&right, &left}) {
      contents->push_back(at(0, 1));
      contents->push_back(note(bar % 5, 1, 1));
      contents->push_back(at(1, 1));
      contents->push_back(bar_line(1));
    }
  }
  right.insert(right.end(), {measure(9, 1), at(0, 1), note(4, 1, 4), at(1, 4), note(3, 1, 4), at(1, 2),
                             clef(2, 6), note(4, 1, 4), at(3, 4), note(3, 1, 4), at(1, 1), bar_line(1),
                             measure(10, 1), at(0, 1), note(4, 1, 1), at(1, 1), bar_line(1), bar_line(2)});
  left.insert(left.end(), {measure(9, 1), at(0, 1), note(2, 1, 1), at(1, 1), bar_line(1), measure(10, 1),
                           at(0, 1), note(0, 1, 1), at(1, 1), bar_line(1), bar_line(2)});
  return score({part(2)}, {page({system({staff(right), staff(left)})})});
}

// One bass line in 4/4 whose stems turn with its pitch, every note tagged voice 1: it stays one
// part. The rest in bar 2 carries the same voice and stays in it too.
inline std::string one_line_niff() {
  return score({part(1)}, {page({system({staff({measure(0, 1),
                                                time(4, 4),
                                                clef(2, 6),
                                                stem(1),
                                                at(0, 1),
                                                note(-2, 1, 4, voice(1)),
                                                stem(1),
                                                at(1, 4),
                                                note(0, 1, 4, voice(1)),
                                                stem(2),
                                                at(1, 2),
                                                note(2, 1, 4, voice(1)),
                                                stem(2),
                                                at(3, 4),
                                                note(5, 1, 4, voice(1)),
                                                at(1, 1),
                                                bar_line(1),
                                                measure(1, 1),
                                                stem(2),
                                                at(0, 1),
                                                note(4, 1, 2, voice(1)),
                                                at(1, 2),
                                                rest(4, 4, 1, 4, voice(1)),
                                                stem(1),
                                                at(3, 4),
                                                note(-3, 1, 4, voice(1)),
                                                at(1, 1),
                                                bar_line(1),
                                                bar_line(2)})})})});
}

// Two voices in bar 1 of a treble stave (minims with stems up over crotchets and a crotchet rest
// with stems down) are divided into upper and lower parts; bar 2 holds voice 1 alone, its stems
// turning with the pitch, and is one part.
inline std::string two_voices_niff() {
  return score({part(1)}, {page({system({staff({measure(0, 1),
                                                time(4, 4),
                                                clef(1, 2),
                                                stem(1),
                                                at(0, 1),
                                                note(8, 1, 2, voice(1)),
                                                stem(2),
                                                note(2, 1, 4, voice(2)),
                                                at(1, 4),
                                                stem(2),
                                                note(3, 1, 4, voice(2)),
                                                at(1, 2),
                                                stem(1),
                                                note(7, 1, 2, voice(1)),
                                                rest(4, 0, 1, 4, voice(2)),
                                                at(3, 4),
                                                stem(2),
                                                note(1, 1, 4, voice(2)),
                                                at(1, 1),
                                                bar_line(1),
                                                measure(1, 1),
                                                stem(1),
                                                at(0, 1),
                                                note(2, 1, 4, voice(1)),
                                                stem(1),
                                                at(1, 4),
                                                note(4, 1, 4, voice(1)),
                                                stem(2),
                                                at(1, 2),
                                                note(8, 1, 4, voice(1)),
                                                stem(2),
                                                at(3, 4),
                                                note(6, 1, 4, voice(1)),
                                                at(1, 1),
                                                bar_line(1),
                                                bar_line(2)})})})});
}

// A prelude for piano in 4/4, as a file that names no voices gives it: the right hand plays
// crotchets; in each of its two bars the left hand holds a minim in the bass (stem down) while an
// inner line of two crotchets (stems up) starts with it, then a minim chord ends the bar.
inline std::string prelude_niff() {
  std::vector<std::string> right = {measure(0, 1), time(4, 4), clef(1, 2), stem(1)};
  std::vector<std::string> left = {measure(0, 1), clef(2, 6)};
  for (int bar = 0; bar < 2; ++bar) {
    if (bar > 0) {
      right.push_back(measure(bar, 1));
      left.push_back(measure(bar, 1));
    }
    for (int beat = 0; beat < 4; ++beat) right.insert(right.end(), {at(beat, 4), note(4 + beat, 1, 4)});
    right.insert(right.end(), {at(1, 1), bar_line(1)});
    left.insert(left.end(),
                {stem(2), at(0, 1), note(-2 - bar, 1, 2), stem(1), note(2, 1, 4), at(1, 4), stem(1),
                 note(3, 1, 4), at(1, 2), stem(2), note(0, 1, 2), note(2, 1, 2), at(1, 1), bar_line(1)});
  }
  right.push_back(bar_line(2));
  left.push_back(bar_line(2));
  return score({part(2)}, {page({system({staff(right), staff(left)})})}, "Prelude");
}

}  // namespace vellora::test::niff
