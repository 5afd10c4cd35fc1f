#!/bin/sh
# What a screen reader that keeps what it reads sees after each step of two hands: PROGRAM TESTS_FOLDER.
set -eu
exec "$2/private_desktop.sh" /usr/bin/python3 "$2/atspi_cached_view.py" "$1"
