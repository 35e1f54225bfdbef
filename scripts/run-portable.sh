#!/usr/bin/env bash
# Starts the program from its portable folder. Started as root through sudo, it hands the folder
# and everything in it (the data file, the copies it keeps) back to the user who called sudo once
# the program has ended, so that their own runs can open the book.
set -uo pipefail
folder=${1:-portable}
"./$folder/varnelle"
status=$?
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
  chown -R "$SUDO_USER:$(id -gn "$SUDO_USER")" "$folder"
fi
exit "$status"
