"""Seeds for the data-file fuzzer, made from the game's data files:
    make_datafile_seeds.py FOLDER DATAFILE...
writes into FOLDER each data file as it is, each of its objects alone in a
data file of its own, and copies of those cut short or with one bit of a
size or count flipped. The same data files always give the same seeds."""

import os
import random
import struct
import sys

HEADER = b"slh.ALL."
PROPERTY = b"prop"


def objects(data):
    """Each object's bytes (its properties included) of an unpacked data
    file as the build makes it, with where its two sizes stand in them."""
    assert data.startswith(HEADER), "not an unpacked data file"
    count, = struct.unpack(">I", data[8:12])
    p = 12
    for _ in range(count):
        start = p
        while data[p:p + 4] == PROPERTY:
            length, = struct.unpack(">I", data[p + 8:p + 12])
            p += 12 + length
        sizes = p + 4 - start
        stored, = struct.unpack(">I", data[p + 4:p + 8])
        p += 12 + stored
        yield data[start:p], sizes


def flip(data, first, count, rng):
    """data with one bit flipped among count bytes from first."""
    flipped = bytearray(data)
    flipped[first + rng.randrange(min(count, len(data) - first))] ^= 1 << rng.randrange(8)
    return bytes(flipped)


def main():
    folder, paths = sys.argv[1], sys.argv[2:]
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(12)
    seeds = {}
    for path in paths:
        name = os.path.basename(path)
        with open(path, "rb") as f:
            data = f.read()
        seeds[name] = data
        seeds[name + ".cut"] = data[:len(data) // 3]
        seeds[name + ".count"] = flip(data, 8, 4, rng)
        for i, (obj, sizes) in enumerate(objects(data)):
            alone = HEADER + struct.pack(">I", 1) + obj
            at = 12 + sizes
            seeds["%s.%02d" % (name, i)] = alone
            seeds["%s.%02d.cut" % (name, i)] = alone[:at + rng.randrange(len(alone) - at)]
            seeds["%s.%02d.sizes" % (name, i)] = flip(alone, at, 8, rng)
            # The start of the object's own data: a picture's depth and size,
            # a sample's format and length, a song's first track, a font's ranges.
            seeds["%s.%02d.head" % (name, i)] = flip(alone, at + 8, 8, rng)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
