#!/usr/bin/env bash
# The seed corpus of each fuzz target, made from the staged sample content and
# the test fixtures: OUT/<target>/ holds the files that target's reader reads.
# Seeds over 64 KB (the main document, the music) are left out: libFuzzer
# slows down with its largest input, and the small files reach the same code.
# A file named here that the content no longer has is passed over.
# Usage: make_corpus.sh SOURCE_DIR STAGE_DIR ARCHIVE_TOOL OUT_DIR
set -euo pipefail
source=$1
stage=$2
archive=$3
out=$4
fixtures=$source/tests/fixtures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rm -rf "$out"
mkdir -p "$out"

# seed TARGET FILE...: each file named by its content, as libFuzzer names its own.
seed() {
  local target=$1 file
  shift
  mkdir -p "$out/$target"
  for file in "$@"; do
    [ -f "$file" ] && [ "$(stat -c %s "$file")" -le 65536 ] || continue
    cp "$file" "$out/$target/$(sha1sum <"$file" | cut -c1-40)"
  done
}

# archive_seed NAME FILE...: the files (relative to the stage) packed into a
# pair, as the archive target takes it: the index length (4 bytes, little
# endian), the index, the data file.
archive_seed() {
  local name=$1 file length
  shift
  rm -rf "$work/src" "$work/pair"
  for file in "$@"; do
    [ -f "$stage/$file" ] || continue
    mkdir -p "$(dirname "$work/src/$file")"
    cp "$stage/$file" "$work/src/$file"
  done
  "$archive" pack "$work/src" "$work/pair" >/dev/null
  length=$(stat -c %s "$work/pair/Brindlemoor.o")
  {
    printf "$(printf '\\%03o' $((length & 255)) $((length >> 8 & 255)) $((length >> 16 & 255)) $((length >> 24)))"
    cat "$work/pair/Brindlemoor.o" "$work/pair/Brindlemoor.z"
  } >"$work/$name"
  seed archive "$work/$name"
}

archive_seed documents levels1.xui unlimited.xui scene_harbour.xml splashscreens.xui scoring.txt
archive_seed strings strings.xml
archive_seed binary gfx/fonts/small.png sfx/knob.wav

# Every document of the stage: scenes, levels, catalogues, string tables.
seed document $(find "$stage" -maxdepth 1 -type f ! -name '*.txt' | sort) "$source"/tests/data/*.xui \
  "$fixtures"/saves/*.ms[eo]
seed players "$fixtures"/saves/players.mse "$fixtures"/players/*.mse "$fixtures"/profiles/*/players.mse
seed profile "$fixtures"/saves/save1.mse "$fixtures"/profiles/*/save0.mse
seed highscores "$fixtures"/saves/highscore.mse "$stage"/highscore.mse
seed options "$fixtures"/saves/options.mso

# The XML readers' dictionaries: the element names and attribute names their
# seeds use, so mutations build elements the factory knows.
for target in document players profile highscores options; do
  grep -aohE '<[A-Za-z:]+|[A-Za-z]+="' "$out/$target"/* | sort -u | sed 's/"/\\"/g; s/.*/"&"/' >"$out/$target.dict" || true
done
seed config "$source"/content/loose/config.txt
seed music "$source"/content/loose/music.txt

# The short effects (each input is decoded whole and resampled: small ones
# keep the runs quick), two of them as Ogg Vorbis too, and the start of a
# music track (a stream cut short).
for effect in knob pickup; do
  [ ! -f "$stage/sfx/$effect.wav" ] || oggenc -Q -o "$work/$effect.ogg" "$stage/sfx/$effect.wav"
done
[ ! -f "$stage/music/mainmenu.ogg" ] || head -c 16384 "$stage/music/mainmenu.ogg" >"$work/cut.ogg"
seed audio $(find "$stage/sfx" -name '*.wav' -size -16k | sort) "$work"/*.ogg

seed glyphs "$stage"/gfx/fonts/*.png
