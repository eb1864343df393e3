#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Das echte Programm mit dem Vorleser Orca: unter Xvfb mit Fenstermanager, eigenem Sitzungsbus,
# AT-SPI und speech-dispatcher (Ausgabe ins Leere). Getippt wird eine Woche im Februar, dann
# "Berechn."; was Orca spricht, steht in Orcas Protokoll und wird mit dem Erwarteten verglichen.
# Jeder Schritt wartet, bis Orca gesprochen hat, was er auslöst; keine Prüfung hängt davon ab, wie
# schnell die Maschine ist. Zuletzt zählt der Status, mit dem das Programm endet.
# Aufruf: tests/orca.sh BIN-VERZEICHNIS [SPRACHPROTOKOLL]
set -uo pipefail

if [ -z "${GZ_ORCA_IM_BUS:-}" ]; then
    # Ein eigener Sitzungsbus: kein Vorleser und kein AT-SPI-Bus eines anderen Laufs hört mit.
    export GZ_ORCA_IM_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi

# shellcheck source=tests/x11.sh
. "$(dirname "$0")/x11.sh"

bin="$(cd "$1" && pwd)"
sprache="${2:-$PWD/orca-sprache.log}"
arbeit=$(mktemp -d)
protokoll="$arbeit/orca-debug.log"
fehler=0
kinder=()

