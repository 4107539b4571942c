/*
 * Checks which bytes of a 2048-byte image each listed accessor of CalibrationRecord reads, and how
 * ReadCalibrationRecord fills that image from files shorter or longer than it. AllFields builds a
 * table that pairs an offset, kind and length with a closure calling the accessor. The layout
 * tests write bytes at the table's offsets, turn them into a record with RecordOf and read them
 * back through the closures. A new accessor is covered only once it has a row in that table, and
 * the byte total in IgnoredBytesChangeNoField must then grow with it.
 */
#include "report/calibration_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "report/file_reading.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

// The numbers are little-endian; U8 and U16 are unsigned and I32 is signed. Text is a run of bytes
// of fixed length.
enum class Kind { U8, U16, I32, Text };

// One field of the layout: where it is, what it is, and how the record reads it.
struct Field {
  std::string Name;
  std::size_t Offset;
  Kind Type;
  std::size_t Length;  // bytes
  // Only one of the two readers is set: ReadNumber for the numeric kinds, ReadText for Text.
  // Calling the empty one throws std::bad_function_call, so look at Type first.
  std::function<std::int64_t(const CalibrationRecord&)> ReadNumber;
  std::function<std::string(const CalibrationRecord&)> ReadText;
};

// Makes a numeric field, with its length taken from the kind. Whatever is not U8 or U16 counts as
// 4 bytes, so a text must go through TextField. Widening to int64_t holds both unsigned and signed
// results unchanged: 65535 from a U16 stays apart from -1 from an I32.
template <class Reader>
Field Number(std::string name, std::size_t offset, Kind kind, Reader read) {
  const std::size_t length = kind == Kind::U8 ? 1 : kind == Kind::U16 ? 2 : 4;
  return {std::move(name),
          offset,
          kind,
          length,
          [read](const CalibrationRecord& r) { return static_cast<std::int64_t>(read(r)); },
          {}};
}

Field TextField(std::string name, std::size_t offset, std::size_t length,
                std::function<std::string(const CalibrationRecord&)> read) {
  return {std::move(name), offset, Kind::Text, length, {}, std::move(read)};
}

// Adds the nine fields of one device block, which take 18 bytes from base. For AugerDevice at
// 0x048 the last, LockIncrement, fills 0x058 and 0x059, just before DefaultPulsesPerPound at
// 0x05A. The member pointer selects the block, so one list of offsets serves all four devices.
void AddDeviceFields(std::vector<Field>& fields, const std::string& device, std::size_t base,
                     DeviceBlock (CalibrationRecord::*block)() const) {
  // Turns a reader of a block into a reader of the whole record. Both captures are by value
  // because the closures stay in the table after this function has returned.
  const auto of = [block](auto reader) {
    return [block, reader](const CalibrationRecord& r) { return reader((r.*block)()); };
  };
  fields.push_back(Number(device + ".DevicePresent", base + 0, Kind::U8,
                          of([](const DeviceBlock& b) { return b.DevicePresent(); })));
  fields.push_back(Number(device + ".DeviceHasSensor", base + 1, Kind::U8,
                          of([](const DeviceBlock& b) { return b.DeviceHasSensor(); })));
  fields.push_back(Number(device + ".MinimumTrimPwm", base + 2, Kind::U16,
                          of([](const DeviceBlock& b) { return b.MinimumTrimPwm(); })));
  fields.push_back(Number(device + ".MaximumTrimPwm", base + 4, Kind::U16,
                          of([](const DeviceBlock& b) { return b.MaximumTrimPwm(); })));
  fields.push_back(Number(device + ".MinimumTrimPpm", base + 6, Kind::I32,
                          of([](const DeviceBlock& b) { return b.MinimumTrimPpm(); })));
  fields.push_back(Number(device + ".MaximumTrimPpm", base + 10, Kind::I32,
                          of([](const DeviceBlock& b) { return b.MaximumTrimPpm(); })));
  fields.push_back(Number(device + ".UpdateLaps", base + 14, Kind::U8,
                          of([](const DeviceBlock& b) { return b.UpdateLaps(); })));
  fields.push_back(Number(device + ".LockStrength", base + 15, Kind::U8,
                          of([](const DeviceBlock& b) { return b.LockStrength(); })));
  fields.push_back(Number(device + ".LockIncrement", base + 16, Kind::U16,
                          of([](const DeviceBlock& b) { return b.LockIncrement(); })));
}

