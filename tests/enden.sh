#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Jede Art, wie das echte Programm endet, unter Xvfb mit echten Tasten (xdotool): danach steht die
# bestätigte Änderung in quarn.dat, die unbestätigte nicht. Dazu: zwei Programme in einem
# Verzeichnis, ein ignoriertes SIGHUP (nohup), eine schreibgeschützte Datei als normaler Benutzer.
# Aufruf: tests/enden.sh BIN-VERZEICHNIS
set -uo pipefail
programm="$(cd "$1" && pwd)/gleitzeit"
arbeit=$(mktemp -d)
chmod 755 "$arbeit"
fehler=0
anzeigen=()
gestartet=() # jedes Programm, das dieser Test startet; nur diese beendet er am Schluss

aufraeumen() {
    for p in "${gestartet[@]}"; do kill -KILL "$p" 2>/dev/null; done
    for p in "${anzeigen[@]}"; do kill "$p" 2>/dev/null; done
    rm -rf "$arbeit"
}
trap aufraeumen EXIT

# shellcheck source=tests/x11.sh
. "$(dirname "$0")/x11.sh"
# Die Fälle als nobody lesen die Unterdrückungen von LeakSanitizer aus dem Arbeitsverzeichnis: den
# Quellbaum, etwa unter /root, darf nobody nicht lesen.
cp "$(dirname "$0")/lsan.supp" "$arbeit/lsan.supp"
chmod 644 "$arbeit/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS%%suppressions=*}suppressions=$arbeit/lsan.supp"

# Startet gleitzeit im Verzeichnis $1 (weitere Wörter: davor, etwa setpriv …), schließt das
# Info-Fenster und wartet auf das Hauptfenster.
starten() {
    local verzeichnis=$1
    shift
    (cd "$verzeichnis" && exec "$@" "$programm" >"$verzeichnis/../log-$(basename "$verzeichnis")" 2>&1) &
    pid=$!
    gestartet+=("$pid")
    local info
    info=$(fenster "Gleitzeit") || { scheitern "kein Info-Fenster"; return 1; }
    fokus "$info" && xdotool key Return
    haupt=$(fenster "Gleitzeit - Januar") || { scheitern "kein Hauptfenster"; return 1; }
}

# Tippt im Dialog Person einen Namen; mit "ok" bestätigt, sonst bleibt der Dialog offen.
person() {
    fokus "$haupt" && xdotool key alt+a p
    local dialog
    dialog=$(fenster "Person") || { scheitern "kein Dialog Person"; return 1; }
    fokus "$dialog" && xdotool key ctrl+a type "$1"
    if [ "${2:-}" = ok ]; then
        xdotool key Return
        for _ in $(seq 100); do
            name_in "$verzeichnis" | grep -qx "$1" && return 0
            sleep 0.05
        done
        scheitern "bestätigter Name $1 nicht sofort in quarn.dat"
    fi
}

name_in() { # der Name aus quarn.dat (Bytes 9..28)
    dd if="$1/quarn.dat" bs=1 skip=9 count=20 2>/dev/null | tr -d '\0'
    echo
}

enden_abwarten() { # wartet auf das Ende von $pid; setzt status
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        scheitern "Prozess $pid endet nicht"
        kill -KILL "$pid"
    fi
    wait "$pid"
    status=$?
}

pruefen() { # Fall, erwarteter Name, erwarteter Status (leer: egal)
    local fall=$1 erwartet=$2 erwarteter_status=$3 steht
    steht=$(name_in "$verzeichnis")
    [ "$steht" = "$erwartet" ] || scheitern "$fall: in quarn.dat steht \"$steht\", erwartet \"$erwartet\""
    if [ -n "$erwarteter_status" ] && [ "$status" != "$erwarteter_status" ]; then
        scheitern "$fall: Status $status, erwartet $erwarteter_status"
    fi
    printf '%-34s Status %-4s quarn.dat: Name "%s"\n' "$fall" "$status" "$steht"
}

anzeige_starten

for signal in TERM HUP INT; do
    verzeichnis="$arbeit/sig$signal"
    mkdir "$verzeichnis"
    starten "$verzeichnis" || continue
    person Erika ok
    person ErikaXY # offen, nicht bestätigt
    kill -"$signal" "$pid"
    enden_abwarten
    pruefen "SIG$signal, Dialog offen" Erika 0
    [ -e "$verzeichnis/quarn.dat.lock" ] && scheitern "SIG$signal: Sperre bleibt liegen"
done

# SIGKILL nach einer bestätigten Änderung; der nächste Start findet die verwaiste Sperre.
verzeichnis="$arbeit/sigkill"
mkdir "$verzeichnis"
if starten "$verzeichnis"; then
    person Erika ok
    kill -KILL "$pid"
    enden_abwarten
    pruefen "SIGKILL nach Bestätigung" Erika ""
    if starten "$verzeichnis"; then
        kill -TERM "$pid"
        enden_abwarten
        pruefen "Neustart nach SIGKILL, SIGTERM" Erika 0
    fi
fi

