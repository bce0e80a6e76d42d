// The display's floor: the least a program can do to put a 312 x 143 window
// on the screen and paint it, straight through Xlib.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

// Opens a centred window on the default screen, fills it with one colour at each final Expose and
// ends when the window manager asks it to close.
int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("xlib_window: cannot open the display\n", stderr);
    return 1;
  }
  const int screen = DefaultScreen(display);
  constexpr unsigned width = 312;
  constexpr unsigned height = 143;
  const int x = (DisplayWidth(display, screen) - static_cast<int>(width)) / 2;
  const int y = (DisplayHeight(display, screen) - static_cast<int>(height)) / 2;
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, width, height, 0,
                                            BlackPixel(display, screen), WhitePixel(display, screen));
  XStoreName(display, window, "xlib_window");
  Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
  // Without this protocol a window manager closes the window by cutting the connection, and the
  // loop would get no ClientMessage to end on.
  XSetWMProtocols(display, window, &delete_window, 1);
  // Chosen before the window is mapped, so that the first Expose is not missed.
  XSelectInput(display, window, ExposureMask);
  GC gc = XCreateGC(display, window, 0, nullptr);
  XSetForeground(display, gc, 0xF0F0F0);
  XMapWindow(display, window);

  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    // A count above zero means more Expose events follow; one fill at the last covers the whole
    // window.
    if (event.type == Expose && event.xexpose.count == 0) {
      XFillRectangle(display, window, gc, 0, 0, width, height);
      XFlush(display);
    } else if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == delete_window) {
      break;
    }
  }
  XFreeGC(display, gc);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return 0;
}
