// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "export/ausfuhr.h"

#include "store/feldtext.h"
#include "timecard/berechnung.h"
#include "timecard/dezimalzeit.h"
#include "timecard/kalender.h"
#include "timecard/lesart.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <string_view>

// Turns one month of a data file into a TAusfuhrMonat and writes such months as CSV or JSON.
// AlsCsv and AlsJson walk over files and months, call MonatAusfuehren for each pair and format
// what it returns; numbers, times and hints are settled there, so the writers only choose the
// notation. The order of ErgebnisNamen is shared: Ergebnisse, the array felder in MonatAusfuehren
// and the constant Vormonat are indexed by it and must change together. A TAusfuhrMonat keeps a
// pointer to its TAusfuhrDatei, which therefore has to outlive it.
const std::array<TErgebnisName, 8> ErgebnisNamen { { { "Summe", "Summe" },
    { "Sollstunden", "Sollstunden" },
    { "GazVormonat", "GAZ Vormonat" },
    { "PersSollstunden", "pers. Sollstd." },
    { "Arbeitsstunden", "Arbeitsstd." },
    { "BezFehlzeit", "bez. Fehlzeit" },
    { "GesBezStunden", "ges. bez. Std." },
    { "GazFolgemonat", "GAZ Folgemonat" } } };

namespace
{

constexpr int Vormonat = 2; // GazVormonat in ErgebnisNamen: der einzige Eintrag unter den Ergebnissen

// The front loses only spaces, the back also tabs, so a text of nothing but spaces and tabs
// becomes empty while "\t8" keeps its tab. The result points into the memory of the argument and
// lives no longer than that.
std::string_view OhneRand(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Ein Text, der ganz eine Zahl ist ("8.25", "-3.43"), als Zahl; "######" und Leeres nicht.
std::optional<double> GanzeZahl(std::string_view text)
{
    text = OhneRand(text);
    std::size_t gelesen = 0;
    const double wert = ZahlLesen(text, gelesen);
    // The number must reach to the end of the trimmed text; if ZahlLesen stops earlier, there is
    // no value. Empty text needs its own test, because there zero characters read would equal a
    // length of zero and pass as a number.
    if (text.empty() || gelesen != text.size())
        return std::nullopt;
    return wert;
}

int Minuten(std::string_view uhrzeit)
{
    // Rounded, not cut off: 7:20 is 7.333… hours, and times 60 that can land just below 440, which
    // a bare cast would turn into 439.
    return static_cast<int>(std::llround(DezimalZeit::AusUhrzeit(uhrzeit).Wert() * 60.0L));
}

const char *TagesArtText(TTagesArt art)
{
    // Without a default label a compiler can warn when TTagesArt gains a value. Ungueltig shares
    // the last return with numbers outside the enumeration. The names go out as "Art" in the JSON,
    // so changing one changes what readers of the export see.
    switch (art) {
    case TTagesArt::Leer:
        return "Leer";
    case TTagesArt::Stempeltag:
        return "Stempeltag";
    case TTagesArt::Wochenende:
        return "Wochenende";
    case TTagesArt::Freischicht:
        return "Freischicht";
    case TTagesArt::UnbezUrlaub:
        return "UnbezUrlaub";
    case TTagesArt::Handeintrag:
        return "Handeintrag";
    case TTagesArt::Urlaub:
        return "Urlaub";
    case TTagesArt::Krank:
        return "Krank";
    case TTagesArt::Feiertag:
        return "Feiertag";
    case TTagesArt::Ungueltig:
        break;
    }
    return "Ungueltig";
}

TAusfuhrWert Wert(std::span<const char> feld)
{
    // Fills the text only. Zahl, Minuten and Hinweis stay empty until MonatAusfuehren sets them,
    // and assigning a fresh Wert to a field discards whatever was set before.
    TAusfuhrWert wert;
    wert.Text = FeldUtf8(feld);
    return wert;
}

bool KarteLeer(const TMonatsKarte &karte)
{
    for (int tag = 0; tag < 31; ++tag) {
        if (!OhneRand(FeldBytes(karte.Beginn[tag])).empty() || !OhneRand(FeldBytes(karte.Ende[tag])).empty()
            || !OhneRand(FeldBytes(karte.Stunden[tag])).empty())
            return false;
    }
    // GazVormonat is not in this list: a month that holds nothing but the carried-over balance
    // still counts as empty. Fields of blanks alone count as empty too.
    for (const auto *feld : { &karte.Summe,
             &karte.Sollstunden,
             &karte.PersSollstunden,
             &karte.Arbeitsstunden,
             &karte.BezFehlzeit,
             &karte.GesBezStunden,
             &karte.GazFolgemonat }) {
        if (!OhneRand(FeldBytes(*feld)).empty())
            return false;
    }
    return true;
}

// Die Zahl, mit zwei Stellen oder, wo sie mehr hat (die Stunden eines Handeintrags), bis zu sechs.
std::string ZahlText(double zahl)
{
    std::string text = DezimalZeit(zahl).ToText(6);
    // Drops zeros from the right until two places remain, which is when the point stands third
    // from the end: "8.250000" becomes "8.25", "8.000000" becomes "8.00", "8.125000" stops at
    // "8.125". The size test keeps the index from running below zero.
    while (text.size() > 3 && text.back() == '0' && text[text.size() - 3] != '.')
        text.pop_back();
    return text;
}

} // namespace

std::string DateiNameUtf8(const std::string &name)
{
    // Gültiges UTF-8 bleibt, wie es ist; andere Bytes eines Namens werden wie Feldtexte gelesen.
    std::size_t i = 0;
    // Walks from lead byte to lead byte; the high bits give the length of the sequence. A Latin-1
    // "ü" (0xFC) fits none of the patterns, gets length 0 and sends the name to Utf8AusBytes.
    while (i < name.size()) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const std::size_t laenge = byte < 0x80 ? 1
            : (byte >> 5) == 0x6               ? 2
            : (byte >> 4) == 0xE               ? 3
            : (byte >> 3) == 0x1E              ? 4
                                               : 0;
        // The length is tested before the following bytes are read, so a sequence cut off at the
        // end of the name is not read past it. One bad byte converts the whole name from its
        // start; a name is never half kept and half converted.
        if (laenge == 0 || i + laenge > name.size())
            return Utf8AusBytes(name);
        for (std::size_t j = 1; j < laenge; ++j) {
            if ((static_cast<unsigned char>(name[i + j]) >> 6) != 0x2)
                return Utf8AusBytes(name);
        }
        i += laenge;
    }
    return name;
}

