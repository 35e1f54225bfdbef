#!/bin/sh
# Puts this folder's program into your desktop's application menu (for you alone), pointing at
# wherever this folder now is. Run it again after moving the folder.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
menu="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$menu"
sed -e "s|^Exec=.*|Exec=\"$here/varnelle\"|" -e "s|^Icon=.*|Icon=$here/varnelle.png|" \
  "$here/varnelle.desktop" >"$menu/varnelle.desktop"
echo "added: $menu/varnelle.desktop"
