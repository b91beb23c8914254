#!/bin/sh
# Renders the game's voice: espeak-ng speaks each phrase of the game's table
# once, sox trims the silence around it and levels it, and the samples are
# packed into voice.dat in the table's order, then checked.
# usage: make_voice.sh PHRASETEXTS CHECKDATA MAKE_DATAFILE WORKDIR OUTPUT
set -eu
# Numbers with a decimal point, whatever the builder's locale.
export LC_ALL=C
phrasetexts=$1 checkdata=$2 make_datafile=$3 work=$4 out=$5
# A clear American voice, a little slower than espeak-ng's 175 words a minute.
voice=en-us speed=145
rm -rf "$work"
mkdir -p "$work/voice"
count=$("$phrasetexts" "$work/voice")
list="$work/voice.lst"
: > "$list"
i=0
while [ "$i" -lt "$count" ]; do
    espeak-ng -v "$voice" -s "$speed" -f "$work/voice/$i.txt" -w "$work/voice/$i.raw.wav"
    # Cut the silence before and after the words; peaks 1 dB below full
    # scale; 16 kHz keeps all of the voice in two thirds of the bytes. -R:
    # the same dither every time, so every build gives the same voice.
    sox -R "$work/voice/$i.raw.wav" -b 16 "$work/voice/$i.wav" \
        silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse gain -n -1 rate 16000
    rm "$work/voice/$i.raw.wav"
    echo "$i SAMP voice/$i.wav" >> "$list"
    i=$((i + 1))
done
"$make_datafile" "$list" "$work" "$out"
"$checkdata" --voice "$out"
