#include "midi/midi_import.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "base/error_box.h"
#include "base/failure_scope.h"
#include "midi/import_bar_fill.h"
#include "midi/import_lengths.h"
#include "midi/import_meta_events.h"
#include "midi/import_placement.h"
#include "midi/import_ties.h"
#include "midi/import_track_layout.h"
#include "midi/imported_notes.h"
#include "midi/midi_import_context.h"
#include "midi/midi_import_state.h"
#include "midi/tempo_map.h"
#include "score/empty_pages.h"
#include "score/page_append.h"
#include "score/score_file_room.h"
#include "score/title_text.h"

namespace vellora {

namespace {

// A number as the progress window writes it: a blank held for its sign.
std::string with_sign_blank(int value) { return (value >= 0 ? " " : "") + std::to_string(value); }

std::string track_counter(int track, int last_track) {
  return with_sign_blank(track) + " of " + with_sign_blank(last_track);
}

ScoreEvent attribute_event(int16_t kind, int32_t value, float duration) {
  return ScoreEvent{.Kind = kind, .Value = value, .Duration = duration};
}

// Steps before the file's shape is known: title page, tables, channels, shape values.
void set_up(const MidiImportContext& ctx) {
  ScoreTables& score = ctx.score;
  set_title_text(ctx.doc.Title, "");
  centre_title_start(ctx.doc.Title);
  ctx.ports.show_document();
  score.Bar_Table.redim({1});
  score.Bar_Number_Offset.redim({0});
  ctx.ports.show_busy_pointer(ui::MousePointer::Hourglass);
  score.Max_Events_Per_Bar = kNewScoreEventsPerBar;
  ctx.midi_ports.keep_stave_names();
  ctx.reg.Current_Page = 0;
  score.Max_Bars_Per_Page = 20;
  for (int stave = 0; stave < kMaxStaves; ++stave) {
    ctx.doc.Stave_Table(stave, StaveColumn::Channel) = kChannelOff;
    ctx.doc.Stave_Table(stave, StaveColumn::Program) = 0;
  }
}

// One stave per note track; as many bars per page as fill ten system lines, two bars a line.
int max_bars_per_page(int staves) {
  const int bars = staves * 2;
  return bars <= 10 ? 10 / staves * staves * 2 : bars;
}

void set_shape(const MidiImportContext& ctx, int track_count) {
  ScoreTables& score = ctx.score;
  const int staves = track_count - 1;
  const int bars = max_bars_per_page(staves);
  score.Staves_Per_System = static_cast<int16_t>(staves);
  score.Max_Bars_Per_Page = static_cast<int16_t>(bars);
  ctx.doc.Stave_Names = default_stave_names(staves);
  ctx.ports.show_document();
  score.Last_Page = 0;
  Dimension_Score_Tables(score, 1);
  score.Bar_Number_Offset.redim({0});
}

// Bar 1 of page 0 of every stave: treble clef, C major, 4/4 at 120 until the file says otherwise.
void set_first_bar_defaults(const MidiImportContext& ctx) {
  ScoreTables& score = ctx.score;
  ctx.settings.Score_Tempo = 120;
  ctx.layout.Time_Sig_Num = 4;
  ctx.layout.Time_Sig_Den = 4;
  score.Bar_Table(1) = BarInfo{.TimeSig = time_sig_word(4, 4), .Tempo = 120, .Key = 0};
  ctx.doc.Tempo_Text = "120";
  ctx.ports.show_document();
  for (int stave = 0; stave < score.Staves_Per_System; ++stave) {
    score.event(0, stave, 1, 1) = attribute_event(EventKind::Clef, ClefCode::Treble, 35);
    score.event(0, stave, 1, 2) = attribute_event(EventKind::KeySig, 0, 12);
    score.event(0, stave, 1, 3) = attribute_event(EventKind::TimeSig, time_sig_word(4, 4), 35);
    score.stave_header(0, stave).Beat = 0;
    score.count(0, stave, 1) = 3;
  }
}

void show_progress(const MidiImportContext& ctx, const std::string& phase, const std::string& track,
                   double percent) {
  ProgressReport& info = ctx.progress;
  info.proc.set_caption(phase);
  info.trnmbr.set_caption(track);
  info.progress_bar.set_value(percent);
  info.refresh();
}

double percent_of(std::size_t part, std::size_t whole) {
  return whole == 0 ? 100.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// One event: its time, the bar it falls in, then its handler.
void Decode_Event(const MidiImportContext& ctx, Midi_Import_State& state) {
  const TrackEvent& event = *state.Event;
  count_event_time(state, event);
  if (event.is_channel_message() && state.First_Channel < 0) state.First_Channel = event.channel();
  switch (event.Kind) {
    case TrackEventKind::Meta:
      Handle_Meta_Event(ctx, state);
      break;
    case TrackEventKind::ProgramChange:
      Handle_Program_Change(ctx, state);
      break;
    case TrackEventKind::NoteOn:
    case TrackEventKind::NoteOff:
      handle_note_message(state, event);
      break;
    default:
      break;
  }
}

// Decodes every event of the current track; a failing event is skipped.
void decode_track(const MidiImportContext& ctx, Midi_Import_State& state, bool note_track) {
  const MidiTrack& track = *state.Track;
  ProgressReport& info = ctx.progress;
  const std::string counter = track_counter(state.Cur_Track, state.Track_Count - 1);
  const TrackEvent* last = track.Events.empty() ? nullptr : &track.Events.back();
  int shown_bar = -1;
  for (const TrackEvent& event : track.Events) {
    state.Event = &event;
    if (note_track) {
      // The report moves on once a bar, and with the track's last event, where it rests: the
      // counters are written and shown again only when the bar they show has changed.
      const int bar = state.Tempo_Map.Import_Bar();
      if (bar != shown_bar || &event == last) {
        show_progress(ctx, "Processing;", counter, percent_of(event.End_Offset, track.Track_Data.size()));
        info.barnmbr.set_caption(std::to_string(bar));
        shown_bar = bar;
      }
    } else {
      info.progress_bar.set_value(percent_of(event.End_Offset, track.Track_Data.size()));
    }
    skip_failure([&] { Decode_Event(ctx, state); });
  }
  state.Event = nullptr;
}

void start_track(Midi_Import_State& state, int track) {
  state.Cur_Track = track;
  state.Track = &state.File.Tracks[static_cast<std::size_t>(track)];
  state.Track_Ticks = 0;
  state.Event_Stave = track;
  state.Pitch_Sum = 0;
  state.Note_Count = 0;
  state.Track_Name.clear();
  state.First_Channel = -1;
  state.Program_Changed = false;
  state.Tempo_Map.start_track(track);
  start_track_notes(state);
}

// A track read is not read again: its bytes and decoded events go, so that a large file's tracks
// are not held beside the score they have become.
void release_track(MidiFile& file, int track) {
  MidiTrack& done = file.Tracks[static_cast<std::size_t>(track)];
  std::vector<TrackEvent>().swap(done.Events);
  std::vector<uint8_t>().swap(done.Track_Data);
}

// The conductor track, then the pages its bars fill.
void read_conductor_track(const MidiImportContext& ctx, Midi_Import_State& state) {
  ScoreTables& score = ctx.score;
  show_progress(ctx, "Building Tempo Map", "", 0);
  start_track(state, 0);
  decode_track(ctx, state, false);
  settle_tick_tolerance(state);
  const int bars_per_page = score.Bars_Per_Page();
  const int last_page = state.Tempo_Map.finish_conductor_track(bars_per_page);
  // Every page the import will make, the note tracks' too, so that appending them moves nothing.
  skip_failure(
      [&] { reserve_score_pages(score, std::max(last_page, import_last_page(state.File, bars_per_page))); });
  for (int page = score.Last_Page + 1; page <= last_page; ++page) {
    ctx.progress.progress_bar.set_value(
        std::min(100.0, percent_of(static_cast<std::size_t>(page), static_cast<std::size_t>(last_page))));
    append_score_page(ctx.score, ctx.reg);
    ctx.ports.redraw_page();
  }
  state.Tempo_Map.store(score.Bar_Table, bars_per_page * (score.Last_Page + 1));
}

bool names_treble(const std::string& name) {
  return name.find("reble") != std::string::npos || name.find("REBLE") != std::string::npos;
}

// The stave's clef on every page: treble for a high track or one named for it, else bass.
void set_stave_clef(const MidiImportContext& ctx, const Midi_Import_State& state, int stave) {
  const bool treble = state.Pitch_Sum >= 60 || names_treble(state.Track_Name);
  const int16_t clef = treble ? ClefCode::Treble : ClefCode::Bass;
  ScoreTables& score = ctx.score;
  for (int page = 0; page <= score.Last_Page; ++page) {
    score.stave_header(page, stave).Kind = clef;
    score.event(page, stave, 1, 1) = attribute_event(EventKind::Clef, clef, 35);
  }
}

void read_note_track(const MidiImportContext& ctx, Midi_Import_State& state, int track) {
  start_track(state, track);
  decode_track(ctx, state, true);
  // A track that ends before the piece has its bars to the piece's end, though a later track
  // makes them.
  skip_failure([&] { state.Tempo_Map.reach(piece_last_bar_tick(state)); });
  skip_failure([&] { write_track_notes(ctx, state); });
  if (state.Pitch_Sum > 0 && state.Note_Count > 0) state.Pitch_Sum /= state.Note_Count;
  const int stave = track - 1;
  skip_failure([&] { set_stave_clef(ctx, state, stave); });
  // A track that plays without naming its program plays the first program on its own channel.
  if (!state.Program_Changed && state.First_Channel >= 0)
    ctx.doc.Stave_Table(stave, StaveColumn::Channel) = static_cast<int16_t>(state.First_Channel);
}

// Bar 1 of every page and stave takes the key and time of the page's first bar, and so does the
// page's stave header, which every look at a stave takes them into from bar 1: a score saved at
// once holds the time a pointer passing over the stave would have written.
void write_page_signatures(const MidiImportContext& ctx, Midi_Import_State& state) {
  ScoreTables& score = ctx.score;
  const int bars_per_page = score.Bars_Per_Page();
  StaveTable& staves = ctx.doc.Stave_Table;
  for (int page = 0; page <= score.Last_Page && score.Staves_Per_System > 0; ++page) {
    const ImportBar first = state.Tempo_Map.page_start_bar(page, bars_per_page);
    const int16_t key = first.Key;
    const int numerator = first.TimeSig & 255;
    const int denominator = (first.TimeSig - numerator) / 256;
    ctx.layout.Time_Sig_Num = static_cast<int16_t>(numerator);
    ctx.layout.Time_Sig_Den = static_cast<int16_t>(denominator);
    for (int stave = 0; stave < score.Staves_Per_System; ++stave) {
      staves(stave, StaveColumn::Key) = key;
      staves(stave, StaveColumn::TimeSig) = static_cast<int16_t>(first.TimeSig);
      score.event(page, stave, 1, 2) = attribute_event(EventKind::KeySig, key, 12);
      score.stave_header(page, stave).Beat = key;
      score.event(page, stave, 1, 3) =
          attribute_event(EventKind::TimeSig, time_sig_word(numerator, denominator), 35);
      score.stave_header(page, stave).Ticks = time_sig_word(numerator, denominator);
    }
  }
  state.Tempo_Map.store(score.Bar_Table, bars_per_page * (score.Last_Page + 1));
}

// The most events a bar may hold, with every page the import can make of the file, for the score
// to be one a score file loads.
int loadable_slots(const MidiFile& file, const ScoreTables& score) {
  const int bars = score.Bars_Per_Page();
  const long long cells_per_slot =
      score_file_cells(import_last_page(file, bars), score.Staves_Per_System, bars, 0);
  return static_cast<int>(std::min<long long>(INT16_MAX, kMaxScoreFileCells / cells_per_slot - 1));
}

// Every stave ends the piece with the final bar line, as braille music always ends.
void write_final_bar_lines(const MidiImportContext& ctx, Midi_Import_State& state) {
  if (state.Piece_Last_Tick <= 0) return;
  const int last_bar = piece_last_bar(state);
  for (int track = 1; track < state.Track_Count; ++track) {
    state.Event_Stave = track;
    Place_Imported_End_Bar(ctx, state, last_bar);
  }
}

}  // namespace

int import_bars_per_page(int staves) { return max_bars_per_page(staves) / staves; }

std::optional<MidiFile> read_midi_for_import(const MidiImportContext& ctx, const std::string& path) {
  MidiFileRead read;
  std::string text;
  try {
    read = load_midi_file(path);
    if (read.refusal == MidiRefusal::None) {
      const int staves = read.file.Track_Count - 1;
      const int bars_per_page = import_bars_per_page(staves);
      int last_page = 0;
      read.refusal = check_bar_count(read.file, bars_per_page, &last_page);
      // The bars are counted once: the checks after this one and the import take the page.
      read.file.Import_Last_Page = last_page;
      read.file.Import_Bars_Per_Page = bars_per_page;
      if (read.refusal == MidiRefusal::None) read.refusal = check_bar_fill(read.file, bars_per_page);
    }
    text = midi_refusal_text(read.refusal, read.file_refusal);
  } catch (const Failure& failure) {
    text = error_box_text("Midi_Midi_Load", failure.number());
  } catch (const std::bad_alloc&) {
    text = midi_refusal_text(MidiRefusal::NoMemory);
  }
  if (text.empty()) return std::move(read.file);
  ctx.dialogs.message_box(text, ui::MsgButtons::Ok, ui::MsgIcon::Critical, ui::kAppTitle);
  return std::nullopt;
}

std::optional<float> Midi_Midi_Load(const MidiImportContext& ctx, MidiFile& file) {
  Midi_Import_State state(file);
  find_piece_end(state);
  set_up(ctx);
  set_shape(ctx, state.Track_Count);
  skip_failure([&] { state.Loadable_Slots = loadable_slots(file, ctx.score); });
  set_first_bar_defaults(ctx);

  ctx.progress.start(utf8_to_cp1252(ctx.doc.File_Path), "Reading MIDI File ");
  for (int track = 0; track < state.Track_Count; ++track)
    show_progress(ctx, "Reading MIDI File ", track_counter(track, state.Track_Count - 1), 100);

  skip_failure([&] { read_conductor_track(ctx, state); });
  release_track(file, 0);
  for (int track = 1; track < state.Track_Count; ++track) {
    skip_failure([&] { read_note_track(ctx, state, track); });
    release_track(file, track);
  }
  skip_failure([&] { write_final_bar_lines(ctx, state); });
  skip_failure([&] { link_tied_pieces(ctx, state); });
  // The pages made ahead of the music that stayed empty are no pages of the piece.
  skip_failure([&] {
    const int bars_per_page = ctx.score.Bars_Per_Page();
    drop_empty_last_pages(ctx.score, static_cast<int16_t>((piece_last_bar(state) - 1) / bars_per_page));
  });
  skip_failure([&] { write_page_signatures(ctx, state); });
  // The tempo box shows the tempo the file set, not the 120 it started from.
  ctx.doc.Tempo_Text = std::to_string(ctx.settings.Score_Tempo);
  ctx.ports.show_document();
  return state.last_length;
}

}  // namespace vellora
