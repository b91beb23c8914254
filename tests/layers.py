"""The code's layers: each folder may include its own headers and those of
the folders below it, never one above or beside it; and each header's
include guard names the folder it stands in (ORBITPUB_FOLDER_NAME_H), so a
header moved to another layer is moved whole. Prints every include that
breaks the order, and every guard that names another place, and fails then.

    python3 tests/layers.py [SOURCE_DIR]
"""

import os
import re
import sys

# Each folder with the folders it may include besides itself.
BELOW = {
    "base": set(),
    "ui": {"base"},
    "game": {"ui", "base"},
    "session": {"game", "ui", "base"},
    "song": {"game", "ui", "base"},
    "app": {"session", "song", "game", "ui", "base"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
GUARD = re.compile(r'^\s*#\s*ifndef\s+(\w+)')


def upward_includes(root):
    """(file, line number, included header) for every include that points
    at a folder of ours the including folder does not stand on."""
    found = []
    for folder, allowed in BELOW.items():
        path = os.path.join(root, folder)
        for name in sorted(os.listdir(path)):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(path, name)) as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1).split("/")[0]
                    if target in BELOW and target != folder and target not in allowed:
                        found.append(("%s/%s" % (folder, name), number, m.group(1)))
    return found


def misplaced_guards(root):
    """(header, its guard) for every header whose include guard does not
    name its folder and its own name."""
    found = []
    for folder in BELOW:
        path = os.path.join(root, folder)
        for name in sorted(os.listdir(path)):
            if not name.endswith(".h"):
                continue
            want = "ORBITPUB_%s_%s_H" % (folder.upper(), name[:-2].upper())
            with open(os.path.join(path, name)) as f:
                guards = [m.group(1) for m in map(GUARD.match, f) if m]
            if not guards or guards[0] != want:
                found.append(("%s/%s" % (folder, name), guards[0] if guards else "no guard"))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    found = upward_includes(root)
    for name, number, header in found:
        print("%s:%d includes %s, which is not below it" % (name, number, header))
    guards = misplaced_guards(root)
    for name, guard in guards:
        print("%s: its include guard %s names another place" % (name, guard))
    return 1 if found or guards else 0


if __name__ == "__main__":
    sys.exit(main())
