#!/usr/bin/env python3
"""Latencies of the window host under Xvfb, measured from outside as a user would feel them.

Keys are typed through the X server's XTEST extension (the time is taken just before each key
goes to the server), the screen is read from Xvfb's frame buffer file (Xvfb -fbdir DIR writes the
screen to DIR/Xvfb_screen0 as an XWD image and keeps it up to date), and the sound from the file
that SDL's disk audio driver writes.

  latency.py keys-to-screen SCREEN X Y WIDTH HEIGHT TRIALS KEY...
      TRIALS times: wait for the rectangle X,Y,WIDTH,HEIGHT of the screen to change by itself
      (the program's own animation; at most 300 ms), then 3 ms later type the next KEY (in turn)
      and time until the rectangle changes (at most 50 ms: else the trial has no answer). Then
      as many control trials without a key: the time until the next change by itself, which a
      key's answer must beat to be told apart from it.
  latency.py type STEPS
      types the keys of STEPS ("MS KEY" pairs separated by commas, each MS after the one before;
      KEY as X key names joined by +, such as alt+F1) and prints the host time of the last one.
  latency.py sound-lag CAPTURE REPORT KEY_TIME REFERENCE KEY_TICK THRESHOLD
      the first sample of the capture after the key at KEY_TIME whose size reaches THRESHOLD is
      the sound that key started; the sound sink's REPORT (VPC_SOUND_REPORT) tells when the
      device took the buffer that holds it. The headless run REFERENCE (a WAV) got the same key at
      timer tick KEY_TICK: the program's own delay from the key to that sample there is
      subtracted, so what is left is the host's: the key reaching the machine and the sound
      reaching the device.

Only the Python standard library is used (and libX11 and libXtst through ctypes).
"""

import ctypes
import mmap
import os
import statistics
import struct
import sys
import time
import wave

KEY_ALIASES = {"alt": "Alt_L", "ctrl": "Control_L", "shift": "Shift_L"}
NS_PER_TICK = 65536 * 1e9 / 1193182


class Keyboard:
    """Key presses through XTEST on the display of $DISPLAY."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("cannot open the display %s" % os.environ.get("DISPLAY"))

    def code(self, name):
        sym = self.x11.XStringToKeysym(KEY_ALIASES.get(name.lower(), name).encode())
        code = self.x11.XKeysymToKeycode(self.display, sym) if sym else 0
        if not code:
            raise SystemExit("no key %s" % name)
        return code

    def send(self, code, down):
        self.xtst.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)
        self.x11.XFlush(self.display)

    def press(self, combo):
        """Presses the keys of combo (names joined by +); returns them for release()."""
        codes = [self.code(n) for n in combo.split("+")]
        for c in codes:
            self.send(c, True)
        return codes

    def release(self, codes):
        for c in reversed(codes):
            self.send(c, False)

    def tap(self, combo):
        codes = self.press(combo)
        time.sleep(0.02)
        self.release(codes)


class Screen:
    """A rectangle of Xvfb's screen (every second row of it), read from its frame buffer file."""

    def __init__(self, path, x, y, width, height):
        with open(path, "rb") as f:
            self.map = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
        h = struct.unpack(">25I", self.map[:100])
        header_size, bits_per_pixel, bytes_per_line, ncolors = h[0], h[11], h[12], h[19]
        first = header_size + 12 * ncolors + x * bits_per_pixel // 8
        self.rows = [first + r * bytes_per_line for r in range(y, y + height, 2)]
        self.length = width * bits_per_pixel // 8

    def grab(self):
        m, n = self.map, self.length
        return b"".join([m[o:o + n] for o in self.rows])

    def wait_change(self, before, timeout):
        """(time, rows) of the first change from before within timeout seconds, or (None, rows)."""
        limit = time.monotonic() + timeout
        while True:
            now = time.monotonic()
            rows = self.grab()
            if rows != before:
                return now, rows
            if now > limit:
                return None, rows


