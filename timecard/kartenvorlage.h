// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Vorlage der Stempelkarte als eine Tabelle: jedes Steuerelement mit seinem Feld der Karte,
// seiner Art, seinem Platz in Dialogeinheiten, Namen, Aufschrift, Namen für Vorleser und seiner
// Erklärung. Die Zeilen stehen in der Reihenfolge, in der die Karte sie baut; die gebundenen unter
// ihnen decken die Karte in der Reihenfolge von KartenFeldBreiten ab, lückenlos (unten geprüft).
// In Texten mit %1 steht dort die Nummer des Tages der Zeile; in Namen zweistellig.

#include "store/gleitzeitdaten.h"
#include "timecard/kartentage.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

enum class TKartenArt : unsigned char {
    Wert, // ein gebundener statischer Text
    Edit, // ein gebundenes Eingabefeld
    Beschriftung, // die Beschriftung der Zeile Bezug
    Knopf,
    Rahmen,
    Linie,
    Wochentag, // der Wochentag einer Tageszeile, aus Jahr und Monat der Karte
};

struct TKartenTeil {
    TKartenArt Art = TKartenArt::Beschriftung;
    // Das Feld in TMonatsKarte (Wert, Edit): Versatz und Breite in Bytes, sonst Breite 0.
    int Versatz = 0;
    int Breite = 0;
    int X = 0, Y = 0, B = 0, H = 0; // Dialogeinheiten
    const char *Name = ""; // Objektname
    const char *Text = ""; // Aufschrift einer Beschriftung oder eines Knopfes
    const char *Zugang = ""; // Name für Vorleser
    // Was das Steuerelement ist. Leer bei einer Beschriftung: die ihres Wertes (ohne den Zusatz
    // berechneter Werte).
    const char *Erklaerung = "";
    // Was ein Vorleser als Beschreibung hört: Einheit oder Zweck in wenigen Wörtern; die Erklärung
    // steht im Tooltip. Leer bei einer Beschriftung: die ihres Wertes.
    const char *Kurz = "";
    int Tag = -1; // 0..30 in den Tageszeilen
    int Spalte = -1; // Beginn, Ende, Stunden eines Tages
    int Bezug = -1; // die Zeile, die eine Beschriftung benennt
    int Tab = -1; // Platz in der Tab-Folge
    int Zelle = -1; // Platz in der Tabelle "Tage" (unter allen anderen Steuerelementen)
    bool Berechnet = false; // "Berechn." schreibt den Wert; er veraltet mit jeder Eingabe
    bool Rechts = false; // rechtsbündig
    bool Umrandet = false; // versenkt umrandet
};

inline constexpr int KartenBreite = 334;
inline constexpr int KartenHoehe = 221;
inline constexpr const char *KartenTitel = "Stempelkarte";
inline constexpr const char *KartenErklaerung =
    "Tab geht Tag für Tag durch Beginn, Ende und Stunden, dann durch die Ergebnisse mit „GAZ Vormonat“, die Werte "
    "oben und zuletzt zu „Berechn.“, „Schalter“, „Abbruch“, „Hilfe“ und „S und E eintragen“; Auf und Ab wechseln den "
    "Tag, Strg+L springt zu heute, Strg+J trägt die Uhrzeit oder "
    "den Übertrag des Vormonats ein. Die Eingabetaste übernimmt die Karte wie „Schalter“, ohne zu rechnen; Escape "
    "verwirft wie „Abbruch“, was seit dem letzten „Berechn.“ eingegeben wurde.";
// Was ein Vorleser beim Öffnen nach dem Titel hört: ein kurzer Satz, die Erklärung oben steht im Tooltip.
inline constexpr const char *KartenKurz = "F1 erklärt Felder und Tasten.";
// Hinter der Erklärung eines berechneten Wertes.
inline constexpr const char *BerechnetZusatz = " „Berechn.“ schreibt den Wert.";
// Vor der Erklärung der Nummer und des Beginns des heutigen Tages: ein Vorleser nennt es zuerst.
inline constexpr const char *HeuteVorsatz = "Heutiger Tag. ";
inline constexpr int KartenTeilAnzahl = 3 + 5 + 5 + 3 * 31 + 31 + 31 + 2 * 8 + 2 + 5;

