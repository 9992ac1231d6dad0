#include "niff/niff_tags.h"

#include <algorithm>
#include <string_view>

#include "base/checked_int.h"
#include "niff/niff_file.h"
#include "niff/niff_numbers.h"

namespace vellora {

namespace {

// Tags that carry no data: the next tag starts right after their length byte, whatever it says.
bool tag_has_no_data(int id) {
  switch (id) {
    case 0x00:
    case 0x0A:
    case 0x10:
    case 0x13:
    case 0x14:
    case 0x19:
    case 0x1A:
    case 0x24:
    case 0x25:
    case 0x26:
    case 0x27:
    case 0x28:
    case 0x29:
      return true;
    default:
      return false;
  }
}

const char* placement_word(int vertical) {
  switch (vertical) {
    case 0:
      return "default";
    case 1:
      return "above";
    case 2:
      return "below";
    case 3:
      return "stem side";
    case 4:
      return "note side";
    case 5:
      return "centred";
    default:
      return nullptr;
  }
}

// Values are read from the start of the tag's data; one that lies past the end of the body is a
// failure (the length byte does not shorten them).
void describe_tuplet(std::string_view data, NiffTagState& state, const NiffTagContext& context,
                     NiffTagEffects& effects) {
  niff_byte(data, 9);  // the description is four numbers and a byte, all present
  state.NIFF_Tuplet_Count = niff_int16(data, 1);
  auto& table = state.NIFF_Tuplet_Table;
  if (table.upper() < state.NIFF_Object_Id) table.redim_preserve({state.NIFF_Object_Id});
  if (table(state.NIFF_Object_Id) == 0) {
    table(state.NIFF_Object_Id) = state.NIFF_Tuplet_Count;
    state.NIFF_Tuplet_Flag = -1;
  }
  if (context.rest_added) {
    effects.rest_joins_tuplet = true;
    // The rest counts as the first note of the tuplet unless the part is inside a group already.
    if (!context.part_group_open) state.NIFF_Tuplet_Count = sub16(state.NIFF_Tuplet_Count, 1);
  }
}

}  // namespace

NiffTagEffects NIFFRead_Tags(const NiffChunk& chunk, NiffTagState& state, const NiffTagContext& context) {
  NiffTagEffects effects;
  state.NIFF_Clef_Flag = 0;
  if (chunk.fixed_length < 0) fail(kFailureInvalidCall, "negative fixed length");
  std::string_view tags(chunk.body);
  tags.remove_prefix(std::min<size_t>(tags.size(), static_cast<size_t>(chunk.fixed_length)));
  while (!tags.empty()) {
    if (tags.size() < 2) fail(kFailureInvalidCall, "NIFF tag without its length");
    const int id = static_cast<unsigned char>(tags[0]);
    const size_t length = (static_cast<unsigned char>(tags[1]) + 1u) & ~1u;
    tags.remove_prefix(2);
    switch (id) {
      case 0x01:  // x, y: only y is used
        state.NIFF_Tag_Y = niff_int16(tags, 3);
        break;
      case 0x0E:
        state.NIFF_Grace = -1;
        break;
      case 0x12:
        state.NIFF_Object_Id = niff_int16(tags, 1);
        break;
      case 0x16:  // horizontal, vertical, proximity: only the vertical byte is used
        if (const char* word = placement_word(niff_byte(tags, 2))) state.NIFF_Placement = word;
        break;
      case 0x1B:
        state.NIFF_Flag_Count = static_cast<uint8_t>(niff_byte(tags, 1));
        break;
      case 0x23:
        state.NIFF_Rest_Numeral = niff_int16(tags, 1);
        break;
      case 0x26:
        state.NIFF_Clef_Flag = -1;
        break;
      case 0x29:
        effects.names_stave = true;
        state.NIFF_Staff_Name_Flag = -1;
        break;
      case 0x2D:
        describe_tuplet(tags, state, context, effects);
        break;
      case 0x2F:
        state.NIFF_Voice = niff_int16(tags, 1);
        break;
      default:
        break;
    }
    if (!tag_has_no_data(id)) tags.remove_prefix(std::min(length, tags.size()));
  }
  return effects;
}

NiffTagEffects read_chunk_tags(const NiffChunk& chunk, NiffTagState& state, const NiffTagContext& context) {
  if (chunk.fixed_length == -1 || static_cast<int64_t>(chunk.body.size()) <= chunk.fixed_length) return {};
  return NIFFRead_Tags(chunk, state, context);
}

}  // namespace vellora
