#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Jede Art, wie das echte Programm endet, unter Xvfb mit echten Tasten (xdotool): danach steht die
# bestätigte Änderung in quarn.dat, die unbestätigte nicht. Dazu: zwei Programme in einem
# Verzeichnis, ein ignoriertes SIGHUP (nohup), eine schreibgeschützte Datei als normaler Benutzer.
# Aufruf: tests/enden.sh BIN-VERZEICHNIS
set -uo pipefail
programm="$(cd "$1" && pwd)/gleitzeit"
# shellcheck source=tests/programm.sh
. "$(dirname "$0")/programm.sh"

# Tippt im Dialog Person einen Namen; mit "ok" bestätigt, sonst bleibt der Dialog offen.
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

pruefen() { # Fall, erwarteter Name, erwarteter Status (leer: egal)
    local fall=$1 erwartet=$2 erwarteter_status=$3 steht
    steht=$(name_in "$verzeichnis/quarn.dat")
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
    ende_erzwingen
    pruefen "SIG$signal, Dialog offen" Erika 0
    [ -e "$verzeichnis/quarn.dat.lock" ] && scheitern "SIG$signal: Sperre bleibt liegen"
done

# SIGKILL nach einer bestätigten Änderung; der nächste Start findet die verwaiste Sperre.
verzeichnis="$arbeit/sigkill"
mkdir "$verzeichnis"
if starten "$verzeichnis"; then
    person Erika ok
    kill -KILL "$pid"
    ende_erzwingen
    pruefen "SIGKILL nach Bestätigung" Erika ""
    if starten "$verzeichnis"; then
        kill -TERM "$pid"
        ende_erzwingen
        pruefen "Neustart nach SIGKILL, SIGTERM" Erika 0
    fi
fi

# Ein ignoriertes SIGHUP (nohup) bleibt ignoriert.
verzeichnis="$arbeit/nohup"
mkdir "$verzeichnis"
if starten "$verzeichnis" nohup; then
    person Erika ok
    kill -HUP "$pid"
    # Hätte das Programm SIGHUP angenommen, wäre es beendet, bevor es die nächste Bestätigung
    # sichert: die Signale kommen über seine Ereignisschleife wie die Tasten.
    person Erika2 ok
    kill -0 "$pid" 2>/dev/null || scheitern "nohup: SIGHUP hat das Programm beendet"
    kill -TERM "$pid"
    ende_erzwingen
    pruefen "nohup, SIGHUP, dann SIGTERM" Erika2 0
fi

# Ein gescheitertes Speichern nach SIGTERM: kein Warten auf eine Meldung, Status ungleich 0.
verzeichnis="$arbeit/sigfehler"
mkdir -p "$verzeichnis"
head -c 8463 /dev/zero >"$verzeichnis/quarn.dat"
chmod 0444 "$verzeichnis/quarn.dat" # auch für root schreibgeschützt
if starten "$verzeichnis"; then
    kill -TERM "$pid"
    ende_erzwingen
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
    (cd "$verzeichnis" && exec env --default-signal "$programm" >/dev/null 2>&1) &
    pid=$!
    gestartet+=("$pid")
    meldung=$(fenster "Gleitzeit")
    if [ -z "$meldung" ]; then
        scheitern "zweites Programm: keine Meldung"
    else
        fokus "$meldung" && xdotool key Return
    fi
    ende_erzwingen
    [ "$status" -eq 1 ] || scheitern "zweites Programm: Status $status, erwartet 1"
    [ "$(md5sum <"$verzeichnis/quarn.dat")" = "$vorher" ] || scheitern "zweites Programm hat quarn.dat verändert"
    kill -0 "$erstes" 2>/dev/null || scheitern "das erste Programm läuft nicht mehr"
    printf '%-34s Status %-4s quarn.dat: unverändert\n' "zweites Programm im Verzeichnis" "$status"
    pid=$erstes
    haupt=$erstes_haupt
    kill -TERM "$pid"
    ende_erzwingen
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
    ende_erzwingen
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
    ende_erzwingen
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
    ende_erzwingen
    pruefen "X-Server weg" Erika ""
fi

if [ "$fehler" -ne 0 ]; then
    echo "Protokolle:" >&2
    tail -n +1 "$arbeit"/log-* >&2
    exit 1
fi
echo "Alle Arten zu enden geprüft."