const char *ZustandText(TMonatsZustand zustand)
{
    // Veraltet leaves the switch and shares the last return with numbers outside the enumeration.
    switch (zustand) {
    case TMonatsZustand::Leer:
        return "leer";
    case TMonatsZustand::Berechnet:
        return "berechnet";
    case TMonatsZustand::Veraltet:
        break;
    }
    return "veraltet";
}

std::string TAusfuhrWert::WertText() const
{
    if (Minuten) {
        char text[32];
        const int m = *Minuten;
        // The sign is written separately because -30 / 60 is 0 and would lose it: -30 gives
        // "-0:30", 450 gives "7:30". Hours are not wrapped at 24, so 1500 gives "25:00".
        std::snprintf(text, sizeof text, "%s%d:%02d", m < 0 ? "-" : "", std::abs(m) / 60, std::abs(m) % 60);
        return text;
    }
    if (Zahl)
        return ZahlText(*Zahl);
    return {};
}

bool TAusfuhrWert::TextDabei() const
{
    const std::string_view text = OhneRand(Text);
    if (text.empty())
        return false;
    // With a hint the reader needs the stored text to understand it, and without a value the text
    // is all there is; both cases skip the comparison below.
    if (!Hinweis.empty() || (!Minuten && !Zahl))
        return true;
    // Compares an optional with an optional: a text that is not wholly a number gives an empty
    // one, which differs from any value, so the text is kept. "8.25" against 8.25 is equal and
    // adds nothing; a carried-over "3.456" taken to two places differs and shows its text.
    if (Zahl && !Minuten)
        return GanzeZahl(text) != Zahl;
    // Eine Uhrzeit, die nur anders geschrieben ist ("7.30", "07:30" für 7:30), braucht ihren Text nicht.
    std::string schlicht(text);
    for (char &zeichen : schlicht) {
        if (zeichen == '.')
            zeichen = ':';
    }
    // A leading zero goes only if a digit follows: "07:30" becomes "7:30", while "0:30" stays, as
    // WertText writes 30 minutes in just that way.
    if (schlicht.size() > 1 && schlicht[0] == '0' && schlicht[1] >= '0' && schlicht[1] <= '9')
        schlicht.erase(0, 1);
    // WertText always writes two digits for the minutes, so a stored "7" differs from "7:00" and
    // is shown beside it.
    return schlicht != WertText();
}

