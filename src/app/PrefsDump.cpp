#include "app/PrefsDump.h"

#include <cstdio>

#include "platform/engine/store/KeyValueStore.h"

namespace app {

namespace {

// Length of the well-formed UTF-8 sequence at `s[i]` (no overlong forms, no surrogates, nothing
// past U+10FFFF), or 0 when the bytes there are not one.
std::size_t Utf8Length(const std::string& s, std::size_t i) {
  auto byte = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
  auto cont = [&](std::size_t k) { return (byte(k) & 0xC0) == 0x80; };
  unsigned c = byte(i);
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    unsigned c1 = byte(i + 1);
    bool ok = cont(i + 1) && cont(i + 2) && !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);
    return ok ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    unsigned c1 = byte(i + 1);
    bool ok =
        cont(i + 1) && cont(i + 2) && cont(i + 3) && !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
    return ok ? 4 : 0;
  }
  return 0;
}

// A JSON string. Bytes that are not UTF-8 (a key or value written by another tool) are written as
// the replacement character, so the output is always valid JSON.
std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = Utf8Length(s, i);
    if (n == 0) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    if (n > 1) {
      out.append(s, i, n);
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
    i += n;
  }
  return out + "\"";
}
}  // namespace

std::string PrefsToJson(const engine::KeyValueStore& store) {
  auto entries = store.Entries();  // sorted by key
  if (entries.empty()) return "{}\n";
  std::string out = "{\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out += "  " + JsonString(entries[i].key) + ": ";
    if (const auto* n = std::get_if<std::int32_t>(&entries[i].value))
      out += std::to_string(*n);
    else
      out += JsonString(std::get<std::string>(entries[i].value));
    out += i + 1 < entries.size() ? ",\n" : "\n";
  }
  return out + "}\n";
}

}  // namespace app
