#include "playback/score_playback.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>

#include "base/failure_scope.h"
#include "base/rounding.h"
#include "playback/midi_messages.h"
#include "playback/play_events.h"
#include "playback/play_gathering.h"
#include "playback/playback_clock.h"
#include "score/bar_geometry.h"

namespace vellora {

namespace {

// The longest the loops sleep at once, so that the stop button answers at once at any tempo.
constexpr double kLongestSleep = 0.01;
// Sums of tick lengths drift from their products, and clock readings from the times slept to, by a
// few units of the last place: a time reached within this is reached.
constexpr double kDueTolerance = 1e-9;
// The playback time between two captions of the clock: four a second.
constexpr double kClockStep = 0.25;

// The beats of a bar of num / den as playback counts them (64 ticks each).
double bar_beats(int num, int den) {
  switch (den) {
    case 8:
    case 16:
      return num / 3.0;
    case 32:
      return num / 6.0;
    case 2:
      return num * 2.0;
    default:
      return num;
  }
}

class Player {
 public:
  Player(const PlaybackContext& ctx, FailureScope& scope)
      : ctx_(ctx),
        scope_(scope),
        score_(ctx.model.score),
        reg_(ctx.model.reg),
        layout_(ctx.model.layout),
        settings_(ctx.model.settings),
        draw_(ctx.model.draw),
        state_(ctx.state) {}

  void run() {
    if (!prepare()) return;
    play_pages();
    finish();
  }

 private:
  struct Sounding {
    bool on = false;
    double remaining = 0;
  };
  struct Channel {
    bool in_use = false;
    int scan_start = 128;
    std::array<Sounding, 129> values{};
  };
  // Where playback stands. The windows draw and edit through the shared registers, and painting
  // runs while playback yields: what is played is read from here, never back from them.
  struct Position {
    // The bar being played, and the stave pictures its cursor stands on now and stood on before.
    int16_t bar = 0;
    int16_t line = 0;
    int16_t previous_line = 0;
    // The time signature and tempo in force.
    int16_t time_sig_num = 4;
    int16_t time_sig_den = 4;
    int32_t tempo = 120;
    // The bar's place on its picture, for the cursor.
    int16_t bar_left = 0;
    int16_t bar_left_room = 0;
    double beat_width = 0;
    double tick_width = 0;
  };

  void send(uint32_t message) { state_.Midi_Result = ctx_.midi.short_message(message) == 0 ? 0 : 1; }
  void elapsed() { Midi_Get_Elapsed_Time(state_, ctx_.clock); }
  void yield() {
    if (ctx_.ports.yield) ctx_.ports.yield();
  }
  // Sleeps towards `until` seconds of playback time, a short while at most.
  void sleep_towards(double until) {
    const double target = std::min(until, clock_now_ + kLongestSleep);
    ctx_.ports.wait_until(elapsed_count(state_, ctx_.clock, clock_origin_ + target));
  }

  // The clock moves on in steps a screen reader can follow: each change of its caption is spoken
  // or at least announced, and a change at every tick would drown everything else.
  // It shows the time of the step reached, so that it reads whole seconds on the second.
  void show_clock() {
    const double step = std::floor(clock_now_ / kClockStep) * kClockStep;
    if (step == clock_shown_) return;
    clock_shown_ = step;
    ctx_.ports.show_clock(clock_caption(step));
  }

  // A tempo of 0 or less, or a time signature that gives no tick, keeps the tick before.
  void compute_tick() {
    const double seconds = tick_seconds(at_.tempo, at_.time_sig_den);
    if (seconds > 0) tick_ = seconds;
  }

