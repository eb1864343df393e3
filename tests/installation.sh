#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit
# Installiert den Bau wie ein Paketierer mit einem anderen Präfix als beim Konfigurieren in ein
# DESTDIR, prüft die Dateien mit ihren Prüfprogrammen, startet das installierte Programm aus einem
# dritten Verzeichnis unter Xvfb, verlangt die Hilfe und sieht nach, ob der Betrachter sie zeigt,
# und druckt in eine PDF-Datei. Dasselbe noch einmal mit einem zweiten Bau, der mit absoluten
# Verzeichnissen konfiguriert ist, wie manche Verteilungen sie übergeben. Kein Programm trägt einen
# eigenen Suchpfad für Bibliotheken.
# Aufruf: tests/installation.sh BAU-VERZEICHNIS
set -uo pipefail
bau=$(cd "$1" && pwd)
quellen=$(cd "$(dirname "$0")/.." && pwd)
arbeit=$(mktemp -d)
fehler=0
anzeigen=()
# Am Ende alles, was aus dem eigenen Arbeitsverzeichnis läuft (auch der Betrachter, den das
# installierte Programm selbst startet), und nichts sonst.
trap 'pkill -KILL -f "^$arbeit/" 2>/dev/null; for p in "${anzeigen[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$arbeit"' EXIT
# shellcheck source=tests/x11.sh
. "$(dirname "$0")/x11.sh"

