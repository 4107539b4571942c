#pragma once

// RunProcess for Windows; include child_process.h.

#include <windows.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

// One argument quoted so that the C run-time's command-line parsing gives it
// back unchanged: backslashes double only where a quote follows them.
inline std::string QuotedArgument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos)
    return argument;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(2 * backslashes, '\\');
  quoted.push_back('"');
  return quoted;
}

// A handle that child processes inherit, closed when this goes.
class InheritedHandle {
 public:
  InheritedHandle(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    Handle = ::CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (Handle == INVALID_HANDLE_VALUE)
      throw std::runtime_error("cannot open " + path);
  }
  ~InheritedHandle() { ::CloseHandle(Handle); }
  InheritedHandle(const InheritedHandle&) = delete;
  InheritedHandle& operator=(const InheritedHandle&) = delete;
  HANDLE Handle;
};

// Wine now and then fails to create a process that starts fine a moment
// later; the program has not run then, so starting it again is safe. The
// error of each failed attempt is kept for the message.
inline PROCESS_INFORMATION StartProcess(const std::string& program, std::string commandLine,
                                        STARTUPINFOA startup) {
  constexpr int kAttempts = 3;
  std::string errors;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    PROCESS_INFORMATION process{};
    if (::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                         nullptr, &startup, &process))
      return process;
    errors += " " + std::to_string(::GetLastError());
    ::Sleep(100);
  }
  throw std::runtime_error("cannot start " + program + " (errors" + errors + ")");
}

inline ProcessResult RunProcess(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const std::string& stdoutPath = {}) {
  const TempDir capture;
  const std::string outPath = stdoutPath.empty() ? capture / "out" : stdoutPath;
  const std::string errPath = capture / "err";
  ProcessResult result;
  {
    const InheritedHandle in("NUL", GENERIC_READ, OPEN_EXISTING);
    const InheritedHandle out(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    const InheritedHandle err(errPath, GENERIC_WRITE, CREATE_ALWAYS);

    std::string commandLine = QuotedArgument(program);
    for (const std::string& argument : arguments)
      commandLine += " " + QuotedArgument(argument);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.Handle;
    startup.hStdOutput = out.Handle;
    startup.hStdError = err.Handle;
    const PROCESS_INFORMATION process = StartProcess(program, commandLine, startup);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    result.ExitCode = static_cast<int>(exitCode);
  }

  const auto slurp = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  };
  if (stdoutPath.empty())
    result.Out = slurp(outPath);
  result.Err = slurp(errPath);
  return result;
}