  // False when there is nothing to play from the page shown: the user is told, and the windows
  // stay as they are.
  bool prepare() {
    first_stave_ = settings_.Combine_Staves_On ? 0 : reg_.Current_Stave;
    last_stave_ = settings_.Combine_Staves_On ? score_.Staves_Per_System - 1 : reg_.Current_Stave;
    start_page_ = reg_.Current_Page;
    last_played_page_ = start_page_;
    gather_play_events(GatherContext{ctx_.model, ctx_.Stave_Table}, start_page_, first_stave_, last_stave_,
                       events_, scope_);
    reg_.Current_Page = start_page_;
    if (!sounds(events_)) {
      nothing_to_play();
      return false;
    }
    scope_.step([&] { ctx_.ports.enable_frame(false); });
    scope_.step([&] { ctx_.ports.show_stop_window(); });
    scope_.step([&] { ctx_.ports.show_clock("00:00:00"); });
    for (int ch = 0; ch < kMidiChannels; ++ch) state_.Channel_Velocity[static_cast<size_t>(ch)] = 75;
    channels_ = {};
    for (int stave = first_stave_; stave <= last_stave_; ++stave) {
      scope_.step([&] {
        const int channel = ctx_.Stave_Table(stave, StaveColumn::Channel);
        if (channel < 0 || channel >= kChannelOff) return;
        send(program_change(channel, ctx_.Stave_Table(stave, StaveColumn::Program)));
        channels_[static_cast<size_t>(channel)].in_use = true;
        channels_[static_cast<size_t>(channel)].scan_start = 128;
      });
    }
    return true;
  }

  // Whether any gathered event strikes a note on a channel that plays.
  static bool sounds(const PlayEvents& events) {
    for (const std::vector<ScoreEvent>& bar : events.bars)
      for (const ScoreEvent& event : bar)
        if (event.Kind != EventKind::Expression && event.StaffY >= 0 && event.StaffY < kChannelOff &&
            event.Value > 6 && event.Value < 128)
          return true;
    return false;
  }

  // Play gives its button back and says why nothing sounds.
  void nothing_to_play() {
    scope_.step([&] {
      ctx_.ports.enable_play(true);
      ctx_.ports.enable_stop(false);
    });
    ctx_.model.dialogs.message_box(
        "There is nothing to play from page " + std::to_string(start_page_ + 1) + " to the end of the score.",
        ui::MsgButtons::Ok, ui::MsgIcon::Information, ui::kAppTitle);
  }

  void play_pages() {
    bool first_bar = true;
    bar_start_ = 0;
    play_clock_ = 0;
    elapsed();
    clock_origin_ = state_.Play_Elapsed + 0.1;
    at_.time_sig_num = layout_.Time_Sig_Num;
    at_.time_sig_den = layout_.Time_Sig_Den;
    at_.tempo = settings_.Score_Tempo;
    tick_ = tick_seconds(120, 4);
    compute_tick();
    const int bars = score_.Bars_Per_Page();
    for (int page = start_page_; page <= score_.Last_Page; ++page) {
      reg_.Current_Page = static_cast<int16_t>(page);
      elapsed();
      const double page_start = state_.Play_Elapsed;
      if (settings_.Follow_Playback) show_page();
      compute_tick();
      elapsed();
      double page_delay = std::fabs(state_.Play_Elapsed - page_start);
      for (int bar = 1; bar <= bars && !state_.Stop_Playback; ++bar) {
        at_.bar = static_cast<int16_t>(bar);
        const double beats = bar_beats(at_.time_sig_num, at_.time_sig_den);
        if (!first_bar) bar_start_ += tick_ * 64.0 * beats;
        first_bar = false;
        if (page_delay > state_.Note_Seconds) bar_start_ += page_delay;
        page_delay = 0;
        read_bar_record(page, bar);
        if (settings_.Follow_Playback) place_bar(page, bar);
        play_bar(page, bar);
      }
      end_page();
      if (state_.Stop_Playback) {
        stop_page_ = static_cast<int16_t>(page);
        stopped_ = true;
        break;
      }
    }
  }

