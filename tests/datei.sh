#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Was sich unter dem Namen quarn.dat ändert, während das echte Programm läuft (unter Xvfb, mit
# echten Tasten, als root und als zweiter Benutzer über setpriv): ein Link, den ein anderes
# Gruppenmitglied legt, ein harter Link oder umgebogener Link nach dem Start, eine getauschte Datei
# in einem schreibgeschützten Verzeichnis, eine gelöschte Datei, und die Sicherungskopie eines
# unterbrochenen Speicherns an Ort und Stelle.
# Aufruf: tests/datei.sh BIN-VERZEICHNIS
set -uo pipefail
programm="$(cd "$1" && pwd)/gleitzeit"
# shellcheck source=tests/programm.sh
. "$(dirname "$0")/programm.sh"

if [ "$(id -u)" -ne 0 ]; then
    echo "datei.sh braucht root (setpriv, chown); übersprungen"
    exit 0
fi
nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
gruppe=(setpriv --reuid=nobody --regid=nogroup --groups=users)

zeile() { printf '%-46s %s\n' "$1" "$2"; }

# Bestätigt im Dialog Person den Namen $1. Mit einer Datei $2 wartet es, bis er darin steht
# (false, wenn nicht); sonst wartet es auf die Meldung, dass nicht gespeichert wird, und
# bestätigt sie (false, wenn keine kommt).
person() {
    fokus "$haupt" && xdotool key alt+a p
    local dialog meldung
    dialog=$(fenster "Person") || { scheitern "kein Dialog Person"; return 1; }
    fokus "$dialog" && xdotool key ctrl+a type "$1"
    xdotool key Return
    if [ -n "${2:-}" ]; then
        for _ in $(seq 60); do
            [ "$(name_in "$2")" = "$1" ] && return 0
            sleep 0.05
        done
        return 1
    fi
    meldung=$(fenster "Gleitzeit" "$haupt") || return 1
    fokus "$meldung" && xdotool key Return
}

beenden() { # SIGTERM an $pid, dann warten
    kill -TERM "$pid" 2>/dev/null
    ende_erzwingen
}

# Startet wie starten; steht vor dem Info-Fenster eine Frage nach einer Sicherungskopie (das
# Protokoll nennt sie, bevor sie sich zeigt), beantwortet es sie mit der Taste $2. Setzt gefragt.
starten_mit_antwort() {
    local verzeichnis=$1 taste=$2 erstes info
    shift 2
    gefragt=nein
    losstarten "$verzeichnis" "$@"
    erstes=$(fenster "Gleitzeit") || { scheitern "$verzeichnis: kein Fenster"; return 1; }
    if grep -q "Sicherungskopie .* gefunden" "$arbeit/log-$(basename "$verzeichnis")"; then
        gefragt=ja
        fokus "$erstes" && xdotool key "$taste"
        info=$(fenster "Gleitzeit" "$erstes") || { scheitern "$verzeichnis: kein Info-Fenster"; return 1; }
    else
        info=$erstes
    fi
    fokus "$info" && xdotool key Return
    haupt=$(fenster "Gleitzeit - Januar") || { scheitern "$verzeichnis: kein Hauptfenster"; return 1; }
}

neu() { # legt $arbeit/$1 an, mit einer Datendatei aus Nullen, wenn $2 = datei
    verzeichnis="$arbeit/$1"
    mkdir -p "$verzeichnis"
    [ "${2:-}" = datei ] && head -c 8463 /dev/zero >"$verzeichnis/quarn.dat"
    return 0
}

# Eine Datendatei mit Kopf und dem Namen $2 in der Datei $1, sonst Nullen.
mit_name() {
    head -c 8463 /dev/zero >"$1"
    printf ':\000\001\000\000' | dd of="$1" conv=notrunc 2>/dev/null
    printf '%s' "$2" | dd of="$1" bs=1 seek=9 conv=notrunc 2>/dev/null
}

anzeige_starten
mkdir -m 0700 "$arbeit/root"
echo "root gehört das" >"$arbeit/root/geheim"
geheim_unberuehrt() { [ "$(cat "$arbeit/root/geheim")" = "root gehört das" ]; }

