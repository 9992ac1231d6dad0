#pragma once
// The fixed parts of the NIFF chunks that give the file its structure: the parts of the set-up
// section, the string table and the time slices. Reading a field past the end of a chunk, or a
// string-table entry that is not there, is a failure, which ends the reading of the file.

#include <cstdint>
#include <string>
#include <string_view>

namespace vellora {

struct NiffChunk;

// 'part': the number of staves the part announces; a part announcing none has one. The name and
// abbreviation offsets before it are 2 bytes wide when the fixed part is 10 bytes long, else 4.
int niff_part_staves(const NiffChunk& part);

// 'stbl': the text at offset (from 0) of the string table. A text may be stored after the byte 0
// that ends the one before it, so an offset that points at a byte 0 reads the text after it.
std::string niff_string_at(std::string_view string_table, long long offset);

enum NiffSliceType : int { kNiffMeasureStart = 1, kNiffEventSlice = 2 };

// 'tmsl': the slice type and its start time in whole notes, from the start of the piece for a
// measure start and from the start of the measure for an event slice.
struct NiffTimeSlice {
  int type = 0;
  int16_t num = 0;
  int16_t den = 0;
};

NiffTimeSlice niff_time_slice(const NiffChunk& slice);

// A time in whole notes (num / den) as crotchets; a denominator 0 is failure 11.
double niff_crotchets(int16_t num, int16_t den);

}  // namespace vellora
