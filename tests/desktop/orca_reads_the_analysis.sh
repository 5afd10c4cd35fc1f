#!/bin/sh
# Orca reads the analysis window's list, walked with keys: PROGRAM TESTS_FOLDER.
set -eu
exec "$2/private_desktop.sh" /usr/bin/python3 "$2/orca_reads_the_analysis.py" "$1"
