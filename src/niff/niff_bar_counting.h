#pragma once
// Bars of a NIFF import: the absolute bar NIFF_Bar that the measure starts advance, its page and
// bar in the score, and the bar records (Bar_Table with the bar lengths in crotchets) that grow
// with it. A new record is always a copy of the one before it.

#include <cstdint>

namespace vellora {

struct NiffContext;

// Current_Page and Current_Bar of NIFF_Bar; pages that do not exist yet are made.
void niff_bar_position(const NiffContext& ctx);

// On the first stave: a bar beyond the records grows them to it; any other bar gives every later
// record a copy of its own (a key or time read there runs on to the end).
void niff_bar_table_growth(const NiffContext& ctx);

// On the first stave, inside the records: every record after NIFF_Bar becomes a copy of it.
void niff_copy_later_bar_records(const NiffContext& ctx);

// Grows Bar_Table (and the bar lengths) to `bound`, each new record a copy of the one before.
void niff_extend_bar_records(const NiffContext& ctx, int32_t bound);

}  // namespace vellora