namespace kartenvorlage
{

// Die Tageszeilen: links die Tage 1 bis 16, rechts 17 bis 31, je Nummer, Wochentag und drei Felder.
constexpr int TagX(int tag, int spalte)
{
    return (tag < 16 ? 30 : 128) + 24 * spalte;
}

constexpr int NummerX(int tag)
{
    return tag < 16 ? 4 : 103;
}

inline constexpr int NummerB = 11;
inline constexpr int WochentagB = 14;
// Alles rechts der Tage liegt um diese Breite weiter rechts als die Tage ohne Wochentag.
inline constexpr int RechtsVersatz = 25;

constexpr int TagY(int tag)
{
    return 22 + 12 * (tag < 16 ? tag : tag - 16);
}

#define GZ_AUS_PERSON                                                                                                  \
    " aus „Allg. Angaben“ – „Person“; die Karte übernimmt sie beim Öffnen, hier ist sie nicht zu ändern."

constexpr std::array<TKartenTeil, KartenTeilAnzahl> Bauen()
{
    using K = TMonatsKarte;
    std::array<TKartenTeil, KartenTeilAnzahl> t {};
    int i = 0;
    const auto neu = [&](TKartenArt art, int x, int y, int b, int h) -> TKartenTeil & {
        TKartenTeil &teil = t[i++];
        teil.Art = art;
        teil.X = x;
        teil.Y = y;
        teil.B = b;
        teil.H = h;
        return teil;
    };
    const auto feld = [](TKartenTeil &teil, std::size_t versatz, std::size_t breite) {
        teil.Versatz = static_cast<int>(versatz);
        teil.Breite = static_cast<int>(breite);
    };
    const auto beschriftung = [&](int bezug, const char *text, int x, int y, int b) -> TKartenTeil & {
        TKartenTeil &teil = neu(TKartenArt::Beschriftung, x, y, b, 12);
        teil.Text = text;
        teil.Bezug = bezug;
        return teil;
    };

    // Rahmen um die Tage, die Ergebnisse und die Knöpfe: nur Zierde, in der Tabelle der Tage.
    int zelle = 0;
    neu(TKartenArt::Rahmen, 3, 12, 180 + RechtsVersatz, 204).Zelle = zelle++;
    neu(TKartenArt::Rahmen, 186 + RechtsVersatz, 12, 114, 131).Zelle = zelle++;
    neu(TKartenArt::Rahmen, 186 + RechtsVersatz, 147, 114, 69).Zelle = zelle++;

    // Der Kopf: die Werte in der Reihenfolge der Karte, dann ihre Beschriftungen von links.
    struct TKopf {
        std::size_t versatz, breite;
        int x, b, textX, textB;
        const char *name, *zugang, *text, *erklaerung;
    };
    // Nach den Tagen und Ergebnissen, von links nach rechts.
    constexpr int kopfTab = 3 * 31 + 8;
    const TKopf kopf[5] = {
        { offsetof(K, Jahr),
            sizeof K::Jahr,
            282 + RechtsVersatz,
            24,
            264 + RechtsVersatz,
            18,
            "jahrLabel",
            "Jahr",
            "Jahr",
            "Das Jahr dieser Karte." },
        { offsetof(K, Monat),
            sizeof K::Monat,
            246 + RechtsVersatz,
            18,
            222 + RechtsVersatz,
            24,
            "monatLabel",
            "Monat",
            "Monat:",
            "Der Monat dieser Karte, 1 bis 12." },
        { offsetof(K, Name), sizeof K::Name, 96, 60, 72, 24, "nameLabel", "Name", "Name", "Name" GZ_AUS_PERSON },
        { offsetof(K, AbtNr),
            sizeof K::AbtNr,
            180,
            42,
            156,
            24,
            "abtNrLabel",
            "Abt. Nr",
            "Abt. Nr",
            "Abteilungsnummer" GZ_AUS_PERSON },
        { offsetof(K, PersNr),
            sizeof K::PersNr,
            30,
            42,
            0,
            30,
            "persNrLabel",
            "Pers.Nr",
            "Pers.Nr",
            "Personalnummer" GZ_AUS_PERSON },
    };
    const int kopfAnfang = i;
    for (const TKopf &k : kopf) {
        TKartenTeil &wert = neu(TKartenArt::Wert, k.x, 0, k.b, 12);
        feld(wert, k.versatz, k.breite);
        wert.Name = k.name;
        wert.Zugang = k.zugang;
        wert.Erklaerung = k.erklaerung;
        wert.Kurz = wert.Versatz == offsetof(K, Jahr) ? "Jahr der Karte"
            : wert.Versatz == offsetof(K, Monat)      ? "Monat der Karte"
                                                      : "aus Allg. Angaben, Person";
    }
    int kopfPlatz = kopfTab;
    for (int k : { 4, 2, 3, 1, 0 }) {
        t[kopfAnfang + k].Tab = kopfPlatz++;
        beschriftung(kopfAnfang + k, kopf[k].text, kopf[k].textX, 0, kopf[k].textB);
    }

    // Spalte für Spalte, wie die Felder in der Karte liegen: alle Beginne, alle Enden, alle Stunden.
    struct TSpalte {
        std::size_t versatz, breite;
        const char *name, *zugang, *erklaerung, *kurz;
    };
    const TSpalte spalten[3] = {
        { offsetof(K, Beginn),
            sizeof K::Beginn[0],
            "beginnEdit_%1",
            "Tag %1 Beginn",
            "Beginn: die Uhrzeit des Arbeitsbeginns, 7:30 oder 7.30, oder ein Tagescode: S Sonn-/Samstag, F "
            "Freischicht, O unbezahlter Urlaub, H Handeintrag, U Urlaub, K Krank, E Feiertag.",
            "Uhrzeit oder Tagescode" },
        { offsetof(K, Ende),
            sizeof K::Ende[0],
            "endeEdit_%1",
            "Tag %1 Ende",
            "Ende: die Uhrzeit des Arbeitsendes, 16:30 oder 16.30; zählt nur an Tagen mit Uhrzeiten.",
            "Uhrzeit" },
        { offsetof(K, Stunden),
            sizeof K::Stunden[0],
            "stundenEdit_%1",
            "Tag %1 Stunden",
            "Stunden des Tages in Dezimalstunden (4.5 sind 4 Stunden 30 Minuten). An Tagen mit Uhrzeiten trägt "
            "„Berechn.“ sie ein, abzüglich der Pausen, bei E die tägliche Arbeitszeit; beim Code H tragen Sie sie "
            "selbst ein.",
            "Dezimalstunden" },
    };
    const int tageAnfang = i;
    for (int spalte = 0; spalte < 3; ++spalte) {
        for (int tag = 0; tag < 31; ++tag) {
            TKartenTeil &edit = neu(TKartenArt::Edit, TagX(tag, spalte), TagY(tag), 24, 12);
            feld(edit, spalten[spalte].versatz + spalten[spalte].breite * tag, spalten[spalte].breite);
            edit.Name = spalten[spalte].name;
            edit.Zugang = spalten[spalte].zugang;
            edit.Erklaerung = spalten[spalte].erklaerung;
            edit.Kurz = spalten[spalte].kurz;
            edit.Tag = tag;
            edit.Spalte = spalte;
            edit.Tab = 3 * tag + spalte;
            edit.Zelle = zelle + 3 * tag + spalte + 2; // hinter den beiden Linien
        }
    }
    zelle += 2 + 3 * 31;
    for (int tag = 0; tag < 31; ++tag) {
        TKartenTeil &nummer = neu(TKartenArt::Beschriftung, NummerX(tag), TagY(tag) + 1, NummerB, 10);
        nummer.Bezug = tageAnfang + tag;
        nummer.Text = "%1";
        nummer.Name = "tagLabel_%1";
        nummer.Erklaerung = "Tag %1: Beginn oder Tagescode, Ende und Stunden.";
        nummer.Kurz = "Tag %1";
        nummer.Tag = tag;
        nummer.Rechts = true;
        nummer.Zelle = zelle++;
    }
    // Der Wochentag rechts der Nummer; Text, Schrift und Erklärung hängen am Kalender der Karte.
    for (int tag = 0; tag < 31; ++tag) {
        TKartenTeil &wochentag =
            neu(TKartenArt::Wochentag, NummerX(tag) + NummerB + 2, TagY(tag) + 1, WochentagB - 2, 10);
        wochentag.Name = "wochentagLabel_%1";
        wochentag.Tag = tag;
        wochentag.Zelle = zelle++;
    }

    // Die Ergebnisse mit ihren Beschriftungen, jede auf der Zeile ihres Wertes; dazwischen der
    // Übertrag aus dem Vormonat, das einzige Feld hier, in das man schreibt.
    struct TErgebnis {
        std::size_t versatz;
        const char *name, *text, *zugang;
        int x, y, b, wertX;
        const char *erklaerung;
    };
    const TErgebnis ergebnisse[8] = {
        { offsetof(K, Summe),
            "summeLabel",
            "Summe:",
            "Summe",
            104 + RechtsVersatz,
            202,
            40,
            145 + RechtsVersatz,
            "Summe der gearbeiteten Stunden des Monats in Dezimalstunden, wie „Arbeitsstd.“." },
        { offsetof(K, Sollstunden),
            "sollstundenLabel",
            "Sollstunden",
            "Sollstunden",
            192,
            23,
            54,
            252,
            "Sollstunden des Monats in Dezimalstunden: die tägliche Arbeitszeit für jeden Tag mit Uhrzeiten und jeden "
            "Tag mit H, F, O, U, K oder E." },
        { offsetof(K, GazVormonat),
            "gazVormonatEdit",
            "GAZ Vormonat",
            "GAZ Vormonat",
            192,
            35,
            54,
            252,
            "GAZ Vormonat: das Gleitzeitguthaben aus dem Vormonat in Dezimalstunden mit Punkt, ein Minus mit "
            "Vorzeichen (-3.5). Tragen Sie „GAZ Folgemonat“ des Vormonats hier ein; es wird nicht von selbst "
            "übernommen." },
        { offsetof(K, PersSollstunden),
            "persSollstundenLabel",
            "pers. Sollstd.",
            "pers. Sollstd.",
            192,
            52,
            54,
            252,
            "Persönliche Sollstunden in Dezimalstunden: die Sollstunden weniger GAZ Vormonat." },
        { offsetof(K, Arbeitsstunden),
            "arbeitsstundenLabel",
            "Arbeitsstd.",
            "Arbeitsstd.",
            192,
            80,
            54,
            252,
            "Arbeitsstunden in Dezimalstunden: die Stunden der Tage mit Uhrzeiten und der Handeinträge (H), für jeden "
            "Feiertag (E) die tägliche Arbeitszeit." },
        { offsetof(K, BezFehlzeit),
            "bezFehlzeitLabel",
            "bez. Fehlzeit",
            "bez. Fehlzeit",
            192,
            92,
            54,
            252,
            "Bezahlte Fehlzeit in Dezimalstunden: für jeden Tag Urlaub (U) und Krank (K) die tägliche Arbeitszeit." },
        { offsetof(K, GesBezStunden),
            "gesBezStundenLabel",
            "ges. bez. Std.",
            "ges. bez. Std.",
            192,
            107,
            54,
            252,
            "Gesamte bezahlte Stunden in Dezimalstunden: Arbeitsstunden und bezahlte Fehlzeit." },
        { offsetof(K, GazFolgemonat),
            "gazFolgemonatLabel",
            "GAZ Folgemonat",
            "GAZ Folgemonat",
            192,
            124,
            54,
            252,
            "GAZ Folgemonat: das Gleitzeitguthaben für den nächsten Monat in Dezimalstunden, die gesamten bezahlten "
            "Stunden weniger die persönlichen Sollstunden. Tragen Sie es im nächsten Monat bei „GAZ Vormonat“ ein." },
    };
    for (const TErgebnis &e : ergebnisse) {
        const bool vormonat = e.versatz == offsetof(K, GazVormonat);
        const int x = e.x == 192 ? RechtsVersatz : 0; // die Beschriftungen im Rahmen der Ergebnisse
        TKartenTeil &wert = neu(vormonat ? TKartenArt::Edit : TKartenArt::Wert, e.wertX + x, e.y, 30, 12);
        feld(wert, e.versatz, sizeof K::Summe);
        wert.Name = e.name;
        wert.Zugang = e.zugang;
        wert.Erklaerung = e.erklaerung;
        wert.Kurz = vormonat ? "Dezimalstunden, Strg+J übernimmt den Vormonat" : "Dezimalstunden";
        wert.Berechnet = !vormonat;
        wert.Rechts = wert.Umrandet = !vormonat;
        // Gleich nach den Tagen, in der Reihenfolge der Karte: zu erreichen wie jedes Feld.
        wert.Tab = 3 * 31 + static_cast<int>(&e - ergebnisse);
        beschriftung(i - 1, e.text, e.x + x, e.y, e.b);
    }
    neu(TKartenArt::Linie, 192 + RechtsVersatz, 49, 101, 1).Zelle = 3;
    neu(TKartenArt::Linie, 192 + RechtsVersatz, 105, 103, 1).Zelle = 4;

    struct TKnopf {
        const char *text, *name;
        int x, y, b, h;
        const char *erklaerung, *kurz;
    };
    const TKnopf knoepfe[5] = {
        { "&Berechn.",
            "berechnenButton",
            204,
            148,
            36,
            24,
            "Rechnet die Stunden der Tage und die Ergebnisse aus den Einträgen; die Karte bleibt offen und ist danach "
            "gespeichert. Hat der Knopf den Fokus, drückt ihn auch die Eingabetaste.",
            "rechnet und speichert" },
        { "&Schalter",
            "schalterButton",
            204,
            172,
            40,
            20,
            "Übernimmt die Einträge, ohne zu rechnen, und schließt die Karte. Die Eingabetaste in einem Feld tut "
            "dasselbe.",
            "übernimmt und schließt, wie die Eingabetaste" },
        { "&Abbruch",
            "abbruchButton",
            258,
            148,
            40,
            20,
            "Schließt die Karte und verwirft, was seit dem letzten „Berechn.“ eingegeben wurde; Escape tut dasselbe.",
            "verwirft seit dem letzten Berechn., wie Escape" },
        { "&Hilfe", "hilfeButton", 258, 172, 32, 20, "Hilfe zur Stempelkarte, auch mit F1.", "auch mit F1" },
        { "S und E ein&tragen",
            "freieTageButton",
            204,
            194,
            88,
            20,
            "Trägt S in den leeren Beginn jedes Samstags und Sonntags ein und E in den jedes Feiertags, auch mit "
            "Alt+T; ein Eintrag, der schon dasteht, bleibt. Feiertage sind die des Bundeslands aus „Allg. Angaben“ – "
            "„Bundesland“.",
            "füllt freie Tage, leere Einträge nur" },
    };
    int tab = kopfTab + 5;
    for (const TKnopf &k : knoepfe) {
        TKartenTeil &knopf = neu(TKartenArt::Knopf, k.x + RechtsVersatz, k.y, k.b, k.h);
        knopf.Text = k.text;
        knopf.Name = k.name;
        knopf.Erklaerung = k.erklaerung;
        knopf.Kurz = k.kurz;
        knopf.Tab = tab++;
    }
    return t;
}

#undef GZ_AUS_PERSON

} // namespace kartenvorlage

