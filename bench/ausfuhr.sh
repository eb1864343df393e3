#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Die Ausfuhr eines Monats als ganzer Prozess gegen `cat` derselben Datei: Start, Laden und
# Binden der Bibliotheken, Lesen unter der Lesesperre, Ausgeben. In Runden, je Runde cat und die
# drei Formate kurz nacheinander (hyperfine ohne Shell dazwischen, sonst perf stat), damit eine
# wechselnde Last der geteilten Maschine alle gleich trifft. Ausgegeben werden die Mediane der
# Wanduhrzeit und der Rechenzeit (Benutzer + System) und ihrer Verhältnisse je Runde, und was der
# dynamische Lader davon braucht. Das Urteil (Status 1 ab 2× cat für CSV oder JSON) fällt über
# die Rechenzeit: auf einer vollen Maschine misst die Wanduhr vor allem das Warten auf einen Kern.
# Aufruf aus dem Quellbaum nach einem Release-Bau: bench/ausfuhr.sh [build-Verzeichnis] [Runden]
set -euo pipefail
bau=$(cd "${1:-build-rel}" && pwd)
runden=${2:-21}
je_runde=50
cmake --build "$bau" --target gleitzeit-export ausfuhr_karte >/dev/null
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
"$bau/bin/ausfuhr_karte" "$arbeit/quarn.dat"
ausfuhr="$bau/bin/gleitzeit-export"
cd "$arbeit"
befehle=("cat quarn.dat" "$ausfuhr -m 3 -f csv quarn.dat" "$ausfuhr -m 3 -f json quarn.dat"
    "$ausfuhr -m 3 -f xlsx quarn.dat")
namen=("cat quarn.dat" "gleitzeit-export -m 3 -f csv" "gleitzeit-export -m 3 -f json"
    "gleitzeit-export -m 3 -f xlsx")

# Eine Runde: je Befehl "Wanduhr Rechenzeit" in Mikrosekunden (Median bzw. Mittel), eine Zeile
# je Befehl.
runde() {
    if command -v hyperfine >/dev/null; then
        hyperfine -N --style none --warmup 10 --runs "$je_runde" --export-csv "$arbeit/zeit.csv" \
            "${befehle[@]}" >/dev/null 2>&1
        awk -F, 'NR > 1 { printf "%.0f %.0f\n", $4 * 1e6, ($5 + $6) * 1e6 }' "$arbeit/zeit.csv"
    else
        local befehl
        for befehl in "${befehle[@]}"; do
            # shellcheck disable=SC2086
            perf stat -r "$je_runde" -e task-clock $befehl 2>&1 >/dev/null |
                awk '/task-clock/ { cpu = $1 * 1e3 } /seconds time elapsed/ { printf "%.0f %.0f\n", $1 * 1e6, cpu }'
        done
    fi
}

# Je Runde eine Zeile: Runde, dann Wanduhr und Rechenzeit jedes Befehls.
for r in $(seq "$runden"); do
    runde | paste -sd' ' | sed "s/^/$r /"
done >"$arbeit/runden"

median() { sort -n | awk '{ w[NR] = $1 } END { print (NR % 2) ? w[(NR + 1) / 2] : (w[NR / 2] + w[NR / 2 + 1]) / 2 }'; }
spalte() { awk -v s="$1" '{ print $s }' "$arbeit/runden" | median; }
verhaeltnis() { awk -v s="$1" -v c="$2" '{ printf "%.3f\n", $s / $c }' "$arbeit/runden" | median; }
urteil=0
printf '%-30s %10s %10s %12s %12s\n' "" "Wanduhr" "Rechenzeit" "Wanduhr/cat" "Rechnen/cat"
for i in 0 1 2 3; do
    wand=$((2 * i + 2))
    cpu=$((2 * i + 3))
    if [ "$i" -eq 0 ]; then
        printf '%-30s %7s µs %7s µs\n' "${namen[$i]}" "$(spalte $wand)" "$(spalte $cpu)"
        continue
    fi
    v_wand=$(verhaeltnis $wand 2)
    v_cpu=$(verhaeltnis $cpu 3)
    printf '%-30s %7s µs %7s µs %11.2f× %11.2f×\n' "${namen[$i]}" "$(spalte $wand)" "$(spalte $cpu)" "$v_wand" "$v_cpu"
    if [ "$i" -lt 3 ] && awk -v v="$v_cpu" 'BEGIN { exit !(v >= 2) }'; then
        urteil=1
    fi
done
echo "(Mediane aus $runden Runden zu je $je_runde Läufen)"

# Wohin die Zeit geht: der dynamische Lader (Laden der Objekte, Binden der Symbole).
statistik() {
    LD_DEBUG=statistics "$@" 2>&1 >/dev/null | sed -n 's/^ *[0-9]*:\s*//p' |
        grep -E 'startup|relocation:|load objects|number of relocations:' | sed 's/^/  /'
}
echo
echo "Dynamischer Lader, gleitzeit-export -m 3 (CSV):"
statistik "$ausfuhr" -m 3 quarn.dat
echo "Dynamischer Lader, cat:"
statistik cat quarn.dat
echo "Gebundene Bibliotheken: $(ldd "$ausfuhr" | awk '{ print $1 }' | tr '\n' ' ')"
[ "$urteil" -eq 0 ] || echo "CSV oder JSON brauchen 2× cat oder mehr." >&2
exit "$urteil"
