#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Wer sonst noch schreiben darf und wessen Datei das Speichern berührt, mit dem echten Programm
# unter Xvfb und echten Tasten, als root und als zweiter Benutzer (nobody, über setpriv): jede
# Einrichtung weist ein zweites Programm mit derselben Datei ab und behält die bestätigte Änderung
# des ersten; die Datei behält harte Links und ACL, eine schreibgeschützte bleibt auch für root,
# wie sie ist, ein fremder Link in einem gemeinsamen Verzeichnis und eine unlesbare Datei werden
# nie ersetzt, und eine Datei mit Löchern behält sie.
# Aufruf: tests/fremde.sh BIN-VERZEICHNIS
set -uo pipefail
programm="$(cd "$1" && pwd)/gleitzeit"
# shellcheck source=tests/programm.sh
. "$(dirname "$0")/programm.sh"

if [ "$(id -u)" -ne 0 ]; then
    echo "fremde.sh braucht root (setpriv, chown); übersprungen"
    exit 0
fi
nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

# Bestätigt im Dialog Person den Namen $1 und wartet, bis er in der Datei $2 steht.
person() {
    fokus "$haupt" && xdotool key alt+a p
    local dialog
    dialog=$(fenster "Person") || { scheitern "kein Dialog Person"; return 1; }
    fokus "$dialog" && xdotool key ctrl+a type "$1"
    xdotool key Return
    bis "$frist_fenster" name_ist "$2" "$1"
}

beenden() { # SIGTERM an $pid, dann warten
    kill -TERM "$pid" 2>/dev/null
    ende_erzwingen
}

zeile() { printf '%-50s %s\n' "$1" "$2"; }

# Ein zweites Programm im Verzeichnis $1 (weitere Wörter: davor) muss mit der Meldung enden.
# Setzt zweites: "abgewiesen" oder "lief mit".
zweites() {
    local verzeichnis=$1 erstes=$pid
    shift
    losstarten "$verzeichnis" "$@"
    zweites_abgewiesen
    pid=$erstes
}

# Ein Fall der Sperre: im Verzeichnis $2 läuft das erste Programm (als $3: root oder nobody),
# bestätigt einen Namen, dann startet im Verzeichnis $4 das zweite (als $5).
sperrfall() {
    local fall=$1 erstes_dir=$2 erstes_als=$3 zweites_dir=$4 zweites_als=$5 als1=() als2=() steht
    [ "$erstes_als" = nobody ] && als1=("${nobody[@]}")
    [ "$zweites_als" = nobody ] && als2=("${nobody[@]}")
    starten "$erstes_dir" "${als1[@]}" || return
    person Erika "$erstes_dir/quarn.dat" || scheitern "$fall: bestätigter Name nicht in quarn.dat"
    [ -n "${nach_dem_start:-}" ] && eval "$nach_dem_start"
    zweites "$zweites_dir" "${als2[@]}"
    [ "$zweites" = abgewiesen ] || scheitern "$fall: das zweite Programm $zweites"
    kill -0 "$pid" 2>/dev/null || scheitern "$fall: das erste Programm läuft nicht mehr"
    beenden
    steht=$(name_in "$erstes_dir/quarn.dat")
    [ "$steht" = Erika ] || scheitern "$fall: in quarn.dat steht \"$steht\""
    [ "$status" = 0 ] || scheitern "$fall: erstes Programm Status $status"
    zeile "$fall" "zweites: $zweites; erstes: Status $status, Name \"$steht\""
}

neu() { # legt $arbeit/$1 an, mit einer Datendatei aus Nullen, wenn $2 = datei
    verzeichnis="$arbeit/$1"
    mkdir -p "$verzeichnis"
    [ "${2:-}" = datei ] && head -c 8463 /dev/zero >"$verzeichnis/quarn.dat"
    return 0
}

anzeige_starten