inline constexpr std::array<TKartenTeil, KartenTeilAnzahl> KartenTeile = kartenvorlage::Bauen();

// Die Zeile mit diesem Namen (Namen ohne %1 sind eindeutig).
constexpr int KartenZeile(std::string_view name)
{
    for (int i = 0; i < KartenTeilAnzahl; ++i) {
        if (name == KartenTeile[i].Name)
            return i;
    }
    return -1;
}

namespace kartenvorlage
{

// Die gebundenen Zeilen decken die Karte in der Reihenfolge von KartenFeldBreiten lückenlos ab.
constexpr bool FolgtDenFeldern()
{
    std::size_t feld = 0;
    int versatz = 0;
    for (const TKartenTeil &teil : KartenTeile) {
        const bool gebunden = teil.Art == TKartenArt::Wert || teil.Art == TKartenArt::Edit;
        if (gebunden != (teil.Breite > 0))
            return false;
        if (!gebunden)
            continue;
        if (feld >= KartenFeldBreiten.size() || teil.Versatz != versatz || teil.Breite != KartenFeldBreiten[feld])
            return false;
        versatz += teil.Breite;
        ++feld;
    }
    return feld == KartenFeldBreiten.size() && versatz == sizeof(TMonatsKarte);
}

// Jeder Platz von 0 an genau einmal vergeben.
constexpr bool Lueckenlos(int TKartenTeil::*platz)
{
    int vergeben = 0;
    for (const TKartenTeil &teil : KartenTeile)
        vergeben += teil.*platz >= 0 ? 1 : 0;
    for (int wert = 0; wert < vergeben; ++wert) {
        int gefunden = 0;
        for (const TKartenTeil &teil : KartenTeile)
            gefunden += teil.*platz == wert ? 1 : 0;
        if (gefunden != 1)
            return false;
    }
    return true;
}

// Jede Beschriftung benennt eine Zeile vor ihr; Tab-Folge und Tabelle haben keine Lücke.
constexpr bool Verweise()
{
    for (int i = 0; i < KartenTeilAnzahl; ++i) {
        const TKartenTeil &teil = KartenTeile[i];
        if ((teil.Art == TKartenArt::Beschriftung) != (teil.Bezug >= 0) || teil.Bezug >= i)
            return false;
    }
    return Lueckenlos(&TKartenTeil::Tab) && Lueckenlos(&TKartenTeil::Zelle);
}

} // namespace kartenvorlage