# Ein ignoriertes SIGHUP (nohup) bleibt ignoriert.
verzeichnis="$arbeit/nohup"
mkdir "$verzeichnis"
if starten "$verzeichnis" nohup; then
    person Erika ok
    kill -HUP "$pid"
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || scheitern "nohup: SIGHUP hat das Programm beendet"
    kill -TERM "$pid"
    enden_abwarten
    pruefen "nohup, SIGHUP, dann SIGTERM" Erika 0
fi

# Ein gescheitertes Speichern nach SIGTERM: kein Warten auf eine Meldung, Status ungleich 0.
verzeichnis="$arbeit/sigfehler"
mkdir -p "$verzeichnis"
head -c 8463 /dev/zero >"$verzeichnis/quarn.dat"
chmod 0444 "$verzeichnis/quarn.dat" # auch für root schreibgeschützt
if starten "$verzeichnis"; then
    kill -TERM "$pid"
    enden_abwarten
    [ "$status" -ne 0 ] || scheitern "SIGTERM mit gescheitertem Speichern: Status 0"
    printf '%-34s Status %-4s quarn.dat: schreibgeschützt\n' "SIGTERM, Speichern scheitert" "$status"
fi

# Zwei Programme in einem Verzeichnis: das zweite endet mit Meldung und rührt die Datei nicht an.
verzeichnis="$arbeit/zwei"
mkdir "$verzeichnis"
if starten "$verzeichnis"; then
    erstes=$pid
    erstes_haupt=$haupt
    person Erika ok
    vorher=$(md5sum <"$verzeichnis/quarn.dat")
    (cd "$verzeichnis" && exec "$programm" >/dev/null 2>&1) &
    pid=$!
    gestartet+=("$pid")
    meldung=$(fenster "Gleitzeit")
    if [ -z "$meldung" ]; then
        scheitern "zweites Programm: keine Meldung"
    else
        fokus "$meldung" && xdotool key Return
    fi
    enden_abwarten
    [ "$status" -eq 1 ] || scheitern "zweites Programm: Status $status, erwartet 1"
    [ "$(md5sum <"$verzeichnis/quarn.dat")" = "$vorher" ] || scheitern "zweites Programm hat quarn.dat verändert"
    kill -0 "$erstes" 2>/dev/null || scheitern "das erste Programm läuft nicht mehr"
    printf '%-34s Status %-4s quarn.dat: unverändert\n' "zweites Programm im Verzeichnis" "$status"
    pid=$erstes
    haupt=$erstes_haupt
    kill -TERM "$pid"
    enden_abwarten
    pruefen "erstes Programm, SIGTERM" Erika 0
fi

# Eine schreibgeschützte Datei (0444) als normaler Benutzer: Meldung, Datei bleibt Byte für Byte.
verzeichnis="$arbeit/nurlesen"
mkdir "$verzeichnis"
head -c 8463 /dev/zero | tr '\0' 'A' >"$verzeichnis/quarn.dat"
chmod 0444 "$verzeichnis/quarn.dat"
vor_dem_start=$(md5sum <"$verzeichnis/quarn.dat")
als=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$verzeichnis"
    als=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
if starten "$verzeichnis" "${als[@]}"; then
    person Erika
    xdotool key Return
    fenster "Disk error" >/dev/null || scheitern "0444: keine Meldung Disk error"
    [ "$(md5sum <"$verzeichnis/quarn.dat")" = "$vor_dem_start" ] || scheitern "0444: quarn.dat verändert"
    kill -TERM "$pid"
    enden_abwarten
    [ "$(md5sum <"$verzeichnis/quarn.dat")" = "$vor_dem_start" ] || scheitern "0444: quarn.dat nach SIGTERM verändert"
    printf '%-34s Status %-4s quarn.dat: unverändert, Meldung gezeigt\n' "0444 als Benutzer, SIGTERM" "$status"
fi

# Ein Verzeichnis ohne Schreibrecht, die Datei darin beschreibbar: gesperrt wird trotzdem, ohne
# Sperrdatei, und die Änderung kommt an Ort und Stelle in die Datei.
verzeichnis="$arbeit/nurlesbar"
mkdir "$verzeichnis"
head -c 8463 /dev/zero >"$verzeichnis/quarn.dat"
als=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$verzeichnis"
    als=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 0555 "$verzeichnis"
if starten "$verzeichnis" "${als[@]}"; then
    person Erika ok
    kill -TERM "$pid"
    enden_abwarten
    pruefen "Verzeichnis nur lesbar, SIGTERM" Erika 0
    [ -e "$verzeichnis/quarn.dat.lock" ] && scheitern "nur lesbar: eine Sperre entstand doch"
fi
chmod 0755 "$verzeichnis"

# Zuletzt: der X-Server verschwindet nach einer bestätigten Änderung.
verzeichnis="$arbeit/anzeige"
mkdir "$verzeichnis"
if starten "$verzeichnis"; then
    person Erika ok
    kill "$xvfb"
    enden_abwarten
    pruefen "X-Server weg" Erika ""
fi

if [ "$fehler" -ne 0 ]; then
    echo "Protokolle:" >&2
    tail -n +1 "$arbeit"/log-* >&2
    exit 1
fi
echo "Alle Arten zu enden geprüft."
