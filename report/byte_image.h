#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// A fixed-size image of little-endian binary data with typed readers.
// Offsets are template arguments so that a field that would reach past the
// end of the image fails to compile. Values are assembled from single bytes,
// which makes them right on any host byte order and at any alignment.
template <std::size_t N>
class ByteImage {
 public:
  static constexpr std::size_t Size = N;

  ByteImage() = default;
  explicit ByteImage(const std::array<std::uint8_t, N>& bytes) : Bytes(bytes) {}

  const std::array<std::uint8_t, N>& Data() const { return Bytes; }

 protected:
  template <std::size_t Offset>
  std::uint8_t U8() const {
    static_assert(Offset + 1 <= N);
    return Bytes[Offset];
  }

  template <std::size_t Offset>
  std::uint16_t U16() const {
    static_assert(Offset + 2 <= N);
    return static_cast<std::uint16_t>(Bytes[Offset] | (Bytes[Offset + 1] << 8));
  }

  template <std::size_t Offset>
  std::int32_t I32() const {
    static_assert(Offset + 4 <= N);
    const std::uint32_t value =
        std::uint32_t{Bytes[Offset]} | (std::uint32_t{Bytes[Offset + 1]} << 8) |
        (std::uint32_t{Bytes[Offset + 2]} << 16) | (std::uint32_t{Bytes[Offset + 3]} << 24);
    return static_cast<std::int32_t>(value);  // two's complement, defined since C++20
  }

  // All bytes of a fixed-length text field, zero bytes included; a view of
  // the image's own bytes, valid as long as the image.
  template <std::size_t Offset, std::size_t Length>
  std::string_view Text() const {
    static_assert(Offset + Length <= N);
    return {reinterpret_cast<const char*>(Bytes.data() + Offset), Length};
  }

  // A nested fixed-size value that starts at the given offset.
  template <class Nested, std::size_t Offset>
  Nested Sub() const {
    static_assert(Offset + Nested::Size <= N);
    return SubAt<Nested>(Offset);
  }

  // As Sub, for an offset known only at run time; the caller keeps it in range.
  template <class Nested>
  Nested SubAt(std::size_t offset) const {
    std::array<std::uint8_t, Nested::Size> bytes{};
    std::copy_n(Bytes.begin() + static_cast<std::ptrdiff_t>(offset), Nested::Size, bytes.begin());
    return Nested(bytes);
  }

  std::array<std::uint8_t, N> Bytes{};
};
