#include "report/report_composition.h"

#include <span>

#include "report/file_info.h"
#include "report/path_text.h"
#include "report/text_format.h"

namespace {

constexpr std::uint8_t LabelWidth = 40;
constexpr std::uint8_t ValueWidth = 30;

// A byte with no entry in its table shows the stored number, so that a
// technician can still see what the file holds.
std::string TableEntry(std::span<const std::string_view> table, std::uint8_t index) {
  if (index < table.size())
    return std::string(table[index]);
  return "Unknown (" + NumberText(index) + ")";
}

std::string Percent(std::int32_t value) {
  return IntegerText(value) + " %";
}

// Stored 0 to 100 stand for themselves, 101 to 255 for -1 to -155.
std::string OverdrivePercent(std::uint8_t stored) {
  return Percent(stored <= 100 ? stored : 100 - stored);
}

// The label padded on the right, the value on the left, neither cut.
void AppendReportLine(std::string& line, std::string_view label, std::string_view value) {
  const std::size_t labelSpaces = label.size() < LabelWidth ? LabelWidth - label.size() : 0;
  const std::size_t valueSpaces = value.size() < ValueWidth ? ValueWidth - value.size() : 0;
  line.append(label).append(labelSpaces + valueSpaces, ' ').append(value);
}

void Value(LineList& lines, std::string_view label, std::string_view value) {
  // Every line of every report is built here: one buffer serves them all.
  thread_local std::string line;
  line.clear();
  AppendReportLine(line, label, value);
  lines.Append(line);
}

void Whole(LineList& lines, std::string_view line) {
  lines.Append(line);
}

void Section(LineList& lines, std::string_view heading) {
  Whole(lines, " ");
  Whole(lines, heading);
  Whole(lines, " ");
}

void AddMaterialSection(const CalibrationRecord& record, std::string_view heading,
                        MaterialMode mode, LineList& lines) {
  Section(lines, heading);
  for (std::size_t n = 1; n <= CalibrationRecord::MaterialCount; ++n) {
    AddMaterialLines(record.Materials(n), mode, lines);
    Whole(lines, " ");
  }
}

}  // namespace

std::string ReportLine(std::string_view label, std::string_view value) {
  // PadRight of the label followed by PadLeft of the value.
  std::string line;
  AppendReportLine(line, label, value);
  return line;
}

void AddDeviceLines(const DeviceBlock& block, LineList& lines) {
  Value(lines, "Device Present:", TableEntry(NoYesNames, block.DevicePresent()));
  Value(lines, "Device Has Sensor:", TableEntry(NoYesNames, block.DeviceHasSensor()));
  Value(lines, "Minimum Trim PWM:", IntegerText(block.MinimumTrimPwm()));
  Value(lines, "Minimum Trim PPM:", IntegerText(block.MinimumTrimPpm()));
  Value(lines, "Maximum Trim PWM:", IntegerText(block.MaximumTrimPwm()));
  Value(lines, "Maximum Trim PPM:", IntegerText(block.MaximumTrimPpm()));
  Value(lines, "Lock Strength:", IntegerText(block.LockStrength()));
  Value(lines, "Lock Increment:", IntegerText(block.LockIncrement()));
  Value(lines, "Update Laps:", IntegerText(block.UpdateLaps()));
}

void AddUnseatLines(const UnseatPair& pair, LineList& lines) {
  Value(lines, "Unseat Drive Percent:", IntegerText(pair.UnseatDrivePercent()));
  Value(lines, "Unseat Time:", IntegerText(pair.UnseatTime()));
}

void AddMaterialLines(const MaterialEntry& entry, MaterialMode mode, LineList& lines) {
  // Prewet rates and increments are stored in tenths; the others are whole.
  const auto rate = [mode](std::uint16_t value) {
    return mode == MaterialMode::Prewet ? TenthsText(value) : IntegerText(value);
  };
  Value(lines, "Name:", TrimControls(entry.MaterialName()));
  Value(lines, "Minimum Rate:", rate(entry.MinimumRate()));
  Value(lines, "Maximum Rate:", rate(entry.MaximumRate()));
  if (mode != MaterialMode::Prewet)
    Value(lines, "Blast Rate:", IntegerText(entry.BlastRate()));
  Value(lines, "Small Increment:", rate(entry.SmallIncrement()));
  Value(lines, "Large Increment:", rate(entry.LargeIncrement()));
  if (mode == MaterialMode::Granular) {
    Value(lines, "Pulses Per Pound:", TenthsText(entry.PulsesPerPound()));
    Value(lines, "PWM-t Per Pound:", TenthsText(entry.PwmtPerPound()));
  }
}

