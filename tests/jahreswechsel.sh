#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Das echte Programm unter Xvfb mit einer anderen Datendatei (gleitzeit DATEI): ihr Name im Titel,
# und ein zweites Gleitzeit auf derselben Datei über einen anderen Weg wird abgewiesen. Dann
# "Neues Jahr …", an jedem Schritt mit SIGKILL beendet (strace hält das Programm am Eintritt in den
# Systemaufruf an und tötet es dort): es bleibt der alte oder der neue Stand, und die Kopie des
# alten Jahres ist ganz oder gar nicht da, nie halb.
# Aufruf: tests/jahreswechsel.sh BIN-VERZEICHNIS
set -uo pipefail
programm="$(cd "$1" && pwd)/gleitzeit"
# shellcheck source=tests/programm.sh
. "$(dirname "$0")/programm.sh"

zeile() { printf '%-52s %s\n' "$1" "$2"; }
jahr=$(date +%Y)
alt=$((jahr - 1))

# Eine Datendatei $1 mit dem Jahr $2 und leeren Karten (Kopf, Jahr, AktMonat, dann Nullen).
datei_schreiben() {
    {
        printf '\x3a\x00\x01\x00\x00'
        printf "\\x$(printf %02x $(($2 & 255)))\\x$(printf %02x $(($2 >> 8)))"
        printf '\x00\x00'
        head -c $((8463 - 9)) /dev/zero
    } >"$1"
}
jahr_in() { od -An -tu2 -j5 -N2 "$1" | tr -d ' '; }

# Startet gleitzeit im Verzeichnis $1 mit den Argumenten danach; setzt pid.
mit_datei_starten() {
    local verzeichnis=$1
    shift
    (cd "$verzeichnis" && exec "$programm" "$@" >>"$arbeit/log-$(basename "$verzeichnis")" 2>&1) &
    pid=$!
    gestartet+=("$pid")
}
# Wie mit_datei_starten, schließt das Info-Fenster und wartet auf das Hauptfenster mit Titel $2.
hauptfenster_starten() {
    local verzeichnis=$1 titel=$2 info
    shift 2
    mit_datei_starten "$verzeichnis" "$@"
    info=$(fenster "Gleitzeit") || {
        scheitern "$verzeichnis: kein Info-Fenster"
        cat "$arbeit/log-$(basename "$verzeichnis")" >&2
        return 1
    }
    fokus "$info" && xdotool key Return
    haupt=$(fenster "$titel") || { scheitern "kein Hauptfenster „$titel“"; return 1; }
}

anzeige_starten

# 1. gleitzeit DATEI: der Titel nennt sie; ein zweites über einen Link aus einem anderen
# Verzeichnis und eines mit einem relativen Namen aus ihrem Verzeichnis werden abgewiesen.
mkdir -p "$arbeit/akten" "$arbeit/anderswo"
datei_schreiben "$arbeit/akten/jahr.dat" "$alt"
ln -s "$arbeit/akten/jahr.dat" "$arbeit/anderswo/verweis.dat"
if hauptfenster_starten "$arbeit/anderswo" "Gleitzeit - Januar - $arbeit/akten/jahr.dat" "$arbeit/akten/jahr.dat"; then
    erstes=$pid
    for weg in "anderswo verweis.dat" "akten jahr.dat"; do
        set -- $weg
        mit_datei_starten "$arbeit/$1" "$2"
        zweites_abgewiesen 100 "$haupt"
        [ "$zweites" = abgewiesen ] || scheitern "zweites Gleitzeit über $2: $zweites"
        zeile "zweites Gleitzeit über $1/$2" "$zweites"
    done
    pid=$erstes
    kill -TERM "$pid"
    ende_erzwingen
    [ "$status" = 0 ] || scheitern "gleitzeit DATEI endet mit $status"
    [ ! -e "$arbeit/anderswo/quarn.dat" ] || scheitern "gleitzeit DATEI legte quarn.dat an"
    [ "$(stat -c %s "$arbeit/akten/jahr.dat")" = 8463 ] || scheitern "jahr.dat nicht gespeichert"
    zeile "gleitzeit DATEI" "Titel mit der Datei, gespeichert in ihr, keine quarn.dat"
fi
"$programm" --help | grep -q "gleitzeit \[DATEI\]" || scheitern "--help nennt DATEI nicht"
"$programm" --gibtsnicht 2>/dev/null
[ $? = 2 ] || scheitern "eine unbekannte Option endet nicht mit 2"

