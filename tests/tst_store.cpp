// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "store/feldtext.h"
#include "store/gleitzeitdaten.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Checks the stored data byte by byte: the defaults of a new store, the copying of person and year
// into a month card, the mending of damaged records, and the conversion between Windows-1252
// fields and UTF-16 or UTF-8. Texts sit in fixed-width char arrays, so the tests mostly compare
// whole widths, with the NUL and what lies behind it. They share no changing state; where a store
// is needed, Vorbelegen fills it first.
std::string Feld(const char *feld, std::size_t breite)
{
    return std::string(FeldBytes({ feld, breite }));
}

} // namespace

TEST(Speicher, VorgabenEinesNeuenSpeichers)
{
    TGleitzeitDaten daten;
    // A pattern other than zero exposes any byte that Vorbelegen skips; leftover zeros could pass
    // for defaults.
    std::memset(&daten, 0x55, sizeof daten);
    daten.Vorbelegen();
    EXPECT_EQ(daten.Jahr, 1995);
    EXPECT_EQ(daten.AktMonat, 0);
    const TPersonDaten leer {};
    EXPECT_EQ(std::memcmp(&daten.Person, &leer, sizeof leer), 0);
    for (const TMonatsKarte &karte : daten.Karte) {
        TMonatsKarte erwartet {};
        // GazVormonat starts as the text "0"; the other bytes of a fresh card, also those behind
        // the NUL, must be zero.
        erwartet.GazVormonat[0] = '0';
        EXPECT_EQ(std::memcmp(&karte, &erwartet, sizeof karte), 0);
    }
    // Four NUL-padded texts back to back: "3", "7.2", "15" and "30". Comparing these 14 bytes also
    // pins the order and widths of the fields.
    const unsigned char regeln[14] = { '3', 0, '7', '.', '2', 0, 0, '1', '5', 0, '3', '0', 0, 0 };
    EXPECT_EQ(std::memcmp(&daten.Arbeitszeit, regeln, sizeof regeln), 0);
}

TEST(Speicher, MonatsNamenInKalenderfolge)
{
    EXPECT_STREQ(MonatsNamen[0], "Januar");
    EXPECT_STREQ(MonatsNamen[2], "M\xE4rz");
    EXPECT_STREQ(MonatsNamen[8], "September");
    EXPECT_STREQ(MonatsNamen[11], "Dezember");
}

TEST(Speicher, KarteVorbereitenErneuertKopfUndMonat)
{
    TGleitzeitDaten daten;
    daten.Vorbelegen();
    std::strcpy(daten.Person.Name, "Abcdefghijklmnopqrs"); // 19 Zeichen, das Höchste
    std::strcpy(daten.Person.AbtNr, "123456789");
    std::strcpy(daten.Person.PersNr, "P-7");
    // Old content without a NUL, so the closing NUL expected in byte 20 must come from
    // KarteVorbereiten.
    std::memset(daten.Karte[9].Name, 'x', sizeof daten.Karte[9].Name);
    std::strcpy(daten.Karte[9].Monat, "alt");

    daten.KarteVorbereiten(9);

    EXPECT_EQ(daten.AktMonat, 9);
    // Equal addresses show that AktuelleKarte refers into the store and does not return a copy.
    EXPECT_EQ(&daten.AktuelleKarte(), &daten.Karte[9]);
    const TMonatsKarte &karte = daten.Karte[9];
    // The explicit length keeps the NUL in the comparison.
    EXPECT_EQ(std::string(karte.Jahr, 5), std::string("1995\0", 5));
    EXPECT_EQ(std::string(karte.Name, 20), std::string("Abcdefghijklmnopqrs\0", 20));
    EXPECT_EQ(std::string(karte.AbtNr, 10), std::string("123456789\0", 10));
    EXPECT_EQ(std::string(karte.PersNr, 10), std::string("P-7\0\0\0\0\0\0\0", 10)); // Rest mit NUL gefüllt
    EXPECT_STREQ(karte.Monat, "alt"); // den Monat schreibt erst die Stempelkarte
}

// Jahr holds four characters and a NUL. Shorter years are padded with spaces on the left, -999
// just fits, and 12345 (five characters) and -32768 (six) give "####" rather than a cut-off year
// that looks plausible.
TEST(Speicher, KarteVorbereitenMitJahrenAllerBreiten)
{
    struct Fall {
        std::int16_t jahr;
        const char *text;
    };
    for (const Fall &fall : { Fall { 1995, "1995" },
             Fall { 7, "   7" },
             Fall { -999, "-999" },
             Fall { 12345, "####" },
             Fall { -32768, "####" } }) {
        TGleitzeitDaten daten;
        daten.Vorbelegen();
        daten.Jahr = fall.jahr;
        daten.KarteVorbereiten(0);
        EXPECT_EQ(Feld(daten.Karte[0].Jahr, 5), fall.text) << fall.jahr;
    }
}

