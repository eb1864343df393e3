// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "export/ausfuhr.h"

#include "store/feldtext.h"

#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Ein Stundenwert, wie ihn Berechnung und Benutzer schreiben ("8.25", "-9.75", "7.2"), mit
// Dezimalkomma, damit eine deutsche Tabellenkalkulation ihn als Zahl liest; alles andere bleibt.
std::string MitKomma(std::string text)
{
    std::size_t i = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    int ziffern = 0;
    int punkte = 0;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            ++ziffern;
        else if (text[i] == '.')
            ++punkte;
        else
            return text;
    }
    if (ziffern == 0 || punkte > 1)
        return text;
    for (char &zeichen : text) {
        if (zeichen == '.')
            zeichen = ',';
    }
    return text;
}

// Eine Zahl, wie MitKomma sie schreibt ("8,25", "-3,43", "12"): Vorzeichen, Ziffern, höchstens ein
// Dezimalkomma. Daraus macht keine Tabellenkalkulation eine Formel.
bool IstZahl(const std::string &text)
{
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

// Ein Feld der CSV-Zeile, in Anführungszeichen, wo es Trenner, Komma, Anführungszeichen oder
// Zeilenenden enthält: das Komma, damit eine Zahl ganz bleibt, auch wenn Komma als Trenner gewählt ist.
std::string CsvFeld(const std::string &feld)
{
    const std::string text = AlsText(feld);
    if (text.find_first_of(";,\"\r\n") == std::string::npos)
        return text;
    std::string zitiert = "\"";
    for (char zeichen : text) {
        if (zeichen == '"')
            zitiert.push_back('"');
        zitiert.push_back(zeichen);
    }
    zitiert.push_back('"');
    return zitiert;
}

void CsvZeile(std::string &ziel, std::initializer_list<std::string> felder)
{
    bool erstes = true;
    for (const std::string &feld : felder) {
        if (!erstes)
            ziel.push_back(';');
        ziel += CsvFeld(feld);
        erstes = false;
    }
    ziel += "\r\n";
}

std::string JsonText(const std::string &utf8)
{
    std::string ziel = "\"";
    for (char zeichen : utf8) {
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

// Die Monate der Ausgabe: einer oder alle zwölf.
std::pair<int, int> Bereich(int monat)
{
    return monat < 0 ? std::pair { 0, 12 } : std::pair { monat, monat + 1 };
}

} // namespace

std::string AlsCsv(const TGleitzeitDaten &daten, int monat)
{
    std::string csv = "\xEF\xBB\xBF";
    CsvZeile(csv, { "Name:", FeldUtf8(daten.Person.Name) });
    CsvZeile(csv, { "Abt. Nr:", FeldUtf8(daten.Person.AbtNr) });
    CsvZeile(csv, { "Pers. Nr:", FeldUtf8(daten.Person.PersNr) });
    const auto [von, bis] = Bereich(monat);
    for (int m = von; m < bis; ++m) {
        const TMonatsKarte &karte = daten.Karte[m];
        csv += "\r\n";
        CsvZeile(csv, { "Monat:", std::to_string(m + 1) });
        CsvZeile(csv, { "Tag", "Beginn", "Ende", "Stunden" });
        for (int tag = 0; tag < 31; ++tag) {
            CsvZeile(csv,
                { std::to_string(tag + 1),
                    FeldUtf8(karte.Beginn[tag]),
                    FeldUtf8(karte.Ende[tag]),
                    MitKomma(FeldUtf8(karte.Stunden[tag])) });
        }
        CsvZeile(csv, { "Gleitzeit Vormonat:", MitKomma(FeldUtf8(karte.GazVormonat)) });
        CsvZeile(csv, { "ges. Arbeitsstunden:", MitKomma(FeldUtf8(karte.Arbeitsstunden)) });
        CsvZeile(csv, { "Folgemonat:", MitKomma(FeldUtf8(karte.GazFolgemonat)) });
        CsvZeile(csv, { "bez. Fehlzeit:", MitKomma(FeldUtf8(karte.BezFehlzeit)) });
        CsvZeile(csv, { "ges. bez. Stunden:", MitKomma(FeldUtf8(karte.GesBezStunden)) });
    }
    return csv;
}

std::string AlsJson(const TGleitzeitDaten &daten, int monat)
{
    std::string json = "{\n";
    json += "  \"Name\": " + JsonText(FeldUtf8(daten.Person.Name)) + ",\n";
    json += "  \"AbtNr\": " + JsonText(FeldUtf8(daten.Person.AbtNr)) + ",\n";
    json += "  \"PersNr\": " + JsonText(FeldUtf8(daten.Person.PersNr)) + ",\n";
    json += "  \"Monate\": [";
    const auto [von, bis] = Bereich(monat);
    for (int m = von; m < bis; ++m) {
        const TMonatsKarte &karte = daten.Karte[m];
        json += m == von ? "\n" : ",\n";
        json += "    {\n      \"Monat\": " + std::to_string(m + 1) + ",\n      \"Tage\": [\n";
        for (int tag = 0; tag < 31; ++tag) {
            json += "        { \"Tag\": " + std::to_string(tag + 1) + ", \"Beginn\": "
                + JsonText(FeldUtf8(karte.Beginn[tag])) + ", \"Ende\": " + JsonText(FeldUtf8(karte.Ende[tag]))
                + ", \"Stunden\": " + JsonText(FeldUtf8(karte.Stunden[tag])) + (tag < 30 ? " },\n" : " }\n");
        }
        json += "      ],\n";
        json += "      \"GazVormonat\": " + JsonText(FeldUtf8(karte.GazVormonat)) + ",\n";
        json += "      \"Arbeitsstunden\": " + JsonText(FeldUtf8(karte.Arbeitsstunden)) + ",\n";
        json += "      \"GazFolgemonat\": " + JsonText(FeldUtf8(karte.GazFolgemonat)) + ",\n";
        json += "      \"BezFehlzeit\": " + JsonText(FeldUtf8(karte.BezFehlzeit)) + ",\n";
        json += "      \"GesBezStunden\": " + JsonText(FeldUtf8(karte.GesBezStunden)) + "\n    }";
    }
    json += "\n  ]\n}\n";
    return json;
}
