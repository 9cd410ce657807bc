#!/usr/bin/env bash
# Builds Parvel and starts it in its working directory (PARVEL_HOME, default
# ~/parvel), which holds the data files and keeps the preparer's files.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
"$src/scripts/setup.sh" "$src/build" -DPARVEL_TESTS=OFF
home=${PARVEL_HOME:-$HOME/parvel}
mkdir -p "$home"
for f in c1040dat PARVEL.HLP f1040-1988-page1.png f1040-1988-page2.png; do
  if [ -f "$src/build/$f" ]; then cp "$src/build/$f" "$home/$f"; fi
done
cd "$home"
exec "$src/build/parvel"
