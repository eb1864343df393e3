// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Datendatei quarn.dat: fünf Bytes Kopf (3A 00 01 00 00), dann Jahr, AktMonat, Person,
// Karte[0..11] und Arbeitszeit, Zahlen mit dem niederwertigen Byte zuerst, zusammen 8463 Bytes.
// Laden liest nie mehr als diese 8463 Bytes; Speichern ersetzt die Datei erst, wenn die neue
// vollständig auf der Platte ist.

#include "store/gleitzeitdaten.h"

#include <array>
#include <cstddef>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <sys/stat.h>
#include <vector>

class TDateiZugriff;

inline constexpr std::size_t DateiKopfGroesse = 5;
// Das erste Byte des Kopfes. Beginnt eine Datei mit einem anderen Byte, hat sie keinen Kopf, und
// die Felder beginnen bei Byte 0.
inline constexpr unsigned char KopfMarke = 0x3A;
inline constexpr std::size_t DateiGroesse = 8463;
inline constexpr const char *DateiName = "quarn.dat";
// Die Kopie neben der Datei, solange sie an Ort und Stelle geschrieben wird: quarn.dat.sicherung-
// und eine Zahl, die keine andere Datei dort trägt. Ältere Gleitzeit nannten sie quarn.dat~.
inline constexpr const char *SicherungsAnfang = ".sicherung-";
inline constexpr const char *AlteSicherungsEndung = "~";

// Füllt den Speicher aus dem Inhalt einer Datei: erst die Vorgaben, dann jeder Block, den die
// Bytes ganz enthalten; endet der Inhalt vor Jahr oder AktMonat, wird dieser Wert 0.
// Danach hat jedes Textfeld ein NUL und AktMonat liegt in 0..11.
void DatenAusBytes(TGleitzeitDaten &daten, std::span<const unsigned char> bytes);
[[nodiscard]] std::array<unsigned char, DateiGroesse> DatenInBytes(const TGleitzeitDaten &daten);
// Wie viele der Bytes vom Anfang einer Datei ihr Kopf einnimmt: 5, ohne Kopfmarke 0, und nie mehr,
// als da sind.
[[nodiscard]] std::size_t KopfLaenge(std::span<const unsigned char> bytes);

// Das Verzeichnis eines Pfades: "." ohne Schrägstrich, "/" für einen Pfad direkt darunter.
[[nodiscard]] std::string Verzeichnis(const std::string &pfad);

enum class TLadeErgebnis {
    Gelesen, // die Datei war da und ist gelesen
    Vorgaben, // es gibt keine Datei: Vorgaben
    Unlesbar, // die Datei ist da, ließ sich aber nicht lesen: Vorgaben, und sie wird nie ersetzt
};

// Die Datendatei, wie dieses Programm sie hält: auf welchem Weg der Name zu ihr führte (jeder
// symbolische Link mit Gerät, Inode und Ziel), das Verzeichnis, in dem sie wirklich liegt, und
// die Datei selbst (Gerät und Inode), die geladen und zuletzt gespeichert wurde. Beide bleiben
// offen, solange die Bindung lebt: gespeichert wird nur in diese Datei, und nur solange der Name
// noch zu ihr führt. Die Sperre (sperre.h) hält ihre flock-Sperren auf diesen Deskriptoren.
class TDateiBindung
{
public:
    explicit TDateiBindung(std::string pfad = DateiName);
    ~TDateiBindung();
    TDateiBindung(const TDateiBindung &) = delete;
    TDateiBindung &operator=(const TDateiBindung &) = delete;

    // Folgt den Links von pfad bis zur Datei (nur solchen, die uns oder root gehören), öffnet ihr
    // Verzeichnis und sie selbst. false, wenn der Weg nicht gegangen werden darf oder das
    // Verzeichnis nicht zu öffnen ist; grund sagt warum, und Laden wie Speichern scheitern damit.
    // Eine Datei, die da ist, aber nicht zu öffnen, ist kein Fehler des Bindens: das Laden meldet sie.
    bool Binden(std::string &grund);
    [[nodiscard]] bool Gebunden() const
    {
        return m_gebunden;
    }

    struct TLink {
        std::string Pfad;
        dev_t Geraet = 0;
        ino_t Inode = 0;
        std::string Verweis; // wohin er zeigte
    };

