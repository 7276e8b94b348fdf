#!/bin/sh
# Stands in for an editor, a terminal or a file handler: records the folder it was
# started in and its arguments, each ended by a NUL byte, in a file of its own under
# $QUARRY_ARGV_DIR. The file appears whole (renamed into place) or not at all.
# Tests may start it with a PATH that holds only stub programs.
PATH="$PATH:/usr/bin:/bin"
out="$QUARRY_ARGV_DIR/start-$$"
{
  printf '%s\0' "$(pwd)"
  for word in "$@"; do printf '%s\0' "$word"; done
} > "$out.part" && mv "$out.part" "$out"
