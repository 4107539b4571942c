#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "report/byte_image.h"

// One device's trim settings, 18 bytes, every byte used.
class DeviceBlock : public ByteImage<18> {
 public:
  using ByteImage::ByteImage;

  std::uint8_t DevicePresent() const { return U8<0>(); }
  std::uint8_t DeviceHasSensor() const { return U8<1>(); }
  std::uint16_t MinimumTrimPwm() const { return U16<2>(); }
  std::uint16_t MaximumTrimPwm() const { return U16<4>(); }
  std::int32_t MinimumTrimPpm() const { return I32<6>(); }
  std::int32_t MaximumTrimPpm() const { return I32<10>(); }
  std::uint8_t UpdateLaps() const { return U8<14>(); }
  std::uint8_t LockStrength() const { return U8<15>(); }
  std::uint16_t LockIncrement() const { return U16<16>(); }
};

// One device's unseat settings, 2 bytes.
class UnseatPair : public ByteImage<2> {
 public:
  using ByteImage::ByteImage;

  std::uint8_t UnseatDrivePercent() const { return U8<0>(); }
  std::uint8_t UnseatTime() const { return U8<1>(); }
};

// One entry of the material table, 32 bytes; bytes 27 to 31 carry nothing.
class MaterialEntry : public ByteImage<32> {
 public:
  using ByteImage::ByteImage;

  std::string_view MaterialName() const { return Text<0, 9>(); }
  std::int32_t PulsesPerPound() const { return I32<9>(); }  // tenths
  std::uint16_t MinimumRate() const { return U16<13>(); }
  std::uint16_t MaximumRate() const { return U16<15>(); }
  std::uint16_t BlastRate() const { return U16<17>(); }
  std::uint16_t SmallIncrement() const { return U16<19>(); }
  std::uint16_t LargeIncrement() const { return U16<21>(); }
  std::int32_t PwmtPerPound() const { return I32<23>(); }  // tenths
};

// The first 2048 bytes of a calibration file, zero where the file is shorter.
// Bytes that no reader below covers carry nothing this program uses.
class CalibrationRecord : public ByteImage<2048> {
 public:
  using ByteImage::ByteImage;

  static constexpr std::size_t MaterialCount = 10;
  static constexpr std::size_t MaterialsOffset = 0x158;

  // System settings.
  std::uint8_t Metric() const { return U8<0x008>(); }
  std::uint8_t DefaultScreenContrast() const { return U8<0x009>(); }
  std::uint8_t PwmFrequency() const { return U8<0x00A>(); }
  std::string_view TruckName() const { return Text<0x00B, 25>(); }
  std::uint8_t PasswordManualMode() const { return U8<0x024>(); }
  std::uint8_t PasswordNoSpeedoMode() const { return U8<0x025>(); }
  std::uint8_t PasswordTestMode() const { return U8<0x026>(); }
  std::uint8_t AllowWetFailOverride() const { return U8<0x027>(); }
  std::uint8_t BlastSeconds() const { return U8<0x028>(); }
  std::uint8_t BlastMode() const { return U8<0x029>(); }
  std::uint8_t MinimumOffrateSpeed() const { return U8<0x02A>(); }
  std::uint8_t OffrateDeadband() const { return U8<0x02B>(); }  // percent
  std::uint8_t DisplayDeadband() const { return U8<0x02C>(); }  // percent
  std::uint8_t HighFrequencySpeedo() const { return U8<0x02D>(); }
  std::uint16_t LogInterval() const { return U16<0x02E>(); }

  // Auger.
  DeviceBlock AugerDevice() const { return Sub<DeviceBlock, 0x048>(); }
  std::uint16_t DefaultPulsesPerPound() const { return U16<0x05A>(); }  // tenths
  std::uint16_t DefaultPwmtPerPound() const { return U16<0x069>(); }    // tenths
  std::uint8_t AugerRateUnit() const { return U8<0x06B>(); }
  UnseatPair AugerUnseat() const { return Sub<UnseatPair, 0x06C>(); }

  // Spinner.
  DeviceBlock SpinnerDevice() const { return Sub<DeviceBlock, 0x088>(); }
  std::uint16_t OneLaneBlastPwm() const { return U16<0x09A>(); }
  std::uint16_t ThreeLaneNormalPwm() const { return U16<0x09C>(); }
  std::int32_t OneLaneBlastPpm() const { return I32<0x09E>(); }
  std::int32_t ThreeLaneNormalPpm() const { return I32<0x0A2>(); }
  std::uint8_t SpinnerStopsWithTruck() const { return U8<0x0A6>(); }
  std::uint8_t SpinnerAlwaysOn() const { return U8<0x0A7>(); }
  std::uint8_t DirovanEnabled() const { return U8<0x0A8>(); }
  std::uint8_t DirovanOverdrive() const { return U8<0x0A9>(); }  // 101..255 stand for -1..-155
  std::uint16_t DirovanPulsesPerRevolution() const { return U16<0x0AA>(); }
  std::uint16_t DirovanImpellerDiameter() const { return U16<0x0AC>(); }  // tenths
  UnseatPair SpinnerUnseat() const { return Sub<UnseatPair, 0x0AE>(); }

  // Prewet.
  DeviceBlock PrewetDevice() const { return Sub<DeviceBlock, 0x0C8>(); }
  std::uint16_t PrewetPulsesPerGallon() const { return U16<0x0DA>(); }
  std::uint16_t PrewetPumpMaxGallonsPerMinute() const { return U16<0x0E9>(); }
  UnseatPair PrewetUnseat() const { return Sub<UnseatPair, 0x0EB>(); }

  // Anti-ice.
  DeviceBlock AntiIceDevice() const { return Sub<DeviceBlock, 0x108>(); }
  std::uint16_t AntiIcePulsesPerGallon() const { return U16<0x11A>(); }
  std::uint16_t Tier1GallonsPerMinute() const { return U16<0x11C>(); }
  std::uint16_t Tier2GallonsPerMinute() const { return U16<0x11E>(); }
  std::uint16_t AntiIcePumpMaxGallonsPerMinute() const { return U16<0x12D>(); }
  UnseatPair AntiIceUnseat() const { return Sub<UnseatPair, 0x12F>(); }

  // Liquid tanks.
  std::uint8_t NumberOfLiquidTanks() const { return U8<0x148>(); }
  std::int32_t PrewetTankCapacity() const { return I32<0x149>(); }
  std::int32_t AntiIceTankCapacity() const { return I32<0x14D>(); }

  // Entry n of the material table, n from 1 to 10; throws std::out_of_range otherwise.
  MaterialEntry Materials(std::size_t n) const;

  // Speedometer and network.
  std::int32_t SpeedoPulsesPerMile() const { return I32<0x518>(); }
  std::string_view IpAddress() const { return Text<0x51C, 16>(); }
  std::string_view SubnetMask() const { return Text<0x52C, 16>(); }
};

static_assert(CalibrationRecord::MaterialsOffset +
                  CalibrationRecord::MaterialCount * MaterialEntry::Size ==
              0x298);

// Reads the first 2048 bytes of the file at path; a shorter file leaves the
// rest zero and bytes after the first 2048 are never read. The file is opened
// read-only and shared, so a file another program holds open is still read.
// Throws FileReadError when the file cannot be opened or read, so that an
// unreadable file is never shown as a report of zeros.
CalibrationRecord ReadCalibrationRecord(const std::string& path);
