#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Führt einen Test gegen einen eigenen X-Server aus (Xvfb), etwa einen, der den XKB-Zustand echter
# Tasten liest. Aufruf: tests/mit_xvfb.sh PROGRAMM [ARGUMENTE...]
set -uo pipefail
fehler=0
anzeigen=()
trap 'for p in "${anzeigen[@]}"; do kill "$p" 2>/dev/null; done' EXIT
# shellcheck source=tests/x11.sh
. "$(dirname "$0")/x11.sh"
anzeige_starten
"$@"
