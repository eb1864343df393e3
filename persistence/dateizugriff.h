// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Dateioperationen, mit denen DatenSpeichern die neue Datei schreibt. Die Vorgabe ruft POSIX
// auf; Tests leiten ab und lassen einzelne Schritte scheitern, um zu zeigen, dass die alte Datei
// dabei unverändert bleibt. Jede Operation liefert wie POSIX -1 und setzt errno im Fehlerfall.
// Namen gelten im Verzeichnis, dessen Deskriptor verzeichnis ist, und folgen keinem Link: was
// unterwegs an den Pfaden dorthin umgebogen wird, erreicht das Speichern nicht.

#include <cstddef>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

class TDateiZugriff
{
public:
    virtual ~TDateiZugriff() = default;

    // Was unter name steht, ohne einem Link zu folgen (fstatat, AT_SYMLINK_NOFOLLOW).
    virtual int Status(int verzeichnis, const std::string &name, struct stat &info);
    // Legt die Datei neu an (nie eine bestehende), nur für den Eigentümer lesbar; liefert den Deskriptor.
    virtual int Erzeugen(int verzeichnis, const std::string &name);
    // Öffnet eine bestehende Datei zum Schreiben, ohne sie zu kürzen.
    virtual int Oeffnen(int verzeichnis, const std::string &name);
    virtual int EigentuemerSetzen(int fd, uid_t eigentuemer, gid_t gruppe);
    virtual ssize_t Schreiben(int fd, const unsigned char *daten, std::size_t anzahl);
    // Kopiert bis zu anzahl Bytes von der Stelle pos in von an dieselbe Stelle in nach, ohne sie
    // durch den Prozess zu lesen, wo der Kern es kann (copy_file_range); liefert die Zahl der Bytes.
    virtual ssize_t Kopieren(int von, int nach, off_t pos, std::size_t anzahl);
    // Setzt ein erweitertes Attribut (auch eine ACL: system.posix_acl_access).
    virtual int AttributSetzen(int fd, const std::string &name, const void *wert, std::size_t laenge);
    virtual int Synchronisieren(int fd);
    virtual int RechteSetzen(int fd, mode_t modus);
    virtual int Schliessen(int fd);
    // Gibt von den Namen nach. Ohne ersetzen nur, solange es nach nicht gibt (sonst EEXIST): so
    // nimmt es nie den Platz einer Datei ein, die inzwischen jemand angelegt hat.
    virtual int Umbenennen(int verzeichnis, const std::string &von, const std::string &nach, bool ersetzen);
    virtual int Entfernen(int verzeichnis, const std::string &name);
    virtual int VerzeichnisSynchronisieren(int verzeichnis);
};

// Ein gescheiterter Schritt mit dem Text des Systems zu fehler (errno): "Neue Datei anlegen: …".
[[nodiscard]] std::string Systemfehler(const char *schritt, int fehler);
