# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Gemeinsames der Tests, die das echte gleitzeit unter Xvfb starten und beenden: ein eigenes
# Arbeitsverzeichnis, das am Ende mit allem verschwindet, was der Test gestartet hat (und nur
# damit), die Unterdrückungen von LeakSanitizer auch für Läufe als nobody, Starten und Warten.
# Der Aufrufer setzt vorher programm auf den vollen Pfad des Programms.

arbeit=$(mktemp -d)
chmod 755 "$arbeit"
fehler=0
anzeigen=()
gestartet=() # jedes Programm, das der Test startet; nur diese beendet er am Schluss

aufraeumen() {
    for p in "${gestartet[@]}"; do kill -KILL "$p" 2>/dev/null; done
    for p in "${anzeigen[@]}"; do kill "$p" 2>/dev/null; done
    rm -rf "$arbeit"
}
trap aufraeumen EXIT

# shellcheck source=tests/x11.sh
. "$(dirname "${BASH_SOURCE[0]}")/x11.sh"
# Die Läufe als nobody lesen die Unterdrückungen aus dem Arbeitsverzeichnis: den Quellbaum, etwa
# unter /root, darf nobody nicht lesen.
cp "$(dirname "${BASH_SOURCE[0]}")/lsan.supp" "$arbeit/lsan.supp"
chmod 644 "$arbeit/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS%%suppressions=*}suppressions=$arbeit/lsan.supp"

# Startet gleitzeit im Verzeichnis $1 (weitere Wörter davor, etwa setpriv …), ohne zu warten;
# setzt pid. Was es schreibt, steht in $arbeit/log-<Name des Verzeichnisses>. Die Signale stehen
# auf ihren Vorgaben: bash startet `( … ) &` ohne Jobsteuerung mit ignoriertem SIGINT, und ein
# ignoriertes Signal lässt das Programm, wie es ist.
losstarten() {
    local verzeichnis=$1
    shift
    (cd "$verzeichnis" && exec env --default-signal "$@" "$programm" >>"$arbeit/log-$(basename "$verzeichnis")" 2>&1) &
    pid=$!
    gestartet+=("$pid")
}

# Wie losstarten, dann schließt es das Info-Fenster und wartet auf das Hauptfenster; setzt haupt.
starten() {
    losstarten "$@"
    local info
    info=$(fenster "Gleitzeit") || { scheitern "$1: kein Info-Fenster"; return 1; }
    fokus "$info" && xdotool key Return
    haupt=$(fenster "Gleitzeit - Januar") || { scheitern "$1: kein Hauptfenster"; return 1; }
}

name_in() { # der Name aus der Datei $1 (Bytes 9..28)
    dd if="$1" bs=1 skip=9 count=20 2>/dev/null | tr -d '\0'
    echo
}

enden_abwarten() { # wartet bis zu $1 Zehntelsekunden auf das Ende von $pid; setzt status, leer wenn er läuft
    status=""
    for _ in $(seq "${1:-100}"); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        return 1
    fi
    wait "$pid"
    status=$?
}

ende_erzwingen() { # wie enden_abwarten; endet der Prozess nicht, scheitert der Test und er wird getötet
    enden_abwarten "${1:-100}" && return 0
    scheitern "Prozess $pid endet nicht"
    kill -KILL "$pid"
    wait "$pid"
    status=$?
}
