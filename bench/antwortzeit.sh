#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Antwortzeiten und Spitzenspeicher von gleitzeit gegen ein nacktes Qt-Programm mit denselben
# Fenstern (leeres_fenster), abwechselnd in einem Lauf unter Xvfb. Der Messhaken in beiden spielt
# den Benutzer mit echten X-Ereignissen (XTest) und misst im Prozess; der Start wird hier gemessen.
# Zwei Fälle: die neue Karte des Oktobers ohne Datei, und die gefüllte, berechnete Karte des
# laufenden Monats (mit dem heutigen Tag), deren erste Eingabe die Ergebnisse veralten lässt.
# Aufruf aus dem Quellbaum nach einem Release-Bau: bench/antwortzeit.sh [build-Verzeichnis] [Runden]
set -euo pipefail
bau=$(cd "${1:-build-rel}" && pwd)
runden=${2:-101} # so viele, dass der Median der Verhältnisse auf etwa ±2 % feststeht
# shellcheck source=tests/x11.sh
. "$(dirname "$0")/../tests/x11.sh"
arbeit=$(mktemp -d)
beim_ende "rm -rf '$arbeit'"
anzeige_starten 1280x1024
anzeige=$DISPLAY

"$bau/bin/karte_fuellen" "$arbeit/gefuellt.dat" "$(date +%-m)"

# Ein Lauf: schreibt "programm runde groesse wert" je Messgröße (Mikrosekunden, KiB); im Fall
# gefuellt nur die Größen der Karte, mit angehängtem _gefuellt.
lauf() {
    local programm=$1 runde=$2 fall=${3:-neu} anfang monat=9 zusatz=""
    rm -f "$arbeit/quarn.dat" "$arbeit/quarn.dat.lock" "$arbeit/quarn.dat~"
    if [ "$fall" = gefuellt ]; then
        cp "$arbeit/gefuellt.dat" "$arbeit/quarn.dat"
        monat=$(($(date +%-m) - 1))
        zusatz=_gefuellt
    fi
    anfang=$(date +%s%6N)
    (cd "$arbeit" && DISPLAY=$anzeige GLEITZEIT_MESSUNG_MONAT=$monat /usr/bin/time -o "$arbeit/zeit" -f '%M' \
        timeout 30 "$bau/bin/$programm" >/dev/null 2>"$arbeit/ausgabe") || {
        echo "$programm ist gescheitert:" >&2
        cat "$arbeit/ausgabe" >&2
        exit 1
    }
    if [ -n "$zusatz" ]; then
        awk -v p="$programm" -v r="$runde" -v z="$zusatz" '
            $1 ~ /^(monatsknopf_karte|erste_taste|taste|berechnen_ergebnisse)$/ { print p, r, $1 z, $2 }' \
            "$arbeit/ausgabe"
        return
    fi
    awk -v p="$programm" -v r="$runde" -v anfang="$anfang" '
        $1 == "info_gezeichnet_wanduhr" { print p, r, "start_info", $2 - anfang; next }
        NF == 2 && $2 ~ /^[0-9]+$/ { print p, r, $1, $2 }' "$arbeit/ausgabe"
    echo "$programm $runde speicher_kib $(tail -n 1 "$arbeit/zeit")"
}

for ((runde = 1; runde <= runden; runde++)); do
    # Die Reihenfolge wechselt, damit keiner immer als erster einen kalten Cache trifft.
    for fall in neu gefuellt; do
        if ((runde % 2)); then
            lauf gleitzeit_messung "$runde" "$fall"
            lauf leeres_fenster "$runde" "$fall"
        else
            lauf leeres_fenster "$runde" "$fall"
            lauf gleitzeit_messung "$runde" "$fall"
        fi
    done
done >"$arbeit/werte"

awk -v runden="$runden" '
function median(feld, n,    i, j, t) {
    for (i = 2; i <= n; i++) { t = feld[i]; for (j = i - 1; j >= 1 && feld[j] > t; j--) feld[j + 1] = feld[j]; feld[j + 1] = t }
    return n % 2 ? feld[(n + 1) / 2] : (feld[n / 2] + feld[n / 2 + 1]) / 2
}
{ wert[$1, $3, $2] = $4; groessen[$3] = 1 }
END {
    n = split("start_info enter_hauptfenster monatsknopf_karte erste_taste taste berechnen_ergebnisse speicher_kib " \
        "monatsknopf_karte_gefuellt erste_taste_gefuellt taste_gefuellt berechnen_ergebnisse_gefuellt", folge, " ")
    name["start_info"] = "exec -> Info gezeichnet (ms)"
    name["enter_hauptfenster"] = "Enter -> Hauptfenster gezeichnet (ms)"
    name["monatsknopf_karte"] = "Monatsknopf -> Karte gezeichnet (ms)"
    name["erste_taste"] = "Karte gezeichnet -> erste Taste (ms)"
    name["taste"] = "eine Taste in der Karte (ms)"
    name["berechnen_ergebnisse"] = "Berechn. -> Ergebnisse gezeichnet (ms)"
    name["speicher_kib"] = "Spitzenspeicher (MiB)"
    name["monatsknopf_karte_gefuellt"] = "gefüllt: Monatsknopf -> Karte gez. (ms)"
    name["erste_taste_gefuellt"] = "gefüllt: Karte gez. -> erste Taste (ms)"
    name["taste_gefuellt"] = "gefüllt: eine Taste in der Karte (ms)"
    name["berechnen_ergebnisse_gefuellt"] = "gefüllt: Berechn. -> Ergebnisse gez. (ms)"
    grenze["start_info"] = "<= 1.05"; grenze["enter_hauptfenster"] = "<= 1.05"; grenze["speicher_kib"] = "<= 1.05"
    grenze["monatsknopf_karte"] = grenze["monatsknopf_karte_gefuellt"] = "<= 1.15"
    grenze["erste_taste"] = grenze["erste_taste_gefuellt"] = "<= 1.3"
    grenze["taste"] = grenze["taste_gefuellt"] = "<= 1.1"
    grenze["berechnen_ergebnisse"] = grenze["berechnen_ergebnisse_gefuellt"] = "<= 1.1"
    printf "%-42s %10s %10s %8s  %s\n", "Messgröße (Median aus " runden " Runden)", "gleitzeit", "leer", "Verh.", "Ziel"
    for (k = 1; k <= n; k++) {
        g = folge[k]; teiler = g == "speicher_kib" ? 1024 : 1000
        for (r = 1; r <= runden; r++) { a[r] = wert["gleitzeit_messung", g, r]; b[r] = wert["leeres_fenster", g, r]; v[r] = a[r] / b[r] }
        mg = median(a, runden); ml = median(b, runden); mv = median(v, runden)
        printf "%-42s %10.2f %10.2f %8.2f  %s\n", name[g], mg / teiler, ml / teiler, mv, grenze[g]
    }
}' "$arbeit/werte"
