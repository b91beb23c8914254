"""Speech as the player hears it (music off, no cues, the sound caught):
with speech = 1 the main menu's walk says "Play", "Help", "About" and
"Song & Music" as it lights them, each in its own stretch that matches the
voice's sample of that text, and stays on each entry at least as long as its
speech; the "Escape?" question and the "Game Over" box that follows say
their texts; with speech = 0 the same walk is silent. The voice's samples
are read from the game's own voice.dat (sample n speaks phrase n of the
game's table)."""

import os
import struct
import subprocess
import tempfile
import time
import unittest

import harness
from gamescreens import (MESSAGE_GREY, MESSAGE_PROBE, ask_to_leave, question_asked,
                         start_level)

QUIT = harness.MENU_ENTRIES.index("Quit")


def phrase_indices(*texts):
    """The indices of texts in the game's table of phrases (ui/phrases.h),
    as the build's own tool beside the X helper writes the table out."""
    _, xhelper = harness.tool_paths()
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([os.path.join(os.path.dirname(xhelper), "phrasetexts"), folder],
                       check=True, capture_output=True)
        said = {}
        for name in os.listdir(folder):
            with open(os.path.join(folder, name)) as f:
                said[f.read()] = int(name.split(".")[0])
    return [said[text] for text in texts]


PLAY, HELP, ABOUT, SONGS, ESCAPE, YES, GAME_OVER = phrase_indices(
    "Play", "Help", "About", "Song & Music", "Escape?", "Yes", "Game Over")
BLOCK = 0.01  # seconds of sound in one step of an envelope
# How alike a caught stretch and a sample's envelope must be to be taken
# for it: a word and its own sample come out at 0.97 and more. Two short
# words can come near that too, so a stretch must also be most like its own.
LIKE = 0.9


def settings(speech):
    return lambda home: home.write_settings(
        "sound = 255\nmidi = 0\ncues = 0\nspeech = %d\n" % speech)


def voice_samples():
    """The samples of voice.dat as (rate, signed 16-bit values), in order."""
    game_dir, _ = harness.tool_paths()
    with open(os.path.join(game_dir, "voice.dat"), "rb") as f:
        data = f.read()
    # The file-level magic (not packed), the data file's magic, the count.
    assert data[:8] == b"slh.ALL.", data[:8]
    count = struct.unpack(">I", data[8:12])[0]
    pos, samples = 12, []
    for _ in range(count):
        while data[pos:pos + 4] == b"prop":
            pos += 12 + struct.unpack(">I", data[pos + 8:pos + 12])[0]
        kind, stored = data[pos:pos + 4], struct.unpack(">I", data[pos + 4:pos + 8])[0]
        body = data[pos + 12:pos + 12 + stored]
        pos += 12 + stored
        assert kind == b"SAMP", kind
        bits, rate, length = struct.unpack(">hHI", body[:8])
        assert bits == 16, bits  # the build makes 16-bit mono samples
        values = struct.unpack("<%dH" % length, body[8:8 + 2 * length])
        samples.append((rate, [v - 0x8000 for v in values]))
    return samples


def envelope(values, rate, channels=1):
    """RMS level of each BLOCK of sound."""
    n = int(rate * BLOCK) * channels
    return [(sum(v * v for v in values[i:i + n]) / n) ** 0.5
            for i in range(0, len(values) - n + 1, n)]


# The silence the game puts between two phrases said as one.
PIECE_GAP = 0.1


def reference(samples, *phrases):
    """The envelope of phrases said one after another, as the game says them."""
    rate = samples[phrases[0]][0]
    gap = [0] * int(rate * PIECE_GAP)
    values = []
    for k, p in enumerate(phrases):
        values += (gap if k else []) + samples[p][1]
    return envelope(values, rate)


def caught(game):
    sound = game.sound()
    return envelope([s - 0x8000 for s in sound.samples], sound.rate, sound.channels)


def stretches(levels, gap=0.15):
    """The loud stretches of an envelope, as lists of levels: parts above a
    twentieth of the loudest block, apart when quiet for more than gap."""
    loud = max(levels, default=0) / 20
    found, start, quiet = [], None, 0
    for i, level in enumerate(levels + [0] * int(gap / BLOCK + 2)):
        if level > loud:
            start = i if start is None else start
            quiet = 0
        elif start is not None:
            quiet += 1
            if quiet > gap / BLOCK:
                found.append(levels[start:i - quiet + 1])
                start = None
    return [s for s in found if len(s) * BLOCK >= 0.1]


def likeness(heard, sample, slack=10):
    """How alike two envelopes are: their correlation, the sample shifted by
    at most slack blocks either way, over a window that holds both whole (so
    a stretch longer or shorter than the sample counts against it)."""
    n = max(len(heard), len(sample)) + 2 * slack
    a = [0] * slack + heard + [0] * (n - slack - len(heard))
    ma = sum(a) / n
    va = sum((x - ma) ** 2 for x in a) ** 0.5
    best = -1.0
    for shift in range(2 * slack + 1):
        b = [0] * shift + sample + [0] * (n - shift - len(sample))
        mb = sum(b) / n
        vb = sum((y - mb) ** 2 for y in b) ** 0.5
        if va and vb:
            cov = sum((x - ma) * (y - mb) for x, y in zip(a, b))
            best = max(best, cov / (va * vb))
    return best


