#!/usr/bin/env python3
"""Makes the seed corpus of every fuzz target from the generated package and a few recorded logs.

    fuzz/make_corpus.py BUILD OUT

BUILD is a build folder with the generated package (BUILD/package) and the game executables;
OUT gets one folder per target (fuzz_<target> in BUILD). The logs are recorded by contest games
of the executables, run headless with a few key scripts and seeds.
"""

import fnmatch
import glob
import os
import shutil
import subprocess
import sys
import tempfile


def package_files(package, *patterns):
    found = []
    for pattern in patterns:
        found += [p for p in glob.glob(os.path.join(package, "*")) if fnmatch.fnmatch(os.path.basename(p).lower(), pattern.lower())]
    return sorted(set(found))


def put(out, target, name, data):
    folder = os.path.join(out, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def put_files(out, target, files, prefix=b""):
    for path in files:
        with open(path, "rb") as f:
            put(out, target, os.path.basename(path), prefix + f.read())


# Key scripts of the recorded contests: untouched, moving and dropping, then Esc.
KEY_SCRIPTS = [
    "",
    "".join(f"+{7 + i % 5} {k}\n" for i, k in enumerate(["Left", "Down", "Right", "Up", "Down", "Space"] * 40)),
    "200 Right\n+10 Down\n+30 Left\n+10 Left\n+10 Down\n+400 Esc\n",
]


def record_logs(build, package, game_digit, executable):
    exe = os.path.join(build, executable)
    if not os.path.exists(exe):
        return []
    logs = []
    for n, keys in enumerate(KEY_SCRIPTS):
        with tempfile.TemporaryDirectory() as temp:
            drive = os.path.join(temp, "c")
            shutil.copytree(package, drive)
            script = os.path.join(temp, "keys.txt")
            with open(script, "w") as f:
                f.write(keys)
            subprocess.run([exe, "--headless", "--dir", drive, "--keys", script, "--seed", str(3 + n),
                            "--max-ticks", "12000", "RACE", "1", "C:"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
            log = os.path.join(drive, f"T{game_digit}1.REC")
            if os.path.exists(log) and os.path.getsize(log) > 0:
                with open(log, "rb") as f:
                    logs.append(f.read())
    return logs


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    build, out = argv[1], argv[2]
    package = os.path.join(build, "package")
    shutil.rmtree(out, ignore_errors=True)
    put_files(out, "lzss_screen", package_files(package, "Menuv.cmp"))
    put_files(out, "song", package_files(package, "*.Mus", "*.ADD"), prefix=b"\x00")
    put_files(out, "voc", package_files(package, "*.voc"))
    put_files(out, "top_ten", package_files(package, "TopTen.*", "TOPTEN?.DAT"))
    put_files(out, "fireworks", package_files(package, "FireWork"))
    put_files(out, "glyph_font", package_files(package, "Word*.BIN", "CHINESE?.BIN", "MENU.BIN"))
    put_files(out, "image_blocks", package_files(package, "BLOCK.KID", "CBLOCK.KID", "B.dat", "YESNO.PIC"))
    put_files(out, "level_kid", package_files(package, "LEVEL.KID"))
    put_files(out, "level_num", package_files(package, "LEVEL.NUM"))
    for n, name in enumerate(["LEVEL.KID", "T11.REC", "C:T13.REC", "c:\\T1.REC", "..\\X", "NAME.", "A.B.C", "FZ1.TMP", "fz2"]):
        put(out, "dos_name", f"seed{n}", name.encode())
    for n, line in enumerate(["", "RACE 3 C:", "1 C:", "race 3 C:", "RACE 7 C:", "RACE 3 C: X", "6 b:", "RACE 1 .."]):
        put(out, "command_line", f"seed{n}", line.encode())
    for n, keys in enumerate(KEY_SCRIPTS + ["60 Alt+F3\n+2 press:29\n+1 release:29\n10 mouse 3 -4 1\n# c\n"]):
        put(out, "key_script", f"seed{n}", keys.encode())
    # Each replay program's target gets the logs of its game's contests.
    for target in glob.glob(os.path.join(build, "fuzz_replay_*")):
        name = os.path.basename(target)[len("fuzz_"):]
        digit, adapter = name[len("replay_"):][0], name[len("replay_"):][1].upper()
        logs = record_logs(build, package, digit, f"Blokan{digit}{adapter}") or record_logs(build, package, digit, f"Blokan{digit}V")
        for n, log in enumerate(logs):
            put(out, name, f"log{n}", log)
        put(out, name, "empty", b"")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
