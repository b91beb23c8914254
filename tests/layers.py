"""The code's layers: each folder may include its own headers and those of
the folders below it, never one above or beside it. Prints every include
that breaks the order and fails then.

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


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    found = upward_includes(root)
    for name, number, header in found:
        print("%s:%d includes %s, which is not below it" % (name, number, header))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