std::vector<std::string> TAusfuhrMonat::Hinweise() const
{
    std::vector<std::string> hinweise;
    for (const TAusfuhrTag &tag : Tage) {
        // The pairs hold pointers, so no TAusfuhrWert is copied; they point into tag and are used
        // only within this pass.
        for (const auto &[name, wert] : { std::pair { "Beginn", &tag.Beginn },
                 std::pair { "Ende", &tag.Ende },
                 std::pair { "Stunden", &tag.Stunden } }) {
            if (!wert->Hinweis.empty())
                hinweise.push_back("Tag " + std::to_string(tag.Tag) + ", " + name + ": " + wert->Hinweis);
        }
    }
    for (std::size_t i = 0; i < Ergebnisse.size(); ++i) {
        if (!Ergebnisse[i].Hinweis.empty())
            hinweise.push_back(std::string(ErgebnisNamen[i].Beschriftung) + ": " + Ergebnisse[i].Hinweis);
    }
    // Datei is followed without a test, so this works only on a month from MonatAusfuehren and
    // while its file still exists. The working time rules belong to the file, not the month, so
    // their hints return in each month of that file.
    const TArbeitszeitDaten &regeln = Datei->Daten.Arbeitszeit;
    for (const auto &[name, feld, art] :
        { std::tuple { "tägl. Arbeitszeit", FeldBytes(regeln.TaeglArbeitszeit), TZahlFeld::TaeglArbeitszeit },
            std::tuple { "Vesperpause", FeldBytes(regeln.Vesperpause), TZahlFeld::Pause },
            std::tuple { "Mittagspause", FeldBytes(regeln.Mittagspause), TZahlFeld::Pause } }) {
        const TLesart lesart = ZahlFeldLesen(feld, art);
        if (lesart.Auffaellig())
            hinweise.push_back(std::string(name) + ": " + lesart.Hinweis);
    }
    return hinweise;
}

