#!/bin/bash
# Startzeit und Spitzenspeicher bis zum ersten gezeichneten Fenster (dem Info-Fenster), für
# gleitzeit und das nackte Vergleichsprogramm, je N Läufe unter Xvfb. Aufruf aus dem Quellbaum
# nach dem Bauen: bench/startzeit.sh [build-Verzeichnis] [Läufe]
set -euo pipefail
bau=$(cd "${1:-build}" && pwd)
laeufe=${2:-15}
anzeige=:$((90 + RANDOM % 9))
Xvfb "$anzeige" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
arbeit=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$arbeit"' EXIT

messen() {
    local programm=$1 zeiten=() speicher=()
    for ((i = 0; i < laeufe; i++)); do
        local anfang ende kb
        anfang=$(date +%s%N)
        (cd "$arbeit" && DISPLAY=$anzeige /usr/bin/time -o "$arbeit/zeit" -f '%M' \
            "$programm" >/dev/null 2>"$arbeit/fehler")
        grep -q gezeichnet "$arbeit/fehler" || { echo "$programm hat nichts gezeichnet:" >&2; cat "$arbeit/fehler" >&2; exit 1; }
        kb=$(tail -n 1 "$arbeit/zeit")
        ende=$(date +%s%N)
        zeiten+=($(((ende - anfang) / 1000)))
        speicher+=("$kb")
    done
    local mitte=$((laeufe / 2))
    local zeit kbm
    zeit=$(printf '%s\n' "${zeiten[@]}" | sort -n | sed -n "$((mitte + 1))p")
    kbm=$(printf '%s\n' "${speicher[@]}" | sort -n | sed -n "$((mitte + 1))p")
    echo "$zeit $kbm"
}

read -r zeitG speicherG < <(messen "$bau/bin/gleitzeit_messung")
read -r zeitL speicherL < <(messen "$bau/bin/leeres_fenster")
printf '%-16s %10s %12s\n' Programm "Zeit (ms)" "Speicher (MiB)"
printf '%-16s %10.1f %12.1f\n' gleitzeit "$(echo "$zeitG / 1000" | bc -l)" "$(echo "$speicherG / 1024" | bc -l)"
printf '%-16s %10.1f %12.1f\n' leeres_fenster "$(echo "$zeitL / 1000" | bc -l)" "$(echo "$speicherL / 1024" | bc -l)"
printf 'Verhältnis: Zeit %.2f, Speicher %.2f (Median aus %d Läufen)\n' \
    "$(echo "$zeitG / $zeitL" | bc -l)" "$(echo "$speicherG / $speicherL" | bc -l)" "$laeufe"