def summary(name, values_ms, missing, unit="ms"):
    if not values_ms:
        return "%s: no figures (%d without an answer)" % (name, missing)
    v = sorted(values_ms)
    p90 = v[min(len(v) - 1, int(round(0.9 * (len(v) - 1))))]
    return "%s: median %.1f %s, 90%% at most %.1f, range %.1f-%.1f, %d trials%s" % (
        name, statistics.median(v), unit, p90, v[0], v[-1], len(v),
        ", %d without an answer" % missing if missing else "")


def trial(screen, keyboard, combo, timeout):
    """Waits for a change by itself, then 3 ms later types combo (or nothing) and times the next
    change: milliseconds, or None when none came within timeout seconds."""
    _, rows = screen.wait_change(screen.grab(), 0.3)
    time.sleep(0.003)
    rows = screen.grab()
    t0 = time.monotonic()
    codes = keyboard.press(combo) if combo else []
    t1, rows = screen.wait_change(rows, timeout)
    keyboard.release(codes)
    time.sleep(0.1)
    return None if t1 is None else 1000 * (t1 - t0)


def keys_to_screen(args):
    path, x, y, width, height, trials = args[0], int(args[1]), int(args[2]), int(args[3]), int(args[4]), int(args[5])
    keys = args[6:]
    screen = Screen(path, x, y, width, height)
    keyboard = Keyboard()
    answers = [trial(screen, keyboard, keys[i % len(keys)], 0.05) for i in range(trials)]
    controls = [trial(screen, keyboard, None, 0.3) for _ in range(trials)]
    key_ms = [a for a in answers if a is not None]
    control_ms = [c for c in controls if c is not None]
    quiet = trials - len(control_ms)
    print(summary("key to screen", key_ms, trials - len(key_ms)))
    print(summary("control, the next change without a key", control_ms, 0) +
          (" (%d of %d trials without a change in 300 ms)" % (quiet, trials) if quiet else ""))
    if key_ms:
        print("key-to-screen-median %.1f" % statistics.median(key_ms))


def onset(samples, start, threshold):
    for i in range(start, len(samples)):
        if abs(samples[i]) >= threshold:
            return i
    return None


def type_keys(args):
    """Types the keys of STEPS; prints the host time (CLOCK_MONOTONIC) of the last key."""
    keyboard = Keyboard()
    key_time = None
    for step in args[0].split(","):
        ms, combo = step.split()
        time.sleep(int(ms) / 1000)
        key_time = time.monotonic()
        keyboard.tap(combo)
    print("last-key %.6f" % key_time)


def sound_lag(args):
    capture, report, key_time, reference, key_tick, threshold = (
        args[0], args[1], float(args[2]), args[3], int(args[4]), int(args[5]))
    with wave.open(reference) as w:
        ref_rate = w.getframerate()
        n = w.getnframes()
        ref = struct.unpack("<%dh" % n, w.readframes(n))
    key_ns = key_tick * NS_PER_TICK
    ref_onset = onset(ref, int(key_ns * ref_rate / 1e9), threshold)
    if ref_onset is None:
        raise SystemExit("the reference has no sound after tick %d" % key_tick)
    program_delay = ref_onset / ref_rate - key_ns / 1e9

    lines = open(report).read().splitlines()
    rate = int(lines[0].split()[1])
    buffers = [(int(t) / 1e9, int(f)) for t, f in (line.split() for line in lines[1:])]
    data = open(capture, "rb").read()
    samples = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
    # the sound that the key started is in a buffer taken after the key
    first = next((f for t, f in buffers if t >= key_time), None)
    n = onset(samples, first, threshold) if first is not None else None
    if n is None:
        raise SystemExit("no sound in the capture after the key")
    taken, before = max((b for b in buffers if b[1] <= n), key=lambda b: b[1])
    heard = taken + (n - before) / rate
    print("the program's own delay from the key to the sound (headless): %.1f ms" % (1000 * program_delay))
    print("sound-lag %.1f" % (1000 * (heard - key_time - program_delay)))


def main():
    commands = {"keys-to-screen": keys_to_screen, "type": type_keys, "sound-lag": sound_lag}
    if len(sys.argv) < 2 or sys.argv[1] not in commands:
        raise SystemExit(__doc__)
    commands[sys.argv[1]](sys.argv[2:])


if __name__ == "__main__":
    main()
