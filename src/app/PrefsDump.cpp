/*
 * Turns the stored preferences into JSON text, either as one string or streamed to a file. Both
 * ways send their rows through PrefsJsonWriter, whose output callback decides where the text goes,
 * so the two formats cannot drift apart. Rows come first and End last, since End closes the object
 * that the first row opened.
 */
#include "app/PrefsDump.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "app/Backends.h"

namespace app {

namespace {

// Length of the well-formed UTF-8 sequence at `s[i]` (no overlong forms, no surrogates, nothing
// past U+10FFFF), or 0 when the bytes there are not one.
std::size_t Utf8Length(const std::string& s, std::size_t i) {
  // Reading past the end gives 0, which is no continuation byte, so a sequence cut off by the end
  // of the string counts as malformed.
  auto byte = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
  auto cont = [&](std::size_t k) { return (byte(k) & 0xC0) == 0x80; };
  unsigned c = byte(i);
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    unsigned c1 = byte(i + 1);
    // The second byte has a narrower range after two of the leads: below A0 after E0 would be
    // overlong, and A0 or more after ED would be a surrogate.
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
      // Only one byte is skipped, so a good character right after a bad byte is still kept: FF 41
      // becomes the replacement character and then A.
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

void PrefsJsonWriter::Row(const engine::KeyValueStore::Entry& entry) {
  // The separator goes before a row, not after it, because a row cannot know whether another
  // follows.
  std::string line = any_ ? ",\n  " : "{\n  ";
  line += JsonString(entry.key);
  line += ": ";
  if (const auto* n = std::get_if<std::int32_t>(&entry.value))
    line += std::to_string(*n);
  else
    line += JsonString(std::get<std::string>(entry.value));
  any_ = true;
  out_(line);
}

void PrefsJsonWriter::End() {
  out_(any_ ? "\n}\n" : "{}\n");
}

std::string PrefsToJson(const engine::KeyValueStore& store) {
  std::string out;
  PrefsJsonWriter writer([&](std::string_view text) { out += text; });
  for (const auto& entry : store.Entries()) writer.Row(entry);  // sorted by key
  writer.End();
  return out;
}

std::string DumpPrefs(const std::filesystem::path& dataDir, std::FILE* out,
                      const std::function<bool()>& interrupted) {
  int writeError = 0;  // the first failed write's
  PrefsJsonWriter writer([&](std::string_view text) {
    // After the first failed write nothing more is written, and errno is kept at once, before
    // later calls can change it.
    if (!writeError && std::fwrite(text.data(), 1, text.size(), out) != text.size())
      writeError = errno ? errno : EIO;
  });
  std::string error;
  // The row callback returns nothing, so a throw is what ends the reading early.
  struct Interrupted {};
  auto row = [&](const engine::KeyValueStore::Entry& entry) {
    if (interrupted && interrupted()) throw Interrupted{};
    writer.Row(entry);
  };
  try {
    if (!ReadStoreRows(dataDir, row, error)) return error;
  } catch (const Interrupted&) {
    std::fflush(out);
    return "interrupted";
  }
  writer.End();
  // Buffered bytes may fail only when flushed, for example on a full disk.
  if (std::fflush(out) != 0 && !writeError) writeError = errno ? errno : EIO;
  if (writeError) return std::string("cannot write the profile's report: ") + std::strerror(writeError);
  return {};
}

}  // namespace app
