# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Gemeinsames aller Skripte, die unter einem eigenen X-Server (Xvfb) arbeiten: der Tests, die das
# echte Programm mit xdotool bedienen, der Messungen in bench/ und der Werkzeuge in tools/.
# Es legt den EXIT-Trap an: was mit beim_ende eingetragen ist, läuft am Ende in umgekehrter
# Reihenfolge, auch wenn das Skript scheitert oder ein SIGTERM bekommt; so bleibt kein Xvfb
# zurück. Der Aufrufer setzt fehler=0 und legt keinen eigenen EXIT-Trap an.
#
# Gewartet wird auf Ereignisse, nie eine feste Zeit: bis wiederholt eine Prüfung, bis sie gelingt.
# Die Fristen sind weit, weil sie nur zählen, wenn etwas nicht eintritt: auf einer ausgelasteten
# Maschine braucht schon der Start des Programms mit Sanitizern Sekunden.

# Im Bau mit Sanitizern: libdbus' Rest beim Prozessende ist nicht unserer.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp"

frist_fenster=60 # Sekunden, die auf ein Fenster oder ein Prozessende gewartet wird

x11_beim_ende=()
beim_ende() { # Befehl: läuft beim Ende des Skripts, der zuletzt eingetragene zuerst
    x11_beim_ende+=("$*")
}
x11_ende() {
    local i
    for ((i = ${#x11_beim_ende[@]} - 1; i >= 0; i--)); do
        eval "${x11_beim_ende[i]}" || true # unter set -e bräche ein gescheiterter Schritt das Aufräumen ab
    done
}
trap x11_ende EXIT

scheitern() {
    echo "FEHLER: $*" >&2
    fehler=1
}

jetzt_us() { # die Uhr in Mikrosekunden, unabhängig vom Dezimalzeichen der Umgebung
    local t=${EPOCHREALTIME//[.,]/}
    echo "$t"
}

bis() { # Sekunden Befehl [Argumente...]: wiederholt den Befehl, bis er gelingt; 1 nach der Frist
    local ende=$(($(jetzt_us) + $1 * 1000000))
    shift
    until "$@"; do
        (($(jetzt_us) < ende)) || return 1
        sleep 0.05
    done
}

prozess_weg() { # Nummer: läuft der Prozess nicht mehr?
    ! kill -0 "$1" 2>/dev/null
}

anzeige_starten() { # [Breite x Höhe]: setzt DISPLAY und xvfb; Xvfb wählt selbst eine freie Nummer
    local nummerdatei
    nummerdatei=$(mktemp)
    # -noreset: sonst setzt sich der Server zurück, sobald sein letzter Client geht, und ein Programm,
    # das sich in diesem Augenblick verbindet, wird abgewiesen ("could not connect to display"); unter
    # Last traf das den Start zwischen zwei Fällen, die je ein eigenes Programm starten.
    Xvfb -displayfd 3 -screen 0 "${1:-1280x900}x24" -nolisten tcp -noreset 3>"$nummerdatei" >/dev/null 2>&1 &
    xvfb=$!
    beim_ende "kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null"
    beim_ende "rm -f '$nummerdatei'"
    if ! bis "$frist_fenster" anzeige_bereit "$nummerdatei"; then
        echo "Xvfb startet nicht" >&2
        exit 1
    fi
}
anzeige_bereit() { # Nummerdatei: Xvfb hat seine Nummer genannt und nimmt Verbindungen an
    [ -s "$1" ] || return 1
    export DISPLAY=":$(tr -d '[:space:]' <"$1")"
    xdotool getmouselocation >/dev/null 2>&1
}

fenstermanager_starten() { # [Protokolldatei]: openbox, das wie ein Schreibtisch den Fokus vergibt
    # Was openbox sagt, steht ohne Protokolldatei in der Ausgabe des Tests.
    if [ -n "${1:-}" ]; then
        openbox --sm-disable >"$1" 2>&1 &
    else
        openbox --sm-disable > >(sed 's/^/openbox: /' >&2) 2>&1 &
    fi
    beim_ende "kill $! 2>/dev/null"
    # Ohne Fenstermanager prüfte der Aufrufer nichts: er scheitert, statt ohne ihn weiterzumachen.
    bis "$frist_fenster" fenstermanager_da || { echo "openbox meldet sich nicht binnen $frist_fenster s" >&2; exit 1; }
}
fenstermanager_da() {
    # Die Liste der Fenster setzt openbox spät in seinem Start; ein Fenster, das es beim Start
    # schon vorfindet, bekommt keinen Fokus.
    xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q "window id"
}

fenster() { # Titel [ausgenommene Nummer]: wartet auf ein sichtbares Fenster mit genau diesem Titel
    local id=""
    bis "$frist_fenster" fenster_suchen "$1" "${2:-}" || return 1
    echo "$id"
}
fenster_suchen() { # Titel, ausgenommene Nummer; setzt id des Aufrufers
    # Selbst fragen statt --sync: verschwindet während der Suche ein anderes Fenster, bricht
    # xdotool mit BadWindow ab, statt weiter zu warten.
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$2" | head -1)
    [ -n "$id" ]
}

fenster_weg() { # Nummer: wartet, bis das Fenster nicht mehr auf dem Schirm ist
    bis "$frist_fenster" fenster_unsichtbar "$1"
}
fenster_unsichtbar() {
    ! xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"
}

fokus() { # gibt einem Fenster den Tastaturfokus, sobald es sich zeigt (ohne Fenstermanager)
    bis "$frist_fenster" xdotool windowfocus --sync "$1" 2>/dev/null && return 0
    scheitern "Fenster $1 nimmt keinen Fokus"
    return 1
}