# 1. Ein anderes Mitglied der Gruppe legt vor dem Start einen Link in ein Gruppenverzeichnis
# (2775, ohne Sticky-Bit); root startet dort.
neu gruppe_vorher
chgrp users "$verzeichnis"
chmod 2775 "$verzeichnis"
"${gruppe[@]}" ln -s "$arbeit/root/geheim" "$verzeichnis/quarn.dat"
losstarten "$verzeichnis"
meldung=$(fenster "Gleitzeit")
[ -n "$meldung" ] && fokus "$meldung" && xdotool key Return
if enden_abwarten 40; then
    ergebnis="endet mit Status $status"
else
    ergebnis="lief"
    haupt=$(fenster "Gleitzeit - Januar") && person Erika "$arbeit/root/geheim"
    beenden
fi
geheim_unberuehrt || scheitern "Link eines Gruppenmitglieds vor dem Start: sein Ziel ist überschrieben"
[ "$ergebnis" = "endet mit Status 1" ] || scheitern "Link eines Gruppenmitglieds vor dem Start: das Programm $ergebnis"
zeile "2775, fremder Link vor dem Start" "$ergebnis, Ziel $(geheim_unberuehrt && echo unberührt || echo überschrieben)"

# 2. Dasselbe, während das Programm läuft: das Gruppenmitglied tauscht quarn.dat gegen den Link.
neu gruppe_danach datei
chgrp -R users "$verzeichnis"
chmod 2775 "$verzeichnis"
chmod 0664 "$verzeichnis/quarn.dat"
ergebnis="kein Start"
if starten "$verzeichnis"; then
    "${gruppe[@]}" sh -c 'ln -s "$1" "$2/neu" && mv -T "$2/neu" "$2/quarn.dat"' - "$arbeit/root/geheim" "$verzeichnis"
    if person Erika; then ergebnis="Meldung, nicht gespeichert"; else ergebnis="keine Meldung"; fi
    beenden
fi
geheim_unberuehrt || scheitern "Link eines Gruppenmitglieds im Lauf: sein Ziel ist überschrieben"
[ "$ergebnis" = "Meldung, nicht gespeichert" ] || scheitern "Link eines Gruppenmitglieds im Lauf: $ergebnis"
zeile "2775, Link getauscht im Lauf" "$ergebnis, Ziel $(geheim_unberuehrt && echo unberührt || echo überschrieben)"

# 3. Ein harter Link, der erst nach dem Start (und nach einem Speichern) entsteht: ein zweites
# Programm über ihn wird abgewiesen.
neu hart1 datei
neu hart2
zweites="kein Start"
if starten "$arbeit/hart1"; then
    person Erika "$arbeit/hart1/quarn.dat" || scheitern "harter Link: Name nicht in quarn.dat"
    ln "$arbeit/hart1/quarn.dat" "$arbeit/hart2/quarn.dat"
    erstes=$pid
    losstarten "$arbeit/hart2"
    zweites_abgewiesen 40
    pid=$erstes
    beenden
fi
[ "$zweites" = abgewiesen ] || scheitern "harter Link nach dem Start: das zweite Programm $zweites"
zeile "harter Link nach dem Start" "zweites: $zweites"

# 4. Ein Link, der umgebogen wird, während das erste Programm über ihn läuft: das zweite läuft auf
# der neuen Datei, das erste speichert nicht mehr dorthin.
neu bogen1 datei
neu bogen3 datei
neu bogen2
ln -s ../bogen1/quarn.dat "$arbeit/bogen2/quarn.dat"
ergebnis="kein Start"
if starten "$arbeit/bogen2"; then
    erstes=$pid
    erstes_haupt=$haupt
    person Anton "$arbeit/bogen1/quarn.dat" || scheitern "umgebogener Link: Anton nicht in bogen1"
    ln -sfn ../bogen3/quarn.dat "$arbeit/bogen2/quarn.dat"
    if starten "$arbeit/bogen2"; then
        zweites_pid=$pid
        haupt=$(fenster "Gleitzeit - Januar" "$erstes_haupt")
        person Berta "$arbeit/bogen3/quarn.dat" || scheitern "umgebogener Link: Berta nicht in bogen3"
        haupt=$erstes_haupt
        pid=$erstes
        if person Caesar; then ergebnis="Meldung"; else ergebnis="keine Meldung"; fi
        ergebnis="$ergebnis; bogen3: $(name_in "$arbeit/bogen3/quarn.dat"), bogen1: $(name_in "$arbeit/bogen1/quarn.dat")"
        beenden
        pid=$zweites_pid
        beenden
    else
        pid=$erstes
        beenden
    fi
