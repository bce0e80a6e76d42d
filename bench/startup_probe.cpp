// Starts one program on the X display and reports, as one JSON line, how long
// it took from exec until its window was mapped and until its painting had
// settled, its peak resident memory at that point, and a digest of the
// window's pixels then, so that two programs can be shown to draw the same.
//
// Mapping is seen through SubstructureNotify on the root window and painting
// through a Damage object on the root window; both exist before the program
// starts, so no event can be missed. Painting counts as settled when nothing
// inside the window has changed for the settle time; the figure is the time
// of the last change before that quiet.
//
// Usage: startup_probe [--settle MS] [--timeout MS] [--any-window] -- PROGRAM [ARG...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start, Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(t - start).count();
}

// A field such as VmHWM of /proc/PID/status, in KiB.
std::optional<long> status_kib(pid_t pid, std::string_view field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
      return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
  }
  return std::nullopt;
}

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool meets(const XRectangle& r) const {
    return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
  }
};

// FNV-1a over the pixels of r on the screen, as text; empty when they
// cannot be read (a window partly off the screen).
std::string pixel_digest(Display* display, const Rect& r) {
  const auto ignore = [](Display*, XErrorEvent*) { return 0; };
  const auto previous = XSetErrorHandler(ignore);
  XImage* image = r.width > 0 && r.height > 0
                      ? XGetImage(display, DefaultRootWindow(display), r.x, r.y, static_cast<unsigned>(r.width),
                                  static_cast<unsigned>(r.height), AllPlanes, ZPixmap)
                      : nullptr;
  XSync(display, False);
  XSetErrorHandler(previous);
  if (image == nullptr) return {};
  std::uint64_t hash = 14695981039346656037ULL;
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      hash = (hash ^ XGetPixel(image, x, y)) * 1099511628211ULL;
    }
  }
  XDestroyImage(image);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

Rect root_rect(Display* display, Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return {x, y, attributes.width, attributes.height};
}

[[noreturn]] void usage() {
  std::fputs("usage: startup_probe [--settle MS] [--timeout MS] [--min-size N] -- PROGRAM [ARG...]\n", stderr);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  int settle_ms = 400;
  int timeout_ms = 30000;
  int min_size = 16;  // toolkits map tiny helper windows; the real one is larger
  int first = 1;
  for (; first < argc; ++first) {
    const std::string_view arg = argv[first];
    if (arg == "--") {
      ++first;
      break;
    }
    if (first + 1 >= argc) usage();
    if (arg == "--settle") {
      settle_ms = std::atoi(argv[++first]);
    } else if (arg == "--timeout") {
      timeout_ms = std::atoi(argv[++first]);
    } else if (arg == "--min-size") {
      min_size = std::atoi(argv[++first]);
    } else {
      usage();
    }
  }
  if (first >= argc) usage();

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("startup_probe: cannot open the display\n", stderr);
    return 2;
  }
  int damage_event = 0, damage_error = 0;
  if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
    std::fputs("startup_probe: the display has no DAMAGE extension\n", stderr);
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  const Damage damage = XDamageCreate(display, root, XDamageReportRawRectangles);
  XSync(display, False);
  XEvent stale;
  while (XPending(display) > 0) XNextEvent(display, &stale);

  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("startup_probe: fork");
    return 2;
  }
  if (pid == 0) {
    setpgid(0, 0);
    close(ConnectionNumber(display));
    execvp(argv[first], argv + first);
    std::perror("startup_probe: exec");
    _exit(127);
  }
  setpgid(pid, pid);

  std::optional<Clock::time_point> mapped, first_paint, last_paint;
  Rect window_rect;
  bool exited = false;
  int status = 0;
  const Clock::time_point deadline = start + std::chrono::milliseconds(timeout_ms);

  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      const Clock::time_point now = Clock::now();
      if (event.type == MapNotify && !mapped && event.xmap.event == root) {
        const Rect r = root_rect(display, event.xmap.window);
        if (r.width >= min_size && r.height >= min_size) {
          mapped = now;
          window_rect = r;
        }
      } else if (event.type == damage_event + XDamageNotify) {
        const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (mapped && window_rect.meets(d.area)) {
          if (!first_paint) first_paint = now;
          last_paint = now;
        }
      }
    }
    const Clock::time_point now = Clock::now();
    if (last_paint && now - *last_paint >= std::chrono::milliseconds(settle_ms)) break;
    if (now >= deadline) break;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      exited = true;
      break;
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 5);
  }

  const std::optional<long> hwm = exited ? std::nullopt : status_kib(pid, "VmHWM");
  const std::optional<long> rss = exited ? std::nullopt : status_kib(pid, "VmRSS");
  const std::string pixels = !exited && last_paint ? pixel_digest(display, window_rect) : std::string();
  if (!exited) {
    kill(-pid, SIGTERM);
    waitpid(pid, &status, 0);
  }
  XDamageDestroy(display, damage);
  XCloseDisplay(display);

  auto ms = [&](const std::optional<Clock::time_point>& t) {
    return t ? std::to_string(ms_since(start, *t)) : std::string("null");
  };
  auto kib = [](const std::optional<long>& v) { return v ? std::to_string(*v) : std::string("null"); };
  std::printf(
      "{\"map_ms\": %s, \"first_paint_ms\": %s, \"paint_ms\": %s, \"hwm_kib\": %s, \"rss_kib\": %s, "
      "\"width\": %d, \"height\": %d, \"exited_early\": %s, \"pixels\": \"%s\"}\n",
      ms(mapped).c_str(), ms(first_paint).c_str(), ms(last_paint).c_str(), kib(hwm).c_str(), kib(rss).c_str(),
      window_rect.width, window_rect.height, exited ? "true" : "false", pixels.c_str());
  return last_paint ? 0 : 1;
}