# Ein Verzeichnis ohne Recht, Dateien anzulegen: gesperrt ist es trotzdem.
neu nurlesbar datei
chown -R nobody:nogroup "$verzeichnis"
chmod 0555 "$verzeichnis"
sperrfall "Verzeichnis ohne Schreibrecht (nobody)" "$verzeichnis" nobody "$verzeichnis" nobody
chmod 0755 "$verzeichnis"

# Eine Sperrdatei älterer Programme, die root liegen ließ.
neu rootsperre datei
chown -R nobody:nogroup "$verzeichnis"
echo 1 >"$verzeichnis/quarn.dat.lock"
chmod 0644 "$verzeichnis/quarn.dat.lock"
sperrfall "quarn.dat.lock von root (nobody)" "$verzeichnis" nobody "$verzeichnis" nobody

# Unter dem Namen der Sperrdatei ein Link oder ein Verzeichnis.
neu sperrlink datei
ln -s /nirgends "$verzeichnis/quarn.dat.lock"
sperrfall "quarn.dat.lock ist ein Link" "$verzeichnis" root "$verzeichnis" root
neu sperrverzeichnis datei
mkdir "$verzeichnis/quarn.dat.lock"
sperrfall "quarn.dat.lock ist ein Verzeichnis" "$verzeichnis" root "$verzeichnis" root

# Ein Gruppenverzeichnis: das zweite Programm eines anderen Benutzers.
neu gruppe datei
chmod 0777 "$verzeichnis"
chmod 0666 "$verzeichnis/quarn.dat"
sperrfall "Gruppenverzeichnis, root, dann nobody" "$verzeichnis" root "$verzeichnis" nobody

# Zwei Verzeichnisse, deren quarn.dat auf eine Datei zeigen.
neu linka datei
neu linkb
ln -s ../linka/quarn.dat "$verzeichnis/quarn.dat"
sperrfall "zweites über einen Link aus anderem Verzeichnis" "$arbeit/linka" root "$arbeit/linkb" root
sperrfall "erstes über den Link, zweites bei der Datei" "$arbeit/linkb" root "$arbeit/linka" root

# Zwei Verzeichnisse mit harten Links auf eine Datei.
neu harta datei
neu hartb
ln "$arbeit/harta/quarn.dat" "$arbeit/hartb/quarn.dat"
sperrfall "zweites über einen harten Link anderswo" "$arbeit/harta" root "$arbeit/hartb" root

# Die Sperrdatei verschwindet, während das erste Programm läuft.
neu geloescht datei
nach_dem_start='rm -f "$verzeichnis/quarn.dat.lock"'
sperrfall "Sperrdatei gelöscht, während es läuft" "$verzeichnis" root "$verzeichnis" root
nach_dem_start=""

# Die Sperre berührt keine fremde Datei: ein harter Link und ein FIFO unter ihrem Namen.
neu sperrhart datei
echo "fremde Daten" >"$arbeit/fremd"
ln "$arbeit/fremd" "$verzeichnis/quarn.dat.lock"
if starten "$verzeichnis"; then
    beenden
fi
[ "$(cat "$arbeit/fremd")" = "fremde Daten" ] || scheitern "harter Link als Sperrdatei: die andere Datei ist verändert"
zeile "quarn.dat.lock harter Link auf fremde Datei" "fremde Datei: \"$(cat "$arbeit/fremd")\""
neu sperrfifo datei
mkfifo "$verzeichnis/quarn.dat.lock"
if starten "$verzeichnis"; then
    beenden
fi
[ -p "$verzeichnis/quarn.dat.lock" ] || scheitern "FIFO unter dem Namen der Sperrdatei ist weg"
zeile "quarn.dat.lock ist ein FIFO" "nach dem Ende: $( [ -p "$verzeichnis/quarn.dat.lock" ] && echo "FIFO da" || echo "FIFO weg")"

# Ein harter Link: nach dem Speichern noch eine Datei unter zwei Namen.
neu hart datei
ln "$verzeichnis/quarn.dat" "$verzeichnis/anderer"
if starten "$verzeichnis"; then
    person Erika "$verzeichnis/quarn.dat" || scheitern "harter Link: Name nicht in quarn.dat"
    beenden
