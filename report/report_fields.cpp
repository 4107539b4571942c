#include "report/report_fields.h"

#include <span>
#include <stdexcept>

#include "report/text_format.h"

namespace {

struct SectionText {
  std::string_view Name;
  std::string_view Heading;
};

// In the order of ReportSection.
constexpr std::array<SectionText, 10> Sections = {{
    {"Truck", ""},
    {"System", "System Settings:"},
    {"Auger", "Auger Settings:"},
    {"Spinner", "Spinner Settings:"},
    {"Prewet", "Prewet Settings:"},
    {"Anti-Ice", "Anti-Ice Settings:"},
    {"Speedo", ""},
    {"Granular", "Granular:"},
    {"Prewet material", "Prewet:"},
    {"Anti-Ice material", "Anti-Ice:"},
}};

// Appends the fields of one section, or of one material entry, to a list.
class FieldWriter {
 public:
  FieldWriter(std::vector<ReportField>& fields, ReportSection section,
              std::optional<int> slot = std::nullopt)
      : Fields(fields), Section(section), Slot(slot) {}

  void Integer(std::string_view label, std::int32_t value) {
    Add(label, {ValueKind::Integer, 0, true, value}).AppendInteger(value);
  }

  // The number followed by " %", inside the value's 30 characters.
  void Percent(std::string_view label, std::int32_t value) {
    ValueText& text = Add(label, {ValueKind::Integer, 0, true, value});
    text.AppendInteger(value);
    text.Append(" %");
  }

  void Tenths(std::string_view label, std::int32_t tenths) {
    Add(label, {ValueKind::Decimal, 1, true, tenths}).AppendTenths(tenths);
  }

  void YesNo(std::string_view label, std::uint8_t stored) {
    Table(label, ValueKind::YesNo, NoYesNames, stored);
  }

  void Table(std::string_view label, std::span<const std::string_view> table, std::uint8_t stored) {
    Table(label, ValueKind::TableText, table, stored);
  }

  // The field's bytes less those of code 0 to 32 at either end.
  void Text(std::string_view label, std::string_view bytes) {
    Add(label, {ValueKind::FreeText}).Append(TrimmedControlsView(bytes));
  }

 private:
  ValueText& Add(std::string_view label, FieldValue value) {
    ReportField& field = Fields.emplace_back();
    field.Section = Section;
    field.Slot = Slot;
    field.PrintedLabel = label;
    field.Value = value;
    return field.Text;
  }

  // A byte with no entry in its table shows the stored number, so that a
  // technician can still see what the file holds.
  void Table(std::string_view label, ValueKind kind, std::span<const std::string_view> table,
             std::uint8_t stored) {
    const bool hasEntry = stored < table.size();
    ValueText& text = Add(label, {kind, 0, hasEntry, stored});
    if (hasEntry) {
      text.Append(table[stored]);
    } else {
      text.Append("Unknown (");
      text.AppendInteger(stored);
      text.Append(")");
    }
  }