# Prüft eine Installation des Baus bau nach DESTDIR; praefix leer: der beim Konfigurieren.
# libexec: das Verzeichnis des Betrachters unter dem Präfix.
pruefen() {
    local bau=$1 praefix=$2 libexec=$3
    ziel="$arbeit/ziel-$(basename "$bau")"
    if [ -n "$praefix" ]; then
        DESTDIR="$ziel" cmake --install "$bau" --prefix "$praefix" >/dev/null || { scheitern "cmake --install scheiterte"; return; }
    else
        praefix=$(grep '^CMAKE_INSTALL_PREFIX:' "$bau/CMakeCache.txt" | cut -d= -f2)
        DESTDIR="$ziel" cmake --install "$bau" >/dev/null || { scheitern "cmake --install scheiterte"; return; }
    fi
    wurzel="$ziel$praefix"

    for datei in bin/gleitzeit "$libexec/gleitzeit/gleitzeit-hilfe" share/gleitzeit/QUARN.HLP \
        share/applications/de.gleitzeit.gleitzeit.desktop share/applications/de.gleitzeit.gleitzeit.hilfe.desktop \
        share/metainfo/de.gleitzeit.gleitzeit.metainfo.xml share/icons/hicolor/scalable/apps/de.gleitzeit.gleitzeit.svg \
        share/man/man1/gleitzeit.1.gz share/man/de/man1/gleitzeit.1.gz share/man/man1/gleitzeit-export.1.gz \
        share/man/de/man1/gleitzeit-export.1.gz bin/gleitzeit-export; do
        [ -f "$wurzel/$datei" ] || scheitern "nicht installiert: $datei"
    done
    for groesse in 16 22 32 48 64 128 256; do
        png="$wurzel/share/icons/hicolor/${groesse}x$groesse/apps/de.gleitzeit.gleitzeit.png"
        [ "$(file -b "$png" 2>/dev/null | grep -o "$groesse x $groesse")" = "$groesse x $groesse" ] ||
            scheitern "Symbol ${groesse}x$groesse fehlt oder hat die falsche Größe"
    done
    [ -e "$wurzel/bin/gleitzeit-hilfe" ] && scheitern "gleitzeit-hilfe gehört nach libexec, nicht nach bin"
    [ -z "$(find "$ziel" -name '*.so*')" ] || scheitern "eine eigene Bibliothek ist installiert: $(find "$ziel" -name '*.so*')"
    # Ein eigener Suchpfad, gar mit leerem Eintrag (das aktuelle Verzeichnis), ließe den Lader dort
    # Bibliotheken suchen, wo die Daten liegen; weder der Bau noch die Installation trägt einen.
    for elf in "$wurzel/bin/gleitzeit" "$wurzel/$libexec/gleitzeit/gleitzeit-hilfe" "$bau/bin/gleitzeit" "$bau/bin/gleitzeit-hilfe"; do
        pfad=$(readelf -d "$elf" 2>/dev/null | grep -E 'RPATH|RUNPATH')
        [ -z "$pfad" ] || scheitern "$elf trägt einen Suchpfad: $pfad"
    done

    # Die Prüfprogramme der Verteilungen, ohne eine einzige Meldung.
    for eintrag in "$wurzel"/share/applications/*.desktop; do
        meldungen=$(desktop-file-validate "$eintrag" 2>&1)
        [ -z "$meldungen" ] || scheitern "desktop-file-validate $(basename "$eintrag"): $meldungen"
    done
    grep -qx "Exec=$praefix/$libexec/gleitzeit/gleitzeit-hilfe QUARN.HLP 1" \
        "$wurzel/share/applications/de.gleitzeit.gleitzeit.hilfe.desktop" || scheitern "Exec des Betrachters falsch"
    # Ein Fenster, kein zweites: SingleMainWindow kennt desktop-file-validate in Debian 12 noch
    # nicht, die ältere Form verstehen beide.
    grep -qx 'X-GNOME-SingleWindow=true' "$wurzel/share/applications/de.gleitzeit.gleitzeit.desktop" ||
        scheitern "X-GNOME-SingleWindow fehlt"
    # Debian 12 kennt <developer> noch nicht (dafür steht <developer_name> daneben); das ist die
    # einzige Meldung, die hier erwartet wird.
    appstreamcli validate --pedantic --no-net "$wurzel/share/metainfo/de.gleitzeit.gleitzeit.metainfo.xml" >"$arbeit/appstream" 2>&1 ||
        scheitern "appstreamcli validate: $(cat "$arbeit/appstream")"
    meldungen=$(grep '^[EWIP]: ' "$arbeit/appstream" | grep -v '^I: de\.gleitzeit\.gleitzeit:[0-9]*: unknown-tag developer$')
    [ -z "$meldungen" ] || scheitern "appstreamcli validate --pedantic: $meldungen"
    for seite in gleitzeit gleitzeit-export; do
        for sprache in C de_DE; do
            handbuch="$wurzel/share/man/man1/$seite.1.gz"
            [ "$sprache" = de_DE ] && handbuch="$wurzel/share/man/de/man1/$seite.1.gz"
            warnungen=$(LC_ALL=$sprache.UTF-8 MANWIDTH=80 man --warnings -l "$handbuch" 2>&1 >/dev/null)
            [ -z "$warnungen" ] || scheitern "man -l $handbuch: $warnungen"
            lexgrog "$handbuch" | grep -q "\"$seite - " || scheitern "lexgrog findet keinen NAME-Abschnitt in $handbuch"
        done
    done
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$wurzel/share/man/man1/gleitzeit.1.gz" 2>/dev/null | grep -q quarn.dat ||
        scheitern "gleitzeit(1) nennt quarn.dat nicht"
    # Eine Version überall: die aus project(), mit dem Datum ihres Abschnitts in CHANGELOG.md.
    local version datum
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$bau/CMakeCache.txt")
    datum=$(sed -n "s/^## $version (\([0-9-]*\))\$/\1/p" "$quellen/CHANGELOG.md")
    [ -n "$datum" ] || scheitern "CHANGELOG.md hat keinen Abschnitt $version"
    [ "$("$wurzel/bin/gleitzeit-export" --version)" = "gleitzeit-export $version" ] ||
        scheitern "gleitzeit-export --version: $("$wurzel/bin/gleitzeit-export" --version)"
    for handbuch in "$wurzel"/share/man/man1/*.1.gz "$wurzel"/share/man/de/man1/*.1.gz; do
        zcat "$handbuch" | grep -q "^\.TH .* \"Gleitzeit $version\" " || scheitern "$handbuch nennt nicht Gleitzeit $version"
    done
    grep -m1 '<release ' "$wurzel/share/metainfo/de.gleitzeit.gleitzeit.metainfo.xml" |
        grep -qF "<release version=\"$version\" date=\"$datum\">" || scheitern "AppStream nennt zuerst nicht $version vom $datum"

    # Das installierte Programm, aus einem dritten Verzeichnis, ohne Hilfedatei dort.
    anzeige_starten
    drittes="$ziel-drittes"
    mkdir "$drittes"
    export GLEITZEIT_HILFE_KANAL="gleitzeit-hilfe-installation-$$-$(basename "$bau")"
    export CUPS_SERVER="$arbeit/kein-cups" # kein echter Drucker: der Druckdialog bietet die PDF-Datei an
    (cd "$drittes" && exec "$wurzel/bin/gleitzeit" >"$ziel.log" 2>&1) &
    programm=$!
    info=$(fenster "Gleitzeit") || scheitern "kein Info-Fenster"
    fokus "$info" && xdotool key Return
    haupt=$(fenster "Gleitzeit - Januar") || scheitern "kein Hauptfenster"
    # Die Arbeitsumgebung ordnet die Fenster über ihre Klasse den Desktop-Einträgen zu.
    klasse=$(sed -n 's/^StartupWMClass=//p' "$wurzel/share/applications/de.gleitzeit.gleitzeit.desktop")
    xprop -id "$haupt" WM_CLASS | grep -q ", \"$klasse\"\$" ||
        scheitern "Fensterklasse $(xprop -id "$haupt" WM_CLASS), StartupWMClass=$klasse"
    fokus "$haupt" && xdotool key alt+h
    betrachter=$(fenster "Gleitzeit - Hilfe") || scheitern "kein Hilfefenster"
    klasse=$(sed -n 's/^StartupWMClass=//p' "$wurzel/share/applications/de.gleitzeit.gleitzeit.hilfe.desktop")
    xprop -id "$betrachter" WM_CLASS | grep -q ", \"$klasse\"\$" ||
        scheitern "Fensterklasse des Betrachters $(xprop -id "$betrachter" WM_CLASS), StartupWMClass=$klasse"
    stand=""
    for _ in $(seq 100); do
        stand=$("$wurzel/$libexec/gleitzeit/gleitzeit-hilfe" --stand 2>/dev/null)
        [ -n "$stand" ] && break
        sleep 0.05
    done
    erwartet=$(printf 'QUARN.HLP\t1\tok\t%s\tGleitzeit' "$wurzel/share/gleitzeit/QUARN.HLP")
    [ "$stand" = "$erwartet" ] || scheitern "der Betrachter zeigt \"$stand\", erwartet \"$erwartet\""
    # Escape und Strg+W schließen den Betrachter; für die zweite Taste öffnet Alt+H ihn wieder.
    for taste in Escape ctrl+w; do
        if [ "$taste" != Escape ]; then
            fokus "$haupt" && xdotool key alt+h
        fi
        betrachter=$(fenster "Gleitzeit - Hilfe") || { scheitern "kein Hilfefenster für $taste"; break; }
        fokus "$betrachter" && xdotool key "$taste"
        for _ in $(seq 100); do
            "$wurzel/$libexec/gleitzeit/gleitzeit-hilfe" --stand >/dev/null 2>&1 || break
            sleep 0.05
        done
        "$wurzel/$libexec/gleitzeit/gleitzeit-hilfe" --stand >/dev/null 2>&1 && scheitern "$taste schließt den Betrachter nicht"
    done

    # Drucken: danach liegt die PDF-Datei im Verzeichnis.
    fokus "$haupt" && xdotool key alt+d d
    druck=$(fenster "Drucken") || scheitern "kein Druckdialog"
    sleep 0.3
    fokus "$druck" && xdotool key Return
    pdf="$drittes/Stempelkarte-Januar.pdf"
    for _ in $(seq 100); do
        [ -s "$pdf" ] && break
        sleep 0.05
    done
    [ "$(head -c 5 "$pdf" 2>/dev/null)" = "%PDF-" ] || scheitern "keine PDF-Datei $pdf"

    kill -TERM "$programm"
    wait "$programm"
    status=$?
    [ "$status" -eq 0 ] || { scheitern "gleitzeit endete mit $status"; cat "$ziel.log" >&2; }
    kill "$xvfb" 2>/dev/null
}

pruefen "$bau" /opt/gleitzeit-test libexec
echo "Installation unter /opt/gleitzeit-test (konfiguriert für $(grep '^CMAKE_INSTALL_PREFIX:' "$bau/CMakeCache.txt" | cut -d= -f2)) geprüft."

# Derselbe Baum, konfiguriert mit absoluten Verzeichnissen; gebaut wird nur, was installiert wird.
absolut="$arbeit/absolut"
typ=$(grep '^CMAKE_BUILD_TYPE:' "$bau/CMakeCache.txt" | cut -d= -f2)
generator=$(grep '^CMAKE_GENERATOR:' "$bau/CMakeCache.txt" | cut -d= -f2) # der des Baus, etwa im Paketbau
schalter=$(grep -E '^GLEITZEIT_(SANITIZE|WERROR):' "$bau/CMakeCache.txt" | sed 's/:[A-Z]*=/=/; s/^/-D/')
# shellcheck disable=SC2086
if cmake -S "$quellen" -B "$absolut" -G "$generator" -DCMAKE_BUILD_TYPE="$typ" $schalter -DGLEITZEIT_BENCH=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR=/usr/lib64 -DCMAKE_INSTALL_LIBEXECDIR=/usr/libexec >"$arbeit/absolut.log" 2>&1 &&
    cmake --build "$absolut" --parallel 4 --target gleitzeit gleitzeit-hilfe gleitzeit-export gz_hilfedatei gz_symbole gz_handbuch >>"$arbeit/absolut.log" 2>&1; then
    pruefen "$absolut" "" libexec
    echo "Installation mit absoluten Verzeichnissen (/usr/libexec, /usr/lib64) geprüft."
else
    scheitern "der Bau mit absoluten Verzeichnissen scheiterte: $(tail -20 "$arbeit/absolut.log")"
fi

if [ "$fehler" -ne 0 ]; then
    exit 1
fi
