#!/bin/sh
# Orca reads a hand played with keys: PROGRAM TESTS_FOLDER.
set -eu
exec "$2/private_desktop.sh" /usr/bin/python3 "$2/orca_plays_a_hand.py" "$1"