// monat must be 0..11, since it indexes the cards directly; the result carries it as 1..12.
TAusfuhrMonat MonatAusfuehren(const TAusfuhrDatei &datei, int monat)
{
    const TGleitzeitDaten &daten = datei.Daten;
    const TMonatsKarte &karte = daten.Karte[monat];
    TAusfuhrMonat aus;
    // Only the address is kept. A temporary TAusfuhrDatei would leave the result with a dangling
    // pointer.
    aus.Datei = &datei;
    aus.Jahr = daten.Jahr;
    aus.Monat = monat + 1;
    // The order matters: an empty card is settled first, so a month nobody has filled in is not
    // compared with the rules and reported as stale.
    aus.Zustand = KarteLeer(karte)                     ? TMonatsZustand::Leer
        : ErgebnisseVeraltet(karte, daten.Arbeitszeit) ? TMonatsZustand::Veraltet
                                                       : TMonatsZustand::Berechnet;
    // Jahre, die ein Datum nach ISO 8601 ohne Vorzeichen schreiben kann; andere kommen nur aus
    // einer beschädigten Datei.
    const bool kalender = aus.Jahr >= 1 && aus.Jahr <= 9999;
    for (int d = 0; d < 31; ++d) {
        TAusfuhrTag &tag = aus.Tage[static_cast<std::size_t>(d)];
        tag.Tag = d + 1;
        // All 31 entries are kept even in short months: day 30 of February has no date or weekday,
        // but its stored fields still go out. The year test stands first, so the calendar
        // functions see only years 1 to 9999.
        if (kalender && tag.Tag <= TageImMonat(aus.Jahr, aus.Monat)) {
            tag.Datum = std::array { aus.Jahr, aus.Monat, tag.Tag };
            tag.Wochentag = WochentagName(Wochentag(aus.Jahr, aus.Monat, tag.Tag));
        }
        const std::string_view beginn = FeldBytes(karte.Beginn[d]);
        const std::string_view ende = FeldBytes(karte.Ende[d]);
        const std::string_view stunden = FeldBytes(karte.Stunden[d]);
        tag.Beginn = Wert(karte.Beginn[d]);
        tag.Ende = Wert(karte.Ende[d]);
        tag.Stunden = Wert(karte.Stunden[d]);
        // A string_view does not promise a closing zero, so ClassifyDay gets a copy that has one.
        // The kind of day depends on Beginn alone.
        std::vector<char> kopie(beginn.begin(), beginn.end());
        kopie.push_back('\0');
        const TTagesArt art = ClassifyDay(kopie);
        tag.Art = TagesArtText(art);
        switch (art) {
        case TTagesArt::Stempeltag:
            tag.Beginn.Minuten = Minuten(beginn);
            // Someone who has clocked in but not out has a blank Ende; it stays without a value
            // instead of being read as a time.
            if (!OhneRand(ende).empty())
                tag.Ende.Minuten = Minuten(ende);
            tag.Stunden.Zahl = GanzeZahl(stunden);
            break;
        case TTagesArt::Handeintrag: {
            std::size_t gelesen = 0;
            (void)ZahlLesen(stunden, gelesen);
            // At least one character must have been read as part of a number; otherwise the field
            // stays without a value and is not given as hours. Unlike GanzeZahl, this accepts text
            // after the number.
            if (gelesen > 0)
                tag.Stunden.Zahl = static_cast<double>(HandStunden(stunden).Wert());
            break;
        }
        case TTagesArt::Feiertag:
            tag.Stunden.Zahl = GanzeZahl(stunden);
            break;
        // The other kinds of day get no value at all. Their fields go out as text, for instance a
        // day code in Beginn.
        default:
            break;
        }
        // Runs for every kind of day, and only after the three fields were assigned from Wert,
        // which would have wiped the hints again.
        const TTagesLesart lesart = TagLesen(beginn, ende, stunden, daten.Arbeitszeit);
        tag.Beginn.Hinweis = lesart.Beginn.Hinweis;
        tag.Ende.Hinweis = lesart.Ende.Hinweis;
        tag.Stunden.Hinweis = lesart.Stunden.Hinweis;
    }
    // Same order as ErgebnisNamen. The element type fixes the field width at seven characters, so
    // a field of another size would not compile here.
    const std::array<const char(*)[7], 8> felder { &karte.Summe,
        &karte.Sollstunden,
        &karte.GazVormonat,
        &karte.PersSollstunden,
        &karte.Arbeitsstunden,
        &karte.BezFehlzeit,
        &karte.GesBezStunden,
        &karte.GazFolgemonat };
    for (std::size_t i = 0; i < felder.size(); ++i) {
        aus.Ergebnisse[i] = Wert(*felder[i]);
        // A field that is not wholly a number, such as "######", keeps its text and gets no
        // number.
        aus.Ergebnisse[i].Zahl = GanzeZahl(FeldBytes(*felder[i]));
    }
    // Den Übertrag liest "Berechn." als Zahl, auf zwei Stellen; der Hinweis sagt, wo das anders ist.
    const std::string_view vormonat = FeldBytes(karte.GazVormonat);
    std::size_t gelesen = 0;
    (void)ZahlLesen(vormonat, gelesen);
    TAusfuhrWert &gaz = aus.Ergebnisse[Vormonat];
    // Replaces the number the loop above has set for this field, so it has to come after it. Here
    // a number at the start is enough, whereas GanzeZahl wants the whole field.
    gaz.Zahl =
        gelesen > 0 ? std::optional<double>(static_cast<double>(VormonatStunden(vormonat).Wert())) : std::nullopt;
    gaz.Hinweis = ZahlFeldLesen(vormonat, TZahlFeld::Vormonat).Hinweis;
    return aus;
}

