/*
 * Carries a track's meta events and program changes into the document and the import state.
 * Handle_Meta_Event picks a handler by the event's type; text goes to the title, stave names or
 * lyrics, while tempo, metre and key go first to Tempo_Map, whose answer decides whether settings
 * and score follow. Both entry points read state.Event, and Handle_Meta_Event also state.Track, so
 * these must point at the current event before the call.
 */
#include "midi/import_meta_events.h"

#include <cstddef>
#include <string>
#include <vector>

#include "base/failure.h"
#include "midi/imported_notes.h"
#include "midi/midi_import_context.h"
#include "midi/midi_import_state.h"
#include "score/title_text.h"

namespace vellora {

namespace {

std::string text_of(std::span<const uint8_t> bytes, bool keep_nul) {
  std::string text;
  for (uint8_t byte : bytes)
    if (keep_nul || byte != 0) text += static_cast<char>(byte);
  return text;
}

void add_title_line(const MidiImportContext& ctx, std::span<const uint8_t> bytes) {
  set_title_text(ctx.doc.Title, ctx.doc.Title.text + text_of(bytes, false) + "\r\n");
  ctx.ports.show_document();
}

// The failure a stave list gives for a stave it does not hold.
constexpr int kInvalidListIndex = 381;

// Track 0 leaves its name in the state but names no stave. Event_Stave counts from 1, the list
// from 0, and the range is checked before the write.
void set_track_name(const MidiImportContext& ctx, Midi_Import_State& state, std::span<const uint8_t> bytes) {
  state.Track_Name = text_of(bytes, true);
  if (state.Cur_Track <= 0) return;
  std::vector<std::string>& names = ctx.doc.Stave_Names;
  const int stave = state.Event_Stave - 1;
  if (stave < 0 || stave >= static_cast<int>(names.size()))
    fail(kInvalidListIndex, "invalid property array index");
  names[static_cast<std::size_t>(stave)] = state.Track_Name;
  ctx.ports.show_document();
}

void add_lyric(const MidiImportContext& ctx, const Midi_Import_State& state, std::span<const uint8_t> bytes) {
  std::string word = text_of(bytes, true);
  // A syllable without a closing space is taken to go on into the next: "Glo" is stored as "Glo-
  // ", while "ria " stays as it is. An empty event adds "- ".
  if (word.empty() || word.back() != ' ') word += "- ";
  std::string& lyric = ctx.score.Lyric_Text(state.Cur_Track - 1, state.Tempo_Map.Import_Bar());
  lyric += word;
}

void set_tempo(const MidiImportContext& ctx, Midi_Import_State& state, std::span<const uint8_t> data) {
  // Three bytes, highest first, give microseconds per crotchet: 07 A1 20 is 500000, or 120
  // crotchets a minute.
  const uint32_t microseconds = (uint32_t{data[0]} << 16) | (uint32_t{data[1]} << 8) | data[2];
  if (state.Tempo_Map.set_tempo(microseconds)) ctx.settings.Score_Tempo = state.Tempo_Map.Score_Tempo();
}

void set_time_signature(const MidiImportContext& ctx, Midi_Import_State& state,
                        std::span<const uint8_t> data) {
  if (!state.Tempo_Map.set_time_signature(data[0], data[1])) return;
  ctx.midi_ports.clear_beats_box();
  // The fourth byte counts 32nd notes to the crotchet; the third is not used. The first count
  // above zero fixes the tolerance for the import, for example 480 / 8 / 2 = 30 ticks, and later
  // signatures leave it alone.
  const double per_crotchet = data[3];
  state.Thirty_Seconds_Per_Crotchet = per_crotchet;
  // A file that gives no 32nd notes per crotchet leaves the tolerance to a later signature.
  if (state.Tick_Tolerance == 0 && per_crotchet > 0)
    state.Tick_Tolerance = state.Ticks_Per_Beat / per_crotchet / 2;
  const int16_t numerator = state.Tempo_Map.Time_Sig_Num();
  const int16_t denominator = state.Tempo_Map.Time_Sig_Den();
  ctx.layout.Time_Sig_Num = numerator;
  ctx.layout.Time_Sig_Den = denominator;
  ScoreTables& score = ctx.score;
  for (int stave = 0; stave < score.Staves_Per_System; ++stave) {
    // Every stave of the current page gets the signature in the same slot, so a later accepted one
    // on that page replaces it. Key signatures use slot 2, which keeps the two apart.
    ScoreEvent& event = score.event(ctx.reg.Current_Page, stave, 1, 3);
    event.Kind = EventKind::TimeSig;
    event.Value = time_sig_word(numerator, denominator);
    event.Duration = 35;
  }
}

void set_key(const MidiImportContext& ctx, Midi_Import_State& state, std::span<const uint8_t> data) {
  if (!state.Tempo_Map.set_key(data[0])) return;
  // key_of is dereferenced unchecked, which relies on Tempo_Map.set_key having refused a byte that
  // names no key.
  const int16_t key = *key_of(data[0]);
  ScoreTables& score = ctx.score;
  const int16_t page = ctx.reg.Current_Page;
  for (int stave = 0; stave < score.Staves_Per_System; ++stave) {
    ScoreEvent& event = score.event(page, stave, 1, 2);
    event.Kind = EventKind::KeySig;
    event.Value = key;
    event.Duration = 12;
    // The stave header holds the key in its Beat field, so event and header must change together.
    score.stave_header(page, stave).Beat = key;
  }
}

}  // namespace

void Handle_Meta_Event(const MidiImportContext& ctx, Midi_Import_State& state) {
  const TrackEvent& event = *state.Event;
  const std::span<const uint8_t> data = state.Track->data(event);
  switch (event.Meta_Type) {
    case 0x01:  // text
    case 0x02:  // copyright
      add_title_line(ctx, data);
      break;
    case 0x03:
      set_track_name(ctx, state, data);
      break;
    case 0x05:
      add_lyric(ctx, state, data);
      break;
    case 0x2F:
      // Notes are finished before Tempo_Map closes the track, so that they still meet the map as
      // the track's events left it.
      end_of_track_notes(state);
      ctx.reg.Current_Page = 0;
      state.Tempo_Map.end_of_track();
      break;
    case 0x51:
      set_tempo(ctx, state, data);
      break;
    case 0x58:
      set_time_signature(ctx, state, data);
      break;
    case 0x59:
      set_key(ctx, state, data);
      break;
    default:  // sequence number, instrument, marker, cue point, channel prefix, port, …
      break;
  }
}

// A refused program leaves the channel unchanged too, since the check precedes both writes. With
// several changes in a track, the last valid one stands in the stave table.
void Handle_Program_Change(const MidiImportContext& ctx, Midi_Import_State& state) {
  const TrackEvent& event = *state.Event;
  const int stave = state.Cur_Track - 1;
  // The conductor track has no stave; a program beyond 127 is no program (a damaged track).
  if (stave < 0 || event.Data1 > 127) return;
  StaveTable& staves = ctx.doc.Stave_Table;
  // Under running status the status in force still names the channel.
  staves(stave, StaveColumn::Channel) = static_cast<int16_t>(event.channel());
  staves(stave, StaveColumn::Program) = event.Data1;
  state.Program_Changed = true;
}

}  // namespace vellora
