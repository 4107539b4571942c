#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "report/calibration_record.h"
#include "report/report_fields.h"
#include "report/text_format.h"

// The field model itself: which fields the report has, in which order, and
// how each is read from the record and rendered. A template over the sink,
// so that a rendering written for speed gets its fields without a call
// through FieldSink; every other user goes through VisitReportFields.
//
// A Sink has Add(const ReportField&) and ReadsNumberTexts(), as FieldSink;
// or it takes some kinds of field bare (below), and needs Add only for the
// others.

namespace field_model {

// A sink with AddNumber(kind, number) takes each number field (of the
// Integer and Decimal kinds) as its kind and number alone, without its label
// and text: a sink written for speed knows where each field stands, and the
// fields of a report come in the same order every time.
template <class Sink>
concept TakesBareNumbers = requires(Sink& sink) {
  sink.AddNumber(ValueKind::Integer, 0);
};

// A sink with AddTableEntry(kind, stored, entry) takes each field of a
// table (of the YesNo and TableText kinds) as its stored byte and its
// table's entry for it, null when the table has none.
template <class Sink>
concept TakesBareTableEntries = requires(Sink& sink, const std::string_view* entry) {
  sink.AddTableEntry(ValueKind::YesNo, std::uint8_t{0}, entry);
};

// A sink with AddFileText(bytes, slot) takes each text of the file (the
// FreeText kind) as its bytes less the controls at either end, and the
// material entry it belongs to, if any.
template <class Sink>
concept TakesBareFileTexts = requires(Sink& sink) {
  sink.AddFileText(std::string_view(), std::optional<int>());
};

// Whether the sink reads the texts of the number fields it is given whole.
template <class Sink>
bool ReadsNumberTexts(const Sink& sink) {
  if constexpr (TakesBareNumbers<Sink>)
    return false;
  else
    return sink.ReadsNumberTexts();
}

// A byte with no entry in its table shows as "Unknown (" stored ")".
inline constexpr std::string_view UnknownEntryPrefix = "Unknown (";
inline constexpr std::string_view UnknownEntrySuffix = ")";

// Gives the fields of one section, or of one material entry, to a sink.
template <class Sink>
class FieldWriter {
 public:
  FieldWriter(Sink& sink, ReportSection section, std::optional<int> slot = std::nullopt)
      : Out(sink), NumberTexts(field_model::ReadsNumberTexts(sink)) {
    Current.Section = section;
    Current.Slot = slot;
  }

  void Integer(std::string_view label, std::int32_t value) {
    Number(label, ValueKind::Integer, value, "");
  }

  // The number followed by " %", inside the value's 30 characters.
  void Percent(std::string_view label, std::int32_t value) {
    Number(label, ValueKind::Integer, value, " %");
  }

  void Tenths(std::string_view label, std::int32_t tenths) {
    Number(label, ValueKind::Decimal, tenths, "");
  }

  void YesNo(std::string_view label, std::uint8_t stored) {
    Table(label, ValueKind::YesNo, NoYesNames, stored);
  }

  void Table(std::string_view label, std::span<const std::string_view> table, std::uint8_t stored) {
    Table(label, ValueKind::TableText, table, stored);
  }

  // The field's bytes less those of code 0 to 32 at either end.
  void Text(std::string_view label, std::string_view bytes) {
    if constexpr (TakesBareFileTexts<Sink>) {
      Out.AddFileText(TrimmedControlsView(bytes), Current.Slot);
    } else {
      ReportField& field = Field(label, {ValueKind::FreeText});
      field.Text.Append(TrimmedControlsView(bytes));
      Out.Add(field);
    }
  }

 private:
  // Every field of the writer is made in the same place, which the sink
  // reads before the next.
  ReportField& Field(std::string_view label, FieldValue value) {
    Current.PrintedLabel = label;
    Current.Value = value;
    Current.Text = ValueText();
    return Current;
  }

  // An Integer (whole) or Decimal (tenths) field; its text, when read, is
  // the number and then the suffix.
  [[gnu::always_inline]] void Number(std::string_view label, ValueKind kind, std::int32_t number,
                                     std::string_view suffix) {
    if constexpr (TakesBareNumbers<Sink>) {
      Out.AddNumber(kind, number);
    } else {
      const bool tenths = kind == ValueKind::Decimal;
      ReportField& field = Field(label, {kind, std::uint8_t{tenths}, true, number});
      if (NumberTexts) {
        if (tenths)
          field.Text.AppendTenths(number);
        else
          field.Text.AppendInteger(number);
        field.Text.Append(suffix);
      }
      Out.Add(field);
    }
  }

