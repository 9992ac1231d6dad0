#pragma once
// Builds NIFF files for tests: the big-endian RIFX form, lists, chunks with their sizes and pad
// bytes, chunk-length tables and tags. Everything is put together from bytes here, so a test can
// also build a file that is wrong in exactly one way.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vellora::test::niff {

inline std::string be16(int value) {
  const auto v = static_cast<uint16_t>(value);
  return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
}

inline std::string be32(long long value) {
  const auto v = static_cast<uint32_t>(value);
  return be16(static_cast<int>(v >> 16)) + be16(static_cast<int>(v & 0xFFFF));
}

inline std::string octets(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// A chunk whose size field says size_field, with the body given and a pad byte only when asked.
inline std::string raw_chunk(std::string_view id, long long size_field, std::string_view body, bool pad) {
  std::string out(id);
  out += be32(size_field);
  out += body;
  if (pad) out += '\0';
  return out;
}

// A well-formed chunk: its size, its body and the pad byte of an odd size.
inline std::string chunk(std::string_view id, std::string_view body = {}) {
  return raw_chunk(id, static_cast<long long>(body.size()), body, body.size() % 2 == 1);
}

inline std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) out += part;
  return out;
}

// A list of the given form type holding the parts, with its size (and pad) worked out.
inline std::string list(std::string_view type, const std::vector<std::string>& parts = {}) {
  return chunk("LIST", std::string(type) + joined(parts));
}

// The whole file: the RIFX header with form type "NIFF", then the parts.
inline std::string form(const std::vector<std::string>& parts) {
  const std::string contents = "NIFF" + joined(parts);
  return "RIFX" + be32(static_cast<long long>(contents.size())) + contents +
         (contents.size() % 2 == 1 ? std::string(1, '\0') : std::string());
}

// The chunk-length table: each chunk type with the length of its fixed part.
inline std::string clt(const std::vector<std::pair<std::string, int>>& lengths) {
  std::string body;
  for (const auto& [id, length] : lengths) body += id + be32(length);
  return chunk("clt ", body);
}

// A tag: ID, length, data, and a pad byte when the length is odd.
inline std::string tag(int id, std::string_view data) {
  std::string out = octets({id, static_cast<int>(data.size())});
  out += data;
  if (data.size() % 2 == 1) out += '\0';
  return out;
}

// A tag that carries no data: its ID and a length byte of 0.
inline std::string tag_no_data(int id) { return octets({id, 0}); }

inline std::string time_slice(int type, int num, int den) {
  return chunk("tmsl", octets({type}) + be16(num) + be16(den));
}

}  // namespace vellora::test::niff