fi
[ "$verzeichnis/quarn.dat" -ef "$verzeichnis/anderer" ] || scheitern "harter Link: zwei Dateien"
zeile "quarn.dat mit weiterem harten Link" "anderer Name: \"$(name_in "$verzeichnis/anderer")\", $( [ "$verzeichnis/quarn.dat" -ef "$verzeichnis/anderer" ] && echo "eine Datei" || echo "zwei Dateien")"

# Eine ACL bleibt über das Speichern.
neu acl datei
setfacl -m u:nobody:rw "$verzeichnis/quarn.dat"
if starten "$verzeichnis"; then
    person Erika "$verzeichnis/quarn.dat" || scheitern "ACL: Name nicht in quarn.dat"
    beenden
fi
acl=$(getfacl -cp "$verzeichnis/quarn.dat" 2>/dev/null | grep '^user:nobody:')
[ "$acl" = "user:nobody:rw-" ] || scheitern "ACL nach dem Speichern: \"$acl\""
zeile "ACL u:nobody:rw" "nach dem Speichern: \"${acl:-keine}\""

# Eine Datei ohne Schreibrecht für irgendwen, als root: Meldung, Byte für Byte unverändert.
neu nurlesen
head -c 8463 /dev/zero | tr '\0' 'A' >"$verzeichnis/quarn.dat"
chmod 0444 "$verzeichnis/quarn.dat"
vorher=$(md5sum <"$verzeichnis/quarn.dat")
if starten "$verzeichnis"; then
    fokus "$haupt" && xdotool key alt+a p
    dialog=$(fenster "Person") && fokus "$dialog" && xdotool key ctrl+a type Erika
    xdotool key Return
    meldung=$(fenster "Disk error") || scheitern "0444 als root: keine Meldung Disk error"
    [ -n "$meldung" ] && fokus "$meldung" && xdotool key Return
    beenden
fi
[ "$(md5sum <"$verzeichnis/quarn.dat")" = "$vorher" ] || scheitern "0444 als root: quarn.dat verändert"
zeile "0444 als root" "$( [ "$(md5sum <"$verzeichnis/quarn.dat")" = "$vorher" ] && echo "unverändert" || echo "ersetzt"), ${meldung:+Meldung Disk error, }Status $status"

# Ein fremder Link in einem gemeinsamen Verzeichnis (wie /tmp), root startet dort.
neu gemeinsam
chmod 1777 "$verzeichnis"
mkdir "$arbeit/root"
echo "root gehört das" >"$arbeit/root/geheim"
setpriv --reuid=nobody --regid=nogroup --clear-groups ln -s "$arbeit/root/geheim" "$verzeichnis/quarn.dat"
losstarten "$verzeichnis"
meldung=$(fenster "Gleitzeit")
[ -n "$meldung" ] && fokus "$meldung" && xdotool key Return
if enden_abwarten; then
    ergebnis="endet mit Status $status"
else
    # Das Programm läuft mit dem Inhalt des Ziels: bestätigen und beenden, wie ein Benutzer.
    ergebnis="lief"
    haupt=$(fenster "Gleitzeit - Januar") && person Erika "$arbeit/root/geheim"
    beenden
fi
[ "$(cat "$arbeit/root/geheim")" = "root gehört das" ] || scheitern "fremder Link: sein Ziel ist überschrieben"
[ "$ergebnis" = "endet mit Status 1" ] || scheitern "fremder Link: das Programm $ergebnis"
zeile "fremder Link in 1777, root startet" "$ergebnis, Ziel $( [ "$(cat "$arbeit/root/geheim")" = "root gehört das" ] && echo unberührt || echo überschrieben)"

# Eine Datei, die sich nicht lesen lässt (nobody, Rechte 0200): nie ersetzt.
neu unlesbar
printf 'echte Daten' >"$verzeichnis/quarn.dat"
chown -R nobody:nogroup "$verzeichnis"
chmod 0200 "$verzeichnis/quarn.dat"
losstarten "$verzeichnis" "${nobody[@]}"
meldung=$(fenster "Gleitzeit")
[ -n "$meldung" ] && fokus "$meldung" && xdotool key Return
if enden_abwarten; then
    ergebnis="endet mit Status $status"
