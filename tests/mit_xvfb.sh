#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Führt einen Test gegen einen eigenen X-Server aus (Xvfb), etwa einen, der den XKB-Zustand echter
# Tasten liest. Mit --fenstermanager läuft dort openbox, das wie ein Schreibtisch den Fokus vergibt.
# Aufruf: tests/mit_xvfb.sh [--fenstermanager] PROGRAMM [ARGUMENTE...]
set -uo pipefail
fehler=0
anzeigen=()
trap 'for p in "${anzeigen[@]}"; do kill "$p" 2>/dev/null; done' EXIT
# shellcheck source=tests/x11.sh
. "$(dirname "$0")/x11.sh"
anzeige_starten
if [ "${1:-}" = --fenstermanager ]; then
    shift
    openbox --sm-disable >/dev/null 2>&1 &
    anzeigen+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.05
    done
fi
"$@"
