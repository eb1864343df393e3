// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Dateioperationen, mit denen DatenSpeichern die neue Datei schreibt. Die Vorgabe ruft POSIX
// auf; Tests leiten ab und lassen einzelne Schritte scheitern, um zu zeigen, dass die alte Datei
// dabei unverändert bleibt. Jede Operation liefert wie POSIX -1 und setzt errno im Fehlerfall.

#include <cstddef>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

class TDateiZugriff
{
public:
    virtual ~TDateiZugriff() = default;

    // stat(2) der alten Datei.
    virtual int Status(const std::string &pfad, struct stat &info);
    // Legt die Datei neu an (nie eine bestehende), nur für den Eigentümer lesbar; liefert den Deskriptor.
    virtual int Erzeugen(const std::string &pfad);
    // Öffnet eine bestehende Datei zum Schreiben, ohne sie zu kürzen.
    virtual int Oeffnen(const std::string &pfad);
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
    virtual int Umbenennen(const std::string &von, const std::string &nach);
    virtual int Entfernen(const std::string &pfad);
    virtual int VerzeichnisSynchronisieren(const std::string &verzeichnis);
};

// Ein gescheiterter Schritt mit dem Text des Systems zu fehler (errno): "Neue Datei anlegen: …".
[[nodiscard]] std::string Systemfehler(const char *schritt, int fehler);