// The pair is two adjacent bytes, the percentage first and the time after it.
void AddUnseatFields(std::vector<Field>& fields, const std::string& device, std::size_t base,
                     UnseatPair (CalibrationRecord::*pair)() const) {
  fields.push_back(
      Number(device + ".UnseatDrivePercent", base, Kind::U8,
             [pair](const CalibrationRecord& r) { return (r.*pair)().UnseatDrivePercent(); }));
  fields.push_back(Number(device + ".UnseatTime", base + 1, Kind::U8,
                          [pair](const CalibrationRecord& r) { return (r.*pair)().UnseatTime(); }));
}

// Adds the eight fields of material n, counted from 1. They fill 27 bytes without a gap: 9 of
// name, 4 for PulsesPerPound, five U16 values from 13 to 22, and PwmtPerPound from 23 to 26.
void AddMaterialFields(std::vector<Field>& fields, std::size_t n) {
  const std::string name = "Materials(" + std::to_string(n) + ")";
  const std::size_t base = MaterialOffset(n);
  const auto of = [n](auto reader) {
    return [n, reader](const CalibrationRecord& r) { return reader(r.Materials(n)); };
  };
  fields.push_back(TextField(name + ".MaterialName", base, 9, of([](const MaterialEntry& e) {
                               return std::string(e.MaterialName());
                             })));
  fields.push_back(Number(name + ".PulsesPerPound", base + 9, Kind::I32,
                          of([](const MaterialEntry& e) { return e.PulsesPerPound(); })));
  fields.push_back(Number(name + ".MinimumRate", base + 13, Kind::U16,
                          of([](const MaterialEntry& e) { return e.MinimumRate(); })));
  fields.push_back(Number(name + ".MaximumRate", base + 15, Kind::U16,
                          of([](const MaterialEntry& e) { return e.MaximumRate(); })));
  fields.push_back(Number(name + ".BlastRate", base + 17, Kind::U16,
                          of([](const MaterialEntry& e) { return e.BlastRate(); })));
  fields.push_back(Number(name + ".SmallIncrement", base + 19, Kind::U16,
                          of([](const MaterialEntry& e) { return e.SmallIncrement(); })));
  fields.push_back(Number(name + ".LargeIncrement", base + 21, Kind::U16,
                          of([](const MaterialEntry& e) { return e.LargeIncrement(); })));
  fields.push_back(Number(name + ".PwmtPerPound", base + 23, Kind::I32,
                          of([](const MaterialEntry& e) { return e.PwmtPerPound(); })));
}

