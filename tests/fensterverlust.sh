#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Ein Fenster, das ein anderer X-Client zerstört (XDestroyWindow) oder dessen Client er beim
# Server beendet (xkill), beendet das echte Programm unter Xvfb wie eine verlorene Anzeige: die
# bestätigte Änderung steht in quarn.dat, die unbestätigte nicht, der Status ist 1, und ein neuer
# Start findet die Datei frei.
# Aufruf: tests/fensterverlust.sh BIN-VERZEICHNIS FENSTER_ZERSTOEREN
set -uo pipefail
programm="$(cd "$1" && pwd)/gleitzeit"
zerstoeren=$2
# shellcheck source=tests/programm.sh
. "$(dirname "$0")/programm.sh"

# Nach dem Ende: Name und Status prüfen, dann muss ein neuer Start das Hauptfenster zeigen.
pruefen() { # Fall
    local steht
    steht=$(name_in "$verzeichnis/quarn.dat")
    [ "$steht" = Erika ] || scheitern "$1: in quarn.dat steht \"$steht\", erwartet \"Erika\""
    [ "$status" = 1 ] || scheitern "$1: Status $status, erwartet 1"
    local ende=$status
    if starten "$verzeichnis"; then
        kill -TERM "$pid"
        ende_erzwingen
        [ "$status" = 0 ] || scheitern "$1: der neue Start endet mit Status $status"
    fi
    printf '%-40s Status %-4s quarn.dat: Name "%s"; neuer Start: Status %s\n' "$1" "$ende" "$steht" "$status"
}

anzeige_starten

# Das Hauptfenster, während der Dialog Person mit einer unbestätigten Eingabe offen ist.
verzeichnis="$arbeit/hauptfenster"
mkdir "$verzeichnis"
if starten "$verzeichnis"; then
    person Erika ok
    person ErikaXY
    "$zerstoeren" "$haupt" || scheitern "Hauptfenster: XDestroyWindow scheiterte"
    ende_erzwingen
    pruefen "Hauptfenster zerstört, Dialog offen"
fi

# Das Fenster der offenen Karte.
verzeichnis="$arbeit/karte"
mkdir "$verzeichnis"
if starten "$verzeichnis"; then
    person Erika ok
    fokus "$haupt" && xdotool key alt+s b
    if auswahl=$(fenster "Auswahl Stempelkarte") && fokus "$auswahl" && xdotool key Return \
        && karte=$(fenster "Stempelkarte .*"); then
        "$zerstoeren" "$karte" || scheitern "Karte: XDestroyWindow scheiterte"
    else
        scheitern "Karte: keine Karte"
    fi
    ende_erzwingen
    pruefen "Karte zerstört"
fi

# xkill beendet die Verbindung des Programms zum Server.
verzeichnis="$arbeit/xkill"
mkdir "$verzeichnis"
if starten "$verzeichnis"; then
    person Erika ok
    xkill -id "$haupt" >/dev/null || scheitern "xkill scheiterte"
    ende_erzwingen
    pruefen "xkill auf das Hauptfenster"
fi

if [ "$fehler" -ne 0 ]; then
    echo "Protokolle:" >&2
    tail -n +1 "$arbeit"/log-* >&2
    exit 1
fi
echo "Ein zerstörtes Fenster beendet das Programm mit gesicherter Datei."