else
    # Läuft es mit den Vorgaben, und wird die Datei inzwischen wieder lesbar, speichert es darüber.
    ergebnis="lief mit Vorgaben"
    chmod 0600 "$verzeichnis/quarn.dat"
    haupt=$(fenster "Gleitzeit - Januar") && person Erika "$verzeichnis/quarn.dat"
    beenden
fi
chmod 0600 "$verzeichnis/quarn.dat"
[ "$(cat "$verzeichnis/quarn.dat")" = "echte Daten" ] || scheitern "unlesbare Datei: ersetzt"
[ "$ergebnis" = "endet mit Status 1" ] || scheitern "unlesbare Datei: das Programm $ergebnis"
grep -q "quarn.dat nicht lesbar" "$arbeit/log-unlesbar" || scheitern "unlesbare Datei: kein Grund im Protokoll"
zeile "quarn.dat 0200 (nobody)" "$ergebnis, Datei $( [ "$(cat "$verzeichnis/quarn.dat")" = "echte Daten" ] && echo unverändert || echo überschrieben)"

# Ein Verzeichnis, das sich nicht sperren lässt (nobody darf es nicht lesen): eine Meldung, dann
# läuft es doch.
neu ohnesperre datei
chown -R nobody:nogroup "$verzeichnis"
chmod 0311 "$verzeichnis"
losstarten "$verzeichnis" "${nobody[@]}"
meldung=$(fenster "Gleitzeit")
[ -n "$meldung" ] && fokus "$meldung" && xdotool key Return
# Den Grund schreibt das Programm, bevor es die Meldung zeigt.
if grep -q "Ohne Sperre weiter" "$arbeit/log-ohnesperre"; then
    info=$(fenster "Gleitzeit" "$meldung") && fokus "$info" && xdotool key Return
    ergebnis="Meldung"
else
    ergebnis="keine Meldung"
    scheitern "ohne Sperre: keine Meldung"
fi
if haupt=$(fenster "Gleitzeit - Januar"); then
    person Erika "$verzeichnis/quarn.dat" || scheitern "ohne Sperre: Name nicht in quarn.dat"
fi
beenden
chmod 0755 "$verzeichnis"
zeile "Verzeichnis nicht sperrbar (0311, nobody)" "$ergebnis, dann Name \"$(name_in "$verzeichnis/quarn.dat")\""

# Eine Datei von 1 GiB mit Löchern bleibt dünn.
neu duenn datei
truncate -s 1G "$verzeichnis/quarn.dat"
printf 'ende' | dd of="$verzeichnis/quarn.dat" bs=1 seek=$((1024 * 1024 * 1024 - 4)) conv=notrunc 2>/dev/null
if starten "$verzeichnis"; then
    person Erika "$verzeichnis/quarn.dat" || scheitern "1 GiB: Name nicht sofort in quarn.dat"
    beenden
fi
belegt=$(du -k "$verzeichnis/quarn.dat" | cut -f1)
groesse=$(stat -c %s "$verzeichnis/quarn.dat")
[ "$belegt" -lt 1024 ] || scheitern "1 GiB mit Löchern: belegt nach dem Speichern $belegt KiB"
[ "$groesse" -eq $((1024 * 1024 * 1024)) ] || scheitern "1 GiB mit Löchern: Größe $groesse"
[ "$(tail -c 4 "$verzeichnis/quarn.dat")" = ende ] || scheitern "1 GiB mit Löchern: das Ende fehlt"
zeile "1 GiB mit Löchern" "Größe $groesse, belegt $belegt KiB, Name \"$(name_in "$verzeichnis/quarn.dat")\""

if [ "$fehler" -ne 0 ]; then
    echo "Protokolle:" >&2
    tail -n +1 "$arbeit"/log-* >&2
    exit 1
fi
echo "Fremde Dateien und zweite Programme geprüft."