fi
[ "$ergebnis" = "Meldung; bogen3: Berta, bogen1: Anton" ] || scheitern "umgebogener Link: $ergebnis"
zeile "Link umgebogen im Lauf" "$ergebnis"

# 5. Ein schreibgeschütztes Verzeichnis (nobody, 0555): root tauscht die Datei gegen eine andere
# von nobody, während es läuft; sie bleibt unberührt.
neu nurlesbar datei
echo "andere Datei" >"$verzeichnis/andere"
chown -R nobody:nogroup "$verzeichnis"
chmod 0555 "$verzeichnis"
ergebnis="kein Start"
if starten "$verzeichnis" "${nobody[@]}"; then
    mv -T "$verzeichnis/andere" "$verzeichnis/quarn.dat"
    if person Erika; then ergebnis="Meldung"; else ergebnis="keine Meldung"; fi
    beenden
fi
steht=$(cat "$verzeichnis/quarn.dat" 2>/dev/null | tr -d '\0')
chmod 0755 "$verzeichnis"
[ "$steht" = "andere Datei" ] || scheitern "0555, Datei getauscht: die andere Datei ist überschrieben"
[ "$ergebnis" = Meldung ] || scheitern "0555, Datei getauscht: $ergebnis"
zeile "0555, Datei getauscht im Lauf (nobody)" "$ergebnis, andere Datei $( [ "$steht" = "andere Datei" ] && echo unberührt || echo überschrieben)"

# 6. Eine gelöschte Datendatei (0600) entsteht mit ihren Rechten neu, nicht mit denen der umask.
neu geloescht datei
chmod 0600 "$verzeichnis/quarn.dat"
rechte="kein Start"
if starten "$verzeichnis"; then
    rm "$verzeichnis/quarn.dat"
    person Erika "$verzeichnis/quarn.dat" || scheitern "gelöscht: Name nicht in der neuen quarn.dat"
    rechte=$(stat -c %a "$verzeichnis/quarn.dat")
    beenden
fi
[ "$rechte" = 600 ] || scheitern "gelöschte Datei kommt mit Rechten $rechte wieder"
zeile "gelöschte quarn.dat (0600), umask 022" "neu angelegt mit $rechte"

# 7. Nach einem Absturz beim Schreiben an Ort und Stelle: die Datei ist zerrissen, daneben die
# vollständige quarn.dat~ eines älteren Gleitzeit. Die Frage kommt, "Ja" holt sie zurück, und
# sie bleibt, wie sie ist.
neu absturz
mit_name "$verzeichnis/quarn.dat~" Erika
cp "$verzeichnis/quarn.dat~" "$verzeichnis/quarn.dat"
printf 'Kap' | dd of="$verzeichnis/quarn.dat" bs=1 seek=9 conv=notrunc 2>/dev/null
head -c 2000 /dev/urandom | dd of="$verzeichnis/quarn.dat" bs=1 seek=2000 conv=notrunc 2>/dev/null
ln "$verzeichnis/quarn.dat" "$verzeichnis/anderer"
vorher=$(md5sum <"$verzeichnis/quarn.dat~")
ergebnis="kein Start"
if starten_mit_antwort "$verzeichnis" alt+j; then
    ergebnis="gefragt: $gefragt, Name beim Start: $(name_in "$verzeichnis/quarn.dat")"
    person Zweiter "$verzeichnis/quarn.dat" || scheitern "Absturz: Name nicht in quarn.dat"
    beenden
fi
[ "$ergebnis" = "gefragt: ja, Name beim Start: Erika" ] || scheitern "zerrissene Datei neben quarn.dat~: $ergebnis"
[ "$(md5sum <"$verzeichnis/quarn.dat~" 2>/dev/null)" = "$vorher" ] || scheitern "quarn.dat~ ist verändert oder fort"
zeile "zerrissen neben quarn.dat~, Antwort Ja" "$ergebnis, quarn.dat~ $( [ "$(md5sum <"$verzeichnis/quarn.dat~" 2>/dev/null)" = "$vorher" ] && echo unverändert || echo "verändert/fort")"

