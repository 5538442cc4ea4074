#!/usr/bin/env bash
# Builds Hexpop and starts the game. Arguments go to the game, e.g. scripts/play.sh --level 3
set -euo pipefail
HEXPOP_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$HEXPOP_ROOT/scripts/deps.sh"
hexpop_ensure_packages
hexpop_build "$HEXPOP_ROOT/build" hexpop -DHEXPOP_WERROR=ON
exec "$HEXPOP_ROOT/build/hexpop" "$@"
