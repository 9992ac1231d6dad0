/*
 * Checks the NIFF reader at two levels: parse_niff on byte strings held in memory, and
 * read_niff_file on files on disk with its message boxes recorded. Inputs are put together chunk
 * by chunk with the builder helpers, and the outcome is mostly compared as one line of chunk IDs,
 * which shows order, skipped chunks and the end of the set-up section together. Good input goes
 * through a helper that also expects a clean status. Damaged input has to give a particular damage
 * code and no items at all.
 */
#include "niff/niff_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "niff/niff_builder.h"
#include "niff/niff_sample.h"
#include "ui/scripted_dialogs.h"

namespace vellora {
namespace {

using namespace test::niff;

// The handled chunks by ID, with "|" where the set-up section ended.
std::string item_ids(const NiffFile& file) {
  // IDs keep all four characters, so "clt " followed by the separating space shows as two spaces:
  // a table and then the set-up mark read "clt  |".
  std::string out;
  for (const auto& item : file.items) {
    if (!out.empty()) out += ' ';
    out += item.kind == NiffItemKind::SetupEnd ? std::string("|") : item.chunk.id;
  }
  return out;
}

// Gives the first match only, so for a repeated type such as "part" the later ones are never
// looked at. The reference points into file.items, so the NiffFile has to outlive it. A missing ID
// throws, which fails the test instead of handing back something to dereference.
const NiffChunk& find_chunk(const NiffFile& file, std::string_view id) {
  for (const auto& item : file.items)
    if (item.kind == NiffItemKind::Chunk && item.chunk.id == id) return item.chunk;
  throw std::runtime_error("no chunk " + std::string(id));
}

NiffFile read_ok(const std::string& bytes) {
  // The expectations do not stop the test, so a failed read still returns its file and the
  // caller's own checks run on it and report as well.
  const NiffReadResult result = parse_niff(bytes);
  EXPECT_EQ(result.status, NiffReadStatus::Read);
  EXPECT_EQ(result.damage, NiffDamage::None);
  return result.file;
}

TEST(NiffFile, ReadsTheSampleChunkByChunk) {
  const std::string bytes = sample_niff();
  const NiffFile file = read_ok(bytes);
  // The unknown 'zzzz' is stepped over; the chunk after its pad byte is read whole.
  EXPECT_EQ(item_ids(file),
            "clt  part part stbl | INAM IART ISBJ pghd syhd sthd tmsl clef tmsl note barl text");
  EXPECT_EQ(file.end, NiffEnd::EndOfData);
  // The form size leaves out the eight bytes of "RIFX" and of the size field itself.
  EXPECT_EQ(file.NIFF_Form_Size, static_cast<int64_t>(bytes.size()) - 8);
  EXPECT_EQ(file.title, "Sonata\r\nAnon\r\n");

  EXPECT_EQ(find_chunk(file, "clt ").fixed_length, -1);  // read before any table exists
  EXPECT_EQ(find_chunk(file, "part").fixed_length, 10);
  // The length 19 is spelled out because the body starts with a zero byte; built from the bare
  // literal, the string would be empty.
  EXPECT_EQ(find_chunk(file, "stbl").body, std::string("\0Piano\0Pno\0Allegro\0", 19));
  EXPECT_EQ(find_chunk(file, "INAM").fixed_length, 7);  // the whole body of an information chunk
  EXPECT_EQ(find_chunk(file, "clef").body, octets({0, 2, 0}));
  // substr(8) drops the four ID bytes and the four size bytes, which leaves the body.
  EXPECT_EQ(find_chunk(file, "note").body, sample_note().substr(8));
  EXPECT_EQ(find_chunk(file, "barl").body, octets({1}));
  EXPECT_EQ(find_chunk(file, "text").body, be16(11) + tag_no_data(0x29));

  // Each chunk says where the next read starts (1 = first byte); the last one ends the form.
  const std::string text_chunk = chunk("text", be16(11) + tag_no_data(0x29));
  EXPECT_EQ(file.items.back().chunk.next_pos, static_cast<int64_t>(bytes.size()) + 1);
  // The one-byte body of "barl" is followed by a pad byte, and next_pos has to count it: the
  // position is the first byte of the "text" chunk, 12 bytes before the end of the data.
  EXPECT_EQ(find_chunk(file, "barl").next_pos, static_cast<int64_t>(bytes.size() - text_chunk.size()) + 1);
}

TEST(NiffFile, ChunkTypesTheTableDoesNotListAreSkipped) {
  const std::string lengths = clt({{"note", 6}});
  const NiffFile file =
      read_ok(form({list("setp", {lengths}), list("data", {chunk("rest", "123456"), chunk("note", "123456"),
                                                           chunk("ICOP", std::string("(c)\0", 4)),
                                                           chunk("user", "x"), chunk("NOTE", "12")})}));
  // Information chunks are read whether or not the table lists them; IDs are case-sensitive.
  EXPECT_EQ(item_ids(file), "clt  | note ICOP");
  // The closing zero of the four-byte body is dropped and a line end is put after the text.
  EXPECT_EQ(file.title, "(c)\r\n");
}

TEST(NiffFile, FirstChunkOfAPartsListIsReadUnlisted) {
  const NiffFile file = read_ok(
      form({list("setp", {clt({{"note", 6}}),
                          list("prts", {chunk("part", "0123456789"), chunk("part", "0123456789")})})}));
  // Only the first part of the list: the table does not list the type, so it has no tags to read.
  EXPECT_EQ(item_ids(file), "clt  part |");
  EXPECT_EQ(find_chunk(file, "part").fixed_length, -1);
}

TEST(NiffFile, ALaterChunkLengthTableReplacesTheFirst) {
  // The first table lists "clt " too, so the second table is itself of a listed type when it
  // arrives. From there on only "rest" is listed, so the second "note" is skipped although the
  // first one was handled.
  const NiffFile file = read_ok(form({list("setp", {clt({{"note", 6}, {"clt ", 0}})}),
                                      list("data", {chunk("note", "123456"), clt({{"rest", 4}}),
                                                    chunk("note", "123456"), chunk("rest", "1234")})}));
  EXPECT_EQ(item_ids(file), "clt  | note clt  rest");
  EXPECT_EQ(find_chunk(file, "rest").fixed_length, 4);
}

TEST(NiffFile, NothingIsKeptFromTheFileReadBefore) {
  // The result is thrown away: this read is here only to put "note" in a table that must not carry
  // over to the next file.
  read_ok(form({list("setp", {clt({{"note", 6}})}), chunk("note", "123456")}));
  // Without a table of its own, a file has no chunk type to handle.
  const NiffFile second = read_ok(form({chunk("note", "123456"), chunk("INAM", std::string("B\0", 2))}));
  EXPECT_EQ(item_ids(second), "INAM");
  EXPECT_EQ(second.title, "B\r\n");
}

TEST(NiffFile, SetupEndsWhereTheSetupListEnds) {
  const std::string setup = list("setp", {clt({{"pghd", 0}})});
  struct Case {
    const char* name;
    std::string bytes;
    const char* ids;
  };
  // The mark belongs to the end of the "setp" list itself, not to the list around it or to the
  // next chunk. It also appears when the set-up list is empty or is the last thing in the file,
  // and is absent when there is no such list. "pghd" has a listed length of 0, so its empty chunks
  // are handled too.
  const std::vector<Case> cases = {
      {"followed by a chunk", form({setup, chunk("pghd"), chunk("pghd")}), "clt  | pghd pghd"},
      {"followed by a list", form({setup, list("data", {chunk("pghd")})}), "clt  | pghd"},
      {"at the end of the file", form({chunk("INAM", "x"), setup}), "INAM clt  |"},
      {"inside another list", form({list("head", {setup}), chunk("pghd")}), "clt  | pghd"},
      {"no set-up section", form({chunk("INAM", "x")}), "INAM"},
      {"empty set-up list", form({list("setp"), chunk("INAM", "x")}), "| INAM"},
  };
  for (const auto& c : cases) EXPECT_EQ(item_ids(read_ok(c.bytes)), c.ids) << c.name;
}

TEST(NiffFile, EmptyListsAndSensibleNestingAreRead) {
  std::string nested = chunk("INAM", "x");
  // Wraps the chunk in exactly kNiffMaxListDepth lists, the deepest nesting still accepted; the
  // damaged cases go one list further.
  for (int depth = 0; depth < kNiffMaxListDepth; ++depth) nested = list("grup", {nested});
  EXPECT_EQ(item_ids(read_ok(form({nested}))), "INAM");
  EXPECT_EQ(item_ids(read_ok(form({list("data"), list("page", {list("syst")}), chunk("INAM", "y")}))),
            "INAM");
  // Just the header: nothing to read.
  EXPECT_EQ(read_ok(form({})).items.size(), 0u);
}

TEST(NiffFile, BytesAfterTheFormAreNotRead) {
  const NiffFile file = read_ok(form({chunk("INAM", "a")}) + chunk("IART", "b") + std::string(6, '\0'));
  EXPECT_EQ(item_ids(file), "INAM");
  EXPECT_EQ(file.end, NiffEnd::EndOfData);
}

// Stopping here is an early end, not damage: the status stays Read, the chunks so far are kept,
// and "IART" is not reached. The ID is listed in the table and needs its explicit length of 4 to
// keep the zero byte.
TEST(NiffFile, ChunkIdWithAByteZeroEndsTheReading) {
  const std::string zero_id("IN\0M", 4);
  const NiffFile file = read_ok(
      form({list("setp", {clt({{zero_id, 0}})}), chunk("INAM", "a"), chunk(zero_id), chunk("IART", "b")}));
  // That chunk is the last one read.
  EXPECT_EQ(item_ids(file), "clt  | INAM " + zero_id);
  EXPECT_EQ(file.end, NiffEnd::Stopped);
}

TEST(NiffFile, FilesThatAreNotNiff) {
  const std::string contents = "NIFF" + chunk("INAM", "a");
  // The bare header is 12 bytes long, so 11 is the longest cut that is still too short. The last
  // two cases carry a correct size and a good chunk, so only the four-letter marks can be the
  // reason for refusal.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"header cut short", form({}).substr(0, 11)},
      {"little-endian RIFF", "RIFF" + be32(static_cast<long long>(contents.size())) + contents},
      {"other form type",
       "RIFX" + be32(static_cast<long long>(contents.size())) + "NIFX" + contents.substr(4)},
  };
  for (const auto& [name, bytes] : cases) {
    const NiffReadResult result = parse_niff(bytes);
    EXPECT_EQ(result.status, NiffReadStatus::NotValid) << name;
    EXPECT_TRUE(result.file.items.empty()) << name;
  }
}

TEST(NiffFile, DamagedFilesAreRefusedWhole) {
  const std::string good = chunk("INAM", "abcd");
  const std::string in_list = list("data", {good});
  // Overwrites bytes 4 to 7, the form's size field, and leaves everything else as it was.
  const auto with_form_size = [](const std::string& file, long long size) {
    return file.substr(0, 4) + be32(size) + file.substr(8);
  };
  struct Case {
    const char* name;
    std::string bytes;
    NiffDamage damage;
  };
  std::string too_deep = good;
  // With <= the loop runs once more than the limit, giving kNiffMaxListDepth + 1 nested lists.
  for (int depth = 0; depth <= kNiffMaxListDepth; ++depth) too_deep = list("grup", {too_deep});
  const std::string whole = form({good, in_list, good});
  // Sizes are checked against the innermost container, not just the file. In "list past its list"
  // the inner list claims 40 bytes; 16 remain in the outer list and two 12-byte chunks follow, so
  // the file does hold 40, yet it is refused. The whole file is 60 bytes: cut to 58, its form size
  // of 52 no longer fits, but with the size set to 50 the form passes and the last chunk is caught
  // instead. In the missing pad cases the builder pads the odd list or form, but that byte lies
  // outside the container's stated size and does not count.
  const std::vector<Case> cases = {
      {"file cut inside the last chunk", whole.substr(0, whole.size() - 2), NiffDamage::FormSize},
      {"form size past the end of the file", with_form_size(form({good}), 100), NiffDamage::FormSize},
      {"negative form size", with_form_size(form({good}), -4), NiffDamage::FormSize},
      {"form too short for its type", with_form_size(form({}), 2), NiffDamage::FormSize},
      {"chunk cut, form size fitted to the cut",
       with_form_size(whole.substr(0, whole.size() - 2), static_cast<long long>(whole.size()) - 10),
       NiffDamage::PastContainer},
      {"chunk header cut short",
       with_form_size(form({good}) + "INAM", static_cast<long long>(4 + good.size() + 4)),
       NiffDamage::TruncatedHeader},
      {"size past the end of the file", form({good, raw_chunk("IART", 1000, "abcd", false)}),
       NiffDamage::PastContainer},
      {"size past its list", form({list("data", {raw_chunk("INAM", 6, "abcd", false)}), good}),
       NiffDamage::PastContainer},
      {"list past its list", form({list("data", {raw_chunk("LIST", 40, "page" + good, false)}), good, good}),
       NiffDamage::PastContainer},
      {"negative size", form({good, raw_chunk("INAM", -2, "", false), good}), NiffDamage::NegativeSize},
      {"negative list size", form({raw_chunk("LIST", -1, "data", false), good}), NiffDamage::NegativeSize},
      {"odd size without pad at the end of a list",
       form({list("data", {raw_chunk("INAM", 3, "abc", false)}), good}), NiffDamage::MissingPad},
      {"odd size without pad at the end of the form", form({good, raw_chunk("INAM", 3, "abc", false)}),
       NiffDamage::MissingPad},
      {"list of size 0", form({raw_chunk("LIST", 0, "", false), good}), NiffDamage::ListTooShort},
      {"list too short for its type", form({raw_chunk("LIST", 2, "da", false), good}),
       NiffDamage::ListTooShort},
      {"lists nested too deep", form({too_deep}), NiffDamage::NestedTooDeep},
  };
  for (const auto& c : cases) {
    const NiffReadResult result = parse_niff(c.bytes);
    EXPECT_EQ(result.status, NiffReadStatus::Damaged) << c.name;
    EXPECT_EQ(result.damage, c.damage) << c.name;
    // Several cases have a good chunk ahead of the damage; it must not come back as a partial
    // result.
    EXPECT_TRUE(result.file.items.empty()) << c.name;
  }
}

// GoogleTest makes a new fixture object for each test, so the dialog record starts out empty every
// time.
class NiffFileOnDisk : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& bytes) {
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is returned. Binary mode keeps line-end bytes from being translated on Windows.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  ui::ScriptedDialogs dialogs;
};

