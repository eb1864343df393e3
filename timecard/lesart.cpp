// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "timecard/lesart.h"

#include "store/feldtext.h"
#include "timecard/berechnung.h"
#include "timecard/dezimalzeit.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

bool IstZiffer(char c)
{
    return c >= '0' && c <= '9';
}

// Ein Eintrag, wie er dasteht, in deutschen Anführungszeichen.
std::string Zitat(std::string_view bytes)
{
    return "„" + Utf8AusBytes(bytes) + "“";
}

// Eine gelesene Uhrzeit als Stunden und Minuten: 7.75 ist 7:45.
std::string UhrText(const DezimalZeit &zeit)
{
    const long double wert = zeit.Wert();
    const long long minuten = std::llround(std::fabs(wert) * 60.0L);
    char text[48];
    std::snprintf(text, sizeof text, "%s%lld:%02lld", wert < 0 ? "-" : "", minuten / 60, minuten % 60);
    return text;
}

// Eine Zahl ohne überflüssige Nullen: 7.00 ist 7, 7.50 ist 7.5.
std::string KurzText(const DezimalZeit &wert)
{
    std::string text = wert.ToText();
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

std::string_view OhneLeerzeichen(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

bool Leer(std::string_view text)
{
    return OhneLeerzeichen(text).empty();
}

// Der Aufbau eines Uhrzeit-Textes, wie DezimalZeit::AusUhrzeit ihn durchgeht: Stundenziffern,
// Trenner, ein oder zwei Minutenziffern. Den Wert liefert AusUhrzeit selbst.
struct TUhrzeitBau {
    std::string_view Stunden; // die Ziffern vor dem Trenner
    char Danach = '\0'; // das Zeichen hinter den Stundenziffern
    bool Trenner = false;
    int Minuten = 0; // wie gelesen: eine einzelne Ziffer zählt als Zehner
    std::string_view NachKomma; // bei einem Komma: die Ziffern dahinter
};

TUhrzeitBau UhrzeitZerlegen(std::string_view text)
{
    TUhrzeitBau bau;
    text = OhneLeerzeichen(text);
    std::size_t i = 0;
    while (i < text.size() && IstZiffer(text[i]))
        ++i;
    bau.Stunden = text.substr(0, i);
    bau.Danach = i < text.size() ? text[i] : '\0';
    bau.Trenner = bau.Danach == ':' || bau.Danach == '.';
    if (bau.Trenner && i + 1 < text.size() && IstZiffer(text[i + 1])) {
        bau.Minuten = (text[i + 1] - '0') * 10;
        if (i + 2 < text.size() && IstZiffer(text[i + 2]))
            bau.Minuten += text[i + 2] - '0';
    }
    if (bau.Danach == ',') {
        std::size_t j = i + 1;
        while (j < text.size() && IstZiffer(text[j]))
            ++j;
        bau.NachKomma = text.substr(i + 1, j - i - 1);
    }
    return bau;
}

long long ZiffernWert(std::string_view ziffern)
{
    long long wert = 0;
    for (const char c : ziffern)
        wert = std::min(wert * 10 + (c - '0'), 1'000'000'000LL);
    return wert;
}

TLesart Befund(TBefund befund, std::string hinweis)
{
    return { befund, std::move(hinweis) };
}

// Was an einer Uhrzeit für sich auffällt (Beginn oder Ende eines Stempeltages).
TLesart UhrzeitLesen(std::string_view text)
{
    const TUhrzeitBau bau = UhrzeitZerlegen(text);
    const DezimalZeit gelesen = DezimalZeit::AusUhrzeit(text);
    const std::string zitat = Zitat(OhneLeerzeichen(text));
    if (bau.Danach == ',') {
        std::string hinweis = zitat + " wird als " + UhrText(gelesen) + " gelesen – ";
        if (bau.Stunden.size() <= 2 && bau.NachKomma.size() == 2 && ZiffernWert(bau.NachKomma) <= 59) {
            const std::string uhr = std::string(bau.Stunden) + ":" + std::string(bau.NachKomma);
            hinweis += "für " + uhr + " Uhr „" + uhr + "“ oder „" + std::string(bau.Stunden) + "."
                + std::string(bau.NachKomma) + "“ schreiben.";
        } else {
            hinweis += "ein Komma trennt keine Minuten ab; Uhrzeiten mit Doppelpunkt oder Punkt schreiben, "
                       "etwa „7:30“ oder „7.30“.";
        }
        return Befund(TBefund::Komma, hinweis);
    }
    if (bau.Stunden.size() > 2 && ZiffernWert(bau.Stunden) > 24) {
        std::string hinweis =
            zitat + " wird als " + UhrText(gelesen) + " gelesen, also als " + KurzText(gelesen) + " Stunden – ";
        const std::string_view z = bau.Stunden;
        if (!bau.Trenner && bau.Danach == '\0' && z.size() <= 4 && ZiffernWert(z.substr(z.size() - 2)) <= 59
            && ZiffernWert(z.substr(0, z.size() - 2)) <= 24) {
            const std::string uhr = std::string(z.substr(0, z.size() - 2)) + ":" + std::string(z.substr(z.size() - 2));
            hinweis += "für " + uhr + " Uhr „" + uhr + "“ schreiben.";
        } else {
            hinweis += "Stunden und Minuten mit Doppelpunkt trennen, etwa „16:40“.";
        }
        return Befund(TBefund::OhneTrenner, hinweis);
    }
    if (bau.Trenner && bau.Minuten > 59)
        return Befund(
            TBefund::MinutenUeber59, zitat + " wird als " + UhrText(gelesen) + " gelesen – Minuten gehen nur bis 59.");
    if (gelesen.Wert() > 24.0L)
        return Befund(TBefund::NachTagesende,
            zitat + " liegt nach dem Ende des Tages und wird als " + KurzText(gelesen)
                + " Stunden nach Mitternacht gelesen – Uhrzeiten gehen bis 24:00.");
    return {};
}

std::string TagZaehlt(const DezimalZeit &stunden)
{
    return "der Tag zählt dann " + stunden.ToText() + " Stunden";
}

bool Ausserhalb(const DezimalZeit &stunden)
{
    return stunden.Wert() < 0.0L || stunden.Wert() > 24.0L;
}

// Liegt schon der Beginn falsch, ist ein Ende "davor" nur die Folge: dann zählt das Ende für sich.
TLesart EndeLesen(std::string_view beginn, std::string_view ende, const DezimalZeit &pausen, bool beginnAuffaellig)
{
    const DezimalZeit stunden = StempelStunden(beginn, ende, pausen);
    if (Leer(ende))
        return Befund(TBefund::EndeFehlt, "Ohne Ende wird 0:00 gelesen; " + TagZaehlt(stunden) + ".");
    const char erstes = OhneLeerzeichen(ende).front();
    if (!IstZiffer(erstes) && erstes != ':' && erstes != '.')
        return Befund(TBefund::KeineUhrzeit,
            Zitat(OhneLeerzeichen(ende)) + " ist keine Uhrzeit und wird als 0:00 gelesen; " + TagZaehlt(stunden)
                + " – das Ende als „16:30“ oder „16.30“ schreiben.");
    TLesart lesart = UhrzeitLesen(ende);
    if (lesart.Auffaellig()) {
        if (Ausserhalb(stunden))
            lesart.Hinweis += " Der Tag zählt so " + stunden.ToText() + " Stunden.";
        return lesart;
    }
    const DezimalZeit von = DezimalZeit::AusUhrzeit(beginn);
    const DezimalZeit bis = DezimalZeit::AusUhrzeit(ende);
    if (!beginnAuffaellig && bis.Wert() < von.Wert())
        return Befund(TBefund::EndeVorBeginn,
            "Das Ende " + UhrText(bis) + " liegt vor dem Beginn " + UhrText(von) + "; " + TagZaehlt(stunden) + ".");
    return {};
}

// Was hinter einer gelesenen Zahl steht, ohne Leerraum davor.
std::string_view Rest(std::string_view text, std::size_t gelesen)
{
    std::string_view rest = text.substr(gelesen);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    return rest;
}

std::string MitPunkt(std::string_view text)
{
    std::string punkt(OhneLeerzeichen(text));
    for (char &c : punkt) {
        if (c == ',') {
            c = '.';
            break;
        }
    }
    return Utf8AusBytes(punkt);
}

TLesart HandeintragLesen(std::string_view stunden)
{
    std::size_t gelesen = 0;
    (void)ZahlLesen(stunden, gelesen);
    const DezimalZeit wert = HandStunden(stunden);
    const std::string zitat = Zitat(OhneLeerzeichen(stunden));
    if (gelesen == 0) {
        if (Leer(stunden))
            return Befund(TBefund::StundenFehlen,
                "Ohne Stunden zählt der Handeintrag 0 Stunden – die Stunden als Dezimalzahl eintragen, etwa „4.5“.");
        return Befund(TBefund::KeineZahl,
            zitat
                + " ist keine Zahl; der Handeintrag zählt 0 Stunden – die Stunden als Dezimalzahl eintragen, "
                  "etwa „4.5“.");
    }
    const std::string_view rest = Rest(stunden, gelesen);
    if (!rest.empty() && rest.front() == ',')
        return Befund(TBefund::Komma,
            zitat + " wird als " + wert.ToText() + " Stunden gelesen – für " + Utf8AusBytes(OhneLeerzeichen(stunden))
                + " Stunden „" + MitPunkt(stunden) + "“ schreiben.");
    if (!rest.empty()) {
        std::string hinweis = zitat + " wird als " + wert.ToText()
            + " Stunden gelesen; was nach der Zahl steht, "
              "zählt nicht – ";
        if (rest.front() == ':')
            hinweis += "für " + Utf8AusBytes(OhneLeerzeichen(stunden)) + " Stunden „"
                + DezimalZeit::AusUhrzeit(stunden).ToText() + "“ schreiben.";
        else
            hinweis += "die Stunden als Dezimalzahl schreiben, etwa „4.5“.";
        return Befund(TBefund::RestNachZahl, hinweis);
    }
    if (Ausserhalb(wert))
        return Befund(
            TBefund::StundenAusserhalb, zitat + " Stunden liegen außerhalb eines Tages; ein Tag hat 0 bis 24 Stunden.");
    return {};
}

} // namespace

TTagesLesart TagLesen(
    std::string_view beginn, std::string_view ende, std::string_view stunden, const TArbeitszeitDaten &regeln)
{
    TTagesLesart tag;
    // ClassifyDay schreibt die Buchstaben groß: eine Kopie, damit der Eintrag bleibt, wie er ist.
    std::vector<char> kopie(beginn.begin(), beginn.end());
    kopie.push_back('\0');
    switch (ClassifyDay(kopie)) {
    case TTagesArt::Stempeltag: {
        const DezimalZeit pausen = PausenStunden(regeln);
        const DezimalZeit h = StempelStunden(beginn, ende, pausen);
        tag.Beginn = UhrzeitLesen(beginn);
        if (tag.Beginn.Auffaellig() && !Leer(ende) && Ausserhalb(h))
            tag.Beginn.Hinweis += " Der Tag zählt so " + h.ToText() + " Stunden.";
        tag.Ende = EndeLesen(beginn, ende, pausen, tag.Beginn.Auffaellig());
        if (!tag.Beginn.Auffaellig() && !tag.Ende.Auffaellig() && Ausserhalb(h)) {
            tag.Stunden = Befund(TBefund::StundenAusserhalb,
                "„Berechn.“ ergibt für diesen Tag " + h.ToText()
                    + " Stunden: " + UhrText(DezimalZeit::AusUhrzeit(beginn)) + " bis "
                    + UhrText(DezimalZeit::AusUhrzeit(ende)) + " weniger " + pausen.ToText() + " Stunden Pausen.");
        }
        break;
    }
    case TTagesArt::Handeintrag:
        tag.Stunden = HandeintragLesen(stunden);
        break;
    case TTagesArt::Ungueltig:
        tag.Beginn = Befund(TBefund::KeinTagescode,
            Zitat(beginn)
                + " ist weder eine Uhrzeit noch ein Tagescode; „Berechn.“ meldet den Tag und zählt ihn "
                  "nicht. Tagescodes: S, F, O, H, U, K, E.");
        break;
    default:
        break;
    }
    return tag;
}

TLesart ZahlFeldLesen(std::string_view text, TZahlFeld feld)
{
    std::size_t gelesen = 0;
    const double zahl = ZahlLesen(text, gelesen);
    // Übertrag und Regeln liest "Berechn." auf zwei Stellen gerundet.
    const DezimalZeit wert(zahl, 2);
    const bool minuten = feld == TZahlFeld::Pause;
    const std::string einheit = minuten ? " Minuten" : " Stunden";
    const std::string gelesenText = minuten ? KurzText(wert) : wert.ToText();
    const std::string zitat = Zitat(OhneLeerzeichen(text));
    if (gelesen == 0) {
        if (!Leer(text))
            return Befund(TBefund::KeineZahl, zitat + " ist keine Zahl und wird als 0" + einheit + " gelesen.");
        if (feld == TZahlFeld::TaeglArbeitszeit)
            return Befund(TBefund::KeineZahl,
                "Ohne Zahl rechnet „Berechn.“ mit 0 Stunden am Tag – die tägliche Arbeitszeit in Dezimalstunden "
                "schreiben, etwa „7.2“.");
        return {};
    }
    const std::string_view rest = Rest(text, gelesen);
    if (!rest.empty() && rest.front() == ',')
        return Befund(TBefund::Komma,
            zitat + " wird als " + gelesenText + einheit + " gelesen – für " + Utf8AusBytes(OhneLeerzeichen(text))
                + einheit + " „" + MitPunkt(text) + "“ schreiben.");
    if (!rest.empty()) {
        std::string hinweis = zitat + " wird als " + gelesenText + einheit
            + " gelesen; was nach der Zahl steht, "
              "zählt nicht";
        if (!minuten && rest.front() == ':')
            hinweis += " – in Dezimalstunden „" + DezimalZeit::AusUhrzeit(text).ToText() + "“ schreiben.";
        else
            hinweis += ".";
        return Befund(TBefund::RestNachZahl, hinweis);
    }
    return {};
}
