#include "midi/import_meta_events.h"

#include <string>

#include "app/application.h"
#include "midi/imported_notes.h"
#include "midi/midi_import_state.h"

namespace vellora {

namespace {

std::string text_of(std::span<const uint8_t> bytes, bool keep_nul) {
  std::string text;
  for (uint8_t byte : bytes)
    if (keep_nul || byte != 0) text += static_cast<char>(byte);
  return text;
}

void add_title_line(Application& app, std::span<const uint8_t> bytes) {
  ui::RichTextBox& title = app.Form7.RichTextBox1;
  title.set_text(title.text() + text_of(bytes, false) + "\r\n");
}

void set_track_name(Application& app, Midi_Import_State& state, std::span<const uint8_t> bytes) {
  state.Track_Name = text_of(bytes, true);
  if (state.Cur_Track > 0) app.Form3.Combo3.set_list(state.Event_Stave - 1, state.Track_Name);
}

void add_lyric(Application& app, const Midi_Import_State& state, std::span<const uint8_t> bytes) {
  std::string word = text_of(bytes, true);
  if (word.empty() || word.back() != ' ') word += "- ";
  std::string& lyric = app.score.Lyric_Text(state.Cur_Track - 1, state.Tempo_Map.Import_Bar());
  lyric += word;
}

void set_tempo(Application& app, Midi_Import_State& state, std::span<const uint8_t> data) {
  const uint32_t microseconds = (uint32_t{data[0]} << 16) | (uint32_t{data[1]} << 8) | data[2];
  if (state.Tempo_Map.set_tempo(microseconds)) app.settings.Score_Tempo = state.Tempo_Map.Score_Tempo();
}

void set_time_signature(Application& app, Midi_Import_State& state, std::span<const uint8_t> data) {
  if (!state.Tempo_Map.set_time_signature(data[0], data[1])) return;
  app.Form3.Text5.set_text("");
  const double per_crotchet = data[3];
  state.Thirty_Seconds_Per_Crotchet = per_crotchet;
  // A file that gives no 32nd notes per crotchet leaves the tolerance to a later signature.
  if (state.Tick_Tolerance == 0 && per_crotchet > 0)
    state.Tick_Tolerance = state.Ticks_Per_Beat / per_crotchet / 2;
  state.Class_Tolerance = state.Ticks_Per_Beat / 16.0;
  const int16_t numerator = state.Tempo_Map.Time_Sig_Num();
  const int16_t denominator = state.Tempo_Map.Time_Sig_Den();
  app.layout.Time_Sig_Num = numerator;
  app.layout.Time_Sig_Den = denominator;
  ScoreTables& score = app.score;
  for (int stave = 0; stave < score.Staves_Per_System; ++stave) {
    ScoreEvent& event = score.event(app.reg.Current_Page, stave, 1, 3);
    event.Kind = EventKind::TimeSig;
    event.Value = time_sig_word(numerator, denominator);
    event.Duration = 35;
  }
}

void set_key(Application& app, Midi_Import_State& state, std::span<const uint8_t> data) {
  if (!state.Tempo_Map.set_key(data[0])) return;
  const int16_t key = *key_of(data[0]);
  ScoreTables& score = app.score;
  const int16_t page = app.reg.Current_Page;
  for (int stave = 0; stave < score.Staves_Per_System; ++stave) {
    ScoreEvent& event = score.event(page, stave, 1, 2);
    event.Kind = EventKind::KeySig;
    event.Value = key;
    event.Duration = 12;
    score.stave_header(page, stave).Beat = key;
  }
}

}  // namespace

void Handle_Meta_Event(Application& app, Midi_Import_State& state) {
  const TrackEvent& event = *state.Event;
  const std::span<const uint8_t> data = state.Track->data(event);
  switch (event.Meta_Type) {
    case 0x01:  // text
    case 0x02:  // copyright
      add_title_line(app, data);
      break;
    case 0x03:
      set_track_name(app, state, data);
      break;
    case 0x05:
      add_lyric(app, state, data);
      break;
    case 0x2F:
      app.reg.Current_Page = 0;
      state.Tempo_Map.end_of_track();
      end_of_track_notes(state);
      break;
    case 0x51:
      set_tempo(app, state, data);
      break;
    case 0x58:
      set_time_signature(app, state, data);
      break;
    case 0x59:
      set_key(app, state, data);
      break;
    default:  // sequence number, instrument, marker, cue point, channel prefix, port, …
      break;
  }
}

void Handle_Program_Change(Application& app, Midi_Import_State& state) {
  const TrackEvent& event = *state.Event;
  const int stave = state.Cur_Track - 1;
  // The conductor track has no stave; a program beyond 127 is no program (a damaged track).
  if (stave < 0 || event.Data1 > 127) return;
  StaveTable& staves = app.Form3.Stave_Table;
  // Under running status the status in force still names the channel.
  staves(stave, StaveColumn::Channel) = static_cast<int16_t>(event.channel());
  staves(stave, StaveColumn::Program) = event.Data1;
  state.Program_Changed = true;
}

}  // namespace vellora
