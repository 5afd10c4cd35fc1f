#!/bin/sh
# The events each step of a hand sends over the accessibility bus, within their limits: PROGRAM TESTS_FOLDER.
set -eu
exec "$2/private_desktop.sh" /usr/bin/python3 "$2/atspi_event_counts.py" --check "$1"
