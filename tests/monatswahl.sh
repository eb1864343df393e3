#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Der gewählte Monat steht in quarn.dat, sobald seine Karte gezeichnet ist: das echte Programm
# unter Xvfb, März über die Monatsauswahl mit echten Tasten gewählt, dann SIGKILL, während die
# Karte offen ist. Danach steht in der Datei AktMonat 2.
# Aufruf: tests/monatswahl.sh BIN-VERZEICHNIS
set -uo pipefail
programm="$(cd "$1" && pwd)/gleitzeit"
# shellcheck source=tests/programm.sh
. "$(dirname "$0")/programm.sh"

aktmonat() { # AktMonat aus der Datei $1 (16 Bit an Byte 7), leer ohne Datei
    od -An -tu2 -j7 -N2 "$1" 2>/dev/null | tr -d ' '
}

anzeige_starten

verzeichnis="$arbeit/maerz"
mkdir "$verzeichnis"
if starten "$verzeichnis"; then
    fokus "$haupt" && xdotool key alt+s b
    if auswahl=$(fenster "Auswahl Stempelkarte"); then
        # Der Fokus steht auf "Schalter"; hinter "Abbruch" und "Hilfe" die Liste, darin Januar.
        fokus "$auswahl" && xdotool key Tab Tab Tab Down Down Return
        if fenster "Stempelkarte .*" >/dev/null; then
            for _ in $(seq 50); do
                [ "$(aktmonat "$verzeichnis/quarn.dat")" = 2 ] && break
                sleep 0.1
            done
        else
            scheitern "keine Karte nach der Wahl des März"
        fi
    else
        scheitern "keine Monatsauswahl"
    fi
    kill -KILL "$pid"
    ende_erzwingen
    steht=$(aktmonat "$verzeichnis/quarn.dat")
    [ "$steht" = 2 ] || scheitern "März gewählt, Karte offen, SIGKILL: AktMonat in quarn.dat \"$steht\", erwartet 2"
    printf '%-44s quarn.dat: AktMonat "%s"\n' "März gewählt, SIGKILL bei offener Karte" "$steht"
fi

if [ "$fehler" -ne 0 ]; then
    echo "Protokolle:" >&2
    tail -n +1 "$arbeit"/log-* >&2
    exit 1
fi
echo "Der gewählte Monat ist gesichert, sobald die Karte gezeichnet ist."
