#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Builds the bytes of a calibration file value by value, at the offsets of
// the format, little-endian.
class CalibrationBytes {
 public:
  explicit CalibrationBytes(std::size_t size = 2048) : Bytes(size, 0) {}

  CalibrationBytes& U8(std::size_t offset, std::uint8_t value) {
    Bytes.at(offset) = value;
    return *this;
  }
  CalibrationBytes& U16(std::size_t offset, std::uint16_t value) {
    U8(offset, static_cast<std::uint8_t>(value));
    return U8(offset + 1, static_cast<std::uint8_t>(value >> 8));
  }
  CalibrationBytes& I32(std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
      U8(offset + i, static_cast<std::uint8_t>(bits >> (8 * i)));
    return *this;
  }
  // Writes the characters of text from offset on; the rest of the field stays as it is.
  CalibrationBytes& Text(std::size_t offset, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
      U8(offset + i, static_cast<std::uint8_t>(text[i]));
    return *this;
  }

  std::vector<std::uint8_t> Bytes;
};

// Start of material entry n (1 to 10).
constexpr std::size_t MaterialOffset(std::size_t n) {
  return 0x158 + 32 * (n - 1);
}
