// A context is made from any holder that has every part it takes, each of a type its reference
// binds to; a holder that lacks a part, or holds one read-only where the context writes it, makes
// no context and fails at compile time. Each holder here is built from parts, one reference member
// each, named as the contexts name them; none is ever made.

#include <type_traits>

#include "editing/edit_context.h"
#include "editing/room_for_events.h"
#include "notation/bar_walk.h"
#include "notation/event_texts.h"
#include "notation/notation_context.h"
#include "notation/slur_arcs.h"
#include "platform/platform.h"
#include "playback/score_playback.h"
#include "playback/sound_note.h"
#include "rhythm/chord_ordering.h"
#include "rhythm/rhythm_context.h"
#include "score/bar_geometry.h"
#include "score/event_fitting.h"
#include "score/note_glyph.h"
#include "score/pitch_spelling.h"
#include "score/score_pitch_context.h"

namespace vellora {
namespace {

struct ScorePart {
  ScoreTables& score;
};
struct RegPart {
  Registers& reg;
};
struct LayoutPart {
  LayoutRegisters& layout;
};
struct PitchPart {
  PitchTables& pitch;
};
struct ToolPart {
  ToolState& tool;
};
struct SettingsPart {
  Settings& settings;
};
struct DialogsPart {
  ui::DialogService& dialogs;
};
struct WarningsPart {
  WarningBatchState& warnings;
};
struct HelpPart {
  platform::Help& help;
};
struct DrawPart {
  NotationRegisters& draw;
};
struct PortsPart {
  EditPorts& ports;
};
// Parts a holder may hold read-only.
struct ReadOnlyScorePart {
  const ScoreTables& score;
};
struct ReadOnlyRegPart {
  const Registers& reg;
};
struct ReadOnlyToolPart {
  const ToolState& tool;
};
struct ReadOnlySettingsPart {
  const Settings& settings;
};

template <class... Parts>
struct HolderOf : Parts... {};

template <class... Parts>
struct PartList {};

// The holder of every part of `Parts...` but `Drop`.
template <class Drop, class Kept, class... Rest>
struct Without;
template <class Drop, class... Kept>
struct Without<Drop, PartList<Kept...>> {
  using type = HolderOf<Kept...>;
};
template <class Drop, class... Kept, class First, class... Rest>
struct Without<Drop, PartList<Kept...>, First, Rest...>
    : Without<Drop,
              std::conditional_t<std::is_same_v<Drop, First>, PartList<Kept...>, PartList<Kept..., First>>,
              Rest...> {};

// A context's holder concept, as a type that can be passed on.
#define VELLORA_HOLDER_TEST(Name, Concept)    \
  template <class H>                          \
  struct Name {                               \
    static constexpr bool value = Concept<H>; \
  };

VELLORA_HOLDER_TEST(RoomForEvents, RoomForEventsHolder)
VELLORA_HOLDER_TEST(BarWalk, BarWalkHolder)
VELLORA_HOLDER_TEST(TextEvent, TextEventHolder)
VELLORA_HOLDER_TEST(SlurSpan, SlurSpanHolder)
VELLORA_HOLDER_TEST(Rhythm, RhythmHolder)
VELLORA_HOLDER_TEST(ChordOrder, ChordOrderHolder)
VELLORA_HOLDER_TEST(Playback, PlaybackScoreHolder)
VELLORA_HOLDER_TEST(SoundNote, SoundNoteHolder)
VELLORA_HOLDER_TEST(ScorePitch, ScorePitchHolder)
VELLORA_HOLDER_TEST(EventFitting, EventFittingHolder)
VELLORA_HOLDER_TEST(Length, LengthHolder)
VELLORA_HOLDER_TEST(BarGeometry, BarGeometryHolder)
VELLORA_HOLDER_TEST(NoteChar, NoteCharHolder)
VELLORA_HOLDER_TEST(PitchNaming, PitchNamingHolder)
VELLORA_HOLDER_TEST(PitchSpelling, PitchSpellingHolder)
#undef VELLORA_HOLDER_TEST

// Whether the holder of all `Parts...` satisfies the concept and each holder lacking one of them
// does not.
template <template <class> class Concept, class... Parts>
constexpr bool needs_each_part() {
  return Concept<HolderOf<Parts...>>::value &&
         (!Concept<typename Without<Parts, PartList<>, Parts...>::type>::value && ...);
}

static_assert(needs_each_part<RoomForEvents, ReadOnlyScorePart, ReadOnlyRegPart, DialogsPart>());
static_assert(needs_each_part<BarWalk, ScorePart, RegPart, LayoutPart, PitchPart, DialogsPart>());
static_assert(needs_each_part<TextEvent, ReadOnlyScorePart, ReadOnlyRegPart, ReadOnlySettingsPart>());
static_assert(needs_each_part<SlurSpan, ScorePart, RegPart, LayoutPart, DialogsPart>());
static_assert(needs_each_part<Rhythm, ScorePart, RegPart, ToolPart, PitchPart, DialogsPart>());
static_assert(needs_each_part<ChordOrder, ScorePart, RegPart, ToolPart, PitchPart, ReadOnlySettingsPart,
                              DialogsPart, WarningsPart, HelpPart>());
static_assert(needs_each_part<Playback, ScorePart, RegPart, LayoutPart, PitchPart, SettingsPart, DialogsPart,
                              DrawPart, PortsPart>());
static_assert(needs_each_part<SoundNote, ReadOnlyScorePart, RegPart, ToolPart, PitchPart,
                              ReadOnlySettingsPart, DialogsPart>());
static_assert(needs_each_part<ScorePitch, ScorePart, RegPart, PitchPart, DialogsPart>());
static_assert(needs_each_part<EventFitting, ScorePart, RegPart, LayoutPart, ReadOnlyToolPart, DialogsPart>());
static_assert(needs_each_part<Length, LayoutPart, DialogsPart>());
static_assert(needs_each_part<BarGeometry, ReadOnlyScorePart, ReadOnlyRegPart, LayoutPart, DialogsPart>());
static_assert(needs_each_part<NoteChar, ReadOnlyScorePart, RegPart, ReadOnlyToolPart, DialogsPart>());
static_assert(needs_each_part<PitchNaming, RegPart, PitchPart, DialogsPart>());
static_assert(needs_each_part<PitchSpelling, ReadOnlyScorePart, RegPart, PitchPart, DialogsPart>());

// A part held read-only does not stand for one the context writes.
static_assert(!BarWalkHolder<HolderOf<ReadOnlyScorePart, RegPart, LayoutPart, PitchPart, DialogsPart>>);
static_assert(!RhythmHolder<HolderOf<ScorePart, RegPart, ReadOnlyToolPart, PitchPart, DialogsPart>>);
static_assert(!NoteCharHolder<HolderOf<ReadOnlyScorePart, ReadOnlyRegPart, ReadOnlyToolPart, DialogsPart>>);
static_assert(!PlaybackScoreHolder<HolderOf<ScorePart, RegPart, LayoutPart, PitchPart, ReadOnlySettingsPart,
                                            DialogsPart, DrawPart, PortsPart>>);
// The contexts the program builds its narrower ones from hold every part these take.
static_assert(RhythmHolder<EditContext> && ChordOrderHolder<EditContext> && BarGeometryHolder<EditContext>);

}  // namespace
}  // namespace vellora
