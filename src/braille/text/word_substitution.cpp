#include "braille/text/word_substitution.h"

#include <array>
#include <vector>

namespace vellora {
namespace literary {
namespace {

constexpr std::u16string_view kCrLf = u"\r\n";
constexpr std::u16string_view kBlank = u" ";
constexpr char16_t kJoinUnit[] = {kJoinMark};
constexpr std::u16string_view kJoin(kJoinUnit, 1);

// Lower wordsigns: only between blanks and at line edges, never next to punctuation or a capital.
constexpr std::array<std::u16string_view, 5> kLineEdgeWords = {u" BE ", u" WERE ", u" HIS ", u" WAS ",
                                                               u" ENOUGH "};
// Joined to the next word: only between blanks and at a line start.
constexpr std::array<std::u16string_view, 2> kLineStartWords = {u" BY ", u" TO "};

struct Form {
  Text find;
  Text repl;
  // The unit in place of the find string's trailing blank is still a blank.
  bool trailing_blank_kept;
};

class FormList {
 public:
  FormList(const Text& find, const Text& repl) : find_(find), repl_(repl) {}

  // A form with `lead` in place of the leading blank and `trail` in place of the trailing blank,
  // in the find string and at the same ends of the replacement. Where the replacement has no
  // blank at that end, the unit the form matched stays in the text: it is put back beside the
  // replacement (`trail_if_missing` when given).
  void add(std::u16string_view lead, std::u16string_view trail, std::u16string_view trail_if_missing = {}) {
    Form form{find_, repl_, trail == kBlank};
    if (lead != kBlank) {
      form.find.replace(0, 1, lead);
      if (!form.repl.empty() && form.repl.front() == u' ')
        form.repl.replace(0, 1, lead);
      else
        form.repl.insert(0, lead);
    }
    if (trail != kBlank) {
      form.find.replace(form.find.size() - 1, 1, trail);
      if (!form.repl.empty() && form.repl.back() == u' ')
        form.repl.replace(form.repl.size() - 1, 1, trail);
      else
        form.repl.append(trail_if_missing.empty() ? trail : trail_if_missing);
    }
    forms_.push_back(std::move(form));
  }

  // The lower-sign forms and the carriage-return form for the given leading unit.
  void add_trailing_signs(std::u16string_view lead) {
    for (const char16_t sign : kLowerSigns) add(lead, std::u16string_view(&sign, 1));
    add(lead, u"\r", u" \r");
  }

  std::vector<Form> take() { return std::move(forms_); }

 private:
  const Text& find_;
  const Text& repl_;
  std::vector<Form> forms_;
};

template <size_t N>
bool is_one_of(const Text& find, const std::array<std::u16string_view, N>& words) {
  for (const std::u16string_view word : words)
    if (find == word) return true;
  return false;
}

std::vector<Form> context_forms(const Text& find, const Text& repl) {
  FormList forms(find, repl);
  forms.add(kBlank, kBlank);
  if (is_one_of(find, kLineEdgeWords)) {
    forms.add(kCrLf, kBlank);
    forms.add(kBlank, kCrLf);
    forms.add(kCrLf, kCrLf);
    return forms.take();
  }
  if (is_one_of(find, kLineStartWords)) {
    forms.add(kCrLf, kBlank);
    return forms.take();
  }
  // A lone blank is no word edge.
  const bool lead = find.size() >= 2 && find.front() == u' ';
  const bool trail = find.size() >= 2 && find.back() == u' ';
  if (trail) forms.add_trailing_signs(kBlank);
  if (lead) {
    // A capitalised word, and a word that a joined sign stands before, still begin there.
    for (const std::u16string_view edge : {std::u16string_view(u","), kJoin}) {
      forms.add(edge, kBlank);
      if (trail) forms.add_trailing_signs(edge);
    }
    forms.add(kCrLf, kBlank);
  }
  if (trail) forms.add(kBlank, kCrLf);
  if (lead && trail) forms.add(u"{", u"}");
  if (lead) forms.add(u"{", kBlank);
  if (trail) forms.add(kBlank, u"}");
  return forms.take();
}

bool follows(const Text& text, size_t end, Follow follow) {
  if (follow == Follow::Anything) return true;
  if (end >= text.size()) return false;
  const char16_t next = text[end];
  if (follow == Follow::WordGoesOn) return is_letter(next) || is_written(next);
  // Digits, apostrophe and hyphen are lower cells: a lower sign joined to one reads wrongly.
  if (is_written(next)) return std::u16string_view(u"0123456789'-").find(base_byte(next)) == Text::npos;
  // A number begins with its number sign: to 5, by 1999 join it as they join a word.
  return is_letter(next) || next == u',' || next == u'#';
}

void replace_all(Text& text, const Form& form, const Substitution& substitution) {
  const Text& find = form.find;
  const Text& repl = form.repl;
  if (find.empty() || find == repl) return;
  const bool find_is_in = find == u"IN";
  // Searching on at the start of a replacement that holds its find string would never end, so
  // such a replacement is passed over.
  const bool repl_holds_find = repl.find(find) != Text::npos;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(find, from);
    if (at == Text::npos) return;
    const size_t end = at + find.size();
    const bool in_before_lower_sign =
        find_is_in && end < text.size() && kLowerSigns.find(base_byte(text[end])) != Text::npos;
    const bool after_mark = at > 0 && text[at - 1] == substitution.no_translate_mark;
    if (in_before_lower_sign || after_mark || !follows(text, end, substitution.follow)) {
      from = at + 1;
      continue;
    }
    text.replace(at, find.size(), repl);
    from = repl_holds_find ? at + repl.size() : at;
  }
}

}  // namespace

void substitute_in_context(Text& text, const Substitution& substitution) {
  for (const Form& form : context_forms(substitution.find, substitution.repl)) {
    if (substitution.follow == Follow::WordStarts && !form.trailing_blank_kept) continue;
    replace_all(text, form, substitution);
  }
}

}  // namespace literary

std::string gdtwo_SubStr(std::string& Text, std::string_view Find, std::string_view Repl) {
  literary::Text text = literary::to_text(Text);
  literary::substitute_in_context(
      text, {literary::to_text(Find), literary::to_text(Repl), literary::Follow::Anything, u'`'});
  Text = literary::to_bytes(text);
  return Text;
}

}  // namespace vellora
