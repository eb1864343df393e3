#pragma once

// Die Dateioperationen, mit denen DatenSpeichern die neue Datei schreibt. Die Vorgabe ruft POSIX
// auf; Tests leiten ab und lassen einzelne Schritte scheitern, um zu zeigen, dass die alte Datei
// dabei unverändert bleibt. Jede Operation liefert wie POSIX -1 und setzt errno im Fehlerfall.

#include <cstddef>
#include <string>
#include <sys/types.h>

class TDateiZugriff
{
public:
    virtual ~TDateiZugriff() = default;

    // Legt die Datei neu an (nie eine bestehende); liefert den Deskriptor.
    virtual int Erzeugen(const std::string &pfad);
    virtual ssize_t Schreiben(int fd, const unsigned char *daten, std::size_t anzahl);
    virtual int Synchronisieren(int fd);
    virtual int RechteSetzen(int fd, mode_t modus);
    virtual int Schliessen(int fd);
    virtual int Umbenennen(const std::string &von, const std::string &nach);
    virtual int Entfernen(const std::string &pfad);
    virtual int VerzeichnisSynchronisieren(const std::string &verzeichnis);
};
