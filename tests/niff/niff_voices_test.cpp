#include "niff/niff_voices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "niff/niff_file.h"
#include "niff/niff_scores.h"

namespace vellora {
namespace {

using namespace test::niff;

// For each note and rest of the file in order, whether it stands in a divided bar.
std::vector<bool> divided_notes_and_rests(const std::string& bytes) {
  const NiffReadResult read = parse_niff(bytes);
  EXPECT_EQ(read.status, NiffReadStatus::Read);
  const std::vector<bool> divided = niff_divided_items(read.file);
  EXPECT_EQ(divided.size(), read.file.items.size());
  std::vector<bool> out;
  for (size_t i = 0; i < read.file.items.size() && i < divided.size(); ++i) {
    const std::string& id = read.file.items[i].chunk.id;
    if (id == "note" || id == "rest")
      out.push_back(divided[i]);
    else
      EXPECT_FALSE(divided[i]) << id;
  }
  return out;
}

std::string one_staff(const std::vector<std::string>& contents) {
  return score({part(1)}, {page({system({staff(contents)})})});
}

TEST(NiffVoices, ABarIsDividedOnlyWhereTwoVoicesMeetInIt) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<bool> expected;
  };
  const std::vector<Case> cases = {
      {"one voice",
       one_staff({measure(0, 1), at(0, 1), note(4, 1, 2, voice(1)), at(1, 2), note(8, 1, 2, voice(1))}),
       {false, false}},
      {"two voices",
       one_staff({measure(0, 1), at(0, 1), note(8, 1, 1, voice(1)), note(2, 1, 2, voice(2)), at(1, 2),
                  rest(4, 0, 1, 2, voice(2))}),
       {true, true, true}},
      // An untagged note keeps the voice named last, in the next bar too.
      {"voice in force",
       one_staff({measure(0, 1), at(0, 1), note(8, 1, 1, voice(2)), measure(1, 1), at(0, 1), note(7, 1, 2),
                  at(1, 2), note(2, 1, 2, voice(2))}),
       {false, false, false}},
      // A voice above 2 is no voice, like a note before any voice tag.
      {"voices 0 and 3",
       one_staff({measure(0, 1), at(0, 1), note(8, 1, 2), at(1, 2), note(7, 1, 2, voice(3))}),
       {false, false}},
      {"voices in different bars",
       one_staff({measure(0, 1), at(0, 1), note(8, 1, 1, voice(1)), measure(1, 1), at(0, 1),
                  note(2, 1, 1, voice(2))}),
       {false, false}},
      {"voices on different staves",
       score({part(2)}, {page({system({staff({measure(0, 1), at(0, 1), note(8, 1, 1, voice(1))}),
                                       staff({measure(0, 1), at(0, 1), note(2, 1, 1, voice(2))})})})}),
       {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(divided_notes_and_rests(c.file), c.expected);
  }
}

// Where a tag list cannot be read the import stops too: nothing from there on is divided.
TEST(NiffVoices, AnUnreadableTagListEndsTheSurvey) {
  const std::string broken = chunk("note", octets({4, 2}) + be16(1) + be16(2) + octets({0x2F}));
  EXPECT_EQ(divided_notes_and_rests(one_staff({measure(0, 1), at(0, 1), note(8, 1, 2, voice(1)),
                                               note(2, 1, 2, voice(2)), broken, note(1, 1, 2, voice(2))})),
            (std::vector<bool>{true, true, false, false}));
}

}  // namespace
}  // namespace vellora