    std::string Pfad; // wie gerufen: quarn.dat
    std::string Ziel; // nach allen Links
    std::string Name; // der letzte Teil von Ziel: der Name im Verzeichnis
    std::vector<TLink> Links; // jeder Link auf dem Weg, in der Reihenfolge, in der ihm gefolgt wurde
    std::string Fehler; // warum Binden scheiterte; leer, wenn nicht
    int Verzeichnis = -1; // das Verzeichnis von Ziel (O_PATH, wenn es sich nicht lesen lässt)
    int VerzeichnisFehler = 0; // errno, wenn es sich nicht zum Lesen öffnen ließ
    int Datei = -1; // die gehaltene Datei, zum Lesen offen; -1, wenn keine da ist oder sie sich nicht öffnen ließ
    int DateiFehler = 0; // errno, wenn sie da ist, sich aber nicht öffnen ließ
    bool Vorhanden = false; // unter dem Namen stand beim Binden (oder steht seit dem Speichern) etwas
    struct stat Stand {
    }; // die gehaltene Datei, wie beim Binden oder nach dem letzten Speichern
    // Die Sperre hält flock auf Datei (und hielte es auf einer, die erst noch entsteht): eine neue
    // Datei wird gesperrt, bevor sie die alte ersetzt.
    bool DateiSperren = false;

private:
    void Schliessen();
    bool m_gebunden = false;
};

// Was sich seit dem Laden unter dem Namen geändert hat.
enum class TWechsel {
    Keiner, // der Name führt noch zur gehaltenen Datei (oder, wenn keine da war, zu nichts)
    Geloescht, // die gehaltene Datei ist nicht mehr unter dem Namen, und nichts anderes steht dort
    Anders, // ein Link ist neu, umgebogen oder fort, oder unter dem Namen steht eine andere Datei
    Unpruefbar, // der Name ließ sich nicht prüfen (ein Lesefehler)
};

// Lädt quarn.dat (oder pfad). Nur eine fehlende Datei gibt still die Vorgaben. Eine, die sich
// nicht öffnen oder nicht ganz lesen lässt oder keine normale Datei ist (Verzeichnis, FIFO,
// Gerät), gibt Unlesbar und in grund, woran es lag; der Speicher hat dann die Vorgaben. Nichts
// blockiert. Mit einer Bindung liest es genau die Datei, die sie hält.
TLadeErgebnis DatenLaden(TGleitzeitDaten &daten, TDateiBindung &bindung, std::string &grund);
TLadeErgebnis DatenLaden(TGleitzeitDaten &daten, const std::string &pfad, std::string &grund);
TLadeErgebnis DatenLaden(TGleitzeitDaten &daten, const std::string &pfad = DateiName);

// Folgt symbolischen Links von pfad bis zur Datei selbst (auch wenn sie noch fehlt). Einem Link
// wird nur gefolgt, wenn er uns oder root gehört, in welchem Verzeichnis er auch liegt: einen
// fremden könnte jeder gelegt haben, der dort schreiben darf, um uns eine andere Datei
// überschreiben zu lassen. links bekommt jeden gefolgten Link.
[[nodiscard]] bool DateiZielFinden(const std::string &pfad, std::string &ziel, std::string &grund);
[[nodiscard]] bool DateiZielFinden(
    const std::string &pfad, std::string &ziel, std::vector<TDateiBindung::TLink> &links, std::string &grund);

struct TSpeicherErgebnis {
    bool Ok = false;
    // Gescheitert, weil der Name nicht mehr zur geladenen Datei führt; Grund sagt, was sich änderte.
    bool Gewechselt = false;
    std::string Grund; // was scheiterte ("Neue Datei anlegen: Keine Berechtigung"), leer bei Erfolg
    std::string Hinweis; // bei Erfolg: was dabei nicht ganz glatt ging; gehört nur ins Protokoll
};

