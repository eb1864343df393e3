#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Der Kanal, über den das Programm dem Hilfebetrachter ein Thema gibt, gehört dem Benutzer: das
# echte Programm unter Xvfb, F1 mit echten Tasten, und ein zweiter Benutzer (nobody oder root,
# über setpriv), der den Kanal vorher besetzt oder am Kanal des anderen fragt. Die Hilfe erscheint
# jedes Mal, und beim anderen kommt keine Anfrage an.
# Aufruf: tests/hilfekanal.sh BIN-VERZEICHNIS KANAL_LAUSCHER BETRACHTER-VERZEICHNIS
set -uo pipefail
programm="$(cd "$1" && pwd)/gleitzeit"
betrachter="$(cd "$3" && pwd)/gleitzeit-hilfe"
lauscher=$2
# shellcheck source=tests/programm.sh
. "$(dirname "$0")/programm.sh"

if [ "$(id -u)" -ne 0 ]; then
    echo "hilfekanal.sh braucht root (setpriv, ein zweiter Benutzer); übersprungen"
    exit 0
fi
nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
nobody_uid=$(id -u nobody)

zeile() { printf '%-46s %s\n' "$1" "$2"; }

# Ein Lauscher als $1 (root oder nobody) am Pfad $2; was ankommt, steht in $arbeit/fremd/$3.
lauschen() {
    local als=()
    [ "$1" = nobody ] && als=("${nobody[@]}")
    "${als[@]}" "$lauscher" lauschen "$2" "$arbeit/fremd/$3" 2>>"$arbeit/fremd/fehler" &
    gestartet+=("$!")
    lauscher_pids+=("$!")
    for _ in $(seq 100); do
        [ -S "$2" ] && return 0
        sleep 0.05
    done
    scheitern "der Lauscher an $2 startet nicht"
}

# Die Taste F1 selbst (Xvfb hat die Tastennummern von evdev): `xdotool key F1` sucht eine Taste
# mit dem Zeichen F1 und nimmt in der Belegung von Debian unstable eine, die dazu Alt drückt, und
# Alt+F1 ist nicht die Hilfe.
taste_f1() { xdotool key 67; }

# F1 im Hauptfenster: der Betrachter muss sich zeigen; setzt hilfe. Sein Prozess wird gemerkt.
hilfe_zeigen() { # Fall
    fokus "$haupt" && taste_f1
    if hilfe=$(fenster "Gleitzeit - Hilfe"); then
        gestartet+=("$(xdotool getwindowpid "$hilfe")")
        return 0
    fi
    scheitern "$1: F1 zeigt keine Hilfe"
    return 1
}

gemeldet() { # Fall, Text: was der Betrachter ins Protokoll des Programms schreibt
    grep -qF "$2" "$arbeit/log-$(basename "$verzeichnis")" || scheitern "$1: nicht gemeldet: $2"
}

nichts_angekommen() { # Fall, Datei in $arbeit/fremd
    if [ -s "$arbeit/fremd/$2" ]; then
        scheitern "$1: beim anderen Benutzer kam an: $(tr '\t\n' '  ' <"$arbeit/fremd/$2")"
        return 1
    fi
}

beenden() { # der Betrachter in hilfe, das Programm in pid und die Lauscher des Falls
    [ -n "${hilfe:-}" ] && kill "$(xdotool getwindowpid "$hilfe" 2>/dev/null)" 2>/dev/null
    hilfe=""
    kill -TERM "$pid"
    ende_erzwingen
    for p in "${lauscher_pids[@]}"; do kill "$p" 2>/dev/null; done
    lauscher_pids=()
}
lauscher_pids=()
hilfe=""

