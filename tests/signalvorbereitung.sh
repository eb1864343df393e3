#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Lässt sich das Ende auf SIGTERM, SIGHUP und SIGINT nicht einrichten (socketpair oder sigaction
# scheitert, über LD_PRELOAD), startet das echte Programm unter Xvfb nicht: eine Meldung, der
# Grund im Protokoll, Status 1, keine quarn.dat.
# Aufruf: tests/signalvorbereitung.sh BIN-VERZEICHNIS SYSTEMVERSAGEN.so
set -uo pipefail
programm="$(cd "$1" && pwd)/gleitzeit"
versagen="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
# shellcheck source=tests/programm.sh
. "$(dirname "$0")/programm.sh"
# Im Bau mit Sanitizern steht die vorgeladene Bibliothek vor der des AddressSanitizers.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

anzeige_starten

for aufruf in socketpair sigaction; do
    verzeichnis="$arbeit/$aufruf"
    mkdir "$verzeichnis"
    losstarten "$verzeichnis" env GZ_VERSAGEN="$aufruf" LD_PRELOAD="$versagen"
    if meldung=$(fenster "Gleitzeit"); then
        fokus "$meldung" && xdotool key Return
    else
        scheitern "$aufruf: keine Meldung"
    fi
    ende_erzwingen 50
    [ "$status" = 1 ] || scheitern "$aufruf scheitert: Status $status, erwartet 1"
    grep -q "Ende auf Signale nicht eingerichtet: $aufruf.*: " "$arbeit/log-$aufruf" ||
        scheitern "$aufruf scheitert: der Grund steht nicht im Protokoll"
    [ -e "$verzeichnis/quarn.dat" ] && scheitern "$aufruf scheitert: quarn.dat angelegt"
    printf '%-28s Status %s, %s\n' "$aufruf scheitert" "$status" "$(grep -o "Ende auf Signale.*" "$arbeit/log-$aufruf")"
done

if [ "$fehler" -ne 0 ]; then
    echo "Protokolle:" >&2
    tail -n +1 "$arbeit"/log-* >&2
    exit 1
fi
echo "Ohne Ende auf Signale startet Gleitzeit nicht."