// Schreibt den ganzen Speicher in eine neue Datei im selben Verzeichnis und ersetzt damit die alte
// (bei einem symbolischen Link die Datei, auf die er zeigt). Die neue Datei hat Eigentümer, Gruppe,
// Rechte, ACL und erweiterte Attribute der alten, bevor ein Byte in ihr steht. Scheitert ein
// Schritt vor dem Ersetzen, bleibt die alte Datei unverändert und die neue wird entfernt. Bytes
// einer älteren, längeren Datei hinter den 8463 Bytes übernimmt der Kern, Löcher bleiben Löcher.
// Eine Datei, die der Benutzer nicht schreiben darf oder in deren Rechten für niemanden ein
// Schreibrecht steht (auch für root nicht), wird nie ersetzt.
//
// Mit einer Bindung schreibt es nur in die Datei, die sie hält: führt der Name nicht mehr zu ihr
// (ein Link ist neu, umgebogen oder fort, unter dem Namen steht eine andere Datei, oder es war
// keine da und jetzt ist eine da), scheitert es mit Gewechselt und rührt nichts an. Ist die
// gehaltene Datei nur gelöscht, entsteht sie neu, mit Eigentümer, Gruppe, Rechten und Attributen
// der gehaltenen, nie mit denen der umask. Sperrt die Bindung die Datei, ist die neue gesperrt,
// bevor sie die alte ersetzt, und die Bindung hält danach sie.
//
// Was eine neue Datei der alten nicht mitgeben könnte, behält die alte, indem die 8463 Bytes an
// ihren Platz geschrieben werden: weitere harte Links, ein Eigentümer oder eine Gruppe, die wir
// nicht vergeben dürfen, ein Attribut, das sich nicht übertragen lässt, oder ein Verzeichnis, das
// keine neue Datei erlaubt. Davor entsteht neben ihr eine vollständige Kopie unter einem Namen,
// den dort keine andere Datei trägt (quarn.dat.sicherung-PID-ZAHL, nie über etwas anderes
// hinweg angelegt), sicher auf der Platte; danach wird sie wieder entfernt, und nur sie. Nur wo
// das Verzeichnis keine Datei erlaubt, geht es ohne sie.
//
// Andere Programme, die quarn.dat nur lesen, nehmen dafür eine Lesesperre über die ganze Datei
// (fcntl F_OFD_SETLKW, F_RDLCK) auf dem Deskriptor, durch den sie lesen: so sehen sie die alten
// oder die neuen Bytes, nie ein Gemisch. Beim Ersetzen sorgt das Umbenennen dafür, beim Schreiben
// an Ort und Stelle hält DatenSpeichern eine Schreibsperre derselben Art (F_OFD_SETLK, F_WRLCK,
// ganze Datei) auf dem Deskriptor, durch den es schreibt, bis die Bytes auf der Platte sind. Auf
// einen Leser wartet es höchstens zwei Sekunden; ein Leser hält seine Sperre also nur kurz.
// Die Leseseite ist DatenSchnappschuss (persistence/lesen.h).
//
// Ohne Bindung bindet es pfad eigens für dieses eine Speichern.
//
// Das Ergebnis ist der einzige Weg, auf dem ein Scheitern bekannt wird: der Aufrufer meldet es.
[[nodiscard]] TSpeicherErgebnis DatenSpeichern(const TGleitzeitDaten &daten, TDateiBindung &bindung);
[[nodiscard]] TSpeicherErgebnis DatenSpeichern(
    const TGleitzeitDaten &daten, TDateiBindung &bindung, TDateiZugriff &zugriff);
[[nodiscard]] TSpeicherErgebnis DatenSpeichern(const TGleitzeitDaten &daten, const std::string &pfad = DateiName);
[[nodiscard]] TSpeicherErgebnis DatenSpeichern(
    const TGleitzeitDaten &daten, const std::string &pfad, TDateiZugriff &zugriff);

// Prüft im Verzeichnis der Bindung, ob der Name noch zu der Datei führt, die sie hält; beschreibung
// sagt, was sich geändert hat ("quarn.dat ist jetzt ein Link auf /x, der nobody gehört").
[[nodiscard]] TWechsel WechselPruefen(const TDateiBindung &bindung, TDateiZugriff &zugriff, std::string &beschreibung);

// Eine Sicherungskopie, die ein unterbrochenes Schreiben an Ort und Stelle liegen ließ.
struct TSicherungsFund {
    std::string Name; // im Verzeichnis der Datendatei
    bool Alt = false; // quarn.dat~ eines älteren Gleitzeit (oder eine Datei, die nur so heißt)
    // Die Datendatei ist kürzer als ein Speicher und kürzer als die Sicherung: so hinterlässt
    // sie nur ein Schreiben, das mittendrin abbrach.
    bool Zerrissen = false;
    std::time_t Zeit = 0; // wann die Sicherung geschrieben wurde
    std::vector<unsigned char> Bytes; // ihre ersten 8463 Bytes
};

// Sucht neben der Datendatei der Bindung nach einer Sicherungskopie, die uns oder dem Eigentümer
// der Datendatei gehört und sich von der Datendatei unterscheidet (in den ersten 8463 Bytes oder
// in der Länge); die jüngste, wenn es mehrere gibt. Sie wird nur gelesen, nie verändert.
[[nodiscard]] std::optional<TSicherungsFund> SicherungFinden(const TDateiBindung &bindung);

// Entfernt Zwischendateien eines Speicherns (.quarn.dat.neu-PID-N), deren Prozess nicht mehr
// läuft: ein Absturz mitten im Speichern ließe sonst eine Kopie des Monats liegen.
void VerwaisteZwischendateienEntfernen(const std::string &pfad = DateiName);

// Die Texte des Meldungsfensters bei einem gescheiterten Speichern.
inline constexpr const char *SpeicherFehlerText = "Fehler beim Speichern der eingegebenen Daten";
inline constexpr const char *SpeicherFehlerTitel = "Disk error";
