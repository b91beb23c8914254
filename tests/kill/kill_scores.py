"""Kills a program that saves best scores with SIGKILL at many moments and
checks, after every kill, that the table is either the one before the save
that was cut off or the one after it, whole.

Usage: kill_scores.py SCORE_SAVER KILLS. The saver records game n with n
points, n counting on from the first game it is given, and says "saving n"
before each save; so the table after game n is known: games n down to n - 9.
"""

import os
import random
import shutil
import subprocess
import sys
import tempfile
import time


def table_after(n):
    """The file's text once games 1 to n are saved (None: no file yet)."""
    if n == 0:
        return None
    lines = ["orbitpub scores 1"]
    lines += ["%d 0 2026-12-13 07:05 100 1" % p for p in range(n, max(0, n - 10), -1)]
    return "\n".join(lines) + "\n"


def read(path):
    try:
        with open(path) as f:
            return f.read()
    except FileNotFoundError:
        return None


def main():
    saver, kills = sys.argv[1], int(sys.argv[2])
    folder = tempfile.mkdtemp(prefix="orbitpub-kill-")
    path = os.path.join(folder, "scores")
    saved = 0  # the last game the table holds
    found = {"old": 0, "new": 0, "before any save": 0}
    try:
        for kill in range(kills):
            proc = subprocess.Popen([saver, folder, str(saved + 1)],
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            time.sleep(random.uniform(0.0, 0.05))
            proc.kill()
            out, err = proc.communicate()
            if err:
                sys.exit("kill %d: the saver said: %s" % (kill, err.decode(errors="replace")))
            begun = [int(line.split()[1]) for line in out.decode().splitlines()
                     if line.startswith("saving ")]
            if not begun:
                found["before any save"] += 1
                if read(path) != table_after(saved):
                    sys.exit("kill %d before any save changed the table" % kill)
                continue
            last = begun[-1]
            text = read(path)
            if text == table_after(last):
                found["new"] += 1
                saved = last
            elif text == table_after(last - 1):
                found["old"] += 1
                saved = last - 1
            else:
                sys.exit("kill %d during the save of game %d left neither table:\n%r"
                         % (kill, last, text))
        # A last save tidies up what the kills cut off.
        subprocess.run([saver, folder, str(saved + 1), "once"], check=True, capture_output=True)
        saved += 1
        if read(path) != table_after(saved):
            sys.exit("a whole save after the kills left the wrong table:\n%r" % read(path))
        left = sorted(set(os.listdir(folder)) - {"scores", "scores.lock"})
        if left:
            sys.exit("left beside the table after a whole save: %s" % " ".join(left))
        print("%d kills: %d during a save left the old table, %d the new one, %d came before "
              "the first save; %d games saved; nothing left beside the table by the next save"
              % (kills, found["old"], found["new"], found["before any save"], saved))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
