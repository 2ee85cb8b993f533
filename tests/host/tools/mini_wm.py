#!/usr/bin/env python3
"""The smallest window manager the window test needs, over libX11 through ctypes.

  mini_wm.py run           manage the display in $DISPLAY until killed; prints "ready" once the
                           windows of other clients are in its hands
  mini_wm.py close WINDOW  ask a window to close, as a window manager's close button does
                           (a WM_DELETE_WINDOW client message)

A bare X server has no window manager, so full-screen requests (_NET_WM_STATE_FULLSCREEN) go
nowhere. This one maps windows, grants their configure requests, gives a newly mapped window
the keyboard, and turns full screen on and off by resizing the window to the whole screen and
back to where it was.
"""

import ctypes
import ctypes.util
import sys

X = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")

Window = ctypes.c_ulong
Atom = ctypes.c_ulong

X.XOpenDisplay.restype = ctypes.c_void_p
X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XDefaultRootWindow.restype = Window
X.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X.XDefaultScreen.argtypes = [ctypes.c_void_p]
X.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
X.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
X.XInternAtom.restype = Atom
X.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
X.XSelectInput.argtypes = [ctypes.c_void_p, Window, ctypes.c_long]
X.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
X.XFlush.argtypes = [ctypes.c_void_p]
X.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
X.XMapWindow.argtypes = [ctypes.c_void_p, Window]
X.XMoveResizeWindow.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint]
X.XSetInputFocus.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_ulong]
X.XCreateSimpleWindow.restype = Window
X.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
X.XChangeProperty.argtypes = [ctypes.c_void_p, Window, Atom, Atom, ctypes.c_int, ctypes.c_int,
                              ctypes.c_void_p, ctypes.c_int]
