/*
 * Builds a PNG in memory without compressing it. The rows are first gathered into one buffer,
 * which is then cut into stored deflate blocks inside a zlib stream and wrapped in checksummed
 * chunks. The output is therefore slightly larger than the pixels themselves.
 */
#include "platform/engine/capture/StoredPng.h"

#include <algorithm>

namespace engine {

namespace {

std::uint32_t Crc(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0xFFFFFFFFu) {
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// The checksum covers the type and the data but not the length, so those two are joined first.
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

}  // namespace

std::vector<std::uint8_t> StoredPng::Encode(const Image& img) {
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < img.height; ++y) {
    // Every row needs its filter byte, even when the pixels go in unchanged.
    raw.push_back(0);  // no filter
    auto row = img.rgba.begin() + static_cast<std::ptrdiff_t>(y) * img.width * 4;
    raw.insert(raw.end(), row, row + img.width * 4);
  }
  std::vector<std::uint8_t> z{0x78, 0x01};
  std::uint32_t a = 1, b = 0;
  // The checksum runs over the rows with their filter bytes, not over the block headers added
  // below.
  for (std::uint8_t v : raw) a = (a + v) % 65521u, b = (b + a) % 65521u;
  // A block's length has 16 bits, so 65535 is the most it can hold: 70000 bytes become blocks of
  // 65535 and 4465. The test for at == 0 gives empty input its one empty block.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    // The low bit marks the last block and the zero bits above it mean stored, so the header fills
    // exactly one byte.
    z.push_back(at + n >= raw.size() ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(n)), z.push_back(static_cast<std::uint8_t>(n >> 8));
    // The length is repeated inverted, low byte first in both: 4465 is written as 71 11 and then
    // 8E EE in hex.
    z.push_back(static_cast<std::uint8_t>(~n)), z.push_back(static_cast<std::uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    if (raw.empty()) break;
  }
  Put32(z, (b << 16) | a);
  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(img.width));
  Put32(header, static_cast<std::uint32_t>(img.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace engine