  void show_page() {
    scope_.step([&] { ctx_.model.ports.redraw_page(); });
    at_.line = 0;
    scope_.step([&] {
      const double height = ctx_.ports.stave_picture_height();
      const double max = round_half_even(height * draw_.Stave_Pictures);
      ctx_.ports.set_scroll_max(static_cast<int>(std::clamp(max, 0.0, 2e9)));
    });
    // The drawing loaded the time and tempo of the bars it drew; the windows show those in force.
    layout_.Time_Sig_Num = at_.time_sig_num;
    layout_.Time_Sig_Den = at_.time_sig_den;
    settings_.Score_Tempo = at_.tempo;
  }

  void read_bar_record(int page, int bar) {
    scope_.step([&] {
      const int bound = score_.Bar_Table.upper(0);
      if (bound <= 1) return;
      const int per_page =
          score_.Staves_Per_System > 0 ? 2 * draw_.Stave_Pictures / score_.Staves_Per_System : 0;
      const int b = std::min(per_page * page + bar, bound);
      const BarInfo& info = score_.Bar_Table(b);
      load_time_signature(layout_, info.TimeSig);
      at_.time_sig_num = layout_.Time_Sig_Num;
      at_.time_sig_den = layout_.Time_Sig_Den;
      if (info.Tempo > 0) {
        at_.tempo = info.Tempo;
        settings_.Score_Tempo = at_.tempo;
      }
      compute_tick();
      ctx_.ports.show_tempo(std::to_string(at_.tempo));
    });
  }

  void place_bar(int page, int bar) {
    scope_.step([&] {
      // The bar's place is read for the page in Current_Page.
      reg_.Current_Page = static_cast<int16_t>(page);
      Notation_Get_BarOs(ctx_.model, static_cast<int16_t>(first_stave_), static_cast<int16_t>(bar));
      layout_.Beat_Width = Notation_Beat_Width(layout_, at_.time_sig_num, at_.time_sig_den);
      draw_.Tick_Width = 128.0 / layout_.Beat_Width;
    });
    at_.bar_left = layout_.Bar_Left;
    at_.bar_left_room = layout_.Bar_Left_Room;
    at_.beat_width = layout_.Beat_Width;
    at_.tick_width = draw_.Tick_Width;
    at_.previous_line = at_.line;
    const int line = (bar - 1) / 2 * score_.Staves_Per_System + first_stave_;
    at_.line = static_cast<int16_t>(std::min<int>(line, draw_.Stave_Pictures - 1));
  }

  void play_bar(int page, int bar) {
    if (!events_.holds(page, bar)) return;
    for (const ScoreEvent& event : events_.bar(page, bar)) {
      const int channel = event.StaffY;
      if (channel < 0 || channel >= kMidiChannels) continue;
      Channel& ch = channels_[static_cast<size_t>(channel)];
      if (event.Kind == EventKind::Expression) {
        state_.Channel_Velocity[static_cast<size_t>(channel)] =
            static_cast<int16_t>(std::clamp(event.Value, 0, 127));
        continue;
      }
      if (event.Value < ch.scan_start && event.Value >= 0) ch.scan_start = event.Value;
      if (!wait_until_due(event)) return;
      start_event(ch, channel, event);
      last_played_page_ = static_cast<int16_t>(page);
    }
  }

  // Passes of the wait loop until `event` is due; false when the stop button ended playback.
  bool wait_until_due(const ScoreEvent& event) {
    const double due = bar_start_ + tick_ * ((event.Beat - 1) * 64.0 + event.Ticks);
    for (;;) {
      yield();
      if (state_.Stop_Playback) return false;
      elapsed();
      clock_now_ = state_.Play_Elapsed - clock_origin_;
      if (settings_.Clock_Enabled) show_clock();
      if (clock_now_ + kDueTolerance < play_clock_) {
        sleep_towards(play_clock_);
        continue;
      }
      if (play_clock_ + kDueTolerance >= due) return true;
      play_clock_ += tick_;
      count_down();
    }
  }

