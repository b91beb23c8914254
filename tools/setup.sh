#!/bin/sh
# Sets the game up on a Debian 12 machine: installs the Debian packages that
# are missing, builds everything into build/, then plays or tests.
#   tools/setup.sh play   build and start the game
#   tools/setup.sh test   build and run every test, headless
set -eu
cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in
    play|test) ;;
    *) echo "usage: tools/setup.sh play|test" >&2; exit 2 ;;
esac

# What building and playing need: the compiler and build tools, the game's
# libraries, and the tools the asset build makes the pictures, fonts, songs
# and sounds with.
play_packages="build-essential cmake pkg-config
  liballegro4-dev libmpg123-dev libx11-dev libfreetype-dev
  imagemagick librsvg2-bin fonts-comic-neue timgm6mb-soundfont
  abcmidi timidity espeak-ng sox lame"
# What only the tests need: clang for the fuzzers, GoogleTest and Google
# Benchmark, Python for the end-to-end tests, the headless X server and
# its key presser, openbox as a window manager for the full-screen test,
# mpg123 for the recordings of the MP3 tests, and the
# checkers of the manual page, menu entry and metainfo, with dpkg-dev for
# the package's dependency scan. The Debian package's test builds it with
# debhelper, checks it with lintian, shows where two builds differ with
# diffoscope-minimal, and gives the second build another clock (faketime)
# and a French locale (locales).
test_packages="clang libgtest-dev libbenchmark-dev
  python3 xvfb xdotool openbox mpg123
  groff-base desktop-file-utils appstream dpkg-dev
  debhelper lintian diffoscope-minimal faketime locales"

packages=$play_packages
testing=OFF
if [ "$mode" = test ]; then
    packages="$play_packages $test_packages"
    testing=ON
fi

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
        missing="$missing $p"
    fi
done
if [ -n "$missing" ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    echo "Installing:$missing"
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi

cmake -S . -B build -DBUILD_TESTING=$testing
cmake --build build -j"$(nproc)"

if [ "$mode" = play ]; then
    cd build/game
    exec ./orbitpub
fi
# The tests side by side, one more than there are cores: the end-to-end
# tests spend most of their time waiting for the game. The Debian package's
# test builds the game twice over and keeps the cores busy: it runs last, on
# its own.
jobs=$(( $(nproc) + 1 ))
ctest --test-dir build --output-on-failure -j"$jobs" -LE debian

# Then with AddressSanitizer and UndefinedBehaviorSanitizer, on the data files
# made above: the unit tests, the fuzzers, the kill test of the best scores
# and one whole session of the game, built for them and nothing else.
cmake -S . -B build-asan -DORBITPUB_SANITIZE=ON -DORBITPUB_GAME_DATA="$PWD/build/game"
cmake --build build-asan -j"$(nproc)" --target unit_tests orbitpub score_saver xhelper datafile_seeds
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

ctest --test-dir build --output-on-failure -L debian