def best_match(levels, sample):
    """The best likeness of the sample anywhere in a longer envelope."""
    return max((likeness(levels[i:i + len(sample)], sample, slack=0)
                for i in range(0, max(1, len(levels) - len(sample) + 1))), default=0)


def walk_steps(game, steps, timeout=30):
    """Watches the main menu's walk until it has been seen to arrive at the
    entries 0 to steps one after another; returns for each of the first
    steps entries the least time it can have been lit: from the first look
    that saw it lit to the last look before the next was seen."""
    seen = {}  # row: (first look that saw it, the look before that)
    last_look, last_row, order = time.monotonic(), None, []
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        look = time.monotonic()
        row = game.menu_row()
        if row is not None and row != last_row:
            order.append(row)
            seen[row] = (look, last_look)
            if row == 0:
                order, seen = [0], {0: seen[0]}
            if order == list(range(steps + 1)):
                return [seen[i + 1][1] - seen[i][0] for i in range(steps)]
        last_row, last_look = row, look
        time.sleep(0.005)
    raise harness.Timeout("the walk from Play to entry %d, seen %r" % (steps, order))


class MenuSpeechTest(unittest.TestCase):
    def test_the_walk_says_each_entry_and_waits_for_it(self):
        samples = voice_samples()
        entries = [PLAY, HELP, ABOUT, SONGS]
        for speech in (1, 0):
            with self.subTest(speech=speech):
                with harness.Run(home_setup=settings(speech)) as game:
                    game.to_main_menu()
                    lit = walk_steps(game, len(entries))
                    game.pick(QUIT, timeout=30)
                    self.assertEqual(game.wait_exit(10), 0)
                    self.assertEqual(game.stderr_lines(), [])
                    sound = game.sound()
                    heard = stretches(caught(game))
                self.assertGreater(sound.seconds(), 2.0, "the sound was caught at all")
                if not speech:
                    self.assertLessEqual(sound.peak(), 16, "not a sound")
                    continue
                # Each step on the screen lasts at least its entry's speech
                # (the screen's time: the caught sound runs faster).
                for entry, seconds in zip(entries, lit):
                    spoken = len(samples[entry][1]) / samples[entry][0]
                    self.assertGreaterEqual(seconds, spoken, harness.MENU_ENTRIES[entry])
                # The first stretch like "Play" and the three after it.
                refs = [reference(samples, e) for e in entries]
                first = next((i for i, s in enumerate(heard) if likeness(s, refs[0]) > LIKE),
                             None)
                self.assertIsNotNone(first, "Play is heard")
                walk = heard[first:first + 4]
                self.assertEqual(len(walk), 4, "four stretches")
                for k, stretch in enumerate(walk):
                    alike = [likeness(stretch, ref) for ref in refs]
                    name = harness.MENU_ENTRIES[entries[k]]
                    self.assertGreater(alike[k], LIKE, "%s: %r" % (name, alike))
                    self.assertEqual(alike.index(max(alike)), k, "%s: %r" % (name, alike))


def wait_spoken(game, start, samples, phrases, what, timeout=10):
    """Waits until the sound caught after the first start samples holds the
    voice's samples of phrases, said one after another."""
    sample = reference(samples, *phrases)

    def heard():
        sound = game.sound()
        levels = envelope([s - 0x8000 for s in sound.samples[start:]], sound.rate,
                          sound.channels)
        return best_match(levels, sample) > LIKE
    game.wait(heard, timeout, what + " said", interval=0.3)


class MessageSpeechTest(unittest.TestCase):
    def test_the_escape_question_and_the_game_over_box_speak(self):
        samples = voice_samples()
        with harness.Run(home_setup=settings(1)) as game:
            start_level(game)
            start = len(game.sound().samples)
            if not ask_to_leave(game):
                self.fail('no "Escape?" question in three shots')
            # "Yes" stays lit until the question and its answer are said.
            wait_spoken(game, start, samples, (ESCAPE, YES), '"Escape?" and "Yes"')
            self.assertTrue(question_asked(game), '"Yes" still lit')
            start = len(game.sound().samples)
            game.press()
            game.wait(lambda: game.probe([MESSAGE_PROBE]) == [MESSAGE_GREY], 5,
                      'the "Game Over" box')
            wait_spoken(game, start, samples, (GAME_OVER,), '"Game Over"')
            game.press()
            game.walk_starts()
            game.pick(QUIT, timeout=30)
            self.assertEqual(game.wait_exit(10), 0)
            self.assertEqual(game.stderr_lines(), [])


if __name__ == "__main__":
    harness.main()
