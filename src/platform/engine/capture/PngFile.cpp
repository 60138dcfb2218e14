/*
 * Turns an RGBA image into PNG bytes, built wholly in memory. Filter puts a filter byte before
 * each row and replaces pixels with differences, Deflate packs the result into one zlib stream
 * through the Bits writer, and Chunk wraps that stream between the header and end chunks. The
 * stages run in that order because the differences are what create the runs of equal bytes that
 * Deflate can shorten.
 */
#include "platform/engine/capture/PngFile.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace engine {

namespace {

// CRC-32 taken bit by bit, low bit first. The result is the running register before the final
// inversion, which Chunk applies itself.
std::uint32_t Crc(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0xFFFFFFFFu) {
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc;
}

// High byte first, as both PNG fields and the zlib checksum need.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// The length counts the data alone, but the checksum covers type and data, hence the joined body.
// `type` must point to at least four characters.
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

// Deflate's bit stream: values least significant bit first, Huffman codes most significant first.
class Bits {
 public:
  explicit Bits(std::vector<std::uint8_t>& out) : out_(out) {}
  void Put(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1u);
  }
  void Code(std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1u);
  }
  // Pads a partly filled byte with zero bits; on a byte boundary it adds nothing.
  void Flush() {
    if (used_) out_.push_back(byte_);
    byte_ = 0, used_ = 0;
  }

 private:
  void Bit(std::uint32_t b) {
    // Bits fill a byte from the bottom: Deflate's opening Put(1, 1) and Put(1, 2) send 1, 1, 0 and
    // leave 3 in byte_.
    byte_ |= static_cast<std::uint8_t>(b << used_);
    if (++used_ == 8) Flush();
  }
  std::vector<std::uint8_t>& out_;
  std::uint8_t byte_ = 0;
  int used_ = 0;
};

// A literal or length symbol in the fixed code.
void Symbol(Bits& bits, int s) {
  // Each range has its own first code and length: literal 200 becomes 0x190 + 56 = 0x1C8 in 9
  // bits.
  if (s < 144)
    bits.Code(0x30 + s, 8);
  else if (s < 256)
    bits.Code(0x190 + s - 144, 9);
  else if (s < 280)
    bits.Code(s - 256, 7);
  else
    bits.Code(0xC0 + s - 280, 8);
}

// A repeat of the previous byte, 3 to 258 times: a length code and distance 1.
void Repeat(Bits& bits, int length) {
  static constexpr std::array<int, 29> kBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                67, 83, 99, 115, 131, 163, 195, 227, 258};
  static constexpr std::array<int, 29> kExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  // Finds the largest base not above the length, which must be at least 3 or the index would run
  // below zero. Length 20 stops at i = 12 (base 19), giving symbol 269 and the value 1 in 2 extra
  // bits.
  int i = 28;
  while (kBase[static_cast<std::size_t>(i)] > length) --i;
  Symbol(bits, 257 + i);
  bits.Put(static_cast<std::uint32_t>(length - kBase[static_cast<std::size_t>(i)]),
           kExtra[static_cast<std::size_t>(i)]);
  bits.Code(0, 5);  // distance code 0: one byte back
}

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> z{0x78, 0x01};
  Bits bits(z);
  bits.Put(1, 1);  // the last block
  bits.Put(1, 2);  // fixed codes
  for (std::size_t i = 0; i < raw.size();) {
    Symbol(bits, raw[i]);
    // Counts the copies that follow the literal just written. Seven equal bytes become one literal
    // and a repeat of 6; a run of one or two is dropped here and written as literals by the next
    // passes.
    std::size_t run = 0;
    while (i + 1 + run < raw.size() && run < 258 && raw[i + 1 + run] == raw[i]) ++run;
    if (run >= 3)
      Repeat(bits, static_cast<int>(run));
    else
      run = 0;
    i += 1 + run;
  }
  // Symbol 256 ends the block. The flush must come before the checksum, which starts on a whole
  // byte.
  Symbol(bits, 256);
  bits.Flush();
  // Adler-32 over the bytes before compression; reducing at each step keeps both sums below 65521,
  // so they fit the 16-bit halves.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : raw) a = (a + v) % 65521u, b = (b + a) % 65521u;
  Put32(z, (b << 16) | a);
  return z;
}

// Each row as the difference from the pixel to its left (filter 1) or from the row above
// (filter 2), whichever leaves more zeros.
std::vector<std::uint8_t> Filter(const Image& img) {
  const std::size_t stride = static_cast<std::size_t>(img.width) * 4;
  std::vector<std::uint8_t> raw, left(stride), up(stride);
  for (std::size_t y = 0; y < static_cast<std::size_t>(img.height); ++y) {
    const std::uint8_t* row = img.rgba.data() + y * stride;
    for (std::size_t x = 0; x < stride; ++x) {
      // Four bytes back is the same channel of the pixel to the left, taken as 0 for the first
      // pixel. Differences wrap at 256: 10 - 12 is stored as 254.
      left[x] = static_cast<std::uint8_t>(row[x] - (x >= 4 ? row[x - 4] : 0));
      up[x] = static_cast<std::uint8_t>(row[x] - (y > 0 ? row[x - stride] : 0));
    }
    // A tie goes to the left filter.
    bool useUp = std::count(up.begin(), up.end(), 0) > std::count(left.begin(), left.end(), 0);
    raw.push_back(useUp ? 2 : 1);
    raw.insert(raw.end(), useUp ? up.begin() : left.begin(), useUp ? up.end() : left.end());
  }
  return raw;
}

}  // namespace

// `img.rgba` must hold width * height * 4 bytes, since Filter reads every row by that stride.
std::vector<std::uint8_t> PngFile::Encode(const Image& img) {
  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(img.width));
  Put32(header, static_cast<std::uint32_t>(img.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", Deflate(Filter(img)));
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace engine