  void start_event(Channel& ch, int channel, const ScoreEvent& event) {
    const int32_t value = event.Value;
    const double crotchet = 60.0 / at_.tempo;
    const bool tracked = value >= 1 && value <= 128;
    if (value > 6 && value < 128 &&
        (!ch.values[static_cast<size_t>(value)].on ||
         ch.values[static_cast<size_t>(value)].remaining < crotchet))
      send(note_on(channel, value, state_.Channel_Velocity[static_cast<size_t>(channel)]));
    double seconds = std::pow(2.0, event.Duration / 2.0) * 60.0 / (32.0 * at_.tempo);
    if (value < 128) seconds -= seconds / 100.0 * settings_.Playback_Gap;
    if ((event.Flags & EventFlags::Staccato) != 0) seconds /= 4.0;
    state_.Note_Seconds = seconds;
    if (tracked) ch.values[static_cast<size_t>(value)] = Sounding{true, seconds};
    if (settings_.Follow_Playback) move_cursor(event);
    if (settings_.Follow_Playback) scroll_to_cursor();
    if (reg_.Current_Bar != at_.bar) {
      reg_.Current_Bar = at_.bar;
      scope_.step([&] {
        if (ctx_.ports.LinkBtoN) ctx_.ports.LinkBtoN();
      });
    }
  }

  void move_cursor(const ScoreEvent& event) {
    const int spp = score_.Staves_Per_System;
    for (int i = at_.previous_line; i < at_.previous_line + spp; ++i) ctx_.ports.hide_cursor(i);
    const int last_picture = draw_.Stave_Pictures - 1;
    const int last = settings_.Combine_Staves_On ? std::min(at_.line + spp - 1, last_picture) : at_.line;
    const double x = at_.bar_left + at_.bar_left_room + (event.Beat - 1) * at_.beat_width +
                     2.0 * event.Ticks / at_.tick_width;
    for (int i = at_.line; i <= last; ++i) {
      scope_.step([&] {
        const int channel = ctx_.Stave_Table(spp > 0 ? i % spp : 0, StaveColumn::Channel);
        if (channel < 0 || channel >= kChannelOff) return;
        ctx_.ports.show_cursor(i, x);
      });
    }
  }

  void scroll_to_cursor() {
    scope_.step([&] {
      const int max = ctx_.ports.scroll_max();
      const double value = round_half_even(max / 0.9 / (draw_.Stave_Pictures + 1) * at_.line);
      if (value <= max) ctx_.ports.scroll_to(static_cast<int>(value));
      ctx_.ports.show_line_half(at_.bar % 2 != 1);
    });
  }

  // One tick passed: notes whose time has run out stop. True when any note was still counted.
  bool count_down() {
    bool any = false;
    for (int channel = 0; channel < kMidiChannels; ++channel) {
      Channel& ch = channels_[static_cast<size_t>(channel)];
      if (!ch.in_use) continue;
      for (int v = std::max(ch.scan_start, 1); v <= 128; ++v) {
        Sounding& s = ch.values[static_cast<size_t>(v)];
        if (!s.on) continue;
        any = true;
        if (s.remaining <= 0) {
          if (v > 6 && v < 128) send(note_off(channel, v));
          s.on = false;
        } else {
          s.remaining -= tick_;
        }
      }
    }
    return any;
  }

  // Stopped: every note still counted as sounding stops now.
  void silence_all() {
    for (int channel = 0; channel < kMidiChannels; ++channel) {
      Channel& ch = channels_[static_cast<size_t>(channel)];
      for (int v = 1; v <= 128; ++v) {
        Sounding& s = ch.values[static_cast<size_t>(v)];
        if (!s.on) continue;
        if (v > 6 && v < 128) send(note_off(channel, v));
        s.on = false;
      }
    }
  }

  void end_page() {
    for (int i = 0; i < draw_.Stave_Pictures; ++i) ctx_.ports.hide_cursor(i);
    scope_.step([&] {
      ctx_.ports.show_line_half(false);
      ctx_.ports.scroll_to_top();
    });
  }