  std::vector<ReportField>& Fields;
  ReportSection Section;
  std::optional<int> Slot;
};

// Stored 0 to 100 stand for themselves, 101 to 255 for -1 to -155.
std::int32_t OverdrivePercent(std::uint8_t stored) {
  return stored <= 100 ? stored : 100 - stored;
}

ReportSection MaterialSection(MaterialMode mode) {
  switch (mode) {
    case MaterialMode::Granular:
      return ReportSection::GranularMaterial;
    case MaterialMode::Prewet:
      return ReportSection::PrewetMaterial;
    case MaterialMode::AntiIce:
      return ReportSection::AntiIceMaterial;
  }
  throw std::invalid_argument("unknown material mode");
}

// The main report's fields from the System section to the speedometer line.
void AppendMainFields(const CalibrationRecord& record, std::vector<ReportField>& fields) {
  FieldWriter(fields, ReportSection::Truck).Text("Truck Name:", record.TruckName());

  FieldWriter system(fields, ReportSection::System);
  system.YesNo("Metric:", record.Metric());
  system.Integer("Default Screen Contrast:", record.DefaultScreenContrast());
  system.Integer("PWM Frequency:", record.PwmFrequency());
  system.YesNo("Password Manual Mode:", record.PasswordManualMode());
  system.YesNo("Password No Speedo Mode:", record.PasswordNoSpeedoMode());
  system.YesNo("Password Test Mode:", record.PasswordTestMode());
  system.YesNo("Allow Wet Fail Override:", record.AllowWetFailOverride());
  system.Table("Blast Mode:", BlastModeNames, record.BlastMode());
  system.Integer("Blast Seconds:", record.BlastSeconds());
  system.Integer("Minimum Offrate Speed:", record.MinimumOffrateSpeed());
  system.Percent("Offrate Deadband:", record.OffrateDeadband());
  system.Percent("Display Deadband:", record.DisplayDeadband());
  system.YesNo("High Frequency Speedo:", record.HighFrequencySpeedo());
  system.Integer("Number of Liquid Tanks:", record.NumberOfLiquidTanks());
  system.Integer("Prewet Tank Capacity:", record.PrewetTankCapacity());
  system.Integer("Anti-Ice Tank Capacity:", record.AntiIceTankCapacity());
  system.Text("IP Address:", record.IpAddress());
  system.Text("Subnet Mask:", record.SubnetMask());
  system.Integer("Log Interval:", record.LogInterval());

  AppendDeviceFields(record.AugerDevice(), ReportSection::Auger, fields);
  AppendUnseatFields(record.AugerUnseat(), ReportSection::Auger, fields);
  FieldWriter auger(fields, ReportSection::Auger);
  auger.Tenths("Default Pulses Per Pound:", record.DefaultPulsesPerPound());
  auger.Tenths("Default PWM-t Per Pound:", record.DefaultPwmtPerPound());
  auger.Table("Auger Rate In Pounds Per:", RateUnitNames, record.AugerRateUnit());

  const DeviceBlock spinnerDevice = record.SpinnerDevice();
  AppendDeviceFields(spinnerDevice, ReportSection::Spinner, fields);
  AppendUnseatFields(record.SpinnerUnseat(), ReportSection::Spinner, fields);
  FieldWriter spinner(fields, ReportSection::Spinner);
  spinner.YesNo("Dirovan:", record.DirovanEnabled());
  // The normal one-lane and blast three-lane values share the spinner's trim storage.
  spinner.Integer("1 Lane Normal PWM:", spinnerDevice.MinimumTrimPwm());
  spinner.Integer("1 Lane Normal PPM:", spinnerDevice.MinimumTrimPpm());
  spinner.Integer("1 Lane Blast PWM:", record.OneLaneBlastPwm());
  spinner.Integer("1 Lane Blast PPM:", record.OneLaneBlastPpm());
  spinner.Integer("3 Lane Normal PWM:", record.ThreeLaneNormalPwm());
  spinner.Integer("3 Lane Normal PPM:", record.ThreeLaneNormalPpm());
  spinner.Integer("3 Lane Blast PWM:", spinnerDevice.MaximumTrimPwm());
  spinner.Integer("3 Lane Blast PPM:", spinnerDevice.MaximumTrimPpm());
  spinner.YesNo("Spinner Stops With Truck:", record.SpinnerStopsWithTruck());
  spinner.YesNo("Spinner Always On (obsolete):", record.SpinnerAlwaysOn());
  spinner.Percent("Dirovan Overdrive:", OverdrivePercent(record.DirovanOverdrive()));
  spinner.Integer("Dirovan Pulses Per Revolution:", record.DirovanPulsesPerRevolution());
  spinner.Tenths("Dirovan Impeller Diameter:", record.DirovanImpellerDiameter());

  AppendDeviceFields(record.PrewetDevice(), ReportSection::Prewet, fields);
  AppendUnseatFields(record.PrewetUnseat(), ReportSection::Prewet, fields);
  FieldWriter prewet(fields, ReportSection::Prewet);
  prewet.Integer("Pulses Per Gallon:", record.PrewetPulsesPerGallon());
  prewet.Integer("Pump Max. Gallon/Minute:", record.PrewetPumpMaxGallonsPerMinute());

  AppendDeviceFields(record.AntiIceDevice(), ReportSection::AntiIce, fields);
  AppendUnseatFields(record.AntiIceUnseat(), ReportSection::AntiIce, fields);
  FieldWriter antiIce(fields, ReportSection::AntiIce);
  antiIce.Integer("Pulses Per Gallon:", record.AntiIcePulsesPerGallon());
  antiIce.Integer("Pump Max. Gallon/Minute:", record.AntiIcePumpMaxGallonsPerMinute());
  antiIce.Integer("Tier 1 Gallon/Minute:", record.Tier1GallonsPerMinute());
  antiIce.Integer("Tier 2 Gallon/Minute:", record.Tier2GallonsPerMinute());

  FieldWriter(fields, ReportSection::Speedo)
      .Integer("Speedo Setting:  Pulses Per Mile", record.SpeedoPulsesPerMile());
}

}  // namespace

