// A helper of the Windows end-to-end test, run under Wine beside the program:
//   win_probe layout TITLE         the window's client size and its controls,
//                                  a line each, positions in its client area
//   win_probe resize TITLE W H     sizes the window, as a user drags its frame
//   win_probe drop TITLE FILE...   drops the files on the window
//   win_probe pages QUEUE FILE     the number of pages the report's layout
//                                  gives the lines of FILE (UTF-8) on QUEUE
//   win_probe file-dialog TITLE    the directory a file dialog shows and the
//                                  text of its name box, a line each
//   win_probe resources PROGRAM    the version strings of a program file, a
//                                  line each, whether it has an icon, and
//                                  its manifest

#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "printing/font_choice.h"
#include "printing/gdi_print_surface_win.h"
#include "printing/printer_text_device.h"
#include "printing/report_job.h"
#include "report/display_text.h"
#include "report/wide_text_win.h"
#include "winsupport/scoped_win.h"

namespace {

HWND FindTopLevel(const std::wstring& title) {
  return ::FindWindowW(nullptr, title.c_str());
}

struct LayoutWalk {
  HWND Top;
};

BOOL CALLBACK PrintControl(HWND control, LPARAM walk) {
  const HWND top = reinterpret_cast<LayoutWalk*>(walk)->Top;
  RECT rect{};
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&rect), 2);
  wchar_t className[64] = {};
  ::GetClassNameW(control, className, 64);
  // WM_GETTEXT reaches a control's text in another process; GetWindowText
  // would give its caption only.
  const auto length = static_cast<std::size_t>(::SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(length + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  if (::lstrcmpiW(className, L"Edit") == 0 && !text.empty())  // the report view: its length
    text = std::to_wstring(text.size()) + L" characters";
  const HWND parent = ::GetParent(control);
  std::printf("control %d %s %ld %ld %ld %ld parent %d \"%s\"\n", ::GetDlgCtrlID(control),
              Utf8Text(className).c_str(), rect.left, rect.top, rect.right - rect.left,
              rect.bottom - rect.top, parent == top ? 0 : ::GetDlgCtrlID(parent),
              Utf8Text(text).c_str());
  return TRUE;
}

int Layout(const std::wstring& title) {
  const HWND window = FindTopLevel(title);
  if (window == nullptr)
    return 1;
  RECT client{};
  ::GetClientRect(window, &client);
  RECT frame{};
  ::GetWindowRect(window, &frame);
  std::printf("window %ld %ld client %ld %ld\n", frame.right - frame.left, frame.bottom - frame.top,
              client.right, client.bottom);
  LayoutWalk walk{window};
  ::EnumChildWindows(window, PrintControl, reinterpret_cast<LPARAM>(&walk));
  return 0;
}

// A size asked for as the frame asks for it: the window's own limits hold.
int Resize(const std::wstring& title, int width, int height) {
  const HWND window = FindTopLevel(title);
  return window != nullptr && ::SetWindowPos(window, nullptr, 0, 0, width, height,
                                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)
             ? 0
             : 1;
}

// A drop as the shell makes one: DROPFILES followed by the names, each
// ending in a zero, and one more zero. The shell hands the window memory of
// its own process; so does this, written into the program's memory as fixed
// global memory (a pointer), which the window's DragQueryFile reads.
int Drop(const std::wstring& title, const std::vector<std::wstring>& files) {
  const HWND window = FindTopLevel(title);
  if (window == nullptr)
    return 1;
  std::wstring names;
  for (const std::wstring& file : files)
    names += file + L'\0';
  names += L'\0';
  std::vector<char> drop(sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
  DROPFILES header{};
  header.pFiles = sizeof(DROPFILES);
  header.fWide = TRUE;
  std::memcpy(drop.data(), &header, sizeof header);
  std::memcpy(drop.data() + sizeof header, names.data(), names.size() * sizeof(wchar_t));

  DWORD processId = 0;
  ::GetWindowThreadProcessId(window, &processId);
  const HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
  if (process == nullptr)
    return 1;
  void* remote =
      ::VirtualAllocEx(process, nullptr, drop.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  const bool written =
      remote != nullptr && ::WriteProcessMemory(process, remote, drop.data(), drop.size(), nullptr);
  ::CloseHandle(process);
  return written && ::PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0) ? 0
                                                                                              : 1;
}

// What a file dialog of another process answers to a message that fills a
// buffer: the buffer is made in that process, as the dialog writes into it.
std::wstring AskFileDialog(HWND dialog, UINT message) {
  DWORD processId = 0;
  ::GetWindowThreadProcessId(dialog, &processId);
  const HANDLE process =
      ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (process == nullptr)
    return {};
  constexpr std::size_t Room = 32768;
  std::wstring text(Room, L'\0');
  void* remote = ::VirtualAllocEx(process, nullptr, Room * sizeof(wchar_t),
                                  MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (remote != nullptr) {
    ::SendMessageW(dialog, message, Room, reinterpret_cast<LPARAM>(remote));
    ::ReadProcessMemory(process, remote, text.data(), Room * sizeof(wchar_t), nullptr);
    ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  ::CloseHandle(process);
  text.resize(text.find(L'\0'));
  return text;
}

int FileDialog(const std::wstring& title) {
  const HWND dialog = FindTopLevel(title);
  if (dialog == nullptr)
    return 1;
  std::printf("directory %s\nname %s\n", Utf8Text(AskFileDialog(dialog, CDM_GETFOLDERPATH)).c_str(),
              Utf8Text(AskFileDialog(dialog, CDM_GETSPEC)).c_str());
  return 0;
}

// Lays the lines out on the queue's metrics, as the job does, and counts the
// pages; nothing is printed.
class PageCounter final : public PrintSurface {
 public:
  explicit PageCounter(PrintSurface& printer) : Printer(printer) {}
  void SetReportFont(const std::optional<std::u32string>& face) override {
    Printer.SetReportFont(face);
  }
  void BeginJob(std::u32string_view) override { Pages = 1; }
  std::int32_t PrintableWidth() override { return Printer.PrintableWidth(); }
  std::int32_t PrintableHeight() override { return Printer.PrintableHeight(); }
  TextExtent MeasureRun(std::u32string_view run) override { return Printer.MeasureRun(run); }
  FontMetrics TextMetrics() override { return Printer.TextMetrics(); }
  void DrawRun(std::int32_t, std::int32_t, std::u32string_view) override {}
  void NewPage() override { ++Pages; }
  void EndJob() override {}
  void AbortJob() override {}
  std::vector<std::u32string> FontNames() override { return Printer.FontNames(); }

  int Pages = 0;

 private:
  PrintSurface& Printer;
};

int Pages(const std::wstring& queue, const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::u32string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(DisplayText(Utf8ToWindows1252(line)));
  const ScopedDc dc(::CreateDCW(L"WINSPOOL", queue.c_str(), nullptr, nullptr));
  if (!dc)
    return 1;
  std::wstring face = L"Courier New";
  GdiPrintSurface printer(dc.Get(), face, queue);
  PageCounter counter(printer);
  counter.SetReportFont(ChooseFontFace(counter.FontNames()));
  PrinterTextDevice device;
  device.Open(counter, ReportJobTitle);
  for (const std::u32string& line : lines) {
    device.Write(line);
    device.Write(U"\r\n");
  }
  device.Close();
  std::printf("%d\n", counter.Pages);
  return 0;
}

int Resources(const std::wstring& path) {
  DWORD unused = 0;
  std::vector<BYTE> version(::GetFileVersionInfoSizeW(path.c_str(), &unused));
  if (version.empty() ||
      !::GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(version.size()), version.data()))
    return 1;
  for (const wchar_t* key :
       {L"FileDescription", L"FileVersion", L"ProductVersion", L"OriginalFilename"}) {
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
    void* value = nullptr;
    UINT length = 0;
    if (::VerQueryValueW(version.data(), query.c_str(), &value, &length) && length > 0)
      std::printf("%ls: %s\n", key, Utf8Text(static_cast<const wchar_t*>(value)).c_str());
  }
  const HMODULE module = ::LoadLibraryExW(
      path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr)
    return 1;
  std::printf("icon: %s\n", ::FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON) != nullptr
                                ? "yes"
                                : "no");
  if (const HRSRC manifest = ::FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
    const auto* text = static_cast<const char*>(::LockResource(::LoadResource(module, manifest)));
    std::printf("%.*s\n", static_cast<int>(::SizeofResource(module, manifest)), text);
  }
  ::FreeLibrary(module);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::vector<std::wstring> arguments(argv + 1, argv + argc);
  if (arguments.size() == 2 && arguments[0] == L"layout")
    return Layout(arguments[1]);
  if (arguments.size() == 4 && arguments[0] == L"resize")
    return Resize(arguments[1], std::stoi(arguments[2]), std::stoi(arguments[3]));
  if (arguments.size() >= 3 && arguments[0] == L"drop")
    return Drop(arguments[1], std::vector<std::wstring>(arguments.begin() + 2, arguments.end()));
  if (arguments.size() == 3 && arguments[0] == L"pages")
    return Pages(arguments[1], Utf8Text(arguments[2]));
  if (arguments.size() == 2 && arguments[0] == L"file-dialog")
    return FileDialog(arguments[1]);
  if (arguments.size() == 2 && arguments[0] == L"resources")
    return Resources(arguments[1]);
  std::fprintf(stderr,
               "usage: win_probe layout TITLE | resize TITLE W H | drop TITLE FILE... | "
               "pages QUEUE FILE | file-dialog TITLE | resources PROGRAM\n");
  return 2;
}