static_assert(kartenvorlage::FolgtDenFeldern(), "die Karte in der Reihenfolge von KartenFeldBreiten");
static_assert(kartenvorlage::Verweise());

// Ein Text der Vorlage für eine Zeile: %1 wird die Nummer ihres Tages, in Namen zweistellig.
inline QString KartenText(const char *vorlage, const TKartenTeil &teil, bool zweistellig = false)
{
    const QString text = QString::fromUtf8(vorlage);
    if (teil.Tag < 0 || !text.contains(QLatin1String("%1")))
        return text;
    return zweistellig ? text.arg(teil.Tag + 1, 2, 10, QLatin1Char('0')) : text.arg(teil.Tag + 1);
}

// Rahmen und Linien sind nur Zierde: ohne Namen und Erklärung.
constexpr bool KartenZierde(const TKartenTeil &teil)
{
    return teil.Art == TKartenArt::Rahmen || teil.Art == TKartenArt::Linie;
}

// Auf der Karte des laufenden Monats (heute der Tag 0..30, sonst −1) steht die Nummer des heutigen
// Tages fett, und sie und sein Beginn nennen "heute" vor allem anderen.
constexpr bool KartenHeuteGenannt(const TKartenTeil &teil, int heute)
{
    return heute >= 0 && teil.Tag == heute && (teil.Spalte == 0 || teil.Art == TKartenArt::Beschriftung);
}

