#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Das echte Programm mit dem Vorleser Orca: unter Xvfb mit Fenstermanager, eigenem Sitzungsbus,
# AT-SPI und speech-dispatcher (Ausgabe ins Leere). Getippt wird eine Woche im Februar, dann
# "Berechn."; was Orca spricht, steht in Orcas Protokoll und wird mit dem Erwarteten verglichen.
# Aufruf: tests/orca.sh BIN-VERZEICHNIS [SPRACHPROTOKOLL]
set -uo pipefail

if [ -z "${GZ_ORCA_IM_BUS:-}" ]; then
    # Ein eigener Sitzungsbus: kein Vorleser und kein AT-SPI-Bus eines anderen Laufs hört mit.
    export GZ_ORCA_IM_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi

bin="$(cd "$1" && pwd)"
sprache="${2:-$PWD/orca-sprache.log}"
arbeit=$(mktemp -d)
protokoll="$arbeit/orca-debug.log"
fehler=0
anzeigen=()
kinder=()

aufraeumen() {
    # Orca startet speech-dispatcher losgelöst; dessen Nummer steht in seiner Pid-Datei.
    local sprecher
    sprecher=$(cat "$arbeit/lauf/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null)
    [ -n "$sprecher" ] && kill "$sprecher" 2>/dev/null
    # Das Gesprochene mit Zeitstempeln und den Schritten bleibt als Ergebnis des Laufs, auch wenn
    # er scheitert; daneben Orcas ganzes Protokoll und die Ausgabe des Programms.
    if [ -f "$protokoll" ]; then
        grep -a -E "SPEECH OUTPUT|SAY ALL:|SCHRITT" "$protokoll" | sed -E "s/(SPEECH OUTPUT: '[^']*').*/\1/" >"$sprache"
        cp "$protokoll" "${sprache%.log}-debug.log"
        cp "$arbeit/gleitzeit.log" "${sprache%.log}-programm.log" 2>/dev/null
    fi
    for p in "${kinder[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${anzeigen[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$arbeit"
}
trap aufraeumen EXIT

# shellcheck source=tests/x11.sh
. "$(dirname "$0")/x11.sh"

export HOME="$arbeit/heim"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$arbeit/lauf"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME/orca" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" "$arbeit/daten"
chmod 700 "$XDG_RUNTIME_DIR"

# speech-dispatcher mit dem Modul, das nichts ausgibt; Orca startet ihn selbst.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
EOF

# Orcas Protokoll zeilenweise (sonst liegt das Gesprochene noch im Puffer, wenn geprüft wird) und
# angehängt, damit die Schritte dieses Skripts dazwischen stehen bleiben.
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<EOF
import orca.debug
orca.debug.debugLevel = orca.debug.LEVEL_INFO
orca.debug.debugFile = open("$protokoll", "a", buffering=1)
EOF

anzeige_starten
openbox --sm-disable >"$arbeit/openbox.log" 2>&1 &
kinder+=($!)
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$arbeit/atspi.log" 2>&1 &
kinder+=($!)
# Orca ohne seinen Starter: der beendet mit --replace jedes Orca desselben Benutzers und startet
# ohne es nicht, wenn eines läuft. So stört dieser Lauf keinen anderen Vorleser und keiner ihn.
cat >"$arbeit/orca-starten.py" <<'EOF2'
import sys
from orca import orca
verwalter = orca.getSettingsManager()
verwalter.activate(sys.argv[1], {})
sys.path.insert(0, verwalter.getPrefsDir())
sys.exit(orca.main())
EOF2
# Debians Python: dort liegen Orcas Module, nicht in einem anderen Python auf dem PATH.
/usr/bin/python3 "$arbeit/orca-starten.py" "$XDG_DATA_HOME/orca" >"$arbeit/orca.log" 2>&1 &
kinder+=($!)

warten_auf() { # Muster in Orcas Protokoll, Sekunden
    local muster=$1 sekunden=${2:-10}
    for _ in $(seq $((sekunden * 20))); do
        grep -a -q -- "$muster" "$protokoll" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}
warten_auf "ORCA: Starting registry" 20 || { scheitern "Orca startet nicht"; cat "$arbeit/orca.log" >&2; exit 1; }

# Wie ein Mensch tippt: zwischen zwei Ereignissen 150 ms, auch zwischen Druck und Loslassen; ein
# Akkord ohne Pause ginge bei laufendem Vorleser mitunter verloren.
pause=0.15
taste() { # eine Taste oder ein Akkord wie alt+b, je als einzelne Ereignisse
    local teil teile
    IFS=+ read -ra teile <<<"$1"
    for teil in "${teile[@]}"; do
        xdotool keydown "$teil"
        sleep $pause
    done
    for ((i = ${#teile[@]} - 1; i >= 0; i--)); do
        xdotool keyup "${teile[i]}"
        sleep $pause
    done
}
tippen() { # ein Text, Zeichen für Zeichen
    xdotool type --delay 300 -- "$1"
    sleep $pause
}
schritt() { # Markiert einen Schritt im Protokoll, damit sich das Gesprochene zuordnen lässt
    echo "$(date +%H:%M:%S.%6N) - SCHRITT: $*" >>"$protokoll"
}

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
(cd "$arbeit/daten" && exec "$bin/gleitzeit" >"$arbeit/gleitzeit.log" 2>&1) &
programm=$!
kinder+=("$programm")
info=$(fenster "Gleitzeit") || { scheitern "kein Info-Fenster"; exit 1; }
fokus "$info"
sleep 1
taste Return
haupt=$(fenster "Gleitzeit - Januar") || { scheitern "kein Hauptfenster"; exit 1; }
warten_auf "Gleitzeit - Januar" 10
sleep 1

schritt "Stempelkarte Februar öffnen"
taste alt+s
taste Return
monat=$(fenster "Auswahl Stempelkarte") || { scheitern "keine Monatsauswahl"; exit 1; }
sleep 0.5
taste Down
schritt "Monat bestätigen"
offen=$(date +%s.%N)
taste Return
fenster "Stempelkarte .*" >/dev/null || { scheitern "keine Stempelkarte"; exit 1; }
warten_auf "SPEECH OUTPUT: 'Stempelkarte" 10 || scheitern "Orca nennt die Stempelkarte nicht"
sleep 1

# Eine Woche: Beginn, Ende, die Stunden rechnet "Berechn.".
schritt "Woche tippen"
for tag in "7:30 16:15" "8:00 16:30" "7:45 17:00" "7.2 15.5" "8 12"; do
    read -r beginn ende <<<"$tag"
    tippen "$beginn"
    taste Tab
    tippen "$ende"
    taste Tab
    taste Tab
done
schritt "Zurück lesen"
for _ in 1 2 3 4 5; do
    taste Up
    sleep 0.3
done
taste Tab
sleep 0.3
for _ in 1 2 3 4; do
    taste Down
    sleep 0.3
done
for _ in 1 2 3 4; do
    taste Up
done
sleep 0.5

schritt "Einfügen, abgewiesen"
printf '9:00→' | xclip -quiet -selection clipboard >/dev/null 2>&1 &
kinder+=($!)
sleep 0.5
taste ctrl+v
sleep 1

schritt "Berechn."
taste alt+b
sleep 2

schritt "Hilfe"
taste F1
hilfe=$(fenster "Gleitzeit - Hilfe") || scheitern "keine Hilfe"
sleep 2
schritt "Hilfe Zeile für Zeile"
taste Down
sleep 0.5
taste Up
sleep 0.5
schritt "Hilfe vorlesen"
taste KP_Add
# Die ersten Sätze genügen; Strg hält das Vorlesen an. Ein langes Vorlesen mit dem stummen
# Ausgabemodul ließ Orca mitunter hängen.
sleep 1
taste Control_L
sleep 0.5
taste alt+F4
sleep 1

schritt "Schalter"
taste alt+s
sleep 1
schritt "Seitenansicht"
taste alt+d
taste s
fenster "Ansicht" >/dev/null || scheitern "keine Seitenansicht"
sleep 1.5
schritt "Seitenansicht Hilfe"
taste F1
fenster "Gleitzeit - Hilfe" >/dev/null || scheitern "keine Hilfe zur Seitenansicht"
sleep 1.5
taste alt+F4
sleep 1
schritt "Seitenansicht Menü"
taste alt+d
sleep 1
taste e
sleep 1

schritt "Druckereinrichtung"
taste alt+d
sleep 0.5
taste Down
taste Return
fenster "Druckereinrichtung" >/dev/null || scheitern "keine Druckereinrichtung"
sleep 1.5
schritt "Papier wählen"
taste Down
sleep 1
schritt "Druckereinrichtung Hilfe"
taste F1
fenster "Gleitzeit - Hilfe" >/dev/null || scheitern "keine Hilfe zur Druckereinrichtung"
sleep 1.5
taste alt+F4
sleep 1
taste Escape
sleep 1

# Ob Orca die Karte nennt, hing davon ab, wann es das Loslassen der Eingabetaste verarbeitete:
# darum noch einmal mit verschieden lang gehaltener Taste, wie Menschen sie halten.
for halten in 0.05 0.10 0.15 0.20 0.25 0.30 0.35 0.40; do
    taste alt+s
    taste Return
    fenster "Auswahl Stempelkarte" >/dev/null || { scheitern "keine Monatsauswahl"; break; }
    sleep 0.7
    schritt "Karte öffnen, Eingabetaste $halten s"
    xdotool keydown Return
    sleep "$halten"
    xdotool keyup Return
    fenster "Stempelkarte .*" >/dev/null || { scheitern "keine Stempelkarte"; break; }
    for _ in $(seq 40); do
        sed -n "/SCHRITT: Karte öffnen, Eingabetaste $halten s\$/,\$p" "$protokoll" |
            grep -a -c "SPEECH OUTPUT: 'Tag 1 Beginn text" >/dev/null && break
        sleep 0.05
    done
    sleep 0.5
    taste Escape
    fenster "Gleitzeit - .*" >/dev/null || { scheitern "kein Hauptfenster"; break; }
    sleep 0.5
done

schritt "Beenden"
taste ctrl+q
for _ in $(seq 100); do
    kill -0 "$programm" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$programm" 2>/dev/null && scheitern "Strg+Q beendet das Programm nicht"

# Was gesprochen sein muss. Zeiten sind Sekunden seit Mitternacht, aus Orcas Zeitstempeln.
gesagt() { # Schritt, erweiterter regulärer Ausdruck: die erste passende Äußerung ab dem Schritt
    local treffer
    treffer=$(sed -n "/SCHRITT: $1\$/,\$p" "$protokoll" | grep -a -E "SPEECH OUTPUT|SAY ALL:" | grep -a -E -- "$2" | head -n 1)
    [ -n "$treffer" ] && echo "$treffer"
}
sekunden() {
    awk -F'[:. ]' '{ printf "%.3f\n", $1 * 3600 + $2 * 60 + $3 + ("0." $4) }' <<<"$1"
}
pruefen() { # Beschreibung, Schritt, Muster
    gesagt "$2" "$3" >/dev/null || scheitern "nicht gesprochen: $1 (nach \"$2\", Muster $3)"
}
pruefen "der erste Beginn mit seinem Namen" "Monat bestätigen" "'Tag 1 Beginn text"
# Wie schnell die Karte spricht, steht im Protokoll: vom Druck der Eingabetaste, wie Orca ihn
# empfing, bis zum Gesprochenen. Geprüft wird, was die Zeit kostete: wie viele Ereignisse Orca vor
# dem ersten Wort abarbeiten musste. Beim Aufbau mit einer Flut von Namen waren es Hunderte; wurde
# das Hauptfenster zwischen Auswahl und Karte kurz aktiv, gut zwanzig; jetzt sind es zehn.
gedrueckt=$(sed -n "/SCHRITT: Monat bestätigen\$/,\$p" "$protokoll" | grep -a -A12 "keyval_name=(Return)" |
    grep -a -m1 -o "time=[0-9.]*" | cut -d= -f2)
for muster in "'Stempelkarte [^']*dialog" "'Tag 1 Beginn text"; do
    if [ -n "$gedrueckt" ] && treffer=$(gesagt "Monat bestätigen" "$muster"); then
        dauer=$(echo "$(sekunden "$treffer") - ($gedrueckt % 86400)" | bc)
        echo "$(date +%H:%M:%S.%6N) - SCHRITT: $muster $dauer s nach der Taste" | tee -a "$protokoll"
    fi
done
ereignisse=$(sed -n "/SCHRITT: Monat bestätigen\$/,/SPEECH OUTPUT: 'Stempelkarte [^']*dialog/p" "$protokoll" |
    grep -a -c -E "EVENT MANAGER: (object|window|focus):[^ ]* for ")
echo "Ereignisse bis zur Ansage der Karte: $ereignisse"
[ "$ereignisse" -le 16 ] || scheitern "$ereignisse Ereignisse, bevor Orca die Karte nennt"
for halten in 0.05 0.10 0.15 0.20 0.25 0.30 0.35 0.40; do
    schritt="Karte öffnen, Eingabetaste $halten s"
    for muster in "'Stempelkarte [^']*dialog" "'Tag 1 Beginn text"; do
        # Nur bis zum nächsten Schritt: danach spräche die nächste Karte.
        treffer=$(sed -n "/SCHRITT: $schritt\$/,/SCHRITT: /p" "$protokoll" | grep -a "SPEECH OUTPUT: $muster" | head -n 1)
        if [ -z "$treffer" ]; then
            scheitern "Eingabetaste $halten s gehalten: nicht gesprochen $muster"
            continue
        fi
        gedrueckt=$(sed -n "/SCHRITT: $schritt\$/,\$p" "$protokoll" | grep -a -A12 "keyval_name=(Return)" |
            grep -a -m1 -o "time=[0-9.]*" | cut -d= -f2)
        [ -n "$gedrueckt" ] &&
            echo "$(date +%H:%M:%S.%6N) - SCHRITT: $schritt, $muster $(echo "$(sekunden "$treffer") - ($gedrueckt % 86400)" | bc) s nach der Taste" |
            tee -a "$protokoll"
    done
done
# Tab in ein leeres Feld nennt es; das Tippen danach unterbricht nur, was noch gesprochen wird.
getippt=$(sed -n "/SCHRITT: Woche tippen\$/,/SCHRITT: Zurück lesen\$/p" "$protokoll")
for feld in "Tag 1 Ende" "Tag 1 Stunden" "Tag 2 Beginn" "Tag 5 Ende"; do
    grep -a -q "SPEECH OUTPUT: '$feld text" <<<"$getippt" || scheitern "nach Tab nicht genannt: $feld"
done
for wert in 7:30 8:00 7:45 7.2 8 16:15 16:30 17:00 15.5 12; do
    pruefen "der Wert $wert ganz" "Zurück lesen" "SPEECH OUTPUT: '$wert( selected)?\.?'"
done
# Der Februar ist noch nie berechnet: das sagt der Name der Karte, vor ihrem ersten Feld.
eroeffnet=$(sed -n "/SCHRITT: Monat bestätigen\$/,/SPEECH OUTPUT: 'Tag 1 Beginn text/p" "$protokoll" | grep -a "SPEECH OUTPUT")
grep -a -q "SPEECH OUTPUT: 'Stempelkarte Februar [0-9]* – noch nicht berechnet" <<<"$eroeffnet" ||
    scheitern "nicht gesprochen: Monat, Jahr und Zustand vor dem ersten Feld"
pruefen "die Abweisung mit Grund" "Einfügen, abgewiesen" "„→“ lässt sich in der Datei nicht speichern"
# Vor einer Ansage nennt Orca nicht jedes Mal die Karte mit ihrer langen Beschreibung.
zuerst=$(gesagt "Einfügen, abgewiesen" "SPEECH OUTPUT: '(Stempelkarte [^']*dialog|notification)")
grep -a -q "notification" <<<"$zuerst" || scheitern "vor der Abweisung spricht Orca die ganze Karte"
for ergebnis in "Summe" "Sollstunden" "pers. Sollstd." "Arbeitsstd." "bez. Fehlzeit" "ges. bez. Std." "GAZ Folgemonat"; do
    pruefen "$ergebnis mit Wert" "Berechn." "[:,] ${ergebnis//./\\.} -?[0-9]+\.[0-9]{2}[,.]"
done
pruefen "die Überschrift des Themas" "Hilfe" "SPEECH OUTPUT: 'Stempelkarte\.'"
pruefen "Vorlesen ab der Überschrift" "Hilfe vorlesen" "SAY ALL: \[text \| Hilfetext\] 'Stempelkarte"
pruefen "die nächste Zeile der Hilfe" "Hilfe Zeile für Zeile" "SPEECH OUTPUT: 'Oben stehen"
pruefen "die Seitenansicht mit ihrer Seite" "Seitenansicht" "SPEECH OUTPUT: 'Seite read only text"
pruefen "die Zeilen der Seite" "Seitenansicht" "SPEECH OUTPUT: '.*(Stempelkarte|Pers)"
pruefen "die Hilfe zur Seitenansicht" "Seitenansicht Hilfe" "SPEECH OUTPUT: 'Gleitzeit\\.'"
pruefen "das Menü der Seitenansicht" "Seitenansicht Menü" "SPEECH OUTPUT: '(Datei|Ende)"
pruefen "die gewählte Papiergröße" "Druckereinrichtung" "SPEECH OUTPUT: 'Papier: [A-Z]"
pruefen "die neue Papiergröße" "Papier wählen" "SPEECH OUTPUT: 'notification [A-Z]"
pruefen "die Hilfe zur Druckereinrichtung" "Druckereinrichtung Hilfe" "SPEECH OUTPUT: 'Gleitzeit\\.'"
exit $fehler