# 8. Dasselbe mit der Sicherungskopie dieses Programms und einer Datei, die kürzer ist als ein
# Speicher: ohne Frage zurückgeholt.
neu kurz
mit_name "$verzeichnis/quarn.dat.sicherung-1-1" Erika
head -c 3000 "$verzeichnis/quarn.dat.sicherung-1-1" >"$verzeichnis/quarn.dat"
printf 'Kap' | dd of="$verzeichnis/quarn.dat" bs=1 seek=9 conv=notrunc 2>/dev/null
ergebnis="kein Start"
if starten_mit_antwort "$verzeichnis" Return; then
    ergebnis="gemeldet: $gefragt, Name beim Start: $(name_in "$verzeichnis/quarn.dat"), $(stat -c %s "$verzeichnis/quarn.dat") Bytes"
    beenden
fi
[ "$ergebnis" = "gemeldet: ja, Name beim Start: Erika, 8463 Bytes" ] || scheitern "kurze Datei neben Sicherungskopie: $ergebnis"
[ -f "$verzeichnis/quarn.dat.sicherung-1-1" ] || scheitern "die Sicherungskopie ist fort"
zeile "kürzer als ein Speicher, eigene Sicherung" "$ergebnis"

# 9. Eine eigene Datei, die zufällig quarn.dat~ heißt, bleibt (Antwort "Nein"), auch beim Schreiben
# an Ort und Stelle.
neu notizen datei
echo "meine Notizen" >"$verzeichnis/quarn.dat~"
ln "$verzeichnis/quarn.dat" "$verzeichnis/anderer"
ergebnis="kein Start"
if starten_mit_antwort "$verzeichnis" alt+n; then
    person Erika "$verzeichnis/quarn.dat" || scheitern "Notizen: Name nicht in quarn.dat"
    beenden
    ergebnis="gefragt: $gefragt"
fi
[ "$(cat "$verzeichnis/quarn.dat~" 2>/dev/null)" = "meine Notizen" ] || scheitern "eigene quarn.dat~ ist verändert oder fort"
zeile "eigene Datei quarn.dat~, Antwort Nein" "$ergebnis, quarn.dat~ $( [ "$(cat "$verzeichnis/quarn.dat~" 2>/dev/null)" = "meine Notizen" ] && echo unverändert || echo "verändert/fort")"

# 10. In einem Verzeichnis wie /tmp (1777) legt ein anderer Benutzer quarn.dat~ zuerst an: das
# Schreiben an Ort und Stelle (nobody, harter Link) gelingt trotzdem.
neu sticky
chmod 1777 "$verzeichnis"
echo "root war zuerst da" >"$verzeichnis/quarn.dat~"
"${nobody[@]}" sh -c 'head -c 8463 /dev/zero >"$1/quarn.dat" && ln "$1/quarn.dat" "$1/anderer"' - "$verzeichnis"
ergebnis="kein Start"
if starten "$verzeichnis" "${nobody[@]}"; then
    if person Erika "$verzeichnis/quarn.dat"; then ergebnis="gespeichert"; else ergebnis="nicht gespeichert"; fi
    meldung=$(xdotool search --onlyvisible --name "^Disk error\$" 2>/dev/null | head -1)
    [ -n "$meldung" ] && fokus "$meldung" && xdotool key Return
    beenden
fi
[ "$ergebnis" = gespeichert ] || scheitern "1777 mit fremder quarn.dat~: $ergebnis"
[ "$(cat "$verzeichnis/quarn.dat~")" = "root war zuerst da" ] || scheitern "1777: die fremde quarn.dat~ ist verändert"
zeile "1777, fremde quarn.dat~, an Ort und Stelle" "$ergebnis"

if [ "$fehler" -ne 0 ]; then
    echo "Protokolle:" >&2
    tail -n +1 "$arbeit"/log-* >&2
    exit 1
fi
echo "Wechsel unter dem Namen quarn.dat und Sicherungskopien geprüft."
