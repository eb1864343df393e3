#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Führt einen Test gegen einen eigenen X-Server aus (Xvfb), etwa einen, der den XKB-Zustand echter
# Tasten liest. Mit --fenstermanager läuft dort openbox, das wie ein Schreibtisch den Fokus vergibt.
# Aufruf: tests/mit_xvfb.sh [--fenstermanager] PROGRAMM [ARGUMENTE...]
set -uo pipefail
fehler=0
# shellcheck source=tests/x11.sh
. "$(dirname "$0")/x11.sh"
anzeige_starten
if [ "${1:-}" = --fenstermanager ]; then
    shift
    fenstermanager_starten
fi
"$@"
