# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Gemeinsames der Tests, die das echte gleitzeit unter Xvfb starten und beenden: ein eigenes
# Arbeitsverzeichnis, das am Ende mit allem verschwindet, was der Test gestartet hat (und nur
# damit), die Unterdrückungen von LeakSanitizer auch für Läufe als nobody, Starten und Warten.
# Der Aufrufer setzt vorher programm auf den vollen Pfad des Programms.

# shellcheck source=tests/x11.sh
. "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

arbeit=$(mktemp -d)
chmod 755 "$arbeit"
fehler=0
gestartet=() # jedes Programm, das der Test startet; nur diese beendet er am Schluss

aufraeumen() {
    for p in "${gestartet[@]}"; do kill -KILL "$p" 2>/dev/null; done
    rm -rf "$arbeit"
}
beim_ende aufraeumen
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
name_ist() { # Datei, Name: steht dieser Name in der Datei?
    [ "$(name_in "$1")" = "$2" ]
}

# Tippt im Dialog Person des Hauptfensters $haupt einen Namen; mit "ok" bestätigt und abgewartet,
# bis er in $verzeichnis/quarn.dat steht, sonst bleibt der Dialog offen.
person() {
    fokus "$haupt" && xdotool key alt+a p
    local dialog
    dialog=$(fenster "Person") || { scheitern "kein Dialog Person"; return 1; }
    fokus "$dialog" && xdotool key ctrl+a type "$1"
    if [ "${2:-}" = ok ]; then
        xdotool key Return
        bis "$frist_fenster" name_ist "$verzeichnis/quarn.dat" "$1" && return 0
        scheitern "bestätigter Name $1 nicht in quarn.dat, bevor der Dialog geschlossen wurde"
    fi
}

enden_abwarten() { # [Sekunden]: wartet auf das Ende von $pid und setzt status; 1 und status leer, wenn er läuft
    status=""
    bis "${1:-$frist_fenster}" prozess_weg "$pid" || return 1
    wait "$pid"
    status=$?
}

zweites_abgewiesen() { # [Sekunden] [ausgenommenes Fenster]: das eben gestartete $pid, ein zweites
    # Programm auf derselben Datei, muss mit der Meldung und Status 1 enden. Setzt zweites:
    # "abgewiesen" oder "lief mit"; eines, das mitläuft, wird getötet.
    local meldung
    meldung=$(fenster "Gleitzeit" "${2:-}")
    [ -n "$meldung" ] && fokus "$meldung" && xdotool key Return
    if enden_abwarten "${1:-$frist_fenster}" && [ "$status" = 1 ]; then
        zweites=abgewiesen
    else
        zweites="lief mit"
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
}

ende_erzwingen() { # wie enden_abwarten; endet der Prozess nicht, scheitert der Test und er wird getötet
    enden_abwarten "$@" && return 0
    scheitern "Prozess $pid endet nicht"
    kill -KILL "$pid"
    wait "$pid"
    status=$?
}