  void drain() {
    if (state_.Stop_Playback) {
      silence_all();
      return;
    }
    elapsed();
    clock_origin_ = state_.Play_Elapsed;
    play_clock_ = tick_;
    clock_now_ = 0;
    for (;;) {
      yield();
      // Stop during the drain ends it at once too.
      if (state_.Stop_Playback) {
        silence_all();
        return;
      }
      elapsed();
      clock_now_ = state_.Play_Elapsed - clock_origin_;
      if (clock_now_ + kDueTolerance < play_clock_) {
        sleep_towards(play_clock_);
        continue;
      }
      play_clock_ += tick_;
      if (!count_down()) return;
    }
  }

  void finish() {
    // Played to its end, the view stays where the music ended, not on the empty pages after it,
    // so that Play starts again from a page with something to play.
    reg_.Current_Page = stopped_ ? stop_page_ : last_played_page_;
    if (settings_.Follow_Playback && !stopped_ && reg_.Current_Page != score_.Last_Page)
      scope_.step([&] { ctx_.model.ports.redraw_page(); });
    drain();
    // Play and the main frame come back only once the last note is off, so that Play is never
    // entered while this one still drains.
    scope_.step([&] {
      ctx_.ports.enable_play(true);
      ctx_.ports.enable_frame(true);
    });
    scope_.step([&] { ctx_.ports.enable_stop(false); });
    scope_.step([&] {
      if (ctx_.ports.give_focus) ctx_.ports.give_focus();
    });
    // The stop window goes with the playback, so it covers nothing and takes no key once the
    // score has stopped; on the desktop the keyboard goes back where it was when Play was chosen.
    scope_.step([&] { ctx_.ports.hide_stop_window(); });
    if (!settings_.Follow_Playback) reg_.Current_Page = stopped_ ? stop_page_ : start_page_;
  }

  const PlaybackContext& ctx_;
  FailureScope& scope_;
  ScoreTables& score_;
  Registers& reg_;
  LayoutRegisters& layout_;
  Settings& settings_;
  NotationRegisters& draw_;
  MidiState& state_;

  PlayEvents events_;
  Position at_;
  std::array<Channel, kMidiChannels> channels_{};
  int first_stave_ = 0;
  int last_stave_ = 0;
  int16_t start_page_ = 0;
  int16_t stop_page_ = 0;
  int16_t last_played_page_ = 0;
  bool stopped_ = false;
  double tick_ = 0;
  double play_clock_ = 0;
  double clock_origin_ = 0;
  double clock_now_ = 0;
  // The step of playback time the clock last showed; below every step before it showed any.
  double clock_shown_ = -1e9;
  double bar_start_ = 0;
};

}  // namespace

double tick_seconds(double tempo, int den) {
  if (!(tempo > 0) || den <= 0) return 0;
  double seconds = 60.0 / (64.0 * tempo) * 4.0 / den;
  if (den == 2) seconds /= 2;
  if (den == 8 || den == 16) seconds *= 3;
  if (den == 32) seconds *= 6;
  return seconds;
}

void Midi_Play_Notes(const PlaybackContext& ctx) {
  MidiState& state = ctx.state;
  if (state.Midi_Enabled == 0 || state.Playing) return;
  state.Playing = true;
  FailureScope scope("Midi_Play_Notes");
  try {
    Player player(ctx, scope);
    player.run();
  } catch (const std::bad_alloc&) {
    scope.raise(kFailureOutOfMemory);
  }
  state.Playing = false;
  ui::report_failures(ctx.model.dialogs, scope);
}

void Play_Click(const PlaybackContext& ctx) {
  // Pressed from code while a playback runs, it would restart the clock under it.
  if (ctx.state.Playing) return;
  ctx.ports.ink_staves_black();
  ctx.ports.enable_play(false);
  ctx.ports.enable_stop(true);
  ctx.state.Stop_Playback = false;
  start_play_clock(ctx.state, ctx.clock);
  Midi_Play_Notes(ctx);
}

}  // namespace vellora
