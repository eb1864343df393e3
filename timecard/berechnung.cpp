#include "timecard/berechnung.h"

#include "store/feldtext.h"
#include "timecard/dezimalzeit.h"

#include <cstdio>

namespace
{

template <std::size_t N> std::string_view Text(const char (&feld)[N])
{
    return FeldBytes(std::span<const char>(feld, N));
}

template <std::size_t N> void Schreiben(char (&feld)[N], const DezimalZeit &wert)
{
    StundenSchreiben(std::span<char>(feld, N), wert);
}

} // namespace

TTagesArt ClassifyDay(std::span<char> beginn)
{
    std::size_t i = 0;
    const std::size_t laenge = FeldBytes(beginn).size();
    while (i < laenge && beginn[i] == ' ')
        ++i;
    for (std::size_t j = i; j < laenge; ++j) {
        if (beginn[j] >= 'a' && beginn[j] <= 'z')
            beginn[j] = static_cast<char>(beginn[j] - 'a' + 'A');
    }
    if (i == laenge)
        return TTagesArt::Leer;
    const char erstes = beginn[i];
    if (erstes >= '0' && erstes <= '9')
        return TTagesArt::Stempeltag;
    if (i + 1 != laenge)
        return TTagesArt::Ungueltig;
    switch (erstes) {
    case 'S':
        return TTagesArt::Wochenende;
    case 'F':
        return TTagesArt::Freischicht;
    case 'O':
        return TTagesArt::UnbezUrlaub;
    case 'H':
        return TTagesArt::Handeintrag;
    case 'U':
        return TTagesArt::Urlaub;
    case 'K':
        return TTagesArt::Krank;
    case 'E':
        return TTagesArt::Feiertag;
    default:
        return TTagesArt::Ungueltig;
    }
}

std::string UngueltigerTagText(int tag)
{
    char text[200];
    std::snprintf(text,
        sizeof text,
        "Fehlerhafter Eintrag am %dten! \n (nur S=Sonn/Samstag, F=Freischicht,\n O=unbez. Urlaub, "
        "H=Handeintrag, U=Urlaub, K=Krank, E=Feiertag)",
        tag);
    return text;
}

void StundenSchreiben(std::span<char> feld, const DezimalZeit &wert)
{
    const std::size_t platz = feld.size() - 1;
    for (int stellen = 2; stellen >= 0; --stellen) {
        const std::string text = wert.ToText(stellen);
        if (text.size() <= platz) {
            FeldBytesSchreiben(feld, text);
            return;
        }
    }
    FeldBytesSchreiben(feld, std::string(platz, '#'));
}

void KarteBerechnen(TMonatsKarte &karte, const TArbeitszeitDaten &regeln, const TTagMelder &melden)
{
    const DezimalZeit taeglich(ZahlLesen(Text(regeln.TaeglArbeitszeit)), 2);
    const DezimalZeit vesper(ZahlLesen(Text(regeln.Vesperpause)), 2);
    const DezimalZeit mittag(ZahlLesen(Text(regeln.Mittagspause)), 2);
    const DezimalZeit pause = (vesper + mittag) / DezimalZeit(60.0);
    DezimalZeit arbeit(0.0);
    DezimalZeit soll(0.0);
    DezimalZeit urlaub(0.0);
    DezimalZeit krank(0.0);

    for (int tag = 0; tag < 31; ++tag) {
        switch (ClassifyDay(karte.Beginn[tag])) {
        case TTagesArt::Stempeltag: {
            // Die Pausen gehen von jedem Stempeltag ab, gleich wie lang er ist.
            const DezimalZeit h =
                (DezimalZeit::AusUhrzeit(Text(karte.Ende[tag])) - DezimalZeit::AusUhrzeit(Text(karte.Beginn[tag])))
                - pause;
            Schreiben(karte.Stunden[tag], h);
            arbeit = arbeit + h;
            soll = soll + taeglich;
            break;
        }
        case TTagesArt::Handeintrag:
            arbeit = arbeit + DezimalZeit(ZahlLesen(Text(karte.Stunden[tag])));
            soll = soll + taeglich;
            break;
        case TTagesArt::Urlaub:
            urlaub = urlaub + taeglich;
            soll = soll + taeglich;
            break;
        case TTagesArt::Krank:
            krank = krank + taeglich;
            soll = soll + taeglich;
            break;
        case TTagesArt::Feiertag:
            soll = soll + taeglich;
            arbeit = arbeit + taeglich;
            Schreiben(karte.Stunden[tag], taeglich);
            break;
        case TTagesArt::Freischicht:
        case TTagesArt::UnbezUrlaub:
            soll = soll + taeglich;
            break;
        case TTagesArt::Ungueltig:
            if (melden)
                melden(tag + 1, UngueltigerTagText(tag + 1));
            break;
        case TTagesArt::Leer:
        case TTagesArt::Wochenende:
            break;
        }
    }

    Schreiben(karte.Summe, arbeit);
    Schreiben(karte.Sollstunden, soll);
    const DezimalZeit vormonat(ZahlLesen(Text(karte.GazVormonat)), 2);
    const DezimalZeit persSoll = soll - vormonat;
    Schreiben(karte.PersSollstunden, persSoll);
    Schreiben(karte.Arbeitsstunden, arbeit);
    Schreiben(karte.BezFehlzeit, urlaub + krank);
    const DezimalZeit gesamt = (arbeit + urlaub) + krank;
    Schreiben(karte.GesBezStunden, gesamt);
    Schreiben(karte.GazFolgemonat, gesamt - persSoll);
}