TEST_F(NiffFileOnDisk, ReadsAValidFileSilently) {
  const NiffReadResult result = read_niff_file(write("valid.nif", sample_niff()), dialogs);
  EXPECT_EQ(result.status, NiffReadStatus::Read);
  EXPECT_EQ(result.file.title, "Sonata\r\nAnon\r\n");
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(NiffFileOnDisk, DamagedOrMissingFilesGiveTheUnreadableMessage) {
  const std::string sample = sample_niff();
  // "absent.nif" is never written. A file that cannot be opened shares the Damaged status with a
  // cut one and differs only in the sentence added to the message.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {write("cut.nif", sample.substr(0, sample.size() / 2)), "Unable to read this NIFF File. \r"},
      {(std::filesystem::path(::testing::TempDir()) / "absent.nif").string(),
       "Unable to read this NIFF File. \rThe file cannot be opened."}};
  for (const auto& [path, message] : cases) {
    // Clears the message of the previous case, so that the count of one below holds for each path.
    dialogs.forget();
    EXPECT_EQ(read_niff_file(path, dialogs).status, NiffReadStatus::Damaged) << path;
    // Has to be an ASSERT: the lines after it index the first message, which does not exist if
    // nothing was shown.
    ASSERT_EQ(dialogs.asked().size(), 1u) << path;
    EXPECT_EQ(dialogs.asked()[0].text, message);
    EXPECT_EQ(dialogs.asked()[0].icon, ui::MsgIcon::Critical);
    EXPECT_EQ(dialogs.asked()[0].buttons, ui::MsgButtons::Ok);
  }
}

TEST_F(NiffFileOnDisk, OtherFilesAreNotValidNif) {
  // The size of 4 fits the form type exactly, so the "RIFF" mark alone makes this file not valid.
  // It gets a different text from a damaged file and no icon.
  EXPECT_EQ(read_niff_file(write("riff.nif", "RIFF" + be32(4) + "NIFF"), dialogs).status,
            NiffReadStatus::NotValid);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, "Not a Valid NIF file");
  EXPECT_EQ(dialogs.asked()[0].icon, ui::MsgIcon::None);
  EXPECT_EQ(dialogs.asked()[0].buttons, ui::MsgButtons::Ok);
}

}  // namespace
}  // namespace vellora
