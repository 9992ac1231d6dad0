/*
 * Turns rich text into RTF and back. Writing gathers the colours into a table, then walks the text
 * once and puts out control words only where the format or alignment changes. Reading is one
 * forward pass with a stack of group states: an opening brace copies the current state, a closing
 * one returns to the outer state, and text takes the format on top. Both sides treat colour 0 as
 * black and the last \par as the end of the text, so colours, underlines and alignments survive
 * the round trip; the paging flag is not written.
 */
#include "ui/rtf_codec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vellora::ui {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Appends to a string the caller owns, which must outlive the writer. Bytes of text have to go
// through text_byte(), which knows whether a control word before them still needs its blank.
class RtfWriter {
 public:
  explicit RtfWriter(std::string& out) : out_(out) {}

  // A control word; text after it needs the blank that ends the word.
  void word(std::string_view control) {
    out_ += control;
    // The blank waits until text follows, since a backslash ends a word by itself. Without it
    // "\cf1" before the text "2" would read as "\cf12".
    delimiter_due_ = true;
  }
  void number_word(std::string_view control, long value) {
    word(std::string(control) + std::to_string(value));
  }

  void text_byte(unsigned char byte) {
    if (delimiter_due_) out_ += ' ';
    delimiter_due_ = false;
    if (byte == '\\' || byte == '{' || byte == '}') {
      out_ += '\\';
      out_ += static_cast<char>(byte);
    } else if (byte < 0x20 || byte >= 0x7F) {
      // A control byte or one from 0x7F up goes out as two hex digits, so 0xE9 becomes \'e9. A
      // lone carriage return written this way is read back as text, where a raw one would be
      // passed over.
      out_ += "\\'";
      out_ += kHexDigits[byte >> 4];
      out_ += kHexDigits[byte & 0xF];
    } else {
      out_ += static_cast<char>(byte);
    }
  }
  void text(std::string_view text) {
    for (const char c : text) text_byte(static_cast<unsigned char>(c));
  }

  void paragraph_end() {
    out_ += "\\par\r\n";
    // The line end in the output already closes the word, so a blank here would become text.
    delimiter_due_ = false;
  }

 private:
  std::string& out_;
  bool delimiter_due_ = false;
};

// Left gives no word, because the \pard written before it has already gone back to left.
std::string_view alignment_word(Alignment alignment) {
  switch (alignment) {
    case Alignment::Centre:
      return "\\qc";
    case Alignment::Right:
      return "\\qr";
    case Alignment::Left:
      break;
  }
  return {};
}

// --- Reading -------------------------------------------------------------------------------

struct GroupState {
  CharFormat format;
  Alignment alignment = Alignment::Left;
  // Inside a destination whose text is not part of the document.
  bool skipped = false;
  // Set for the group of the colour table alone; open_group() clears it in groups nested inside,
  // while `skipped` is passed down to them.
  bool colour_table = false;
};

// Groups deeper than this share the state of the deepest one: hostile nesting costs no memory.
constexpr size_t kMaxGroupDepth = 256;
// Control words are at most 32 letters; longer runs of letters are read and dropped.
constexpr size_t kMaxWordLength = 32;

// These count only as the first control word of a group; elsewhere they change nothing.
constexpr std::array<std::string_view, 12> kSkippedDestinations = {
    "fonttbl", "filetbl", "stylesheet", "info",   "pict",    "object",
    "header",  "footer",  "listtable",  "revtbl", "rsidtbl", "listoverridetable"};

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// Reads one document, once: read() moves the content out. The source is held as a view and must
// stay alive until then.
class RtfReader {
 public:
  explicit RtfReader(std::string_view rtf) : rtf_(rtf) {}

  RichText read() {
    // A new RichText starts with one alignment, which would shift those that paragraph_end() adds
    // by one paragraph.
    content_.alignments.clear();
    // Past "{": the document group.
    size_t i = 1;
    groups_.push_back({});
    // Ends with the document group, so anything after its closing brace is ignored; input that
    // stops early ends the loop too.
    while (i < rtf_.size() && depth_ > 0) {
      const char c = rtf_[i++];
      if (c == '{') {
        open_group();
      } else if (c == '}') {
        close_group();
      } else if (c == '\\') {
        i = control(i);
      } else if (c != '\r' && c != '\n') {
        text_byte(static_cast<unsigned char>(c));
      }
    }
    finish();
    return std::move(content_);
  }

 private:
  GroupState& state() { return groups_.back(); }

  void open_group() {
    ++depth_;
    if (groups_.size() < kMaxGroupDepth) {
      GroupState inner = state();
      inner.colour_table = false;
      groups_.push_back(inner);
    }
    group_start_ = true;
  }