// Takes the label and the accessor from the same word, so a failure message cannot name another
// field than the one read. It suits only accessors called on the record itself without arguments.
#define FIELD(kind, offset, name) \
  Number(#name, offset, Kind::kind, [](const CalibrationRecord& r) { return r.name(); })

std::vector<Field> AllFields() {
  std::vector<Field> fields = {
      FIELD(U8, 0x008, Metric),
      FIELD(U8, 0x009, DefaultScreenContrast),
      FIELD(U8, 0x00A, PwmFrequency),
      TextField("TruckName", 0x00B, 25,
                [](const CalibrationRecord& r) { return std::string(r.TruckName()); }),
      FIELD(U8, 0x024, PasswordManualMode),
      FIELD(U8, 0x025, PasswordNoSpeedoMode),
      FIELD(U8, 0x026, PasswordTestMode),
      FIELD(U8, 0x027, AllowWetFailOverride),
      FIELD(U8, 0x028, BlastSeconds),
      FIELD(U8, 0x029, BlastMode),
      FIELD(U8, 0x02A, MinimumOffrateSpeed),
      FIELD(U8, 0x02B, OffrateDeadband),
      FIELD(U8, 0x02C, DisplayDeadband),
      FIELD(U8, 0x02D, HighFrequencySpeedo),
      FIELD(U16, 0x02E, LogInterval),
      FIELD(U16, 0x05A, DefaultPulsesPerPound),
      FIELD(U16, 0x069, DefaultPwmtPerPound),
      FIELD(U8, 0x06B, AugerRateUnit),
      FIELD(U16, 0x09A, OneLaneBlastPwm),
      FIELD(U16, 0x09C, ThreeLaneNormalPwm),
      FIELD(I32, 0x09E, OneLaneBlastPpm),
      FIELD(I32, 0x0A2, ThreeLaneNormalPpm),
      FIELD(U8, 0x0A6, SpinnerStopsWithTruck),
      FIELD(U8, 0x0A7, SpinnerAlwaysOn),
      FIELD(U8, 0x0A8, DirovanEnabled),
      FIELD(U8, 0x0A9, DirovanOverdrive),
      FIELD(U16, 0x0AA, DirovanPulsesPerRevolution),
      FIELD(U16, 0x0AC, DirovanImpellerDiameter),
      FIELD(U16, 0x0DA, PrewetPulsesPerGallon),
      FIELD(U16, 0x0E9, PrewetPumpMaxGallonsPerMinute),
      FIELD(U16, 0x11A, AntiIcePulsesPerGallon),
      FIELD(U16, 0x11C, Tier1GallonsPerMinute),
      FIELD(U16, 0x11E, Tier2GallonsPerMinute),
      FIELD(U16, 0x12D, AntiIcePumpMaxGallonsPerMinute),
      FIELD(U8, 0x148, NumberOfLiquidTanks),
      FIELD(I32, 0x149, PrewetTankCapacity),
      FIELD(I32, 0x14D, AntiIceTankCapacity),
      FIELD(I32, 0x518, SpeedoPulsesPerMile),
      TextField("IpAddress", 0x51C, 16,
                [](const CalibrationRecord& r) { return std::string(r.IpAddress()); }),
      TextField("SubnetMask", 0x52C, 16,
                [](const CalibrationRecord& r) { return std::string(r.SubnetMask()); }),
  };
  // The device blocks start 0x40 bytes apart; the bytes between them that belong to no block hold
  // the single fields above and the unseat pairs below.
  AddDeviceFields(fields, "AugerDevice", 0x048, &CalibrationRecord::AugerDevice);
  AddDeviceFields(fields, "SpinnerDevice", 0x088, &CalibrationRecord::SpinnerDevice);
  AddDeviceFields(fields, "PrewetDevice", 0x0C8, &CalibrationRecord::PrewetDevice);
  AddDeviceFields(fields, "AntiIceDevice", 0x108, &CalibrationRecord::AntiIceDevice);
  AddUnseatFields(fields, "AugerUnseat", 0x06C, &CalibrationRecord::AugerUnseat);
  AddUnseatFields(fields, "SpinnerUnseat", 0x0AE, &CalibrationRecord::SpinnerUnseat);
  AddUnseatFields(fields, "PrewetUnseat", 0x0EB, &CalibrationRecord::PrewetUnseat);
  AddUnseatFields(fields, "AntiIceUnseat", 0x12F, &CalibrationRecord::AntiIceUnseat);
  for (std::size_t n = 1; n <= 10; ++n)
    AddMaterialFields(fields, n);
  return fields;
}

// The bytes must number at least 2048, as copy_n reads that many without looking at the vector's
// size. Bytes after those are dropped.
CalibrationRecord RecordOf(const std::vector<std::uint8_t>& bytes) {
  std::array<std::uint8_t, 2048> image{};
  std::copy_n(bytes.begin(), 2048, image.begin());
  return CalibrationRecord(image);
}

// A value of the field's kind with every byte distinct and the top bit set,
// so that byte order, width and sign all show.
void PutPattern(CalibrationBytes& bytes, const Field& field) {
  for (std::size_t i = 0; i < field.Length; ++i)
    bytes.U8(field.Offset + i, static_cast<std::uint8_t>(0x81 + i));
}

// What PutPattern's bytes mean as a number. A U16 has 0x81 then 0x82, which is 0x8281 or 33409;
// the wrong byte order would give 0x8182, and a signed read a negative number. The I32 is
// negative, -2071756159, so a read without sign shows too. Text is compared by its bytes instead.
std::int64_t PatternValue(const Field& field) {
  switch (field.Type) {
    case Kind::U8:
      return 0x81;
    case Kind::U16:
      return 0x8281;
    case Kind::I32:
      return static_cast<std::int32_t>(0x84838281u);
    case Kind::Text:
      break;
  }
  return 0;
}

TEST(CalibrationRecordLayout, EachFieldReadsItsOwnBytesAndNoOther) {
  const std::vector<Field> fields = AllFields();
  for (const Field& field : fields) {
    SCOPED_TRACE(field.Name);
    // Only this one field is filled and the other bytes are zero, so an accessor that reaches into
    // it from elsewhere reads something other than zero.
    CalibrationBytes bytes;
    PutPattern(bytes, field);
    const CalibrationRecord record = RecordOf(bytes.Bytes);
    for (const Field& other : fields) {
      SCOPED_TRACE("read as " + other.Name);
      // Comparing addresses works because both loops refer to elements of the same vector.
      const bool same = &other == &field;
      if (other.Type == Kind::Text) {
        // A text comes back at its full length, zero bytes included: an empty TruckName is 25 zero
        // bytes, not an empty string.
        const std::string expected =
            same ? std::string(bytes.Bytes.begin() + static_cast<long>(field.Offset),
                               bytes.Bytes.begin() + static_cast<long>(field.Offset + field.Length))
                 : std::string(other.Length, '\0');
        EXPECT_EQ(other.ReadText(record), expected);
      } else {
        EXPECT_EQ(other.ReadNumber(record), same ? PatternValue(field) : 0);
      }
    }
  }
}

TEST(CalibrationRecordLayout, IgnoredBytesChangeNoField) {
  const std::vector<Field> fields = AllFields();
  std::set<std::size_t> used;
  // An insert that finds the byte already there means that two fields of the table overlap.
  for (const Field& field : fields)
    for (std::size_t i = 0; i < field.Length; ++i)
      EXPECT_TRUE(used.insert(field.Offset + i).second);
  // The single fields take 122 bytes, four device blocks 72, four unseat pairs 8 and ten materials
  // 270.
  EXPECT_EQ(used.size(), 472u);

  CalibrationBytes bytes;
  // Fills the other 1576 bytes, so an accessor that strays outside its listed bytes no longer
  // reads zero.
  for (std::size_t offset = 0; offset < 2048; ++offset)
    if (used.count(offset) == 0)
      bytes.U8(offset, 0xFF);
  const CalibrationRecord record = RecordOf(bytes.Bytes);
  for (const Field& field : fields) {
    SCOPED_TRACE(field.Name);
    if (field.Type == Kind::Text)
      EXPECT_EQ(field.ReadText(record), std::string(field.Length, '\0'));
    else
      EXPECT_EQ(field.ReadNumber(record), 0);
  }
}

// The same 0xFF bytes must give -1 as an I32 and 65535 as a U16. PrewetTankCapacity at 0x149 and
// DefaultPwmtPerPound at 0x069 start at odd offsets, where reading through a cast pointer would be
// undefined.
TEST(CalibrationRecordLayout, ExtremeValuesAtOddOffsets) {
  CalibrationBytes bytes;
  // Written byte by byte, low byte first, to fix the order without help from U16: 0x2345 is 9029.
  bytes.U8(0x02E, 0x45).U8(0x02F, 0x23);  // LogInterval
  bytes.Text(0x149, "\xFF\xFF\xFF\xFF");  // PrewetTankCapacity
  bytes.Text(0x09A, "\xFF\xFF");          // OneLaneBlastPwm
  bytes.I32(0x14D, INT32_MIN).I32(0x518, INT32_MAX);
  bytes.U16(0x069, 0xFFFF);
  bytes.I32(MaterialOffset(10) + 23, -5);
  const CalibrationRecord record = RecordOf(bytes.Bytes);
  EXPECT_EQ(record.LogInterval(), 9029);
  EXPECT_EQ(record.PrewetTankCapacity(), -1);
  EXPECT_EQ(record.OneLaneBlastPwm(), 65535);
  EXPECT_EQ(record.AntiIceTankCapacity(), INT32_MIN);
  EXPECT_EQ(record.SpeedoPulsesPerMile(), INT32_MAX);
  EXPECT_EQ(record.DefaultPwmtPerPound(), 65535);
  EXPECT_EQ(record.Materials(10).PwmtPerPound(), -5);
}

TEST(CalibrationRecordLayout, MaterialNumbersOutsideOneToTenAreRefused) {
  const CalibrationRecord record;
  EXPECT_THROW(record.Materials(0), std::out_of_range);
  EXPECT_THROW(record.Materials(11), std::out_of_range);
}

// Gives 1, 8, 15 and so on, modulo 256. The values repeat only after 256 bytes, so content shifted
// by fewer bytes than that does not match.
std::vector<std::uint8_t> Counting(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return bytes;
}

TEST(ReadCalibrationRecord, TakesTheFirst2048BytesAndZeroFillsTheRest) {
  const TempDir dir;
  // The sizes include the empty file and the lengths just below, at and just above the record's.
  for (const std::size_t size : {0u, 1u, 100u, 2047u, 2048u, 2049u, 3000u}) {
    SCOPED_TRACE(size);
    const std::vector<std::uint8_t> content = Counting(size);
    const CalibrationRecord record = ReadCalibrationRecord(dir.Write("f.cal", content));
    for (std::size_t i = 0; i < 2048; ++i)
      ASSERT_EQ(record.Data()[i], i < size ? content[i] : 0) << "byte " << i;
  }
}

TEST(ReadCalibrationRecord, AHundredByteFileKeepsFieldsBeforeItsEnd) {
  const TempDir dir;
  CalibrationBytes bytes;
  bytes.U16(0x05A, 1234).U16(0x069, 777);
  // Cut only after both values are written, so that the 777 at byte 105 is lost with the tail.
  bytes.Bytes.resize(100);
  const CalibrationRecord record = ReadCalibrationRecord(dir.Write("short.cal", bytes.Bytes));
  EXPECT_EQ(record.DefaultPulsesPerPound(), 1234);  // bytes 90 and 91
  EXPECT_EQ(record.DefaultPwmtPerPound(), 0);       // byte 105 lies past the end
}

TEST(ReadCalibrationRecord, AReadOnlyFileIsReadLikeAnyOther) {
  namespace fs = std::filesystem;
  const TempDir dir;
  const std::string path = dir.Write("ro.cal", CalibrationBytes().U8(0x008, 1).Bytes);
  // Replaces the whole mode, leaving nobody write permission, so a reader that also asked for
  // write access would be refused unless it ran as root.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(ReadCalibrationRecord(path).Metric(), 1);
  // Windows deletes no read-only file, so the directory could not be removed.
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