X.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
X.XGetGeometry.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window)] + \
    [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
X.XConfigureWindow.argtypes = [ctypes.c_void_p, Window, ctypes.c_uint, ctypes.c_void_p]

ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
X.XSetErrorHandler.argtypes = [ERROR_HANDLER]

# event types, masks and property modes of the X protocol
MAP_REQUEST, CONFIGURE_REQUEST, CLIENT_MESSAGE = 20, 23, 33
SUBSTRUCTURE_NOTIFY, SUBSTRUCTURE_REDIRECT = 1 << 19, 1 << 20
PROP_REPLACE = 0
XA_ATOM, XA_WINDOW, XA_STRING = 4, 33, 31
REVERT_TO_POINTER_ROOT = 1
NET_WM_STATE_REMOVE, NET_WM_STATE_ADD, NET_WM_STATE_TOGGLE = 0, 1, 2

LONG = ctypes.sizeof(ctypes.c_long)


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


class XWindowChanges(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("sibling", Window), ("stack_mode", ctypes.c_int)]


def field(event, offset, ctype):
    return ctype.from_buffer(event, offset).value


# Offsets in the 64-bit layouts of the events used (type, serial, send_event, display come first).
HEAD = 4 * LONG


def atoms(dpy, *names):
    return [X.XInternAtom(dpy, n.encode(), 0) for n in names]


def set_atoms(dpy, window, prop, type_, values, format_=32):
    arr = (ctypes.c_long * max(1, len(values)))(*values)
    X.XChangeProperty(dpy, window, prop, type_, format_, PROP_REPLACE, arr, len(values))


def open_display():
    dpy = X.XOpenDisplay(None)
    if not dpy:
        sys.exit("mini_wm: cannot open the display")
    return dpy


def run():
    dpy = open_display()
    # windows vanish while we handle them; a window manager shrugs that off
    ignore_errors = ERROR_HANDLER(lambda d, e: 0)  # referenced for as long as the loop runs
    X.XSetErrorHandler(ignore_errors)
    screen = X.XDefaultScreen(dpy)
    root = X.XDefaultRootWindow(dpy)
    screen_w, screen_h = X.XDisplayWidth(dpy, screen), X.XDisplayHeight(dpy, screen)
    (net_supported, net_check, net_wm_name, net_state, net_fullscreen, utf8) = atoms(
        dpy, "_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME", "_NET_WM_STATE",
        "_NET_WM_STATE_FULLSCREEN", "UTF8_STRING")

    X.XSelectInput(dpy, root, SUBSTRUCTURE_REDIRECT | SUBSTRUCTURE_NOTIFY)
    check = X.XCreateSimpleWindow(dpy, root, -10, -10, 1, 1, 0, 0, 0)
    set_atoms(dpy, root, net_supported, XA_ATOM, [net_state, net_fullscreen])
    set_atoms(dpy, root, net_check, XA_WINDOW, [check])
    set_atoms(dpy, check, net_check, XA_WINDOW, [check])
    name = b"mini_wm"
    X.XChangeProperty(dpy, check, net_wm_name, utf8, 8, PROP_REPLACE, name, len(name))
    X.XSync(dpy, 0)
    print("ready", flush=True)

    saved = {}  # window -> geometry before full screen
    event = XEvent()
    while True:
        X.XNextEvent(dpy, ctypes.byref(event))
        if event.type == MAP_REQUEST:
            window = field(event, HEAD + LONG, Window)
            X.XMapWindow(dpy, window)
            X.XSetInputFocus(dpy, window, REVERT_TO_POINTER_ROOT, 0)
        elif event.type == CONFIGURE_REQUEST:
            window = field(event, HEAD + LONG, Window)
            base = HEAD + 2 * LONG
            changes = XWindowChanges(
                field(event, base, ctypes.c_int), field(event, base + 4, ctypes.c_int),
                field(event, base + 8, ctypes.c_int), field(event, base + 12, ctypes.c_int),
                field(event, base + 16, ctypes.c_int), field(event, base + 24, Window),
                field(event, base + 32, ctypes.c_int))
            mask = field(event, base + 40, ctypes.c_ulong)
            X.XConfigureWindow(dpy, window, mask & 0x7F, ctypes.byref(changes))
        elif event.type == CLIENT_MESSAGE:
            window = field(event, HEAD, Window)
            message = field(event, HEAD + LONG, Atom)
            data = HEAD + 3 * LONG
            action = field(event, data, ctypes.c_long)
            props = (field(event, data + LONG, ctypes.c_ulong), field(event, data + 2 * LONG, ctypes.c_ulong))
            if message != net_state or net_fullscreen not in props:
                continue
            on = window in saved
            want = {NET_WM_STATE_ADD: True, NET_WM_STATE_REMOVE: False}.get(action, not on)
            if want and not on:
                rw, x, y = Window(), ctypes.c_int(), ctypes.c_int()
                w, h, bw, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
                X.XGetGeometry(dpy, window, ctypes.byref(rw), ctypes.byref(x), ctypes.byref(y),
                               ctypes.byref(w), ctypes.byref(h), ctypes.byref(bw), ctypes.byref(depth))
                saved[window] = (x.value, y.value, w.value, h.value)
                X.XMoveResizeWindow(dpy, window, 0, 0, screen_w, screen_h)
                set_atoms(dpy, window, net_state, XA_ATOM, [net_fullscreen])
            elif not want and on:
                x, y, w, h = saved.pop(window)
                X.XMoveResizeWindow(dpy, window, x, y, w, h)
                set_atoms(dpy, window, net_state, XA_ATOM, [])
        X.XFlush(dpy)


def close(window):
    dpy = open_display()
    protocols, delete = atoms(dpy, "WM_PROTOCOLS", "WM_DELETE_WINDOW")
    event = XEvent()
    ctypes.c_int.from_buffer(event, 0).value = CLIENT_MESSAGE
    Window.from_buffer(event, HEAD).value = window
    Atom.from_buffer(event, HEAD + LONG).value = protocols
    ctypes.c_int.from_buffer(event, HEAD + 2 * LONG).value = 32
    ctypes.c_long.from_buffer(event, HEAD + 3 * LONG).value = delete
    X.XSendEvent(dpy, window, 0, 0, ctypes.byref(event))
    X.XSync(dpy, 0)


def main(argv):
    if len(argv) == 2 and argv[1] == "run":
        run()
    elif len(argv) == 3 and argv[1] == "close":
        close(int(argv[2], 0))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
