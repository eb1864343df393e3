#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Die Ausfuhr eines Monats als ganzer Prozess gegen `cat` derselben Datei: Start, Laden und
# Binden der Bibliotheken, Lesen unter der Lesesperre, Ausgeben. Gemessen mit hyperfine (ohne
# Shell dazwischen), sonst mit perf stat; dazu, was der dynamische Lader davon braucht.
# Aufruf aus dem Quellbaum nach einem Release-Bau: bench/ausfuhr.sh [build-Verzeichnis] [Läufe]
set -euo pipefail
bau=$(cd "${1:-build-rel}" && pwd)
laeufe=${2:-500}
cmake --build "$bau" --target gleitzeit-export ausfuhr_karte >/dev/null
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
"$bau/bin/ausfuhr_karte" "$arbeit/quarn.dat"
ausfuhr="$bau/bin/gleitzeit-export"
cd "$arbeit"

# Mittelwert eines Befehls in Mikrosekunden.
messen() {
    if command -v hyperfine >/dev/null; then
        hyperfine -N --style none --warmup 50 --runs "$laeufe" --export-csv "$arbeit/zeit.csv" "$*" >/dev/null 2>&1
        awk -F, 'NR == 2 { printf "%.0f\n", $2 * 1e6 }' "$arbeit/zeit.csv"
    else
        perf stat -r "$laeufe" "$@" 2>&1 >/dev/null | awk '/seconds time elapsed/ { printf "%.0f\n", $1 * 1e6 }'
    fi
}

katze=$(messen cat quarn.dat)
printf '%-34s %8s µs\n' "cat quarn.dat" "$katze"
urteil=0
for format in csv json xlsx; do
    zeit=$(messen "$ausfuhr" -m 3 -f "$format" quarn.dat)
    verhaeltnis=$(awk -v a="$zeit" -v b="$katze" 'BEGIN { printf "%.2f", a / b }')
    printf '%-34s %8s µs  %s× cat\n' "gleitzeit-export -m 3 -f $format" "$zeit" "$verhaeltnis"
    if [ "$format" != xlsx ] && awk -v v="$verhaeltnis" 'BEGIN { exit !(v >= 2) }'; then
        urteil=1
    fi
done

# Wohin die Zeit geht: der dynamische Lader (Laden der Objekte, Binden der Symbole).
echo
echo "Dynamischer Lader, gleitzeit-export -m 3 (CSV):"
LD_DEBUG=statistics "$ausfuhr" -m 3 quarn.dat 2>&1 >/dev/null | sed -n 's/^ *[0-9]*:\s*//p' | grep -E 'startup|relocation:|load objects' | sed 's/^/  /'
echo "Dynamischer Lader, cat:"
LD_DEBUG=statistics cat quarn.dat 2>&1 >/dev/null | sed -n 's/^ *[0-9]*:\s*//p' | grep -E 'startup|relocation:|load objects' | sed 's/^/  /'
echo "Gebundene Bibliotheken: $(ldd "$ausfuhr" | awk '{ print $1 }' | tr '\n' ' ')"
[ "$urteil" -eq 0 ] || echo "CSV oder JSON brauchen 2× cat oder mehr." >&2
exit "$urteil"
