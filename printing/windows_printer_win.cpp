/*
 * Keeps the chosen printer as two global memory blocks that the set-up dialog hands back, and
 * opens device contexts from them. ChooseInSetupDialog passes the blocks in and stores what comes
 * out, while Name and CreateDc lock them just for reading. With no printer chosen, the system's
 * default is looked up anew at each call.
 */
#include "printing/windows_printer_win.h"

#include <commdlg.h>

#include <vector>

#include "printing/print_error.h"

namespace {

std::optional<std::wstring> DefaultPrinterName() {
  // The first call has no buffer and just reports the length needed in characters, terminating
  // zero included.
  DWORD size = 0;
  ::GetDefaultPrinterW(nullptr, &size);
  if (size == 0)
    return std::nullopt;
  std::vector<wchar_t> name(size);
  if (!::GetDefaultPrinterW(name.data(), &size))
    return std::nullopt;
  return std::wstring(name.data());
}

// Locks global memory for the owner's lifetime.
template <typename T>
class LockedGlobal {
 public:
  explicit LockedGlobal(HGLOBAL memory)
      : Memory(memory), Data(static_cast<T*>(memory != nullptr ? ::GlobalLock(memory) : nullptr)) {}
  ~LockedGlobal() {
    if (Data != nullptr)
      ::GlobalUnlock(Memory);
  }
  LockedGlobal(const LockedGlobal&) = delete;
  LockedGlobal& operator=(const LockedGlobal&) = delete;

  T* Get() const { return Data; }

 private:
  HGLOBAL Memory;
  T* Data;
};

}  // namespace

WindowsPrinter::~WindowsPrinter() {
  if (DevMode != nullptr)
    ::GlobalFree(DevMode);
  if (DevNames != nullptr)
    ::GlobalFree(DevNames);
}

bool WindowsPrinter::ChooseInSetupDialog(HWND owner) {
  if (DevNames == nullptr && !DefaultPrinterName())
    throw PrintError("There is no default printer currently selected");
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.hDevMode = DevMode;
  dialog.hDevNames = DevNames;
  dialog.Flags = PD_PRINTSETUP;
  const BOOL confirmed = ::PrintDlgW(&dialog);
  // The dialog may have replaced the handles it was given, whatever its end.
  DevMode = dialog.hDevMode;
  DevNames = dialog.hDevNames;
  // Cancelling also returns FALSE, but with an extended error of 0, so it yields false instead of
  // a throw.
  if (!confirmed && ::CommDlgExtendedError() == PDERR_NODEFAULTPRN)
    throw PrintError("There is no default printer currently selected");
  return confirmed != FALSE;
}

std::optional<std::wstring> WindowsPrinter::Name() const {
  const LockedGlobal<DEVNAMES> names(DevNames);
  // wDeviceOffset counts characters, not bytes, from the start of the block, hence the cast before
  // the addition.
  if (names.Get() != nullptr)
    return std::wstring(reinterpret_cast<const wchar_t*>(names.Get()) + names.Get()->wDeviceOffset);
  return DefaultPrinterName();
}

ScopedDc WindowsPrinter::CreateDc() const {
  const std::optional<std::wstring> name = Name();
  if (!name)
    throw PrintError("Printer selected is not valid");
  // With no settings chosen this holds null, and CreateDCW then takes the driver's defaults. The
  // lock must outlast that call.
  const LockedGlobal<DEVMODEW> settings(DevMode);
  ScopedDc dc(::CreateDCW(L"WINSPOOL", name->c_str(), nullptr, settings.Get()));
  if (!dc)
    throw PrintError("Printer selected is not valid");
  return dc;
}

WindowsPrinter& TheWindowsPrinter() {
  static WindowsPrinter printer;
  return printer;
}
