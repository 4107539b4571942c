// window_timer: starts a program on the X display and reports when its
// windows were mapped and first drawn, in milliseconds from the moment it was
// started. The times come from the server's own events (the root window's
// map notifications and a damage object on every new top-level window), so no
// polling adds a constant to them.
//
//   window_timer TITLE [--key KEYSYM TITLE]... -- PROGRAM [ARGUMENTS...]
//
// Waits for a window named TITLE to be mapped and drawn; each --key then
// presses KEYSYM and waits for the next TITLE, its times counted from the key.
// Prints one line per window, "TITLE<TAB>mapped ms<TAB>drawn ms<TAB>peak KiB",
// where peak is the program's peak resident memory once the window is drawn.
// The program is ended with SIGTERM at the end.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto WaitLimit = std::chrono::seconds(30);

struct Step {
  std::string Key;  // empty for the first window
  std::string Title;
};

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "window_timer: %s\n", message.c_str());
  std::exit(2);
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string WindowTitle(Display* display, Window window) {
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                         &left, &data) == Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
  }
  return title;
}

// The program's peak resident memory, from the kernel's own record.
long PeakKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0)
      return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// The next event, or nothing when none came before the deadline.
std::optional<XEvent> NextEvent(Display* display, Clock::time_point deadline) {
  while (XPending(display) == 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0)
      return std::nullopt;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left));
  }
  XEvent event;
  XNextEvent(display, &event);
  return event;
}

// Windows come and go while they are watched; requests about one that has
// gone are answered with errors that change nothing here.
int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

void PressKey(Display* display, const std::string& keysymName) {
  const KeySym keysym = XStringToKeysym(keysymName.c_str());
  if (keysym == NoSymbol)
    Fail("unknown key " + keysymName);
  const KeyCode code = XKeysymToKeycode(display, keysym);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Step> steps;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--key") == 0 && i + 2 < argc) {
      steps.push_back({argv[i + 1], argv[i + 2]});
      i += 2;
    } else if (steps.empty()) {
      steps.push_back({"", argv[i]});
    } else {
      Fail("usage: window_timer TITLE [--key KEYSYM TITLE]... -- PROGRAM [ARGUMENTS...]");
    }
  }
  if (steps.empty() || i + 1 >= argc)
    Fail("usage: window_timer TITLE [--key KEYSYM TITLE]... -- PROGRAM [ARGUMENTS...]");
  char** program = argv + i + 1;

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
    Fail("cannot open the display");
  int damageEvent = 0;
  int damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError))
    Fail("the X server has no DAMAGE extension");
  XSetErrorHandler(IgnoreError);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0)
    Fail("cannot start the program");
  if (pid == 0) {
    execvp(program[0], program);
    _exit(127);
  }

  std::vector<Window> created;
  for (const Step& step : steps) {
    if (!step.Key.empty()) {
      start = Clock::now();
      PressKey(display, step.Key);
    }
    const Clock::time_point deadline = Clock::now() + WaitLimit;
    Window target = None;
    double mapped = 0;
    double drawn = 0;
    while (drawn == 0) {
      const std::optional<XEvent> event = NextEvent(display, deadline);
      if (!event) {
        kill(pid, SIGTERM);
        Fail("no window '" + step.Title + "' drawn within 30 s");
      }
      if (event->type == CreateNotify) {
        // Watched from its creation on, so that no drawing escapes the count.
        XDamageCreate(display, event->xcreatewindow.window, XDamageReportNonEmpty);
        created.push_back(event->xcreatewindow.window);
      } else if (event->type == MapNotify && target == None &&
                 WindowTitle(display, event->xmap.window) == step.Title) {
        mapped = MillisecondsSince(start);
        target = event->xmap.window;
      } else if (event->type == damageEvent + XDamageNotify) {
        const auto* damage = reinterpret_cast<const XDamageNotifyEvent*>(&*event);
        XDamageSubtract(display, damage->damage, None, None);
        if (damage->drawable == target)
          drawn = MillisecondsSince(start);
      }
    }
    std::printf("%s\t%.1f\t%.1f\t%ld\n", step.Title.c_str(), mapped, drawn, PeakKiB(pid));
    std::fflush(stdout);
  }

  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  return 0;
}