namespace
{

std::pair<int, int> Bereich(int monat)
{
    // Half-open range: -1 gives 0 to 12, 4 gives 4 to 5. Any negative number means the whole year.
    return monat < 0 ? std::pair { 0, 12 } : std::pair { monat, monat + 1 };
}

// ---- CSV ----

// Eine Zahl, wie CsvZahl sie schreibt ("8,25", "-3,43", "12"): Vorzeichen, Ziffern, höchstens ein
// Dezimalkomma. Daraus macht keine Tabellenkalkulation eine Formel.
bool IstZahl(const std::string &text)
{
    // One sign is allowed, and only in front. "-12" is a number, "-5+2" fails at the second sign,
    // and "-" alone fails for want of a digit; AlsText then puts its apostrophe before the last
    // two.
    std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    int ziffern = 0;
    int kommas = 0;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            ++ziffern;
        else if (text[i] == ',')
            ++kommas;
        else
            return false;
    }
    return ziffern > 0 && kommas <= 1;
}

// Ein Text, der mit =, +, -, @, Tabulator oder Wagenrücklauf beginnt, wäre für eine
// Tabellenkalkulation eine Formel (=HYPERLINK(…) öffnet dann eine Adresse): ein Apostroph davor
// macht ihn zu Text, in jeder gängigen Tabellenkalkulation. Zahlen bleiben Zahlen.
std::string AlsText(const std::string &text)
{
    if (text.empty() || std::string_view("=+-@\t\r").find(text[0]) == std::string_view::npos || IstZahl(text))
        return text;
    return "'" + text;
}

// Jeder Text, der aus der Datei oder vom Benutzer kommt, geht durch diese eine Stelle: vor Formeln
// geschützt (AlsText), in Anführungszeichen, damit eine Tabellenkalkulation mit „Felder in
// Hochkomma als Text“ ihn als Text nimmt (004711 bleibt 004711), innere Anführungszeichen
// verdoppelt. Zahlen und Uhrzeiten schreibt CsvWert ohne diesen Weg.
std::string CsvText(std::string_view feld)
{
    // The apostrophe comes first so that it ends up inside the quotation marks: =1+1 is written as
    // "'=1+1". The quotation marks also hold semicolons and line breaks together in one field.
    const std::string text = AlsText(std::string(feld));
    std::string zitiert = "\"";
    for (char zeichen : text) {
        if (zeichen == '"')
            zitiert.push_back('"');
        zitiert.push_back(zeichen);
    }
    zitiert.push_back('"');
    return zitiert;
}

// Eine Zahl mit Dezimalkomma, ohne Anführungszeichen: unter de_DE eine Zahl.
std::string CsvZahl(double zahl)
{
    std::string text = ZahlText(zahl);
    for (char &zeichen : text) {
        if (zeichen == '.')
            zeichen = ',';
    }
    return text;
}

// Ein Wert der Karte: eine Uhrzeit H:MM oder eine Zahl ohne Anführungszeichen; wo die Karte nur
// einen Text hat (ein Tagescode, "######"), der Text.
std::string CsvWert(const TAusfuhrWert &wert)
{
    // A time takes precedence over a number, as in WertText. A blank field gives an empty cell
    // without quotation marks.
    if (wert.Minuten)
        return wert.WertText();
    if (wert.Zahl)
        return CsvZahl(*wert.Zahl);
    const std::string_view text = OhneRand(wert.Text);
    return text.empty() ? std::string() : CsvText(text);
}

// Only joins: the fields must already be quoted where they need it, because a bare semicolon would
// shift all the columns after it.
void CsvZeile(std::string &ziel, const std::vector<std::string> &felder)
{
    for (std::size_t i = 0; i < felder.size(); ++i) {
        if (i > 0)
            ziel.push_back(';');
        ziel += felder[i];
    }
    ziel += "\r\n";
}

std::string IsoDatum(const std::optional<std::array<int, 3>> &datum)
{
    if (!datum)
        return {};
    char text[16];
    // For the dates MonatAusfuehren gives, the remainders change nothing; they bound the width of
    // each part so that the text fits the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", (*datum)[0] % 10000, (*datum)[1] % 100, (*datum)[2] % 100);
    return text;
}

