#pragma once
// The temporary continuation events (kind 27) the translation puts into the score while it runs.
// They take no event id from the score's own sequence: each gets a negative id of its own, so the
// ids a score saves never grow with translations.

#include <cstdint>

namespace vellora {

struct BrailleMusicContext;

namespace music {

// Appends a continuation event of `part` as the last event of bar (page, stave, bar), at the bar's
// last beat, 64th 64, so that it follows every other event of the bar. Returns its (negative) id.
int32_t insert_continuation(const BrailleMusicContext& ctx, int page, int stave, int bar, int part);

// Deletes the continuation event with id `id`, or every continuation event of the score when `id`
// is 0; the later events of its bar move down one slot and keep their locator entries current.
void remove_continuation(const BrailleMusicContext& ctx, int32_t id);

// Deletes every continuation event of the score, searching only the bars that can hold one: those
// written since the removal before, which took out all there were (see
// BrailleMusicState::Written_Before_Translation), or every bar when the score cannot tell.
void remove_written_continuations(const BrailleMusicContext& ctx);

}  // namespace music
}  // namespace vellora
