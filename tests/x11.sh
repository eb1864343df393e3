# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Gemeinsames der Tests, die das echte Programm unter Xvfb mit xdotool bedienen. Der Aufrufer
# setzt fehler=0 und anzeigen=() und beendet in seinem EXIT-Trap die Prozesse in anzeigen.

# Im Bau mit Sanitizern: libdbus' Rest beim Prozessende ist nicht unserer.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp"

scheitern() {
    echo "FEHLER: $*" >&2
    fehler=1
}

anzeige_starten() { # setzt DISPLAY und xvfb; Xvfb wählt selbst eine freie Nummer
    local nummerdatei
    nummerdatei=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$nummerdatei" >/dev/null 2>&1 &
    xvfb=$!
    anzeigen+=("$xvfb")
    for _ in $(seq 200); do
        if [ -s "$nummerdatei" ]; then
            export DISPLAY=":$(tr -d '[:space:]' <"$nummerdatei")"
            if xdotool getmouselocation >/dev/null 2>&1; then
                rm -f "$nummerdatei"
                return 0
            fi
        fi
        sleep 0.05
    done
    echo "Xvfb startet nicht" >&2
    exit 1
}

fenster() { # wartet bis zu 15 s auf ein sichtbares Fenster mit genau diesem Titel, außer $2
    # Selbst fragen statt --sync: verschwindet während der Suche ein anderes Fenster, bricht
    # xdotool mit BadWindow ab, statt weiter zu warten.
    local id
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "${2:-}" | head -1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

fokus() { # gibt einem Fenster den Tastaturfokus, sobald es sich zeigt (ohne Fenstermanager)
    for _ in $(seq 100); do
        xdotool windowfocus --sync "$1" 2>/dev/null && return 0
        sleep 0.05
    done
    scheitern "Fenster $1 nimmt keinen Fokus"
    return 1
}