  void close_group() {
    if (depth_ == 1) final_alignment_ = state().alignment;
    // Only groups that have a state of their own give one up: at 258 deep there are 256 states, so
    // the first two closings pop nothing and the third pops. The bottom state stays, so that
    // state() has something to return.
    if (depth_ <= groups_.size() && groups_.size() > 1) groups_.pop_back();
    --depth_;
    group_start_ = false;
  }

  // Reads a control word or symbol that starts after the backslash at `i`; returns where the
  // reading goes on.
  size_t control(size_t i) {
    if (i >= rtf_.size()) return i;
    const char c = rtf_[i];
    if (!is_ascii_letter(c)) {
      group_start_ = false;
      return control_symbol(i);
    }
    size_t end = i;
    while (end < rtf_.size() && is_ascii_letter(rtf_[end])) ++end;
    const std::string_view word = rtf_.substr(i, std::min(end - i, kMaxWordLength));
    bool has_number = false;
    bool negative = false;
    long number = 0;
    // A minus sign belongs to the word only when a digit follows; otherwise it is left to be read
    // as text.
    if (end + 1 < rtf_.size() && rtf_[end] == '-' && is_ascii_digit(rtf_[end + 1])) {
      negative = true;
      ++end;
    }
    while (end < rtf_.size() && is_ascii_digit(rtf_[end])) {
      has_number = true;
      number = std::min(number * 10 + (rtf_[end] - '0'), 1'000'000'000L);
      ++end;
    }
    // One blank is part of the word; a second one is text.
    if (end < rtf_.size() && rtf_[end] == ' ') ++end;
    control_word(word, has_number, negative ? -number : number);
    // Cleared only after control_word(), which needs it to recognise a destination.
    group_start_ = false;
    return end;
  }

  size_t control_symbol(size_t i) {
    const char c = rtf_[i];
    switch (c) {
      case '\\':
      case '{':
      case '}':
        text_byte(static_cast<unsigned char>(c));
        return i + 1;
      case '\'': {
        // For example \'e9 gives 14 * 16 + 9 = 233. Without two hex digits only the \' is dropped,
        // and what follows is read as text.
        if (i + 2 < rtf_.size() && hex_value(rtf_[i + 1]) >= 0 && hex_value(rtf_[i + 2]) >= 0) {
          text_byte(static_cast<unsigned char>(hex_value(rtf_[i + 1]) * 16 + hex_value(rtf_[i + 2])));
          return i + 3;
        }
        return i + 1;
      }
      case '~':
        text_byte(0xA0);
        return i + 1;
      case '_':
        text_byte('-');
        return i + 1;
      case '*':
        state().skipped = true;
        return i + 1;
      // A backslash before a raw line end acts as \par. Of a CR LF only the CR is taken here;
      // read() then passes over the LF.
      case '\r':
      case '\n':
        paragraph_end();
        return i + 1;
      default:
        return i + 1;
    }
  }

  void control_word(std::string_view word, bool has_number, long number) {
    GroupState& s = state();
    if (group_start_ && std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), word) !=
                            kSkippedDestinations.end()) {
      s.skipped = true;
      return;
    }
    if (group_start_ && word == "colortbl") {
      s.colour_table = true;
      return;
    }
    if (s.colour_table) {
      colour_part(word, number);
      return;
    }
    if (s.skipped) return;
    if (word == "par" || word == "line") {
      paragraph_end();
    } else if (word == "tab") {
      text_byte('\t');
    } else if (word == "pard" || word == "ql" || word == "qj") {
      s.alignment = Alignment::Left;
    } else if (word == "qc") {
      s.alignment = Alignment::Centre;
    } else if (word == "qr") {
      s.alignment = Alignment::Right;
    } else if (word == "plain") {
      s.format = {};
    } else if (word == "cf") {
      // A missing number counts as 0, and a number outside the table gives black.
      s.format.colour = number >= 0 && static_cast<size_t>(number) < colours_.size()
                            ? colours_[static_cast<size_t>(number)]
                            : kBlack;
    } else if (word == "ulnone") {
      // Has to be tested before the general "ul" case, which would switch the underline on.
      s.format.underline = false;
    } else if (word.starts_with("ul") && word != "ulc") {
      s.format.underline = !(has_number && number == 0);
    }
  }

  void colour_part(std::string_view word, long number) {
    const Colour value = static_cast<Colour>(std::clamp(number, 0L, 255L));
    if (word == "red") red_ = value;
    if (word == "green") green_ = value;
    if (word == "blue") blue_ = value;
  }

  void text_byte(unsigned char byte) {
    group_start_ = false;
    const GroupState& s = state();
    if (s.colour_table) {
      if (byte == ';') {
        // Packs the parts as 0x00BBGGRR, so red 255 alone gives 0x0000FF. They go back to 0 so
        // that an entry naming fewer parts inherits none.
        colours_.push_back(red_ | (green_ << 8) | (blue_ << 16));
        red_ = green_ = blue_ = 0;
      }
      return;
    }
    if (s.skipped) return;
    content_.text.push_back(static_cast<char>(byte));
    content_.formats.push_back(s.format);
    ended_with_par_ = false;
  }

  void paragraph_end() {
    const GroupState& s = state();
    if (s.skipped || s.colour_table) return;
    content_.text += "\r\n";
    content_.formats.insert(content_.formats.end(), 2, s.format);
    // The alignment in force at the paragraph's end counts, even if it was set after the text.
    content_.alignments.push_back(s.alignment);
    ended_with_par_ = true;
  }

  void finish() {
    if (depth_ > 0) final_alignment_ = state().alignment;
    // The \par that ends the last paragraph ends the text; it is no line break of its own.
    if (ended_with_par_) {
      // The alignment of this paragraph is already stored, so only the bytes go: "a\par b\par"
      // leaves "a\r\nb" with two alignments. Without a final \par the last alignment is still to
      // be added.
      content_.text.resize(content_.text.size() - 2);
      content_.formats.resize(content_.formats.size() - 2);
    } else {
      content_.alignments.push_back(final_alignment_);
    }
    // Also evens out the alignments when \'0d\'0a put a CR LF into the text without
    // paragraph_end().
    normalise(content_);
  }

  std::string_view rtf_;
  RichText content_;
  std::vector<GroupState> groups_;
  size_t depth_ = 1;
  bool group_start_ = true;
  bool ended_with_par_ = false;
  Alignment final_alignment_ = Alignment::Left;
  // Colour 0 is the automatic colour, black.
  std::vector<Colour> colours_;
  Colour red_ = 0, green_ = 0, blue_ = 0;
};

}  // namespace