aufraeumen() {
    # Orca startet speech-dispatcher losgelöst; dessen Nummer steht in seiner Pid-Datei.
    local sprecher
    sprecher=$(cat "$arbeit/lauf/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null)
    [ -n "$sprecher" ] && kill "$sprecher" 2>/dev/null
    # Das Gesprochene mit Zeitstempeln und den Schritten bleibt als Ergebnis des Laufs, auch wenn
    # er scheitert; daneben Orcas ganzes Protokoll und die Ausgabe des Programms.
    if [ -s "$protokoll" ]; then
        grep -a -E "SPEECH OUTPUT|SAY ALL:|SCHRITT" "$protokoll" | sed -E "s/(SPEECH OUTPUT: '[^']*').*/\1/" >"$sprache"
        cp "$protokoll" "${sprache%.log}-debug.log"
        cp "$arbeit/gleitzeit.log" "${sprache%.log}-programm.log" 2>/dev/null
    fi
    for p in "${kinder[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$arbeit"
}
beim_ende aufraeumen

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

# Orcas Protokoll zeilenweise (sonst liegt das Gesprochene noch im Puffer, wenn darauf gewartet
# wird) und angehängt, damit die Schritte dieses Skripts dazwischen stehen bleiben.
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<EOF
import orca.debug
orca.debug.debugLevel = orca.debug.LEVEL_INFO
orca.debug.debugFile = open("$protokoll", "a", buffering=1)
EOF
: >"$protokoll"

# Gewartet wird auf Orcas Protokoll: auf das Gesprochene, auf die Tasten, die Orca verarbeitet
# hat, und auf die AT-SPI-Ereignisse des Programms, die es empfängt. Jede Suche beginnt an einer
# Stelle (in Bytes), die vor der Handlung genommen ist: es zählt nur, was danach kam.
frist=30
stelle() { stat -c %s "$protokoll"; }
steht_ab() { # Stelle, erweiterter regulärer Ausdruck
    grep -a -q -E -- "$2" < <(tail -c +$(($1 + 1)) "$protokoll")
}
warten() { # Stelle, erweiterter regulärer Ausdruck: bis Orca ihn nach der Stelle schreibt
    bis "$frist" steht_ab "$1" "$2" && return 0
    echo "vergeblich gewartet auf: $2" >&2
    # Was ausblieb, meldet eine Prüfung unten. Der Lauf ist gescheitert; für weitere Befunde genügt
    # eine kurze Frist, und fehlt Orca ganz, endet er so lange vor der Frist von CTest.
    frist=1
    return 1
}
ab=0 # die Stelle, ab der hoeren sucht
hier() { ab=$(stelle); }
hoeren() { # Muster hinter "SPEECH OUTPUT: ": bis Orca es seit hier gesprochen hat
    warten "$ab" "SPEECH OUTPUT: $1"
}
aktiv() { # Fenstertitel: bis das Programm über AT-SPI meldet, dass dieses Fenster aktiv ist
    # Wo das Gesprochene nicht geprüft wird, genügt das: ob Orca ein Fenster nennt, zu dem es
    # zurückkehrt, hängt davon ab, wie es die Ereignisse zusammenfasst, die dabei kommen.
    warten "$ab" "EVENT MANAGER: window:activate for .* \(0, 0, $1\)\$"
}
schritt() { # markiert einen Schritt im Protokoll, damit sich das Gesprochene zuordnen lässt
    echo "$(date +%H:%M:%S.%6N) - SCHRITT: $*" >>"$protokoll"
    hier
}

anzeige_starten
fenstermanager_starten "$arbeit/openbox.log"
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
# Das sagt Orca, sobald es auf die Ereignisse der Programme hört.
hoeren "'Screen reader on" || { scheitern "Orca startet nicht"; cat "$arbeit/orca.log" >&2; exit 1; }

# Eine Umschalttaste gilt erst, wenn Orca ihr Drücken verarbeitet hat: ein Akkord ohne Pause ginge
# bei laufendem Vorleser mitunter verloren. Auf das Loslassen wartet niemand: schließt die Taste ein
# Fenster, kommt es bei Orca nicht an, und worauf es ankommt, ist die Wirkung der Taste, auf die
# der Aufrufer wartet.
# Vor jeder Taste ist Orca fertig mit dem, was es gerade verarbeitet: Qts AT-SPI-Anbindung wartet
# auf jede Taste nur 100 ms auf den Vorleser und stellt sie danach auf eigene Faust zu, nicht mehr
# sicher in der Reihenfolge, in der sie kamen (unter Last öffnete Alt+S so nur die Menüleiste).
# Fertig ist Orca, wenn sein Protokoll eine Zehntelsekunde lang nicht wächst.
orca_still() {
    local vorher
    vorher=$(stelle)
    sleep 0.1
    [ "$(stelle)" = "$vorher" ]
}
bereit() { bis "$frist" orca_still; }
umschalttaste_druecken() { # Taste
    local von
    bereit
    von=$(stelle)
    xdotool keydown "$1"
    warten "$von" "^\^{5} PROCESS ATSPI_KEY_PRESSED_EVENT"
}
# Schließt die Taste ein Fenster, wird sie erst losgelassen, wenn es fort ist. Qts AT-SPI-Anbindung
# hält jedes Tastenereignis zurück, bis der Vorleser es freigibt, und gibt die Kopie nicht frei,
# wenn ihr Empfänger inzwischen zerstört ist; ein Loslassen an das schließende Fenster ginge so als
# Qts Speicherleck in den Befund des Laufs mit Sanitizern ein.
taste() { # eine Taste oder ein Akkord wie alt+b, je als einzelne Ereignisse [Fenster, das sie schließt]
    local teile n i
    IFS=+ read -ra teile <<<"$1"
    n=${#teile[@]}
    for ((i = 0; i < n - 1; i++)); do
        umschalttaste_druecken "${teile[i]}"
    done
    bereit
    xdotool keydown "${teile[n - 1]}"
    [ -n "${2:-}" ] && { fenster_weg "$2" || scheitern "Fenster $2 bleibt nach $1"; }
    for ((i = n - 1; i >= 0; i--)); do
        xdotool keyup "${teile[i]}"
    done
}
tippen() { # ein Text, Zeichen für Zeichen: das nächste, wenn das Feld das vorige eingefügt meldet
    local i von
    for ((i = 0; i < ${#1}; i++)); do
        bereit
        von=$(stelle)
        xdotool type -- "${1:i:1}"
        warten "$von" "EVENT MANAGER: object:text-changed:insert for "
    done
}

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
hier
(cd "$arbeit/daten" && exec "$bin/gleitzeit" >"$arbeit/gleitzeit.log" 2>&1) &
programm=$!
kinder+=("$programm")
info=$(fenster "Gleitzeit") || { scheitern "kein Info-Fenster"; exit 1; }
fokus "$info"
hoeren "'OK push button"
hier
taste Return "$info"
fenster "Gleitzeit - Januar" >/dev/null || { scheitern "kein Hauptfenster"; exit 1; }
aktiv "Gleitzeit - Januar"

# Öffnet sich ein Menü, nennt Orca das Menü oder, wenn es dessen Fokus als überholt überspringt,
# den ersten Eintrag: beides heißt, das Menü ist offen.
schritt "Stempelkarte Februar öffnen"
taste alt+s
hoeren "'(Bearbeiten|Stempelkarte)\\."
hier
taste Return
monat=$(fenster "Auswahl Stempelkarte") || { scheitern "keine Monatsauswahl"; exit 1; }
hoeren "'Übernehmen und schließen"
hier
taste Down
hoeren "'Februar"
schritt "Monat bestätigen"
taste Return "$monat"
karte=$(fenster "Stempelkarte .*") || { scheitern "keine Stempelkarte"; exit 1; }
hoeren "'Tag 1 Beginn text"

# Eine Woche: Beginn, Ende, die Stunden rechnet "Berechn."; getippt wird, wenn Orca das Feld
# genannt hat, in das Tab führte.
schritt "Woche tippen"
# Ein Samstag oder Sonntag heißt mit seinem Wochentag; welche Tage das sind, hängt am Jahr der Karte.
wochenende="( Samstag| Sonntag)?"
tag=1
for eintrag in "7:30 16:15" "8:00 16:30" "7:45 17:00" "7.2 15.5" "8 12"; do
    read -r beginn ende <<<"$eintrag"
    tippen "$beginn"
    hier
    taste Tab
    hoeren "'Tag $tag$wochenende Ende text"
    tippen "$ende"
    hier
    taste Tab
    hoeren "'Tag $tag$wochenende Stunden text"
    hier
    taste Tab
    tag=$((tag + 1))
    hoeren "'Tag $tag$wochenende Beginn text"
done
zurueck() { # Taste, Werte: je ein Druck, bis Orca den Wert des Felds spricht, in das er führt
    local taste=$1 wert
    shift
    for wert in "$@"; do
        hier
        taste "$taste"
        hoeren "'${wert//./\\.}( selected)?\.?'"
    done
}
schritt "Zurück lesen"
zurueck Up 8 7.2 7:45 8:00 7:30
zurueck Tab 16:15
zurueck Down 16:30 17:00 15.5 12
zurueck Up 15.5 17:00 16:30 16:15

schritt "Einfügen, abgewiesen"
printf '9:00→' | xclip -quiet -selection clipboard >/dev/null 2>&1 &
kinder+=($!)
zwischenablage_gefuellt() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "9:00→" ]; }
bis "$frist" zwischenablage_gefuellt || scheitern "xclip füllt die Zwischenablage nicht"
taste ctrl+v
hoeren "'notification „→“"

schritt "Berechn."
taste alt+b
hoeren "'notification Berechnet:.*GAZ Folgemonat"
# Vom Ende des ersten Tages rückwärts über die Knöpfe durch die Werte oben und die Ergebnisse:
# jeder mit Beschriftung und Wert.
schritt "Ergebnisse"
for wert in "Tag 1 Beginn text" "S und E eintragen push button" "Hilfe push button" "Abbruch push button" "Schalter push button" \
    "Berechn\\. push button" "Jahr read only text" "Monat: read only text" "Abt\\. Nr read only text" \
    "Name read only text" "Pers\\.Nr read only text" "GAZ Folgemonat read only text" \
    "ges\\. bez\\. Std\\. read only text" "bez\\. Fehlzeit read only text" "Arbeitsstd\\. read only text" \
    "pers\\. Sollstd\\. read only text" "GAZ Vormonat text" "Sollstunden read only text" "Summe:? read only text"; do
    hier
    taste shift+Tab
    hoeren "'$wert"
done
schritt "Wo bin ich"
taste KP_Enter
hoeren "'Summe:? read only text"

# Alt+T trägt die leeren Wochenenden ein und sagt, wie viele; vom letzten Tag (vor den Ergebnissen)
# eine Woche hinauf kommt an einem Samstag und einem Sonntag vorbei, und ihr Name sagt es.
schritt "S und E eintragen"
taste alt+t
hoeren "'notification [0-9]+ Wochenendtage? und [0-9]+ Feiertage? eingetragen"
schritt "Wochenende"
taste shift+Tab
for _ in 1 2 3 4 5 6 7; do
    taste Up
done
hoeren "'Tag [0-9]+ (Samstag|Sonntag) (Beginn|Ende|Stunden) text"

schritt "Hilfe"
taste F1
hilfe=$(fenster "Gleitzeit - Hilfe") || scheitern "keine Hilfe"
hoeren "'Stempelkarte\.'"
schritt "Hilfe Zeile für Zeile"
taste Down
hoeren "'Oben stehen"
hier
taste Up
hoeren "'Stempelkarte'"
# Die Tabelle der Tagescodes Zeile für Zeile, dann zurück zur Überschrift.
schritt "Tagescodes"
for _ in $(seq 18); do
    hier
    taste Down
    hoeren "'."
done
hoeren "'K"$'\t'"Krank"
for _ in $(seq 18); do
    hier
    taste Up
    hoeren "'."
done
hoeren "'Stempelkarte'"
schritt "Hilfe vorlesen"
taste KP_Add
# Die ersten Sätze genügen; das Schließen der Hilfe beendet das Vorlesen. Strg hält es nicht
# verlässlich an: mit dem stummen Ausgabemodul liest Orca mitunter weiter und bleibt nach dem
# letzten Satz im Vorlesen stehen.
warten "$ab" "SAY ALL: .*'Oben stehen"
hier
taste alt+F4
[ -n "$hilfe" ] && fenster_weg "$hilfe"
aktiv "Stempelkarte .*"

schritt "Schalter"
taste alt+s "$karte"
aktiv "Gleitzeit - Februar"
schritt "Seitenansicht"
taste alt+d
hoeren "'(Datei|Drucken)\\."
hier
taste s
ansicht=$(fenster "Ansicht") || scheitern "keine Seitenansicht"
hoeren "'Seite der Stempelkarte"
schritt "Seite zeilenweise"
for zeile in "Name:" "Abt\\. Nr:" "Pers\\. Nr:" "Monat: +2"; do
    hier
    taste Down
    hoeren "'$zeile"
done
schritt "Seitenansicht Hilfe"
taste F1
hilfe=$(fenster "Gleitzeit - Hilfe") || scheitern "keine Hilfe zur Seitenansicht"
hoeren "'Gleitzeit\.'"
hier
taste alt+F4
[ -n "$hilfe" ] && fenster_weg "$hilfe"
aktiv Ansicht
schritt "Seitenansicht Menü"
taste alt+d
hoeren "'(Datei|Ende)"
hier
taste e "$ansicht"
aktiv "Gleitzeit - Februar"

schritt "Druckereinrichtung"
taste alt+d
hoeren "'(Datei|Drucken)\\."
hier
taste Down
hoeren "'Druckereinrichtung\."
hier
taste Return
einrichtung=$(fenster "Druckereinrichtung") || scheitern "keine Druckereinrichtung"
hoeren "'Papier: "
schritt "Papier wählen"
taste Down
hoeren "'notification "
schritt "Druckereinrichtung Hilfe"
taste F1
hilfe=$(fenster "Gleitzeit - Hilfe") || scheitern "keine Hilfe zur Druckereinrichtung"
hoeren "'Gleitzeit\.'"
hier
taste alt+F4
[ -n "$hilfe" ] && fenster_weg "$hilfe"
aktiv Druckereinrichtung
hier
taste Escape "$einrichtung"
aktiv "Gleitzeit - Februar"

# Ob Orca die Karte nennt, hing davon ab, wann es das Loslassen der Eingabetaste verarbeitete:
# darum noch einmal mit verschieden lang gehaltener Taste, wie Menschen sie halten. Die Haltezeit
# ist, was dieser Fall verändert, keine Wartezeit.
for halten in 0.05 0.10 0.15 0.20 0.25 0.30 0.35 0.40; do
    hier
    taste alt+s
    hoeren "'(Bearbeiten|Stempelkarte)\\."
    hier
    taste Return
    fenster "Auswahl Stempelkarte" >/dev/null || { scheitern "keine Monatsauswahl"; break; }
    hoeren "'Übernehmen und schließen"
    schritt "Karte öffnen, Eingabetaste $halten s"
    bereit
    xdotool keydown Return
    sleep "$halten"
    xdotool keyup Return
    karte=$(fenster "Stempelkarte .*") || { scheitern "keine Stempelkarte"; break; }
    hoeren "'Tag 1$wochenende Beginn text"
    hier
    taste Escape "$karte"
    aktiv "Gleitzeit - Februar"
done

# Der 1. Januar ist in jedem Jahr Neujahr: der Name des ersten Beginns sagt es.
schritt "Januar mit Neujahr"
taste alt+s
hoeren "'(Bearbeiten|Stempelkarte)\\."
hier
taste Return
monat=$(fenster "Auswahl Stempelkarte") || scheitern "keine Monatsauswahl"
hoeren "'Übernehmen und schließen"
hier
taste Up
hoeren "'Januar"
hier
taste Return "$monat"
karte=$(fenster "Stempelkarte .*") || scheitern "keine Stempelkarte"
hoeren "'Tag 1 ([A-Z][a-z]+, )?Feiertag: Neujahr Beginn text"
hier
taste Escape "$karte"
aktiv "Gleitzeit - Januar"

# Die Jahresübersicht (Strg+U) ist eine Tabelle mit dem Jahr im Namen; Ab nennt den nächsten Monat.
schritt "Jahresübersicht"
taste ctrl+u
uebersicht=$(fenster "Jahresübersicht [0-9]*") || scheitern "keine Jahresübersicht"
hoeren "'Jahresübersicht [0-9]{4}"
hier
taste Down
hoeren "'(nicht )?(neu )?berechnet"
hier
taste Right
hoeren "'Sollstunden"
hier
taste Escape "$uebersicht"
aktiv "Gleitzeit - Januar"

# "Neues Jahr …" (Alt+D, N) fragt nach dem Jahr und sagt, was geschieht; Escape ändert nichts.
schritt "Neues Jahr"
taste alt+d
hoeren "'Datei"
hier
taste n
neu=$(fenster "Neues Jahr") || scheitern "kein Dialog Neues Jahr"
hoeren "'Neues Jahr dialog"
hier
taste Escape "$neu"
aktiv "Gleitzeit - Januar"

# Strg+Q beendet. Im Bau mit Sanitizern meldet das Programm dabei verlorenen Speicher und endet
# dann nicht mit 0; der Hilfebetrachter, sein Kind, schreibt seine Befunde in dieselbe Ausgabe.
# Losgelassen wird erst nach dem Ende, wie bei jeder Taste, die ein Fenster schließt (siehe taste).
schritt "Beenden"
umschalttaste_druecken ctrl
bereit
xdotool keydown q
if bis "$frist_fenster" prozess_weg "$programm"; then
    wait "$programm"
    status=$?
    [ "$status" = 0 ] || scheitern "das Programm endet mit Status $status"
else
    scheitern "Strg+Q beendet das Programm nicht"
fi
xdotool keyup q keyup ctrl
if grep -a -q -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$arbeit/gleitzeit.log"; then
    scheitern "Befund der Sanitizer in der Ausgabe des Programms"
    cat "$arbeit/gleitzeit.log" >&2
fi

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
pruefen "der erste Beginn mit seinem Namen" "Monat bestätigen" "'Tag 1$wochenende Beginn text"
# Wie schnell die Karte spricht, steht im Protokoll: vom Druck der Eingabetaste, wie Orca ihn
# empfing, bis zum Gesprochenen. Das ist eine Auskunft für den, der das Protokoll liest, keine
# Prüfung: die Zeit hängt an der Last der Maschine.
gedrueckt=$(sed -n "/SCHRITT: Monat bestätigen\$/,\$p" "$protokoll" | grep -a -A12 "keyval_name=(Return)" |
    grep -a -m1 -o "time=[0-9.]*" | cut -d= -f2)
for muster in "'Stempelkarte [^']*dialog" "'Tag 1$wochenende Beginn text"; do
    if [ -n "$gedrueckt" ] && treffer=$(gesagt "Monat bestätigen" "$muster"); then
        dauer=$(echo "$(sekunden "$treffer") - ($gedrueckt % 86400)" | bc)
        echo "$(date +%H:%M:%S.%6N) - SCHRITT: $muster $dauer s nach der Taste" | tee -a "$protokoll"
    fi
done
for halten in 0.05 0.10 0.15 0.20 0.25 0.30 0.35 0.40; do
    schritt="Karte öffnen, Eingabetaste $halten s"
    for muster in "'Stempelkarte [^']*dialog" "'Tag 1$wochenende Beginn text"; do
        # Nur bis zum nächsten Schritt: danach spräche die nächste Karte.
        treffer=$(sed -n "/SCHRITT: $schritt\$/,/SCHRITT: /p" "$protokoll" | grep -a -E "SPEECH OUTPUT: $muster" | head -n 1)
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
# Wochenenden nennt der Name mit (das Jahr einer neuen Datei ist das laufende).
for tag in 1 2 3 4 5; do
    for feld in "Tag $tag( Samstag| Sonntag)? Ende" "Tag $tag( Samstag| Sonntag)? Stunden" \
        "Tag $((tag + 1))( Samstag| Sonntag)? Beginn"; do
        grep -a -q -E "SPEECH OUTPUT: '$feld text" <<<"$getippt" || scheitern "nach Tab nicht genannt: $feld"
    done
done
for wert in 7:30 8:00 7:45 7.2 8 16:15 16:30 17:00 15.5 12; do
    pruefen "der Wert $wert ganz" "Zurück lesen" "SPEECH OUTPUT: '$wert( selected)?\.?'"
done
# Der Februar ist noch nie berechnet: das sagt der Name der Karte mit Monat und Jahr, vor dem
# ersten Feld und binnen einer Sekunde nach der Taste; das erste Feld kommt in den ersten 25 Wörtern.
eroeffnet=$(sed -n -E "/SCHRITT: Monat bestätigen\$/,/SPEECH OUTPUT: 'Tag 1$wochenende Beginn text/p" "$protokoll" | grep -a "SPEECH OUTPUT")
titel=$(grep -a -m1 -E "SPEECH OUTPUT: 'Stempelkarte Februar [0-9]{4} – noch nicht berechnet" <<<"$eroeffnet")
gedrueckt=$(sed -n "/SCHRITT: Monat bestätigen\$/,\$p" "$protokoll" | grep -a -A12 "keyval_name=(Return)" |
    grep -a -m1 -o "time=[0-9.]*" | cut -d= -f2)
if [ -z "$titel" ]; then
    scheitern "nicht gesprochen: Monat, Jahr und Zustand der Karte vor ihrem ersten Feld"
elif [ -n "$gedrueckt" ]; then
    [ "$(echo "$(sekunden "$titel") - ($gedrueckt % 86400) < 1" | bc)" = 1 ] ||
        scheitern "Monat, Jahr und Zustand nicht binnen 1 s nach der Taste"
fi
# Gezählt werden Wörter mit Buchstaben oder Ziffern bis zum Namen des Felds, ohne seine Rolle.
woerter=$(sed -E "s/^[^']*'//; s/'\$//; s/^(Tag 1$wochenende Beginn) text.*/\1/" <<<"$eroeffnet" | tr -s ' \t' '\n\n' |
    grep -c "[[:alnum:]]")
[ "$woerter" -le 25 ] || scheitern "$woerter Wörter bis zum Namen des ersten Felds"
echo "Wörter bis zum Namen des ersten Felds: $woerter"
# Die Monatsauswahl nennt den gewählten Monat beim Öffnen und in der Liste.
pruefen "der gewählte Monat beim Öffnen" "Stempelkarte Februar öffnen" "'Auswahl Stempelkarte dialog Gewählt: Januar"
pruefen "der gewählte Monat in der Liste" "Stempelkarte Februar öffnen" "'(Monat: )?Februar"
# Jeder Wert mit Beschriftung, dahinter sein Wert (eine Zahl oder "leer"), auch auf Nachfrage.
werte=$(sed -n "/SCHRITT: Ergebnisse\$/,/SCHRITT: Hilfe\$/p" "$protokoll" | grep -a "SPEECH OUTPUT")
for wert in "Jahr" "Monat:" "Abt. Nr" "Name" "Pers.Nr" "GAZ Folgemonat" "ges. bez. Std." "bez. Fehlzeit" \
    "Arbeitsstd." "pers. Sollstd." "GAZ Vormonat" "Sollstunden" "Summe:"; do
    grep -a -F -A1 "SPEECH OUTPUT: '$wert read only text" <<<"$werte" | tail -n 1 |
        grep -a -q -E "SPEECH OUTPUT: '(-?[0-9]+(\.[0-9]+)?|leer)\.?'" ||
        grep -a -F -A1 "SPEECH OUTPUT: '$wert text" <<<"$werte" | tail -n 1 | grep -a -q -E "SPEECH OUTPUT: '-?[0-9]" ||
        scheitern "nicht mit Wert gesprochen: $wert"
done
pruefen "Wo bin ich: Beschriftung und Wert" "Wo bin ich" "'Summe:? read only text"
# Die Tabelle der Tagescodes: jede Zeile mit Code, Bedeutung und Wirkung in einer Äußerung.
for zeile in "S"$'\t'"Sonn-/Samstag"$'\t'"zählt nicht" "F"$'\t'"Freischicht"$'\t' "K"$'\t'"Krank"$'\t'"bezahlt"; do
    pruefen "die Zeile der Tagescodes ${zeile%%$'\t'*}" "Tagescodes" "SPEECH OUTPUT: '$zeile"
done
# Die Seite der Vorschau Zeile für Zeile.
for zeile in "Name:" "Abt\. Nr:" "Pers\. Nr:" "Monat: +2"; do
    pruefen "die Zeile $zeile der Seite" "Seite zeilenweise" "SPEECH OUTPUT: '$zeile"
done
# Die Jahresübersicht: Tabelle mit Namen und Größe, eine Zeile ganz, ein Wert mit seinem Spaltenkopf.
pruefen "die Jahresübersicht als Tabelle" "Jahresübersicht" "'Jahresübersicht [0-9]{4} dialog"
pruefen "die Größe der Tabelle" "Jahresübersicht" "'table with 12 rows 7 columns"
pruefen "die Zeile des Februars mit ihrem Stand" "Jahresübersicht" "'(nicht )?(neu )?berechnet\\.'"
pruefen "ein Wert mit seinem Spaltenkopf" "Jahresübersicht" "'Sollstunden"
# Neues Jahr: der Dialog sagt, was geschieht, dann das Jahr, das er anbietet.
pruefen "der Dialog Neues Jahr mit seiner Erklärung" "Neues Jahr" "'Neues Jahr dialog Die Datei quarn\\.dat mit den Karten von [0-9]{4} bleibt als quarn-[0-9]{4}\\.dat"
pruefen "das angebotene Jahr" "Neues Jahr" "'Neues Jahr: [0-9]{4} spin button"
pruefen "die Abweisung mit Grund" "Einfügen, abgewiesen" "„→“ lässt sich in der Datei nicht speichern"
# Vor einer Ansage nennt Orca nicht jedes Mal die Karte mit ihrer langen Beschreibung.
zuerst=$(gesagt "Einfügen, abgewiesen" "SPEECH OUTPUT: '(Stempelkarte [^']*dialog|notification)")
grep -a -q "notification" <<<"$zuerst" || scheitern "vor der Abweisung spricht Orca die ganze Karte"
for ergebnis in "Summe" "Sollstunden" "pers. Sollstd." "Arbeitsstd." "bez. Fehlzeit" "ges. bez. Std." "GAZ Folgemonat"; do
    pruefen "$ergebnis mit Wert" "Berechn." "[:,] ${ergebnis//./\\.} -?[0-9]+\.[0-9]{2}[,.]"
done
pruefen "die Ansage des Eintragens" "S und E eintragen" "notification [0-9]+ Wochenendtage? und [0-9]+ Feiertage? eingetragen"
pruefen "ein Wochenendtag mit seinem Namen" "Wochenende" "'Tag [0-9]+ (Samstag|Sonntag) (Beginn|Ende|Stunden) text"
pruefen "Neujahr mit seinem Namen" "Januar mit Neujahr" "'Tag 1 ([A-Z][a-z]+, )?Feiertag: Neujahr Beginn text"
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