constexpr bool KartenHeuteFett(const TKartenTeil &teil, int heute)
{
    return KartenHeuteGenannt(teil, heute) && teil.Art == TKartenArt::Beschriftung;
}

// Die Erklärung einer Zeile, wie das Steuerelement sie trägt.
inline QString KartenErklaerungVon(const TKartenTeil &teil, int heute = -1)
{
    const QString vorsatz = KartenHeuteGenannt(teil, heute) ? QString::fromUtf8(HeuteVorsatz) : QString();
    if (teil.Art == TKartenArt::Beschriftung && *teil.Erklaerung == '\0')
        return vorsatz + KartenText(KartenTeile[teil.Bezug].Erklaerung, KartenTeile[teil.Bezug]);
    QString text = vorsatz + KartenText(teil.Erklaerung, teil);
    if (teil.Berechnet)
        text += QString::fromUtf8(BerechnetZusatz);
    return text;
}

// Die kurze Beschreibung einer Zeile für Vorleser.
inline QString KartenKurzVon(const TKartenTeil &teil, int heute = -1)
{
    const bool heuteGenannt = KartenHeuteGenannt(teil, heute);
    const TKartenTeil &quelle =
        teil.Art == TKartenArt::Beschriftung && *teil.Kurz == '\0' ? KartenTeile[teil.Bezug] : teil;
    const QString kurz = KartenText(quelle.Kurz, quelle);
    return heuteGenannt ? QStringLiteral("heute, ") + kurz : kurz;
}

