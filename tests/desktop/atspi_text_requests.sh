#!/bin/sh
# The AT-SPI text requests against the game: PROGRAM TESTS_FOLDER.
set -eu
exec "$2/private_desktop.sh" /usr/bin/python3 "$2/atspi_text_requests.py" "$1"