  // A byte with no entry in its table shows the stored number, so that a
  // technician can still see what the file holds.
  void Table(std::string_view label, ValueKind kind, std::span<const std::string_view> table,
             std::uint8_t stored) {
    const bool hasEntry = stored < table.size();
    if constexpr (TakesBareTableEntries<Sink>) {
      Out.AddTableEntry(kind, stored, hasEntry ? &table[stored] : nullptr);
    } else {
      ReportField& field = Field(label, {kind, 0, hasEntry, stored});
      if (hasEntry) {
        field.Text.Append(table[stored]);
      } else {
        field.Text.Append(UnknownEntryPrefix);
        field.Text.AppendInteger(stored);
        field.Text.Append(UnknownEntrySuffix);
      }
      Out.Add(field);
    }
  }

  Sink& Out;
  bool NumberTexts;
  ReportField Current;
};

// Stored 0 to 100 stand for themselves, 101 to 255 for -1 to -155.
inline std::int32_t OverdrivePercent(std::uint8_t stored) {
  return stored <= 100 ? stored : 100 - stored;
}

inline ReportSection MaterialSection(MaterialMode mode) {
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

template <class Sink>
void DeviceFields(const DeviceBlock& block, ReportSection section, Sink& sink) {
  FieldWriter<Sink> device(sink, section);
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

template <class Sink>
void UnseatFields(const UnseatPair& pair, ReportSection section, Sink& sink) {
  FieldWriter<Sink> unseat(sink, section);
  unseat.Integer("Unseat Drive Percent:", pair.UnseatDrivePercent());  // no percent sign
  unseat.Integer("Unseat Time:", pair.UnseatTime());
}

template <class Sink>
void MaterialFields(const MaterialEntry& entry, MaterialMode mode, int slot, Sink& sink) {
  FieldWriter<Sink> material(sink, MaterialSection(mode), slot);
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

// The main report's fields from the System section to the speedometer line.
template <class Sink>
void MainFields(const CalibrationRecord& record, Sink& sink) {
  FieldWriter<Sink>(sink, ReportSection::Truck).Text("Truck Name:", record.TruckName());

  FieldWriter<Sink> system(sink, ReportSection::System);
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

  DeviceFields(record.AugerDevice(), ReportSection::Auger, sink);
  UnseatFields(record.AugerUnseat(), ReportSection::Auger, sink);
  FieldWriter<Sink> auger(sink, ReportSection::Auger);
  auger.Tenths("Default Pulses Per Pound:", record.DefaultPulsesPerPound());
  auger.Tenths("Default PWM-t Per Pound:", record.DefaultPwmtPerPound());
  auger.Table("Auger Rate In Pounds Per:", RateUnitNames, record.AugerRateUnit());

  const DeviceBlock spinnerDevice = record.SpinnerDevice();
  DeviceFields(spinnerDevice, ReportSection::Spinner, sink);
  UnseatFields(record.SpinnerUnseat(), ReportSection::Spinner, sink);
  FieldWriter<Sink> spinner(sink, ReportSection::Spinner);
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

  DeviceFields(record.PrewetDevice(), ReportSection::Prewet, sink);
  UnseatFields(record.PrewetUnseat(), ReportSection::Prewet, sink);
  FieldWriter<Sink> prewet(sink, ReportSection::Prewet);
  prewet.Integer("Pulses Per Gallon:", record.PrewetPulsesPerGallon());
  prewet.Integer("Pump Max. Gallon/Minute:", record.PrewetPumpMaxGallonsPerMinute());

  DeviceFields(record.AntiIceDevice(), ReportSection::AntiIce, sink);
  UnseatFields(record.AntiIceUnseat(), ReportSection::AntiIce, sink);
  FieldWriter<Sink> antiIce(sink, ReportSection::AntiIce);
  antiIce.Integer("Pulses Per Gallon:", record.AntiIcePulsesPerGallon());
  antiIce.Integer("Pump Max. Gallon/Minute:", record.AntiIcePumpMaxGallonsPerMinute());
  antiIce.Integer("Tier 1 Gallon/Minute:", record.Tier1GallonsPerMinute());
  antiIce.Integer("Tier 2 Gallon/Minute:", record.Tier2GallonsPerMinute());

  FieldWriter<Sink>(sink, ReportSection::Speedo)
      .Integer("Speedo Setting:  Pulses Per Mile", record.SpeedoPulsesPerMile());
}

template <class Sink>
void VisitFields(const CalibrationRecord& record, bool withMaterials, Sink& sink) {
  MainFields(record, sink);
  if (withMaterials) {
    // All three sections render the same ten entries, each in its own way.
    for (const MaterialMode mode :
         {MaterialMode::Granular, MaterialMode::Prewet, MaterialMode::AntiIce}) {
      for (std::size_t n = 1; n <= CalibrationRecord::MaterialCount; ++n)
        MaterialFields(record.Materials(n), mode, static_cast<int>(n), sink);
    }
  }
}

}  // namespace field_model