// Die Zeilen mit einem Platz in platz (Tab oder Zelle), nach diesem Platz geordnet.
inline std::vector<int> KartenFolge(int TKartenTeil::*platz)
{
    std::vector<int> folge;
    for (int i = 0; i < KartenTeilAnzahl; ++i) {
        if (KartenTeile[i].*platz >= 0)
            folge.push_back(i);
    }
    std::sort(folge.begin(), folge.end(), [platz](int a, int b) {
        return KartenTeile[a].*platz < KartenTeile[b].*platz;
    });
    return folge;
}

// Wie eine Tageszeile im Kalender der Karte erscheint. Wochenende und Feiertag stehen
// unterstrichen, ein Feiertag dazu mit Stern, und die Namen der Felder sagen es (unterstrichen statt
// fett: ein fetter Schnitt wäre eine weitere Schrift, die die Karte beim Öffnen laden müsste); einen Tag, den der Monat
// nicht hat, zeigt "–", und seine Zeile ist gesperrt, außer sie hält Text (aus einer älteren Karte):
// dann bleibt sie offen und trägt "–!".
struct TTagesAnzeige {
    QString Text; // in der Spalte Wochentag
    QString Name; // für Vorleser: "Samstag", "Feiertag: Neujahr"
    QString Zusatz; // in den Namen der Felder hinter "Tag 3"; leer an Werktagen
    QString Erklaerung; // der Wochentagsspalte
    QString Vorsatz; // vor den Erklärungen der Felder einer offenen Zeile, die der Monat nicht hat
    bool Unterstrichen = false;
    bool Gesperrt = false;
};

