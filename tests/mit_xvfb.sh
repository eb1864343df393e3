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
    # Was openbox sagt, steht im Protokoll des Tests; ohne Fenstermanager prüfte der Test nichts.
    openbox --sm-disable > >(sed 's/^/openbox: /' >&2) 2>&1 &
    anzeigen+=($!)
    bereit=0
    for _ in $(seq 600); do
        # Die Liste der Fenster setzt openbox spät in seinem Start; ein Fenster, das es beim Start
        # schon vorfindet, bekommt keinen Fokus.
        xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q "window id" && { bereit=1; break; }
        sleep 0.05
    done
    [ "$bereit" -eq 1 ] || { echo "openbox meldet sich nicht binnen 30 s" >&2; exit 1; }
fi
"$@"
