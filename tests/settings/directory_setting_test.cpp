// The directory memory's cases, shared by every kind of settings store: a
// store's test file instantiates DirectoryMemory with its StoreUnderTest.

#include "settings/directory_setting.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "settings/system_parameters.h"
#include "tests/settings/faulty_store.h"
#include "tests/settings/store_under_test.h"

namespace {

using namespace std::string_literals;

// Must stand before the Situations table, whose rows copy it: namespace-scope objects of one file
// are initialised in the order of their definitions.
const std::string ProgramDirectory = "/opt/trelvane/";

enum class Operation { Read, Write };

// The type is kept apart from the data so that the same bytes can be planted under different
// types, and so that a Binary value can be planted both with data, which is refused, and without,
// which reads as empty.
struct Planted {
  ValueType Type = ValueType::String;
  std::string Data;
};

// Error texts name the application key "Trelvane"; stores whose cases use
// another key name get it in its place.
struct Situation {
  const char* Name = "";
  // Nothing here means that no value exists, which differs from a planted empty string: the first
  // makes a read store its default, the second is returned as it is.
  std::optional<Planted> Stored;     // stored beforehand
  std::set<StoreOperation> Refused;  // operations the store refuses
  bool Unwritable = false;           // the store's backing cannot be written
  Operation Op = Operation::Read;
  std::string Argument;                    // the default to read with, or the value to write
  // Stays empty for writes and for reads that raise an error.
  std::string Result;                      // what the read returns
  std::string Error;                       // the error raised, if any
  // When left out, the value must be the same after the operation as before it, so a row for a
  // failure also checks that nothing was changed.
  std::optional<std::string> StoredAfter;  // the string stored afterwards; nothing: as before
};

// Rows name only the fields that matter to them; the others keep their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
const Situation Situations[] = {
    {.Name = "first run: the default is stored and returned",
     .Argument = ProgramDirectory,
     .Result = ProgramDirectory,
     .StoredAfter = ProgramDirectory},
    {.Name = "a stored directory is returned as stored, even one that no longer exists",
     .Stored = Planted{ValueType::String, "/srv/cal/no-such-directory/"},
     .Argument = ProgramDirectory,
     .Result = "/srv/cal/no-such-directory/"},
    {.Name = "an empty string is returned and the default not written over it",
     .Stored = Planted{ValueType::String, ""},
     .Argument = ProgramDirectory,
     .Result = ""},
    {.Name = "an expandable string is returned unexpanded",
     .Stored = Planted{ValueType::ExpandableString, "%USERPROFILE%\\Cal\\"},
     .Argument = ProgramDirectory,
     .Result = "%USERPROFILE%\\Cal\\"},
    {.Name = "a value of another type is refused and left alone",
     .Stored = Planted{ValueType::Other, "/srv/cal/"},
     .Argument = ProgramDirectory,
     .Error = "Invalid data type for 'Calibration Directory'"},
    {.Name = "a binary value with data is refused and left alone",
     .Stored = Planted{ValueType::Binary, "/srv/cal/"},
     .Argument = ProgramDirectory,
     .Error = "Invalid data type for 'Calibration Directory'"},
    {.Name = "a binary value with no data reads as empty",
     .Stored = Planted{ValueType::Binary, ""},
     .Argument = ProgramDirectory,
     .Result = ""},
    {.Name = "a string with a zero byte inside gives the part before it",
     .Stored = Planted{ValueType::String, "/srv/cal/\0/old/"s},
     .Argument = ProgramDirectory,
     .Result = "/srv/cal/"},
    {.Name = "an application key that does not open is created",
     .Refused = {StoreOperation::CanOpenKey},
     .Argument = ProgramDirectory,
     .Result = ProgramDirectory,
     .StoredAfter = ProgramDirectory},
    {.Name = "an application key that cannot be created is an error",
     .Refused = {StoreOperation::CanOpenKey, StoreOperation::CreateKey},
     .Argument = ProgramDirectory,
     .Error = "Failed to create key \\Software\\Quenlow\\Trelvane"},
    {.Name = "a directory key that cannot be opened gives the default and reads nothing",
     .Stored = Planted{ValueType::String, "/srv/cal/"},
     .Refused = {StoreOperation::OpenKey},
     .Argument = ProgramDirectory,
     .Result = ProgramDirectory},
    {.Name = "data that cannot be fetched is an error",
     .Stored = Planted{ValueType::String, "/srv/cal/"},
     .Refused = {StoreOperation::FetchValue},
     .Argument = ProgramDirectory,
     .Error = "Failed to get data for 'Calibration Directory'"},
    {.Name = "a default that cannot be stored is an error",
     .Unwritable = true,
     .Argument = ProgramDirectory,
     .Error = "Failed to set data for 'Calibration Directory'"},

    {.Name = "a write stores exactly the text",
     .Stored = Planted{ValueType::String, "/srv/old/"},
     .Op = Operation::Write,
     .Argument = "/home/tech/Kalibrierung/Stra\xC3\x9F"
                 "e 7/",
     .StoredAfter = "/home/tech/Kalibrierung/Stra\xC3\x9F"
                    "e 7/"},
    {.Name = "a write keeps characters that settings files treat specially",
     .Op = Operation::Write,
     .Argument = " /srv/a, b;c=d\"e\\f[g]/ ",
     .StoredAfter = " /srv/a, b;c=d\"e\\f[g]/ "},
    {.Name = "a write when nothing exists creates it",
     .Op = Operation::Write,
     .Argument = "/srv/cal/",
     .StoredAfter = "/srv/cal/"},
    {.Name = "a write replaces a value of another type",
     .Stored = Planted{ValueType::Other, "/srv/old/"},
     .Op = Operation::Write,
     .Argument = "/srv/cal/",
     .StoredAfter = "/srv/cal/"},
    {.Name = "a write needs only the directory key",
     .Refused = {StoreOperation::CanOpenKey, StoreOperation::CreateKey},
     .Op = Operation::Write,
     .Argument = "/srv/cal/",
     .StoredAfter = "/srv/cal/"},
    {.Name = "a write when the directory key cannot be opened does nothing",
     .Stored = Planted{ValueType::String, "/srv/old/"},
     .Refused = {StoreOperation::OpenKey},
     .Op = Operation::Write,
     .Argument = "/srv/cal/"},
    {.Name = "a write that cannot be stored is an error",
     .Unwritable = true,
     .Op = Operation::Write,
     .Argument = "/srv/cal/",
     .Error = "Failed to set data for 'Calibration Directory'"},
};
#pragma GCC diagnostic pop

// Replaces the first "\Trelvane" in an expected error text. With the key name "Other", "Failed to
// create key \Software\Quenlow\Trelvane" becomes "Failed to create key \Software\Quenlow\Other".
// Texts that name no key come back unchanged. The backslash is part of the search so that only a
// key path matches.
std::string WithKeyName(std::string text, const std::string& keyName) {
  const std::string written = "\\Trelvane";
  if (const std::size_t at = text.find(written); at != std::string::npos)
    text.replace(at, written.size(), "\\" + keyName);
  return text;
}

// Runs one situation from start to end. The value is planted and its snapshot taken through the
// fixture before the store under test is opened, so refused operations do not hinder the setup.
// The error, the result, the closed key and the stored value are then checked whether or not the
// call raised an error.
void Check(StoreFixture& fixture, const Situation& situation) {
  if (situation.Stored)
    fixture.Plant(ValueName, situation.Stored->Type, situation.Stored->Data);
  const std::optional<std::string> before = fixture.Snapshot(ValueName);

  std::unique_ptr<SettingsStore> backing =
      situation.Unwritable ? fixture.OpenUnwritable() : fixture.Open();
  // A copy, because the fallback below may add to it while the table stays const.
  std::set<StoreOperation> refused = situation.Refused;
  // A fixture may return null instead of an unwritable store. A normal store whose WriteString is
  // refused then takes its place, and the same error is expected of it.
  if (!backing) {
    backing = fixture.Open();
    refused.insert(StoreOperation::WriteString);
  }
  FaultyStore store(std::move(backing), refused);

  // Keeps its empty value when the read throws, which is what rows with an Error expect as their
  // Result.
  std::string result;
  std::string error;
  // Exceptions of other types are not caught here, so they fail the test instead of being
  // compared.
  try {
    if (situation.Op == Operation::Read)
      result = ReadDirectorySetting(store, fixture.KeyName(), ValueName, situation.Argument);
    else
      WriteDirectorySetting(store, fixture.KeyName(), ValueName, situation.Argument);
  } catch (const SettingsStoreError& raised) {
    error = raised.what();
  }

  EXPECT_EQ(error, WithKeyName(situation.Error, fixture.KeyName()));
  EXPECT_EQ(result, situation.Result);
  // Holds for every row, so the key must also be closed on the paths that raise an error.
  EXPECT_FALSE(store.KeyIsOpen());
  if (situation.StoredAfter)
    EXPECT_TRUE(fixture.HoldsString(ValueName, *situation.StoredAfter))
        << "expected the string \"" << *situation.StoredAfter << "\"";
  else
    EXPECT_EQ(fixture.Snapshot(ValueName), before);
}

}  // namespace

TEST_P(DirectoryMemory, EverySituationOnAStoreOfItsOwn) {
  for (const Situation& situation : Situations) {
    SCOPED_TRACE(situation.Name);
    // A new fixture for each row, so that a value stored by one is not found by the next.
    const std::unique_ptr<StoreFixture> fixture = GetParam().MakeFixture();
    // Only a row that plants an expandable string can be passed over, and only on a store that
    // lacks that type; the other rows run on every store.
    const bool plantable = !situation.Stored ||
                           situation.Stored->Type != ValueType::ExpandableString ||
                           fixture->HasExpandableStrings();
    if (plantable)
      Check(*fixture, situation);
  }
}

// Reads a global object, so it holds only as long as no earlier test in the same process assigns
// the field.
TEST(SystemParameters, CalibrationDirectoryIsEmptyAtStart) {
  EXPECT_EQ(SystemParameters.CalibrationDirectory, "");
}