std::string Verbunden(const std::vector<std::string> &teile, const char *trenner)
{
    std::string text;
    for (const std::string &teil : teile) {
        if (!text.empty())
            text += trenner;
        text += teil;
    }
    return text;
}

// ---- JSON ----

std::string JsonText(std::string_view utf8)
{
    std::string ziel = "\"";
    for (char zeichen : utf8) {
        // As a signed char, the bytes of an umlaut would be negative, fall below 0x20 and be
        // escaped one by one. Unsigned, they pass through unchanged, so the input must already be
        // UTF-8.
        const auto byte = static_cast<unsigned char>(zeichen);
        if (zeichen == '"' || zeichen == '\\') {
            ziel.push_back('\\');
            ziel.push_back(zeichen);
        } else if (byte < 0x20 || byte == 0x7F) {
            char maskiert[8];
            std::snprintf(maskiert, sizeof maskiert, "\\u%04x", byte);
            ziel += maskiert;
        } else {
            ziel.push_back(zeichen);
        }
    }
    ziel.push_back('"');
    return ziel;
}

// "Beginn": 7:30 als "7:30", Stunden als Zahl, null ohne Wert; daneben "BeginnText", wo der
// gespeicherte Text anders dasteht, und "BeginnHinweis", wo "Berechn." ihn anders liest.
void JsonWert(std::string &json, const char *name, const TAusfuhrWert &wert)
{
    // Each member begins with a comma, so it can only follow another one. Where it comes first,
    // AlsJson cuts the comma off again.
    json += ", \"";
    json += name;
    json += "\": ";
    if (wert.Minuten)
        json += JsonText(wert.WertText());
    else if (wert.Zahl)
        json += ZahlText(*wert.Zahl);
    else
        json += "null";
    if (wert.TextDabei())
        json += std::string(", \"") + name + "Text\": " + JsonText(wert.Text);
    if (!wert.Hinweis.empty())
        json += std::string(", \"") + name + "Hinweis\": " + JsonText(wert.Hinweis);
}

} // namespace

std::string AlsCsv(const std::vector<TAusfuhrDatei> &dateien, int monat)
{
    // Once, before the header row: spreadsheets recognise UTF-8 by it, and umlauts stay whole.
    std::string csv = "\xEF\xBB\xBF";
    // Header and data rows must list the same columns in the same order: 7 for person and month, 8
    // results, 1 for hints and 31 times 5 for the days, 171 together.
    std::vector<std::string> kopf {
        "\"Datei\"", "\"Name\"", "\"Abt. Nr\"", "\"Pers. Nr\"", "\"Jahr\"", "\"Monat\"", "\"Zustand\""
    };
    for (const TErgebnisName &name : ErgebnisNamen)
        kopf.push_back(CsvText(name.Beschriftung));
    kopf.emplace_back("\"Hinweise\"");
    for (int tag = 1; tag <= 31; ++tag) {
        for (const char *spalte : { " Datum", " Wochentag", " Beginn", " Ende", " Stunden" })
            kopf.push_back(CsvText(std::to_string(tag) + spalte));
    }
    CsvZeile(csv, kopf);
    const auto [von, bis] = Bereich(monat);
    for (const TAusfuhrDatei &datei : dateien) {
        for (int m = von; m < bis; ++m) {
            const TAusfuhrMonat aus = MonatAusfuehren(datei, m);
            const TPersonDaten &person = datei.Daten.Person;
            std::vector<std::string> zeile { CsvText(DateiNameUtf8(datei.Name)),
                CsvText(FeldUtf8(person.Name)),
                CsvText(FeldUtf8(person.AbtNr)),
                CsvText(FeldUtf8(person.PersNr)),
                std::to_string(aus.Jahr),
                std::to_string(aus.Monat),
                CsvText(ZustandText(aus.Zustand)) };
            for (const TAusfuhrWert &ergebnis : aus.Ergebnisse)
                zeile.push_back(CsvWert(ergebnis));
            // All hints of the month share one cell, separated by line breaks. A row can therefore
            // span several lines of the output.
            zeile.push_back(CsvText(Verbunden(aus.Hinweise(), "\n")));
            // Days after the end of the month add their five cells as well, so that every row has
            // the same number of columns.
            for (const TAusfuhrTag &tag : aus.Tage) {
                zeile.push_back(IsoDatum(tag.Datum));
                zeile.push_back(tag.Wochentag.empty() ? std::string() : CsvText(tag.Wochentag));
                zeile.push_back(CsvWert(tag.Beginn));
                zeile.push_back(CsvWert(tag.Ende));
                zeile.push_back(CsvWert(tag.Stunden));
            }
            CsvZeile(csv, zeile);
        }
    }
    return csv;
}

