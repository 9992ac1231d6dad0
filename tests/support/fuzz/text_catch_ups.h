#pragma once
// Which texts each text table stood as when a put-back last caught up with it. A text table notes
// the texts handed out for writing since a reader caught up, but not who that reader was: the
// put-backs that work on one score keep that here, in one record they all share, so that a
// put-back trusts the texts noted since only when the last catch-up left the table standing as its
// own start's texts. Nothing else catches up with the text tables the put-backs work on.

#include <cstdint>
#include <vector>

#include "score/text_table.h"

namespace vellora::fuzz {

class TextCatchUps {
 public:
  // A name for the texts of a start that no put-back sharing this record put back before.
  uint64_t name_new_texts() { return ++texts_named_; }
  // Whether `table`, when last caught up with, stood as the texts named `texts`: then it differs
  // from them only in the texts it has noted since.
  bool stands_as(const TextTable& table, uint64_t texts) const;
  // `table` stands as the texts named `texts` now: its reader catches up.
  void caught_up(TextTable& table, uint64_t texts);

 private:
  struct CatchUp {
    const TextTable* table;
    uint64_t texts;
  };
  std::vector<CatchUp> last_;
  uint64_t texts_named_ = 0;
};

}  // namespace vellora::fuzz
