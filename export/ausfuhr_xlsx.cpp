// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Die Arbeitsmappe, mit libxlsxwriter geschrieben: jede Zelle mit ihrem Typ. Stunden sind Zahlen
// mit zwei Stellen, Uhrzeiten Uhrzeiten, Daten Daten, Nummern und Namen Text. Jeder Text geht als
// Zeichenkette in die Zelle, nie als Formel.

#include "export/ausfuhr.h"

#include "store/feldtext.h"
#include "timecard/dezimalzeit.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace
{

// Writes the months from MonatAusfuehren into a workbook, a sheet for each month and then the
// sheet "Jahr", with the persons side by side. AlsXlsx creates the workbook and these formats,
// which belong to it and are valid until workbook_close, and has MonatsBlatt and JahresBlatt fill
// the sheets. The results of cell writes go to Pruefen, so filling runs to the end and AlsXlsx
// looks at Fehler once afterwards. The library writes to a named temporary file, which DateiLesen
// reads back into the caller's string before it is removed.
struct TFormate {
    lxw_format *Stunden; // 0.00
    lxw_format *Uhrzeit; // [h]:mm, auch über 24 Stunden
    lxw_format *Datum; // TT.MM.JJJJ
    lxw_format *Text; // @: bleibt Text, auch wenn es wie eine Zahl aussieht
    lxw_format *Kopf; // fett
    lxw_format *Umbruch; // Text mit Zeilenumbrüchen
    // Der erste Fehler beim Füllen einer Zelle: eine Mappe mit fehlenden Zellen gilt nicht.
    mutable lxw_error Fehler = LXW_NO_ERROR;
    // Later errors do not replace the first one, so the message names where the trouble began.
    // Fehler is mutable because the filling functions receive the formats as a const reference.
    void Pruefen(lxw_error ergebnis) const
    {
        if (Fehler == LXW_NO_ERROR)
            Fehler = ergebnis;
    }
};

// Zeilen und Spalten sind in einer Mappe klein: höchstens 48 Zeilen und je Person zehn Spalten.
lxw_row_t Zeile(int zeile)
{
    return static_cast<lxw_row_t>(zeile);
}
// The column type of the library is narrower than int. The limit on files in AlsXlsx keeps the
// numbers in range: with 1820 files the last column is 16380.
lxw_col_t Spalte(int spalte)
{
    return static_cast<lxw_col_t>(spalte);
}

void Text(
    const TFormate &formate, lxw_worksheet *blatt, int zeile, int spalte, const std::string &text, lxw_format *format)
{
    // An empty text writes no cell at all, not one with empty content.
    if (!text.empty())
        formate.Pruefen(worksheet_write_string(blatt, Zeile(zeile), Spalte(spalte), text.c_str(), format));
}

// Ein Wert der Karte: eine Uhrzeit als Bruchteil eines Tages, Stunden als Zahl, sonst der Text.
void Wert(lxw_worksheet *blatt, int zeile, int spalte, const TAusfuhrWert &wert, const TFormate &formate)
{
    // Spreadsheets count time in days of 1440 minutes: 7:30 is 450 / 1440 = 0.3125, and the format
    // shows it as a time again. As in WertText, a time takes precedence over a number.
    if (wert.Minuten)
        formate.Pruefen(
            worksheet_write_number(blatt, Zeile(zeile), Spalte(spalte), *wert.Minuten / 1440.0, formate.Uhrzeit));
    else if (wert.Zahl)
        formate.Pruefen(worksheet_write_number(blatt, Zeile(zeile), Spalte(spalte), *wert.Zahl, formate.Stunden));
    else {
        std::string text = wert.Text;
        // A field of spaces alone becomes empty here, and Text then leaves the cell out.
        while (!text.empty() && text.front() == ' ')
            text.erase(0, 1);
        Text(formate, blatt, zeile, spalte, text, formate.Text);
    }
}

// Die Kopfzeilen einer Person über ihrer Spalte: Datei, Name, Nummern, Jahr.
int PersonKopf(lxw_worksheet *blatt, int spalte, const TAusfuhrDatei &datei, int jahr, const TFormate &formate)
{
    // Rows 0 to 4 in the order in which KopfBeschriftung labels them in column 0; the two must
    // change together. The year takes the default format, as the one for hours would add two
    // decimal places.
    const TPersonDaten &person = datei.Daten.Person;
    Text(formate, blatt, 0, spalte, DateiNameUtf8(datei.Name), formate.Text);
    Text(formate, blatt, 1, spalte, FeldUtf8(person.Name), formate.Text);
    Text(formate, blatt, 2, spalte, FeldUtf8(person.AbtNr), formate.Text);
    Text(formate, blatt, 3, spalte, FeldUtf8(person.PersNr), formate.Text);
    formate.Pruefen(worksheet_write_number(blatt, 4, Spalte(spalte), jahr, nullptr));
    return 5;
}

void KopfBeschriftung(lxw_worksheet *blatt, const TFormate &formate)
{
    int zeile = 0;
    for (const char *name : { "Datei", "Name", "Abt. Nr", "Pers. Nr", "Jahr" })
        formate.Pruefen(worksheet_write_string(blatt, Zeile(zeile++), 0, name, formate.Kopf));
}

constexpr int TagSpalten = 5; // Datum, Wochentag, Beginn, Ende, Stunden

void MonatsBlatt(lxw_workbook *mappe, const std::vector<TAusfuhrDatei> &dateien, int monat, const TFormate &formate)
{
    // Fixed rows: 0 to 4 person, 5 state, 6 column headings, 7 to 37 days, 39 to 46 results, 47
    // hints. Row 38 stays free. The labels in column 0 and the values of each person use the same
    // numbers.
    lxw_worksheet *blatt = workbook_add_worksheet(mappe, FeldUtf8(MonatsNamen[monat]).c_str());
    KopfBeschriftung(blatt, formate);
    formate.Pruefen(worksheet_write_string(blatt, 5, 0, "Zustand", formate.Kopf));
    formate.Pruefen(worksheet_write_string(blatt, 6, 0, "Tag", formate.Kopf));
    for (int tag = 1; tag <= 31; ++tag)
        formate.Pruefen(worksheet_write_number(blatt, Zeile(6 + tag), 0, tag, nullptr));
    for (std::size_t i = 0; i < ErgebnisNamen.size(); ++i)
        formate.Pruefen(worksheet_write_string(
            blatt, Zeile(39 + static_cast<int>(i)), 0, ErgebnisNamen[i].Beschriftung, formate.Kopf));
    formate.Pruefen(worksheet_write_string(blatt, 47, 0, "Hinweise", formate.Kopf));
    worksheet_set_column(blatt, 0, 0, 14, nullptr);
    for (std::size_t p = 0; p < dateien.size(); ++p) {
        const TAusfuhrMonat aus = MonatAusfuehren(dateien[p], monat);
        // Column 0 holds the labels; the first person takes columns 1 to 5, the second 6 to 10.
        const int links = 1 + static_cast<int>(p) * TagSpalten;
        PersonKopf(blatt, links, dateien[p], aus.Jahr, formate);
        Text(formate, blatt, 5, links, ZustandText(aus.Zustand), formate.Text);
        int spalte = links;
        for (const char *name : { "Datum", "Wochentag", "Beginn", "Ende", "Stunden" })
            formate.Pruefen(worksheet_write_string(blatt, 6, Spalte(spalte++), name, formate.Kopf));
        for (const TAusfuhrTag &tag : aus.Tage) {
            const int zeile = 6 + tag.Tag;
            // Dates in a workbook begin with 1900, so earlier years are written as text. Days
            // after the end of the month have no date and leave the cell empty.
            if (tag.Datum && (*tag.Datum)[0] >= 1900) {
                lxw_datetime datum { (*tag.Datum)[0], (*tag.Datum)[1], (*tag.Datum)[2], 0, 0, 0.0 };
                formate.Pruefen(worksheet_write_datetime(blatt, Zeile(zeile), Spalte(links), &datum, formate.Datum));
            } else if (tag.Datum) {
                char iso[48];
                std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", (*tag.Datum)[0], (*tag.Datum)[1], (*tag.Datum)[2]);
                Text(formate, blatt, zeile, links, iso, formate.Text);
            }
            Text(formate, blatt, zeile, links + 1, tag.Wochentag, formate.Text);
            Wert(blatt, zeile, links + 2, tag.Beginn, formate);
            Wert(blatt, zeile, links + 3, tag.Ende, formate);
            Wert(blatt, zeile, links + 4, tag.Stunden, formate);
        }
        // The results stand in the last column of the person, below the hours of the days.
        for (std::size_t i = 0; i < aus.Ergebnisse.size(); ++i)
            Wert(blatt, 39 + static_cast<int>(i), links + 4, aus.Ergebnisse[i], formate);
        std::string hinweise;
        for (const std::string &hinweis : aus.Hinweise())
            hinweise += (hinweise.empty() ? "" : "\n") + hinweis;
        Text(formate, blatt, 47, links, hinweise, formate.Umbruch);
        worksheet_set_column(blatt, Spalte(links), Spalte(links), 11, nullptr);
        worksheet_set_column(blatt, Spalte(links + 1), Spalte(links + 1), 11, nullptr);
    }
    // Seven rows and one column stay in view, so that headings and day numbers remain visible
    // while scrolling.
    worksheet_freeze_panes(blatt, 7, 1);
}

// The wider of the two blocks, nine columns against five, so the limit AlsXlsx derives from it
// also holds for the month sheets.
constexpr int JahrSpalten = 9; // Zustand und die acht Ergebnisse

void JahresBlatt(
    lxw_workbook *mappe, const std::vector<TAusfuhrDatei> &dateien, int von, int bis, const TFormate &formate)
{
    lxw_worksheet *blatt = workbook_add_worksheet(mappe, "Jahr");
    KopfBeschriftung(blatt, formate);
    formate.Pruefen(worksheet_write_string(blatt, 5, 0, "Monat", formate.Kopf));
    // Rows count from von, so a single exported month stands in row 6 directly below the headings,
    // whichever month it is.
    for (int m = von; m < bis; ++m)
        Text(formate, blatt, 6 + m - von, 0, FeldUtf8(MonatsNamen[m]), formate.Kopf);
    worksheet_set_column(blatt, 0, 0, 14, nullptr);
    for (std::size_t p = 0; p < dateien.size(); ++p) {
        const int links = 1 + static_cast<int>(p) * JahrSpalten;
        PersonKopf(blatt, links, dateien[p], dateien[p].Daten.Jahr, formate);
        formate.Pruefen(worksheet_write_string(blatt, 5, Spalte(links), "Zustand", formate.Kopf));
        for (std::size_t i = 0; i < ErgebnisNamen.size(); ++i)
            formate.Pruefen(worksheet_write_string(
                blatt, 5, Spalte(links + 1 + static_cast<int>(i)), ErgebnisNamen[i].Beschriftung, formate.Kopf));
        for (int m = von; m < bis; ++m) {
            // The month is worked out again from the file; nothing is carried over from the month
            // sheets.
            const TAusfuhrMonat aus = MonatAusfuehren(dateien[p], m);
            const int zeile = 6 + m - von;
            Text(formate, blatt, zeile, links, ZustandText(aus.Zustand), formate.Text);
            for (std::size_t i = 0; i < aus.Ergebnisse.size(); ++i)
                Wert(blatt, zeile, links + 1 + static_cast<int>(i), aus.Ergebnisse[i], formate);
        }
        worksheet_set_column(blatt, Spalte(links), Spalte(links + JahrSpalten - 1), 13, nullptr);
    }
    worksheet_freeze_panes(blatt, 6, 1);
}

// Appends to inhalt without clearing it, so the string must arrive empty. After a failure it may
// hold part of the file.
bool DateiLesen(const char *pfad, std::string &inhalt)
{
    const int fd = ::open(pfad, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char puffer[65536];
    for (;;) {
        const ssize_t stueck = ::read(fd, puffer, sizeof puffer);
        // A signal can interrupt the read before any data arrives; that is no error, and the read
        // is repeated.
        if (stueck < 0 && errno == EINTR)
            continue;
        if (stueck < 0) {
            ::close(fd);
            return false;
        }
        if (stueck == 0)
            break;
        inhalt.append(puffer, static_cast<std::size_t>(stueck));
    }
    // An error on closing counts as a failed read as well.
    return ::close(fd) == 0;
}

} // namespace

bool AlsXlsx(const std::vector<TAusfuhrDatei> &dateien, int monat, std::string &inhalt, std::string &fehler)
{
    // Ein Blatt hat 16384 Spalten; das Jahr braucht je Person neun.
    constexpr std::size_t HoechstensDateien = (16384 - 1) / JahrSpalten;
    // (16384 - 1) / 9 gives 1820 files. Tested before anything is created, so there is nothing to
    // clean up on this way out.
    if (dateien.size() > HoechstensDateien) {
        fehler = "Eine Arbeitsmappe fasst höchstens " + std::to_string(HoechstensDateien)
            + " Dateien nebeneinander, nicht " + std::to_string(dateien.size()) + ".";
        return false;
    }
    // libxlsxwriter schreibt in eine benannte Datei: eine eigene, neue im Verzeichnis für
    // Zwischendateien, die danach gleich wieder verschwindet.
    const char *tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. The name must be in writable memory, because mkstemp
    // replaces the six X in place.
    std::string muster = std::string(tmp && *tmp ? tmp : "/tmp") + "/gleitzeit-export-XXXXXX";
    // mkstemp creates the file and so reserves the name. The descriptor is closed again, as the
    // library opens the file by its name.
    const int fd = ::mkstemp(muster.data());
    if (fd < 0) {
        fehler = std::string("Keine Zwischendatei für die Arbeitsmappe: ") + std::strerror(errno);
        return false;
    }
    ::close(fd);
    lxw_workbook_options optionen {};
    // In constant memory mode the library writes a row out as soon as a later one begins.
    // MonatsBlatt fills column 0 down to row 47 and then goes back to row 0 for each person, so
    // those cells would be lost.
    optionen.constant_memory = LXW_FALSE;
    optionen.tmpdir = nullptr;
    lxw_workbook *mappe = workbook_new_opt(muster.c_str(), &optionen);
    // There is no workbook to close here, only the reserved file to remove.
    if (!mappe) {
        ::unlink(muster.c_str());
        fehler = "Die Arbeitsmappe lässt sich nicht anlegen.";
        return false;
    }
    TFormate formate {};
    formate.Stunden = workbook_add_format(mappe);
    format_set_num_format(formate.Stunden, "0.00");
    formate.Uhrzeit = workbook_add_format(mappe);
    format_set_num_format(formate.Uhrzeit, "[h]:mm");
    formate.Datum = workbook_add_format(mappe);
    format_set_num_format(formate.Datum, "dd.mm.yyyy");
    formate.Text = workbook_add_format(mappe);
    format_set_num_format(formate.Text, "@");
    formate.Kopf = workbook_add_format(mappe);
    format_set_bold(formate.Kopf);
    formate.Umbruch = workbook_add_format(mappe);
    format_set_num_format(formate.Umbruch, "@");
    format_set_text_wrap(formate.Umbruch);
    format_set_align(formate.Umbruch, LXW_ALIGN_VERTICAL_TOP);

    const int von = monat < 0 ? 0 : monat;
    const int bis = monat < 0 ? 12 : monat + 1;
    for (int m = von; m < bis; ++m)
        MonatsBlatt(mappe, dateien, m, formate);
    JahresBlatt(mappe, dateien, von, bis, formate);
    // workbook_close also frees the workbook, so it is called here too. Its own result is ignored,
    // since the first error from filling is the one to report.
    if (formate.Fehler != LXW_NO_ERROR) {
        (void)workbook_close(mappe);
        ::unlink(muster.c_str());
        fehler = std::string("Die Arbeitsmappe lässt sich nicht füllen: ") + lxw_strerror(formate.Fehler);
        return false;
    }
    lxw_doc_properties eigenschaften {};
    // The property fields are pointers to non-const char, hence named strings whose data lives
    // past workbook_set_properties.
    std::string titel = "Stempelkarten";
    std::string werkzeug = "Gleitzeit " GLEITZEIT_VERSION;
    eigenschaften.title = titel.data();
    eigenschaften.comments = werkzeug.data();
    workbook_set_properties(mappe, &eigenschaften);
    // Only now is the file written. The call frees the workbook and its formats whatever it
    // returns, so none of them may be used after it.
    const lxw_error ergebnis = workbook_close(mappe);
    const bool gelesen = ergebnis == LXW_NO_ERROR && DateiLesen(muster.c_str(), inhalt);
    // Saved at once, because unlink can overwrite errno before the message is put together.
    const int lesefehler = errno;
    ::unlink(muster.c_str());
    if (ergebnis != LXW_NO_ERROR) {
        fehler = std::string("Die Arbeitsmappe lässt sich nicht schreiben: ") + lxw_strerror(ergebnis);
        return false;
    }
    if (!gelesen) {
        fehler = std::string("Die Arbeitsmappe lässt sich nicht lesen: ") + std::strerror(lesefehler);
        return false;
    }
    return true;
}
