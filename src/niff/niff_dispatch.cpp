/*
 * Sorts chunks by their four-character ID into the kinds of handling the import knows. A constant
 * table is asked first, and an ID it lacks is then tested as an information ID, which leaves None
 * for the rest. Many IDs share one kind, so for Notation the ID itself is still needed to tell a
 * slur from a tie. No state is kept between calls, so the answer depends on the ID alone.
 */
#include "niff/niff_dispatch.h"

#include <algorithm>
#include <array>
#include <utility>

#include "niff/niff_information.h"

namespace vellora {

namespace {

using Entry = std::pair<std::string_view, NiffHandler>;

// Chunk types that are read and ignored ('keyn', 'timn', 'tmpn', 'cstg', 'line', 'meas', 'midi',
// 'font', 'ssep', 'user') have no entry: they get no handler.
constexpr std::array kHandlers = {
    Entry{"clt ", NiffHandler::ChunkLengthTable},
    Entry{"dflt", NiffHandler::TagsOnly},
    Entry{"epsg", NiffHandler::TagsOnly},
    Entry{"pst1", NiffHandler::TagsOnly},
    Entry{"pst3", NiffHandler::TagsOnly},
    Entry{"stfg", NiffHandler::TagsOnly},
    Entry{"fntd", NiffHandler::TagsOnly},
    Entry{"nnfo", NiffHandler::TagsOnly},
    Entry{"augd", NiffHandler::TagsOnly},
    Entry{"beam", NiffHandler::TagsOnly},
    Entry{"chrd", NiffHandler::TagsOnly},
    Entry{"part", NiffHandler::Part},
    Entry{"stbl", NiffHandler::StringTable},
    Entry{"pghd", NiffHandler::PageHeader},
    Entry{"syhd", NiffHandler::SystemHeader},
    Entry{"sthd", NiffHandler::StaffHeader},
    Entry{"tmsl", NiffHandler::TimeSlice},
    Entry{"note", NiffHandler::Note},
    Entry{"rest", NiffHandler::Rest},
    Entry{"stem", NiffHandler::Stem},
    Entry{"clef", NiffHandler::Clef},
    Entry{"keys", NiffHandler::KeySignature},
    Entry{"time", NiffHandler::TimeSignature},
    Entry{"tmpo", NiffHandler::Tempo},
    Entry{"barl", NiffHandler::BarLine},
    Entry{"acdl", NiffHandler::Notation},
    Entry{"altg", NiffHandler::Notation},
    Entry{"arpg", NiffHandler::Notation},
    Entry{"artc", NiffHandler::Notation},
    Entry{"dynm", NiffHandler::Notation},
    Entry{"figb", NiffHandler::Notation},
    Entry{"fing", NiffHandler::Notation},
    Entry{"glis", NiffHandler::Notation},
    Entry{"gtgr", NiffHandler::Notation},
    Entry{"gttb", NiffHandler::Notation},
    Entry{"hrpn", NiffHandler::Notation},
    Entry{"harp", NiffHandler::Notation},
    Entry{"lyrc", NiffHandler::Notation},
    Entry{"octv", NiffHandler::Notation},
    Entry{"ornm", NiffHandler::Notation},
    Entry{"pren", NiffHandler::Notation},
    Entry{"pdlp", NiffHandler::Notation},
    Entry{"pdlo", NiffHandler::Notation},
    Entry{"port", NiffHandler::Notation},
    Entry{"rhrs", NiffHandler::Notation},
    Entry{"rept", NiffHandler::Notation},
    Entry{"slur", NiffHandler::Notation},
    Entry{"taga", NiffHandler::Notation},
    Entry{"tagi", NiffHandler::Notation},
    Entry{"text", NiffHandler::Notation},
    Entry{"tie ", NiffHandler::Notation},
    Entry{"tmlo", NiffHandler::Notation},
    Entry{"tupl", NiffHandler::Notation},
};

}  // namespace

// IDs are compared whole and case-sensitively, padding blank included: "tie " gives Notation,
// while "tie" or "TIE " matches no entry.
NiffHandler niff_chunk_handler(std::string_view id) {
  // The entries are grouped by handler, not sorted by ID, so a binary search would miss some. No
  // ID stands twice, so their order does not affect the result.
  const auto found = std::find_if(kHandlers.begin(), kHandlers.end(),
                                  [id](const Entry& entry) { return entry.first == id; });
  if (found != kHandlers.end()) return found->second;
  // An ignored type and an unknown one end here alike, and the caller cannot tell them apart from
  // None.
  return niff_is_information_id(id) ? NiffHandler::Information : NiffHandler::None;
}

}  // namespace vellora