// Hält die Zeile des Tages 0..30 Text, in einem ihrer drei Felder?
inline bool KartenZeileHaeltText(const TMonatsKarte &karte, int tag)
{
    return karte.Beginn[tag][0] != '\0' || karte.Ende[tag][0] != '\0' || karte.Stunden[tag][0] != '\0';
}

inline TTagesAnzeige KartenTagesAnzeige(const TKartenMonat &monat, int tag, bool haeltText)
{
    TTagesAnzeige anzeige;
    if (!monat.Bekannt)
        return anzeige;
    const TKartenTag &t = monat.Tage[static_cast<std::size_t>(tag)];
    // Die Namen der Monate sind Windows-1252; ihr einziges Zeichen über ASCII, das ä, ist in Latin-1 dasselbe.
    const QString monatsName = QString::fromLatin1(MonatsNamen[monat.Monat - 1]);
    const QString datum = QStringLiteral("%1. %2 %3").arg(tag + 1).arg(monatsName).arg(monat.Jahr);
    if (t.Fehlt) {
        anzeige.Text = haeltText ? QStringLiteral("–!") : QStringLiteral("–");
        anzeige.Zusatz = QStringLiteral("nicht im ") + monatsName;
        anzeige.Name = QStringLiteral("Kein Tag des Monats");
        anzeige.Erklaerung = QStringLiteral("Den %1 gibt es nicht.").arg(datum);
        if (haeltText) {
            anzeige.Unterstrichen = true;
            anzeige.Vorsatz = QStringLiteral("Den %1 gibt es nicht; der Eintrag stammt aus einer älteren Karte, und "
                                             "„Berechn.“ zählt ihn mit. ")
                                  .arg(datum);
            anzeige.Erklaerung = anzeige.Vorsatz.trimmed();
        } else {
            anzeige.Gesperrt = true;
        }
        return anzeige;
    }
    const QString name =
        QString::fromUtf8(WochentagName(t.Wochentag).data(), static_cast<qsizetype>(WochentagName(t.Wochentag).size()));
    anzeige.Text = QString::fromUtf8(WochentagKurz(t.Wochentag).data(), 2);
    anzeige.Name = name;
    anzeige.Erklaerung = QStringLiteral("%1, %2.").arg(name, datum);
    if (t.Wochenende) {
        anzeige.Unterstrichen = true;
        anzeige.Zusatz = name;
    }
    if (!t.Feiertag.empty()) {
        const QString feiertag = QStringLiteral("Feiertag: ")
            + QString::fromUtf8(t.Feiertag.data(), static_cast<qsizetype>(t.Feiertag.size()));
        anzeige.Text += QLatin1Char('*');
        anzeige.Unterstrichen = true;
        anzeige.Zusatz = t.Wochenende ? name + QStringLiteral(", ") + feiertag : feiertag;
        anzeige.Name = name + QStringLiteral(", ") + feiertag;
        anzeige.Erklaerung = QStringLiteral("%1 (%2).").arg(feiertag, anzeige.Erklaerung.chopped(1));
    }
    return anzeige;
}

