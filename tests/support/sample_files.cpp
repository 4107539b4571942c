/*
 * Builds three calibration files in memory from literal values. Each builder starts from Common
 * and then writes its own fields over that base; a later write to the same offset wins, so Common
 * has to come first. PutDevice and PutMaterials lay out the blocks that repeat within a file, and
 * bytes that no call writes stay zero. SampleFiles builds the whole set anew on each call.
 */
#include "tests/support/sample_files.h"

#include "tests/support/calibration_bytes.h"

namespace {

// The samples fill this by position, so the order of the fields matters: swapping two of the same
// type would still compile and put their values at each other's offsets.
struct Device {
  std::uint8_t Present, HasSensor;
  std::uint16_t MinimumTrimPwm, MaximumTrimPwm;
  std::int32_t MinimumTrimPpm, MaximumTrimPpm;
  std::uint8_t UpdateLaps, LockStrength;
  std::uint16_t LockIncrement;
};

struct Material {
  const char* Name;
  // Salt's 1234 in the first sample means 123.4 pulses per pound.
  std::int32_t PulsesPerPound;  // tenths
  std::uint16_t MinimumRate, MaximumRate, BlastRate, SmallIncrement, LargeIncrement;
  std::int32_t PwmtPerPound;  // tenths
};

// Writes 18 bytes without gaps, field by field rather than as a copy of the struct, whose padding
// would shift the offsets. A block at 0x048 thus ends just before 0x05A, where the device's
// further fields begin.
void PutDevice(CalibrationBytes& b, std::size_t at, const Device& d) {
  b.U8(at, d.Present).U8(at + 1, d.HasSensor).U16(at + 2, d.MinimumTrimPwm);
  b.U16(at + 4, d.MaximumTrimPwm).I32(at + 6, d.MinimumTrimPpm).I32(at + 10, d.MaximumTrimPpm);
  b.U8(at + 14, d.UpdateLaps).U8(at + 15, d.LockStrength).U16(at + 16, d.LockIncrement);
}

// Entries follow each other from number 1: the first starts at 0x158, the second at 0x178. A name
// has 9 bytes before the next field; "Salt/Sand" fills them with no closing zero, and the end of a
// longer name would be overwritten.
void PutMaterials(CalibrationBytes& b, const std::vector<Material>& materials) {
  std::size_t n = 1;
  for (const Material& m : materials) {
    const std::size_t at = MaterialOffset(n++);
    b.Text(at, m.Name).I32(at + 9, m.PulsesPerPound).U16(at + 13, m.MinimumRate);
    b.U16(at + 15, m.MaximumRate).U16(at + 17, m.BlastRate).U16(at + 19, m.SmallIncrement);
    b.U16(at + 21, m.LargeIncrement).I32(at + 23, m.PwmtPerPound);
  }
}

// Settings every sample shares: the system page of a controller set up for a
// highway district.
CalibrationBytes Common(const char* truckName, const char* ipAddress) {
  CalibrationBytes b;
  b.Text(0x000, "CAL\x1A\x02\x00\x01\x00");  // a header this program does not read
  b.U8(0x009, 55).U8(0x00A, 100).Text(0x00B, truckName);
  b.U8(0x024, 1).U8(0x025, 1).U8(0x026, 1).U8(0x027, 0);
  b.U8(0x028, 10).U8(0x029, 0).U8(0x02A, 2).U8(0x02B, 5).U8(0x02C, 3).U8(0x02D, 0);
  b.U16(0x02E, 60);
  b.I32(0x518, 8000).Text(0x51C, ipAddress).Text(0x52C, "255.255.255.0");
  return b;
}

SampleFile RoutePlow() {
  CalibrationBytes b = Common("Route 7 Plow", "192.168.10.21");
  PutDevice(b, 0x048, {1, 1, 180, 900, 12, 1450, 4, 6, 25});
  b.U16(0x05A, 1234).U16(0x069, 875).U8(0x06B, 1).U8(0x06C, 80).U8(0x06D, 10);
  PutDevice(b, 0x088, {1, 0, 220, 850, 40, 260, 3, 5, 20});
  b.U16(0x09A, 950).U16(0x09C, 600).I32(0x09E, 300).I32(0x0A2, 180);
  b.U8(0x0A6, 1).U8(0x0A7, 0).U8(0x0A8, 0).U8(0x0A9, 0).U16(0x0AA, 0).U16(0x0AC, 0);
  b.U8(0x0AE, 70).U8(0x0AF, 8);
  PutDevice(b, 0x0C8, {1, 1, 150, 800, 5, 520, 3, 4, 10});
  b.U16(0x0DA, 1420).U16(0x0E9, 6).U8(0x0EB, 60).U8(0x0EC, 5);
  b.U8(0x148, 1).I32(0x149, 110).I32(0x14D, 0);
  PutMaterials(b, {
                      {"Salt", 1234, 100, 800, 1200, 25, 100, 875},
                      {"Sand", 986, 250, 1500, 2000, 50, 250, 702},
                      {"Salt/Sand", 1105, 200, 1200, 1600, 50, 200, 790},
                      {"Grit", 1010, 300, 1600, 2000, 50, 250, 715},
                  });
  // The truck name stands here and in the bytes at 0x00B; change both together.
  return {"route-7-plow.cal", "Route 7 Plow", b.Bytes};
}

SampleFile CountyTandem() {
  CalibrationBytes b = Common("County Tandem 12", "10.20.0.112");
  // Replaces two of Common's values, at 0x029 and 0x02E; the byte at 0x008 is zero in the other
  // samples.
  b.U8(0x008, 1).U8(0x029, 1).U16(0x02E, 30);
  PutDevice(b, 0x048, {1, 1, 200, 950, 15, 1600, 4, 6, 30});
  b.U16(0x05A, 1560).U16(0x069, 910).U8(0x06B, 0).U8(0x06C, 85).U8(0x06D, 12);
  PutDevice(b, 0x088, {1, 1, 240, 880, 60, 300, 3, 5, 20});
  b.U16(0x09A, 990).U16(0x09C, 640).I32(0x09E, 320).I32(0x0A2, 200);
  b.U8(0x0A6, 1).U8(0x0A8, 1).U8(0x0A9, 110).U16(0x0AA, 12).U16(0x0AC, 215);
  b.U8(0x0AE, 75).U8(0x0AF, 6);
  PutDevice(b, 0x0C8, {1, 1, 160, 820, 8, 560, 3, 4, 10});
  b.U16(0x0DA, 1500).U16(0x0E9, 8).U8(0x0EB, 60).U8(0x0EC, 5);
  PutDevice(b, 0x108, {1, 1, 170, 900, 10, 900, 3, 4, 12});
  b.U16(0x11A, 1480).U16(0x11C, 12).U16(0x11E, 24).U16(0x12D, 30).U8(0x12F, 65).U8(0x130, 6);
  b.U8(0x148, 2).I32(0x149, 220).I32(0x14D, 1200);
  PutMaterials(b, {
                      {"Salt", 1290, 150, 900, 1300, 25, 100, 880},
                      {"Brine", 0, 20, 600, 0, 5, 50, 0},
                      {"MgCl2", 0, 10, 400, 0, 5, 25, 0},
                      {"BeetJuice", 0, 10, 300, 0, 5, 25, 0},
                      {"Sand", 990, 250, 1500, 2000, 50, 250, 700},
                  });
  return {"county-tandem-12.cal", "County Tandem 12", b.Bytes};
}

SampleFile AirportDeicer() {
  CalibrationBytes b = Common("Airport Deicer 3", "172.16.4.3");
  b.U8(0x024, 0).U8(0x027, 1).U8(0x029, 2).U8(0x02A, 0);
  // The only device block written here; the other three stay zero, so their Present byte is 0.
  PutDevice(b, 0x108, {1, 1, 140, 980, 20, 1800, 2, 7, 15});
  b.U16(0x11A, 1650).U16(0x11C, 40).U16(0x11E, 80).U16(0x12D, 120).U8(0x12F, 70).U8(0x130, 4);
  b.U8(0x148, 1).I32(0x149, 0).I32(0x14D, 3000);
  b.I32(0x518, 0);  // no speedometer: runs by ground-speed radar
  PutMaterials(b, {
                      {"KAc", 0, 50, 2000, 2500, 10, 100, 0},
                      {"Glycol", 0, 40, 1500, 2000, 10, 100, 0},
                  });
  // 1344 is 0x540, and the last character of the text at 0x52C lies at 0x538, so the cut drops
  // only zeros.
  b.Bytes.resize(1344);  // saved by an older controller that writes a shorter file
  return {"airport-deicer-3.cal", "Airport Deicer 3", b.Bytes};
}

}  // namespace

std::vector<SampleFile> SampleFiles() {
  return {RoutePlow(), CountyTandem(), AirportDeicer()};
}