std::string_view SectionName(ReportSection section) {
  return Sections.at(static_cast<std::size_t>(section)).Name;
}

std::string_view SectionHeading(ReportSection section) {
  return Sections.at(static_cast<std::size_t>(section)).Heading;
}

std::string_view ReportField::Label() const {
  std::string_view label = PrintedLabel;
  if (label.ends_with(':'))
    label.remove_suffix(1);
  return label;
}

void AppendDeviceFields(const DeviceBlock& block, ReportSection section,
                        std::vector<ReportField>& fields) {
  FieldWriter device(fields, section);
  device.YesNo("Device Present:", block.DevicePresent());
  device.YesNo("Device Has Sensor:", block.DeviceHasSensor());
  device.Integer("Minimum Trim PWM:", block.MinimumTrimPwm());
  device.Integer("Minimum Trim PPM:", block.MinimumTrimPpm());
  device.Integer("Maximum Trim PWM:", block.MaximumTrimPwm());
  device.Integer("Maximum Trim PPM:", block.MaximumTrimPpm());
  device.Integer("Lock Strength:", block.LockStrength());
  device.Integer("Lock Increment:", block.LockIncrement());
  device.Integer("Update Laps:", block.UpdateLaps());
}

void AppendUnseatFields(const UnseatPair& pair, ReportSection section,
                        std::vector<ReportField>& fields) {
  FieldWriter unseat(fields, section);
  unseat.Integer("Unseat Drive Percent:", pair.UnseatDrivePercent());  // no percent sign
  unseat.Integer("Unseat Time:", pair.UnseatTime());
}

void AppendMaterialFields(const MaterialEntry& entry, MaterialMode mode, int slot,
                          std::vector<ReportField>& fields) {
  FieldWriter material(fields, MaterialSection(mode), slot);
  // Prewet rates and increments are stored in tenths; the others are whole.
  const auto rate = [&](std::string_view label, std::uint16_t value) {
    if (mode == MaterialMode::Prewet)
      material.Tenths(label, value);
    else
      material.Integer(label, value);
  };
  material.Text("Name:", entry.MaterialName());
  rate("Minimum Rate:", entry.MinimumRate());
  rate("Maximum Rate:", entry.MaximumRate());
  if (mode != MaterialMode::Prewet)
    material.Integer("Blast Rate:", entry.BlastRate());
  rate("Small Increment:", entry.SmallIncrement());
  rate("Large Increment:", entry.LargeIncrement());
  if (mode == MaterialMode::Granular) {
    material.Tenths("Pulses Per Pound:", entry.PulsesPerPound());
    material.Tenths("PWM-t Per Pound:", entry.PwmtPerPound());
  }
}

std::vector<ReportField> ReportFields(const CalibrationRecord& record, bool withMaterials) {
  std::vector<ReportField> fields;
  fields.reserve(withMaterials ? 278 : 88);
  AppendMainFields(record, fields);
  if (withMaterials) {
    // All three sections render the same ten entries, each in its own way.
    for (const MaterialMode mode :
         {MaterialMode::Granular, MaterialMode::Prewet, MaterialMode::AntiIce}) {
      for (std::size_t n = 1; n <= CalibrationRecord::MaterialCount; ++n)
        AppendMaterialFields(record.Materials(n), mode, static_cast<int>(n), fields);
    }
  }
  return fields;
}
