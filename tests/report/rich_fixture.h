#pragma once

#include <cstdint>
#include <string>

#include "tests/support/calibration_bytes.h"

// A fixture that sets every kind of value, at odd offsets, negative and at its extremes.
inline CalibrationBytes RichFixture() {
  using namespace std::string_literals;
  CalibrationBytes b;
  b.Text(0x000, "IGNORED!");  // bytes no field covers
  b.U8(0x008, 1).U8(0x009, 42).U8(0x00A, 200);
  b.Text(0x00B, "  Route 7 Plow");  // leading spaces and trailing zero bytes are trimmed
  b.U8(0x024, 1).U8(0x025, 0).U8(0x026, 1).U8(0x027, 7);  // 7 is not in the No/Yes table
  b.U8(0x028, 15).U8(0x029, 2).U8(0x02A, 3).U8(0x02B, 5).U8(0x02C, 100).U8(0x02D, 1);
  b.U16(0x02E, 0x2345);
  // Auger.
  b.U8(0x048, 1).U8(0x049, 1).U16(0x04A, 120).U16(0x04C, 65535);
  b.I32(0x04E, -250).I32(0x052, 2147483647).U8(0x056, 4).U8(0x057, 9).U16(0x058, 300);
  b.U16(0x05A, 1234).U16(0x069, 5).U8(0x06B, 1);
  b.U8(0x06C, 80).U8(0x06D, 12);
  // Spinner.
  b.U8(0x088, 1).U8(0x089, 0).U16(0x08A, 1234).U16(0x08C, 4321);
  b.I32(0x08E, -1).I32(0x092, -2147483647 - 1).U8(0x096, 2).U8(0x097, 3).U16(0x098, 10);
  b.U16(0x09A, 65535).U16(0x09C, 500).I32(0x09E, 7000).I32(0x0A2, -7000);
  b.U8(0x0A6, 1).U8(0x0A7, 0).U8(0x0A8, 1).U8(0x0A9, 150).U16(0x0AA, 24).U16(0x0AC, 185);
  b.U8(0x0AE, 60).U8(0x0AF, 8);
  // Prewet.
  b.U8(0x0C8, 1).U8(0x0C9, 1).U16(0x0CA, 50).U16(0x0CC, 950).I32(0x0CE, 10).I32(0x0D2, 990);
  b.U8(0x0D6, 1).U8(0x0D7, 2).U16(0x0D8, 3);
  b.U16(0x0DA, 1500).U16(0x0E9, 12).U8(0x0EB, 70).U8(0x0EC, 6);
  // Anti-ice.
  b.U8(0x108, 0).U8(0x109, 2).U16(0x10A, 40).U16(0x10C, 900).I32(0x10E, 20).I32(0x112, 880);
  b.U8(0x116, 5).U8(0x117, 6).U16(0x118, 7);
  b.U16(0x11A, 1600).U16(0x11C, 25).U16(0x11E, 50).U16(0x12D, 30).U8(0x12F, 65).U8(0x130, 4);
  // Tanks, speedometer, network.
  b.U8(0x148, 2).I32(0x149, -1).I32(0x14D, 1200);
  b.I32(0x518, 32000);
  b.Text(0x51C, "10.0.0.1").Text(0x52C, "255.255.255.0\0\0\0"s);
  // Materials: salt, sand, brine, and one with a name that fills all nine bytes.
  const struct {
    const char* Name;
    std::int32_t PulsesPerPound;
    std::uint16_t Minimum, Maximum, Blast, Small, Large;
    std::int32_t PwmtPerPound;
  } materials[] = {
      {"Salt", 1234, 25, 800, 1200, 25, 100, -5},
      {"Sand", 980, 100, 1500, 2000, 50, 250, 75},
      {"Brine", 0, 5, 300, 0, 5, 25, 0},
      {"Salt/Sand", -2147483647 - 1, 65535, 0, 1, 2, 3, 2147483647},
  };
  std::size_t n = 1;
  for (const auto& m : materials) {
    const std::size_t o = MaterialOffset(n++);
    b.Text(o, m.Name).I32(o + 9, m.PulsesPerPound).U16(o + 13, m.Minimum).U16(o + 15, m.Maximum);
    b.U16(o + 17, m.Blast).U16(o + 19, m.Small).U16(o + 21, m.Large).I32(o + 23, m.PwmtPerPound);
    b.Text(o + 27, "\xFF\xFF\xFF\xFF\xFF");  // ignored tail of the entry
  }
  b.Text(0x298, std::string(640, '\x77'));  // the unused area after the table
  return b;
}