TEST(Speicher, AusbessernSetztNulUndMonatNurWoNoetig)
{
    TGleitzeitDaten daten;
    daten.Vorbelegen();
    std::memset(daten.Person.Name, 'N', sizeof daten.Person.Name);
    std::memset(daten.Karte[11].GazFolgemonat, '9', sizeof daten.Karte[11].GazFolgemonat);
    std::memcpy(daten.Karte[3].Beginn[4], "U\0zz\0q", 6); // hat ein NUL: bleibt ganz
    std::memset(daten.Arbeitszeit.Mittagspause, '1', sizeof daten.Arbeitszeit.Mittagspause);
    // One past the last index. It must fall back to 0, while 11 has to survive the second call.
    daten.AktMonat = 12;

    Ausbessern(daten);

    EXPECT_EQ(daten.AktMonat, 0);
    EXPECT_EQ(std::string(daten.Person.Name, 20), std::string(19, 'N') + '\0');
    EXPECT_EQ(std::string(daten.Karte[11].GazFolgemonat, 7), std::string("999999\0", 7));
    EXPECT_EQ(std::string(daten.Karte[3].Beginn[4], 6), std::string("U\0zz\0q", 6));
    EXPECT_EQ(std::string(daten.Arbeitszeit.Mittagspause, 4), std::string("111\0", 4));

    daten.AktMonat = 11;
    Ausbessern(daten);
    EXPECT_EQ(daten.AktMonat, 11);
}

TEST(Feldtext, JedesByteKommtUnveraendertZurueck)
{
    // Starts at 1 because a NUL ends the field.
    for (int byte = 1; byte < 256; ++byte) {
        const char16_t zeichen = ZeichenAusByte(static_cast<unsigned char>(byte));
        EXPECT_EQ(ByteAusZeichen(zeichen), byte) << byte;
    }
    EXPECT_EQ(ZeichenAusByte(0xE4), u'ä');
    // Between 0x80 and 0x9F Windows-1252 departs from Latin-1, so byte and code point differ: 0x80
    // is U+20AC.
    EXPECT_EQ(ZeichenAusByte(0x80), u'€');
    EXPECT_EQ(ZeichenAusByte(0x9F), u'Ÿ');
    EXPECT_EQ(ByteAusZeichen(u'€'), 0x80);
    EXPECT_EQ(ByteAusZeichen(u'ß'), 0xDF);
    EXPECT_EQ(ByteAusZeichen(u'Ł'), -1);
    EXPECT_EQ(ByteAusZeichen(u'\u4E2D'), -1);
}

TEST(Feldtext, SchreibenKuerztUndLaesstDenRestStehen)
{
    char feld[6];
    std::memcpy(feld, "abcdef", 6);
    // Three characters and the NUL take bytes 0 to 3; bytes 4 and 5 stay.
    FeldSchreiben(feld, u"Mär");
    EXPECT_EQ(std::string(feld, 6),
        std::string("M\xE4r\0"
                    "ef",
            6));
    EXPECT_EQ(FeldLesen(feld), u"Mär");

    // Only five of the seven digits fit, as the sixth byte belongs to the NUL.
    FeldSchreiben(feld, u"1234567");
    EXPECT_EQ(std::string(feld, 6), std::string("12345\0", 6));

    FeldSchreiben(feld, u"Ł€");
    EXPECT_EQ(std::string(feld, 3), std::string("?\x80\0", 3));

    char ohneNul[3] = { 'a', 'b', 'c' };
    EXPECT_EQ(FeldLesen(ohneNul), u"abc"); // nie über die Breite hinaus
}

TEST(Feldtext, Utf8MitZweiUndDreiBytes)
{
    struct TFall {
        const char *bytes; // Windows-1252
        const char *utf8;
    };
    // UTF-8 needs two bytes up to U+07FF and three above: 0x8A is U+0160 and gives C5 A0.
    for (const TFall &fall : {
             TFall { "Abc 7:30", "Abc 7:30" },
             TFall { "\xE4\xDF\xFF", "\xC3\xA4\xC3\x9F\xC3\xBF" }, // ä ß ÿ: Latin-1, zwei Bytes
             TFall { "\x8A\x8C\x9E\x83\x98",
                 "\xC5\xA0\xC5\x92\xC5\xBE\xC6\x92\xCB\x9C" }, // Š Œ ž ƒ ˜: über U+00FF, zwei Bytes
             TFall { "\x80\x84\x93\x99", "\xE2\x82\xAC\xE2\x80\x9E\xE2\x80\x9C\xE2\x84\xA2" }, // € „ “ ™: drei
             TFall { "\x81\x9D", "\xC2\x81\xC2\x9D" }, // unbelegt: die gleichnamigen Steuerzeichen
         }) {
        EXPECT_EQ(Utf8AusBytes(fall.bytes), fall.utf8) << fall.bytes;
    }
    const char feld[6] = { 'M', '\xE4', 'r', '\0', 'x', 'y' };
    EXPECT_EQ(FeldUtf8(feld), "M\xC3\xA4r"); // bis zum NUL
}
