#!/usr/bin/env bash
# Builds the game and its sample content, then starts it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build"
exec "$here/build/game/Brindlemoor"