void AddReportLines(const CalibrationRecord& record, const std::string& fileName,
                    const std::string& dateText, bool showMaterials, LineList& lines) {
  Value(lines, "File Name: " + fileName, dateText);
  Whole(lines, " ");
  Value(lines, "Truck Name:", TrimControls(record.TruckName()));

  Section(lines, "System Settings:");
  Value(lines, "Metric:", TableEntry(NoYesNames, record.Metric()));
  Value(lines, "Default Screen Contrast:", IntegerText(record.DefaultScreenContrast()));
  Value(lines, "PWM Frequency:", IntegerText(record.PwmFrequency()));
  Value(lines, "Password Manual Mode:", TableEntry(NoYesNames, record.PasswordManualMode()));
  Value(lines, "Password No Speedo Mode:", TableEntry(NoYesNames, record.PasswordNoSpeedoMode()));
  Value(lines, "Password Test Mode:", TableEntry(NoYesNames, record.PasswordTestMode()));
  Value(lines, "Allow Wet Fail Override:", TableEntry(NoYesNames, record.AllowWetFailOverride()));
  Value(lines, "Blast Mode:", TableEntry(BlastModeNames, record.BlastMode()));
  Value(lines, "Blast Seconds:", IntegerText(record.BlastSeconds()));
  Value(lines, "Minimum Offrate Speed:", IntegerText(record.MinimumOffrateSpeed()));
  Value(lines, "Offrate Deadband:", Percent(record.OffrateDeadband()));
  Value(lines, "Display Deadband:", Percent(record.DisplayDeadband()));
  Value(lines, "High Frequency Speedo:", TableEntry(NoYesNames, record.HighFrequencySpeedo()));
  Value(lines, "Number of Liquid Tanks:", IntegerText(record.NumberOfLiquidTanks()));
  Value(lines, "Prewet Tank Capacity:", IntegerText(record.PrewetTankCapacity()));
  Value(lines, "Anti-Ice Tank Capacity:", IntegerText(record.AntiIceTankCapacity()));
  Value(lines, "IP Address:", TrimControls(record.IpAddress()));
  Value(lines, "Subnet Mask:", TrimControls(record.SubnetMask()));
  Value(lines, "Log Interval:", IntegerText(record.LogInterval()));

  Section(lines, "Auger Settings:");
  AddDeviceLines(record.AugerDevice(), lines);
  AddUnseatLines(record.AugerUnseat(), lines);
  Value(lines, "Default Pulses Per Pound:", TenthsText(record.DefaultPulsesPerPound()));
  Value(lines, "Default PWM-t Per Pound:", TenthsText(record.DefaultPwmtPerPound()));
  Value(lines, "Auger Rate In Pounds Per:", TableEntry(RateUnitNames, record.AugerRateUnit()));

  Section(lines, "Spinner Settings:");
  const DeviceBlock spinner = record.SpinnerDevice();
  AddDeviceLines(spinner, lines);
  AddUnseatLines(record.SpinnerUnseat(), lines);
  Value(lines, "Dirovan:", TableEntry(NoYesNames, record.DirovanEnabled()));
  // The normal one-lane and blast three-lane values share the spinner's trim storage.
  Value(lines, "1 Lane Normal PWM:", IntegerText(spinner.MinimumTrimPwm()));
  Value(lines, "1 Lane Normal PPM:", IntegerText(spinner.MinimumTrimPpm()));
  Value(lines, "1 Lane Blast PWM:", IntegerText(record.OneLaneBlastPwm()));
  Value(lines, "1 Lane Blast PPM:", IntegerText(record.OneLaneBlastPpm()));
  Value(lines, "3 Lane Normal PWM:", IntegerText(record.ThreeLaneNormalPwm()));
  Value(lines, "3 Lane Normal PPM:", IntegerText(record.ThreeLaneNormalPpm()));
  Value(lines, "3 Lane Blast PWM:", IntegerText(spinner.MaximumTrimPwm()));
  Value(lines, "3 Lane Blast PPM:", IntegerText(spinner.MaximumTrimPpm()));
  Value(lines, "Spinner Stops With Truck:", TableEntry(NoYesNames, record.SpinnerStopsWithTruck()));
  Value(lines, "Spinner Always On (obsolete):", TableEntry(NoYesNames, record.SpinnerAlwaysOn()));
  Value(lines, "Dirovan Overdrive:", OverdrivePercent(record.DirovanOverdrive()));
  Value(lines, "Dirovan Pulses Per Revolution:", IntegerText(record.DirovanPulsesPerRevolution()));
  Value(lines, "Dirovan Impeller Diameter:", TenthsText(record.DirovanImpellerDiameter()));

  Section(lines, "Prewet Settings:");
  AddDeviceLines(record.PrewetDevice(), lines);
  AddUnseatLines(record.PrewetUnseat(), lines);
  Value(lines, "Pulses Per Gallon:", IntegerText(record.PrewetPulsesPerGallon()));
  Value(lines, "Pump Max. Gallon/Minute:", IntegerText(record.PrewetPumpMaxGallonsPerMinute()));

  Section(lines, "Anti-Ice Settings:");
  AddDeviceLines(record.AntiIceDevice(), lines);
  AddUnseatLines(record.AntiIceUnseat(), lines);
  Value(lines, "Pulses Per Gallon:", IntegerText(record.AntiIcePulsesPerGallon()));
  Value(lines, "Pump Max. Gallon/Minute:", IntegerText(record.AntiIcePumpMaxGallonsPerMinute()));
  Value(lines, "Tier 1 Gallon/Minute:", IntegerText(record.Tier1GallonsPerMinute()));
  Value(lines, "Tier 2 Gallon/Minute:", IntegerText(record.Tier2GallonsPerMinute()));

  Whole(lines, " ");
  Value(lines, "Speedo Setting:  Pulses Per Mile", IntegerText(record.SpeedoPulsesPerMile()));

  if (!showMaterials)
    return;
  // All three sections render the same ten entries, each in its own way.
  AddMaterialSection(record, "Granular:", MaterialMode::Granular, lines);
  AddMaterialSection(record, "Prewet:", MaterialMode::Prewet, lines);
  AddMaterialSection(record, "Anti-Ice:", MaterialMode::AntiIce, lines);
}

void ShowCalibrationFile(const std::string& path, bool showMaterials, LineList& lines) {
  // Both the time and the bytes are had before the first line is added, so a
  // failure leaves the list as the caller gave it.
  const std::string dateText = FileTimeText(path);
  const CalibrationRecord record = ReadCalibrationRecord(path);
  const LineListUpdate update(lines);
  AddReportLines(record, ReportFileName(path), dateText, showMaterials, lines);
}