// Was ein Steuerelement der Karte über sich sagt: die Erklärung für Tooltip und Hilfe und die kurze
// Beschreibung für Vorleser (leer: die Erklärung selbst). Nichts bei Zierde und bei einem Wochentag
// ohne eigene Erklärung.
struct TKartenErklaerung {
    QString Text;
    QString Kurz;
};

inline std::optional<TKartenErklaerung> KartenErklaerungFuer(
    const TKartenTeil &teil, const std::array<TTagesAnzeige, 31> &tage, int heute)
{
    if (teil.Art == TKartenArt::Wochentag) {
        const QString &text = tage[static_cast<std::size_t>(teil.Tag)].Erklaerung;
        return text.isEmpty() ? std::nullopt : std::optional<TKartenErklaerung>({ text, {} });
    }
    if (teil.Art == TKartenArt::Edit && teil.Tag >= 0)
        return TKartenErklaerung { tage[static_cast<std::size_t>(teil.Tag)].Vorsatz + KartenErklaerungVon(teil, heute),
            KartenKurzVon(teil, heute) };
    if (KartenZierde(teil))
        return std::nullopt;
    return TKartenErklaerung { KartenErklaerungVon(teil, heute), KartenKurzVon(teil, heute) };
}

// Ein Name der Vorlage für ein Feld einer Tageszeile, mit dem Zusatz des Tages hinter der Nummer:
// "Tag 3 Samstag Beginn".
inline QString KartenTagName(const char *vorlage, const TKartenTeil &teil, const QString &zusatz)
{
    if (zusatz.isEmpty() || teil.Tag < 0)
        return KartenText(vorlage, teil);
    QString text = QString::fromUtf8(vorlage);
    text.replace(QLatin1String("%1"), QStringLiteral("%1 ") + zusatz);
    return text.arg(teil.Tag + 1);
}