std::string write_rtf(const RichText& content, const FontSpec& font) {
  // In order of first use. Black is left out because the table opens with an empty entry that
  // stands for it, so the first colour here is number 1.
  std::vector<Colour> colours;
  for (const CharFormat& format : content.formats)
    if (format.colour != kBlack && std::find(colours.begin(), colours.end(), format.colour) == colours.end())
      colours.push_back(format.colour);

  std::string out;
  RtfWriter rtf(out);
  out += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil ";
  rtf.text(font.name);
  out += ";}}\r\n";
  if (!colours.empty()) {
    out += "{\\colortbl ;";
    for (const Colour colour : colours)
      out += "\\red" + std::to_string(colour & 0xFF) + "\\green" + std::to_string((colour >> 8) & 0xFF) +
             "\\blue" + std::to_string((colour >> 16) & 0xFF) + ";";
    out += "}\r\n";
  }

  const std::string& text = content.text;
  // Starts as black without underline, the state a reader also starts in, so plain text needs no
  // format words.
  CharFormat current;
  auto switch_format = [&](const CharFormat& format) {
    if (format.colour != current.colour) {
      const auto at = std::find(colours.begin(), colours.end(), format.colour);
      rtf.number_word("\\cf", at == colours.end() ? 0 : static_cast<long>(at - colours.begin()) + 1);
    }
    if (format.underline != current.underline) rtf.word(format.underline ? "\\ul" : "\\ulnone");
    current = format;
  };
  auto format_at = [&](size_t i) { return i < content.formats.size() ? content.formats[i] : CharFormat{}; };

  size_t paragraph = 0;
  Alignment previous = Alignment::Left;
  bool paragraph_start = true;
  // The round at i == text.size() is needed: it writes the alignment of an empty last paragraph
  // before leaving.
  for (size_t i = 0;; ++i) {
    if (paragraph_start) {
      const Alignment alignment =
          paragraph < content.alignments.size() ? content.alignments[paragraph] : previous;
      if (paragraph == 0 || alignment != previous) {
        rtf.word("\\pard");
        if (!alignment_word(alignment).empty()) rtf.word(alignment_word(alignment));
      }
      // RTF gives font sizes in half points, so 10 is written as 20.
      if (paragraph == 0) rtf.number_word("\\f0\\fs", std::lround(font.size * 2));
      previous = alignment;
      paragraph_start = false;
    }
    if (i >= text.size()) break;
    switch_format(format_at(i));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      rtf.paragraph_end();
      ++i;
      ++paragraph;
      paragraph_start = true;
    } else {
      rtf.text_byte(static_cast<unsigned char>(text[i]));
    }
  }
  // Closes the last paragraph, which has no CR LF in the text; finish() takes this one off again
  // when reading.
  rtf.paragraph_end();
  out += "}\r\n";
  return out;
}

RichText read_rtf(std::string_view rtf) {
  // Anything without the RTF opening is taken as plain text, black and aligned left.
  if (!rtf.starts_with("{\\rtf")) return plain_rich_text(std::string(rtf));
  return RtfReader(rtf).read();
}

}  // namespace vellora::ui