std::string AlsJson(const std::vector<TAusfuhrDatei> &dateien, int monat)
{
    std::string json =
        "{\n  \"Format\": \"gleitzeit-export\",\n  \"Version\": " + std::to_string(JsonVersion) + ",\n  \"Monate\": [";
    const auto [von, bis] = Bereich(monat);
    // Runs across files and months alike, since the comma stands between any two entries and not
    // only between months of one file.
    bool erster = true;
    for (const TAusfuhrDatei &datei : dateien) {
        for (int m = von; m < bis; ++m) {
            const TAusfuhrMonat aus = MonatAusfuehren(datei, m);
            const TPersonDaten &person = datei.Daten.Person;
            json += erster ? "\n" : ",\n";
            erster = false;
            json += "    {\n      \"Datei\": " + JsonText(DateiNameUtf8(datei.Name)) + ",\n";
            json += "      \"Name\": " + JsonText(FeldUtf8(person.Name)) + ",\n";
            json += "      \"AbtNr\": " + JsonText(FeldUtf8(person.AbtNr)) + ",\n";
            json += "      \"PersNr\": " + JsonText(FeldUtf8(person.PersNr)) + ",\n";
            json += "      \"Jahr\": " + std::to_string(aus.Jahr) + ",\n";
            json += "      \"Monat\": " + std::to_string(aus.Monat) + ",\n";
            json += "      \"Zustand\": " + JsonText(ZustandText(aus.Zustand)) + ",\n";
            json += "      \"Tage\": [\n";
            for (const TAusfuhrTag &tag : aus.Tage) {
                json += "        { \"Tag\": " + std::to_string(tag.Tag)
                    + ", \"Datum\": " + (tag.Datum ? JsonText(IsoDatum(tag.Datum)) : "null") + ", \"Wochentag\": "
                    + (tag.Wochentag.empty() ? "null" : JsonText(tag.Wochentag)) + ", \"Art\": " + JsonText(tag.Art);
                JsonWert(json, "Beginn", tag.Beginn);
                JsonWert(json, "Ende", tag.Ende);
                JsonWert(json, "Stunden", tag.Stunden);
                // The comma hangs on the day number, which relies on Tage holding the days 1 to 31
                // in order.
                json += tag.Tag < 31 ? " },\n" : " }\n";
            }
            json += "      ],\n      \"Ergebnisse\": {\n";
            for (std::size_t i = 0; i < aus.Ergebnisse.size(); ++i) {
                std::string feld;
                JsonWert(feld, ErgebnisNamen[i].Schluessel, aus.Ergebnisse[i]);
                // substr(2) removes the ", " with which JsonWert begins, because each result
                // starts its own line here and gets its comma at the end.
                json += "        " + feld.substr(2) + (i + 1 < aus.Ergebnisse.size() ? ",\n" : "\n");
            }
            json += "      },\n      \"Hinweise\": [";
            const std::vector<std::string> hinweise = aus.Hinweise();
            for (std::size_t i = 0; i < hinweise.size(); ++i)
                json += (i == 0 ? "\n        " : ",\n        ") + JsonText(hinweise[i]);
            json += hinweise.empty() ? "]\n    }" : "\n      ]\n    }";
        }
    }
    // Without any files no entry was written, and the array closes at once as "[]".
    json += erster ? "]\n}\n" : "\n  ]\n}\n";
    return json;
}