# 2. "Neues Jahr …", getötet am Eintritt in den n-ten Aufruf eines Systemaufrufs: renameat 1 ist
# das Speichern davor, linkat 1 gibt der fertigen Kopie ihren Namen, renameat 2 speichert das neue
# Jahr. "fertig": getötet, sobald das neue Jahr auf der Platte steht.
# strace hängt sich nur dort an ein laufendes Programm, wo der Rechner ptrace zwischen Geschwistern
# erlaubt (Yama, seccomp eines Containers); sonst bleibt nur "fertig", wie ohne root andernorts.
verfolgt() { # Nummer: hängt ein Verfolger am Prozess?
    local verfolger
    verfolger=$(awk '/^TracerPid/ {print $2}' "/proc/$1/status" 2>/dev/null)
    [ -n "$verfolger" ] && [ "$verfolger" != 0 ]
}
sleep 600 &
probe=$!
gestartet+=("$probe")
strace -p "$probe" -o /dev/null -e trace=none 2>"$arbeit/strace-probe" &
probespur=$!
probe_entschieden() { verfolgt "$probe" || prozess_weg "$probespur"; }
if bis "$frist_fenster" probe_entschieden && verfolgt "$probe"; then
    schritte="renameat:1 linkat:1 renameat:2 fertig"
else
    schritte=fertig
    zeile "getötet in renameat und linkat" "übersprungen: $(tail -n 1 "$arbeit/strace-probe")"
fi
kill -KILL "$probe" 2>/dev/null
wait "$probe" "$probespur" 2>/dev/null
for schritt in $schritte; do
    name=${schritt/:/-}
    verzeichnis="$arbeit/schritt-$name"
    mkdir -p "$verzeichnis"
    datei_schreiben "$verzeichnis/quarn.dat" "$alt"
    cp "$verzeichnis/quarn.dat" "$arbeit/vorher"
    hauptfenster_starten "$verzeichnis" "Gleitzeit - Januar" || continue
    # Das Speichern beim Start (der gewählte Monat ist keiner) ändert nichts; was jetzt dasteht, ist "vorher".
    cp "$verzeichnis/quarn.dat" "$arbeit/vorher"
    if [ "$schritt" != fertig ]; then
        aufruf=${schritt%:*}
        strace -f -p "$pid" -o /dev/null -e trace="$aufruf" -e inject="$aufruf:error=EIO:signal=KILL:when=${schritt#*:}" &
        spur=$!
        angehaengt=nein
        for _ in $(seq 100); do
            [ "$(awk '/^TracerPid/ {print $2}' "/proc/$pid/status")" != 0 ] && angehaengt=ja && break
            sleep 0.05
        done
        [ "$angehaengt" = ja ] || { scheitern "$schritt: strace hängt sich nicht an"; kill -KILL "$pid"; wait "$pid"; continue; }
    fi
    fokus "$haupt" && xdotool key alt+d n
    dialog=$(fenster "Neues Jahr") || { scheitern "$schritt: kein Dialog Neues Jahr"; continue; }
    fokus "$dialog" && xdotool key Return
    if [ "$schritt" = fertig ]; then
        for _ in $(seq 100); do
            [ "$(jahr_in "$verzeichnis/quarn.dat")" = "$jahr" ] && break
            sleep 0.05
        done
        kill -KILL "$pid"
    fi
    enden_abwarten 100 || { scheitern "$schritt: das Programm endet nicht"; kill -KILL "$pid"; wait "$pid"; }
    [ "$schritt" = fertig ] || wait "$spur" 2>/dev/null
    [ "$status" = 137 ] || scheitern "$schritt: nicht getötet (Status $status)"
    stand=$(jahr_in "$verzeichnis/quarn.dat")
    if cmp -s "$verzeichnis/quarn.dat" "$arbeit/vorher"; then stand="alt ($stand)"; else stand="neu ($stand)"; fi
    if [ ! -e "$verzeichnis/quarn-$alt.dat" ]; then
        kopie="keine"
    elif cmp -s "$verzeichnis/quarn-$alt.dat" "$arbeit/vorher"; then
        kopie="gleich der Datei vorher"
    else
        kopie="ANDERS"
    fi
    case "$schritt:$stand:$kopie" in
        renameat:1:alt*:keine | linkat:1:alt*:keine | "renameat:2:alt"*":gleich der Datei vorher") ;;
        "fertig:neu ($jahr):gleich der Datei vorher") ;;
        *) scheitern "$schritt: Datei $stand, Kopie $kopie" ;;
    esac
    # Die Zwischendatei eines unterbrochenen Speicherns räumt der nächste Start fort; sonst bleibt nichts.
    rest=$(find "$verzeichnis" -mindepth 1 ! -name quarn.dat ! -name "quarn-$alt.dat" ! -name '.quarn.dat.neu-*' -printf '%f ')
    [ -z "$rest" ] || scheitern "$schritt: liegen geblieben: $rest"
    zeile "getötet bei $schritt" "Datei $stand, Kopie: $kopie"
done

exit $fehler