anzeige_starten
sitzung=${DISPLAY//[^a-zA-Z0-9]/_}
mkdir -p "$arbeit/tmp" "$arbeit/fremd"
chmod 1777 "$arbeit/tmp"
chown nobody:nogroup "$arbeit/fremd"
export TMPDIR="$arbeit/tmp"
unset XDG_RUNTIME_DIR GLEITZEIT_HILFE_KANAL

# Ohne XDG_RUNTIME_DIR: nobody bindet vorher jeden Namen, den der Kanal von root in TMPDIR haben
# könnte, einen Socket unter dem Namen und einen Ordner für den eigenen Ordner von root, mit 0777.
verzeichnis="$arbeit/root-ohne-laufzeit"
mkdir "$verzeichnis"
lauschen nobody "$TMPDIR/gleitzeit-hilfe-0-$sitzung" vorweg-name
"${nobody[@]}" mkdir -m 0777 "$TMPDIR/gleitzeit-hilfe-0"
lauschen nobody "$TMPDIR/gleitzeit-hilfe-0/gleitzeit-hilfe-$sitzung" vorweg-ordner
if starten "$verzeichnis"; then
    fall="nobody kommt zuvor"
    alt=$fehler
    fehler=0
    hilfe_zeigen "$fall"
    nichts_angekommen "$fall" vorweg-name
    nichts_angekommen "$fall" vorweg-ordner
    gemeldet "$fall" "gleitzeit-hilfe-0 gehört dem Benutzer $nobody_uid"
    [ "$fehler" = 0 ] && zeile "nobody bindet den Kanal von root vorher" "Hilfe gezeigt, nichts kam bei nobody an"
    fehler=$((alt | fehler))
    beenden
fi
rm -rf "$TMPDIR"/gleitzeit-hilfe-*

# Mit XDG_RUNTIME_DIR (0700): der Kanal liegt dort, die zweite Anfrage geht an den ersten Betrachter.
laufzeit="$arbeit/lauf-root"
mkdir -m 0700 "$laufzeit"
verzeichnis="$arbeit/root-laufzeit"
mkdir "$verzeichnis"
if starten "$verzeichnis" env XDG_RUNTIME_DIR="$laufzeit"; then
    alt=$fehler
    fehler=0
    if hilfe_zeigen "XDG_RUNTIME_DIR"; then
        [ -S "$laufzeit/gleitzeit-hilfe-$sitzung" ] || scheitern "XDG_RUNTIME_DIR: kein Kanal in $laufzeit"
        fokus "$haupt" && taste_f1
        stand=""
        for _ in $(seq 50); do
            stand=$(XDG_RUNTIME_DIR="$laufzeit" "$betrachter" --stand) && break
            sleep 0.1
        done
        [ "$(printf '%s' "$stand" | cut -f1-3)" = "QUARN.HLP	1	ok" ] ||
            scheitern "XDG_RUNTIME_DIR: der Betrachter zeigt \"$stand\""
        anzahl=$(xdotool search --onlyvisible --name '^Gleitzeit - Hilfe$' | wc -l)
        [ "$anzahl" = 1 ] || scheitern "XDG_RUNTIME_DIR: $anzahl Betrachter nach zweimal F1"
        [ "$fehler" = 0 ] && zeile "XDG_RUNTIME_DIR, zweimal F1" "ein Betrachter, Kanal in XDG_RUNTIME_DIR"
    fi
    fehler=$((alt | fehler))
    beenden
fi

# nobody mit eigenem XDG_RUNTIME_DIR; root wartet vorher an jedem Namen seines Kanals. Der
# Betrachter schickt root nichts und öffnet selbst.
laufzeit="$arbeit/lauf-nobody"
mkdir -m 0700 "$laufzeit"
chown nobody:nogroup "$laufzeit"
verzeichnis="$arbeit/nobody-root-wartet"
mkdir "$verzeichnis"
chown nobody:nogroup "$verzeichnis"
lauschen root "$laufzeit/gleitzeit-hilfe-$sitzung" root-im-kanal
lauschen root "$TMPDIR/gleitzeit-hilfe-$nobody_uid-$sitzung" root-am-namen
if starten "$verzeichnis" "${nobody[@]}" env XDG_RUNTIME_DIR="$laufzeit"; then
    fall="root wartet am Kanal"
    alt=$fehler
    fehler=0
    hilfe_zeigen "$fall"
    nichts_angekommen "$fall" root-im-kanal
    nichts_angekommen "$fall" root-am-namen
    gemeldet "$fall" "wartet ein anderer Benutzer (Benutzer 0,"
    [ "$fehler" = 0 ] && zeile "root wartet am Kanal von nobody" "Hilfe gezeigt, nichts kam bei root an"
    fehler=$((alt | fehler))
    beenden
fi

# root fragt am Kanal des laufenden Betrachters von nobody: keine Antwort.
verzeichnis="$arbeit/nobody-root-fragt"
mkdir "$verzeichnis"
chown nobody:nogroup "$verzeichnis"
rm -rf "$laufzeit"/gleitzeit-hilfe-* "$TMPDIR"/gleitzeit-hilfe-*
if starten "$verzeichnis" "${nobody[@]}" env XDG_RUNTIME_DIR="$laufzeit"; then
    if hilfe_zeigen "root fragt"; then
        kanal=""
        for _ in $(seq 50); do
            kanal=$(find "$laufzeit" "$TMPDIR" -type s -name "gleitzeit-hilfe-*$sitzung" -user nobody 2>/dev/null | head -1)
            [ -n "$kanal" ] && break
            sleep 0.1
        done
        if [ -z "$kanal" ]; then
            scheitern "root fragt: kein Kanal des Betrachters von nobody"
        elif antwort=$("$lauscher" fragen "$kanal" stand); then
            scheitern "root fragt: der Betrachter von nobody antwortet root: $antwort"
        else
            gemeldet "root fragt" "Anfrage eines anderen Benutzers abgewiesen (Benutzer 0,"
            zeile "root fragt am Kanal von nobody" "keine Antwort"
        fi
    fi
    beenden
fi

if [ "$fehler" -ne 0 ]; then
    echo "Protokolle:" >&2
    tail -n +1 "$arbeit"/log-* "$arbeit/fremd/fehler" >&2
    exit 1
fi
echo "Der Hilfekanal gehört dem Benutzer."
