#include "support/random_music.h"

#include <iterator>
#include <vector>

namespace vellora::test {

std::string random_music(std::mt19937& random, int bars) {
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::string letters = "CDEFGAB";
  const std::string accidentals[] = {"", "", "", "#", "b", "n"};
  const std::vector<std::vector<std::string>> rhythms = {
      {"/4", "/4", "/4", "/4"}, {"/2", "/2"}, {"/4.", "/8", "/2"}, {"/8", "/8", "/4", "/2"}, {"/1"}};
  std::vector<std::string> tokens;
  std::string last_pitch = "C4";
  bool last_is_note = false;
  bool slur_open = false;
  for (int bar = 0; bar < bars; ++bar) {
    tokens.emplace_back("|");
    for (const std::string& value : rhythms[static_cast<size_t>(pick(5))]) {
      if (pick(5) == 0) {
        tokens.push_back("r" + value);
        last_is_note = false;
        continue;
      }
      std::string pitch =
          accidentals[pick(6)] + letters[static_cast<size_t>(pick(7))] + std::to_string(2 + pick(5));
      // A tie joins the note before to this one, of the same pitch.
      if (last_is_note && pick(6) == 0) {
        pitch = last_pitch;
        std::string& before = tokens[tokens.size() - (tokens.back() == "|" ? 2 : 1)];
        if (before.back() != ')') before += "~";
      }
      std::string token = pitch + value;
      if (!slur_open && bar + 1 < bars && pick(4) == 0) {
        token = "(" + token;
        slur_open = true;
      } else if (slur_open && pick(3) == 0) {
        token += ")";
        slur_open = false;
      }
      tokens.push_back(token);
      last_pitch = pitch;
      last_is_note = true;
    }
  }
  // A slur still open ends on the last note; one that would begin and end there is none.
  if (slur_open) {
    for (auto token = tokens.rbegin(); token != tokens.rend(); ++token) {
      if (*token == "|" || token->front() == 'r') continue;
      if (token->front() == '(')
        token->erase(0, 1);
      else
        *token += ")";
      break;
    }
  }
  std::string music;
  for (const std::string& token : tokens) music += token + " ";
  return music + "|";
}

std::string random_varied_music(std::mt19937& random, int bars, const VariedMusicExtras& extras) {
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto pitch = [&] {
    const std::string letters = "CDEFGAB";
    const std::string accidentals[] = {"", "", "", "#", "b"};
    return accidentals[pick(5)] + letters[static_cast<size_t>(pick(7))] + std::to_string(2 + pick(5));
  };
  std::vector<std::string> tokens;
  // The single notes: their pitches, and where each stands among the tokens.
  std::vector<std::string> pitches;
  std::vector<size_t> notes;
  bool last_is_note = false;
  bool slur_open = false;
  const auto expression = [&] {
    if (extras.expressions && pick(5) == 0)
      tokens.push_back(std::string("!") +
                       kRandomExpressions[pick(static_cast<int>(std::size(kRandomExpressions)))]);
  };
  const auto note = [&](const std::string& value) {
    expression();
    std::string p = pitch();
    // A tie joins the note before to this one, of the same pitch.
    if (last_is_note && pick(6) == 0) {
      p = pitches.back();
      std::string& before = tokens[notes.back()];
      if (before.back() != ')') before += "~";
    }
    std::string token = p + value;
    if (!slur_open && pick(5) == 0) {
      token = "(" + token;
      slur_open = true;
    } else if (slur_open && pick(3) == 0) {
      token += ")";
      slur_open = false;
    }
    notes.push_back(tokens.size());
    pitches.push_back(p);
    tokens.push_back(token);
    last_is_note = true;
  };
  const auto other = [&](const std::string& token) {
    tokens.push_back(token);
    last_is_note = false;
  };
  for (int bar = 0; bar < bars; ++bar) {
    tokens.emplace_back("|");
    if (pick(6) == 0) other("volta:" + std::to_string(1 + pick(2)));
    if (pick(8) == 0) other(pick(2) == 0 ? "clef:bass" : "clef:treble");
    if (pick(4) == 0) tokens.push_back("fing:" + std::to_string(1 + pick(63)));
    if (pick(5) == 0) {
      note("/1");
      continue;
    }
    const int kinds = 6 + (extras.quintuplets ? 1 : 0) + (extras.chord_ties ? 1 : 0);
    for (int beat = 0; beat < 4; ++beat) {
      int kind = pick(kinds);
      // The extras drawn are numbered after the six kinds of beat, in the order of their flags.
      if (kind == 6 && !extras.quintuplets) kind = 7;
      switch (kind) {
        case 0:  // a chord whose notes may lie more than an octave apart
          expression();
          other("<" + pitch() + "," + pitch() + (pick(2) == 0 ? "," + pitch() : "") + ">/4");
          break;
        case 1:
          other("3{");
          for (int n = 0; n < 3; ++n) other(pitch() + "/8");
          other("}");
          break;
        case 2:
          for (int n = 0; n < 4; ++n) note("/16");
          break;
        case 3:
          other("r/4");
          break;
        case 6:
          other("5{");
          for (int n = 0; n < 5; ++n) other(pitch() + "/16");
          other("}");
          break;
        case 7: {
          // A chord of two quavers tied to the same chord: every note of it tied.
          expression();
          const std::string chord = "<" + pitch() + "," + pitch() + (pick(2) == 0 ? "," + pitch() : "") + ">";
          other(chord + "/8~");
          other(chord + "/8");
          break;
        }
        default:
          note("/4");
          break;
      }
    }
  }
  // A slur still open ends on the last single note; one that would begin and end there is none.
  if (slur_open) {
    std::string& last = tokens[notes.back()];
    if (last.front() == '(')
      last.erase(0, 1);
    else
      last += ")";
  }
  std::string music;
  for (const std::string& token : tokens) music += token + " ";
  return music + "|";
}

}  // namespace vellora::test
