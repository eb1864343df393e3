// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "timecard/dezimalzeit.h"

#include "tests/testumgebung.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Checks the decimal-hours number behind the time card. Clock texts turn into hours, with the
// digits after the separator read as minutes and the result held at two places or fewer.
// Arithmetic instead keeps as many places as its mantissa can hold, and rounding to two places is
// left to ToText. The last cases compare that text with printf, read plain numbers with ZahlLesen
// and repeat a few conversions under a German locale.
TEST(DezimalZeit, UhrzeitTexteErgebenDezimaleStunden)
{
    struct Fall {
        const char *text;
        const char *erwartet;
    };
    // A single digit after the separator counts as tens of minutes: 7:5 is 7 + 50/60 = 7.83, while
    // 07:05 is 7 + 5/60 = 7.08. Minutes above 59 carry over, so 7:75 is 7 + 1.25 = 8.25. A comma
    // is no separator and ends the number. Leading blanks are skipped, but a tab is not.
    for (const Fall &fall : { Fall { "7:30", "7.50" },
             Fall { "7.30", "7.50" },
             Fall { "7.3", "7.50" },
             Fall { "7:5", "7.83" },
             Fall { "07:05", "7.08" },
             Fall { "16:45", "16.75" },
             Fall { "8", "8.00" },
             Fall { "   8", "8.00" },
             Fall { "", "0.00" },
             Fall { "   ", "0.00" },
             Fall { "U", "0.00" },
             Fall { "\t8", "0.00" },
             Fall { "7,5", "7.00" },
             Fall { "12:00abc", "12.00" },
             Fall { "12:00 Uhr", "12.00" },
             Fall { "7:75", "8.25" },
             Fall { "7:99", "8.65" },
             Fall { ":30", "0.50" },
             Fall { "730", "730.00" },
             Fall { "7:", "7.00" },
             Fall { "7:x5", "7.00" },
             Fall { "7.\xE4", "7.00" },
             Fall { "\xB2:30", "0.00" } }) {
        const DezimalZeit wert = DezimalZeit::AusUhrzeit(fall.text);
        EXPECT_EQ(wert.ToText(), fall.erwartet) << '"' << fall.text << '"';
        EXPECT_LE(wert.Stellen(), 2);
    }
}

TEST(DezimalZeit, UhrzeitLiestNieUeberDasTextende)
{
    const char feld[4] = { '7', ':', '3', '9' }; // kein NUL: nur "7:" darf gelesen werden
    // Missing minutes count as 0. One byte more gives 7:3, which is 7.50; reading on into the 9
    // would make it 7:39, or 7.65.
    EXPECT_EQ(DezimalZeit::AusUhrzeit(std::string_view(feld, 2)).ToText(), "7.00");
    EXPECT_EQ(DezimalZeit::AusUhrzeit(std::string_view(feld, 3)).ToText(), "7.50");
}

TEST(DezimalZeit, ZweiStellenUndVolleGenauigkeit)
{
    EXPECT_EQ(DezimalZeit(7.2, 2).Mantisse(), 720);
    EXPECT_EQ(DezimalZeit(7.2, 2).Stellen(), 2);
    EXPECT_EQ(DezimalZeit(15.0, 2).ToText(), "15.00");
    EXPECT_EQ(DezimalZeit(0.125, 2).Mantisse(), 12); // Hälfte zur geraden Zahl
    EXPECT_EQ(DezimalZeit(0.375, 2).Mantisse(), 38);

    const DezimalZeit sechzig(60.0);
    EXPECT_EQ(((DezimalZeit(15.0, 2) + DezimalZeit(30.0, 2)) / sechzig).Wert(), 0.75L);
    const DezimalZeit b = (DezimalZeit(15.0, 2) + DezimalZeit(20.0, 2)) / sechzig;
    EXPECT_EQ(b.Mantisse(), 583333333333333333LL);
    // A 19th place would make the mantissa about 5.8e18, beyond the limit of 2^61 (about 2.3e18)
    // checked below.
    EXPECT_EQ(b.Stellen(), 18);
    EXPECT_EQ(b.ToText(), "0.58");
    const DezimalZeit tag = DezimalZeit(9.0) - b;
    EXPECT_EQ(tag.ToText(), "8.42");
    EXPECT_NEAR(static_cast<double>(tag.Wert()), 8.416666666666666, 1e-15);
    EXPECT_EQ((tag + tag + tag).ToText(), "25.25"); // nicht 3 × 8.42 = 25.26
    // Die Mantisse bleibt unter 2^61, und unter 10 000 bleiben mindestens 14 Stellen.
    const DezimalZeit gross = DezimalZeit(9999.999);
    EXPECT_LT(std::llabs(gross.Mantisse()), 1LL << 61);
    EXPECT_GE(gross.Stellen(), 14);
}

TEST(DezimalZeit, Text)
{
    EXPECT_EQ(DezimalZeit(0.0).ToText(), "0.00");
    EXPECT_EQ(DezimalZeit(-3.5).ToText(), "-3.50");
    EXPECT_EQ(DezimalZeit(158.4).ToText(), "158.40");
    EXPECT_EQ(DezimalZeit(-0.75, 2).ToText(), "-0.75");
    // 301 digits before the point, the point itself and two places make 304 characters.
    EXPECT_EQ(DezimalZeit(1e300).ToText().size(), 304u); // sehr groß, aber kein Absturz
    EXPECT_EQ(DezimalZeit(std::nan("")).ToText(), "0.00");
    EXPECT_EQ(DezimalZeit(1e-200).ToText(), "0.00");
}

TEST(DezimalZeit, TextGleichtPrintfAuchNaheAnHaelften)
{
    // Im C-Locale ist "%.2Lf" die Vorlage; verglichen werden auch genaue und fast genaue Hälften.
    std::vector<long double> werte;
    for (int i = -20000; i <= 20000; ++i) {
        werte.push_back(i / 1000.0L);
        werte.push_back(i / 1000.0L + 0.0005L);
        // Eighths such as 0.125 are exact in binary, so they hit a true half at two places.
        werte.push_back(i / 8.0L);
    }
    for (double x : { 0.005, 0.015, 1.005, 2.675, 1e11 + 0.125, -0.001, 1234567.895 }) {
        werte.push_back(x);
        werte.push_back(std::nextafter(x, 0.0));
        werte.push_back(std::nextafter(x, 1e300));
    }
    for (long double wert : werte) {
        for (int stellen = 0; stellen <= 2; ++stellen) {
            const DezimalZeit zahl(static_cast<double>(wert));
            char erwartet[64];
            // The reference prints zahl.Wert(), not wert, so a loss in the conversion to double
            // counts on neither side. A value such as -0.001 keeps its sign and gives -0.00.
            std::snprintf(erwartet, sizeof erwartet, "%.*Lf", stellen, zahl.Wert());
            ASSERT_EQ(zahl.ToText(stellen), erwartet) << static_cast<double>(wert);
        }
    }
}

TEST(DezimalZeit, ZahlLesenWieProzentLf)
{
    struct Fall {
        const char *text;
        double wert;
    };
    // Reading stops at the first character that no longer fits, so 1e yields 1. Text without a
    // leading number, inf, nan and the overflowing 9e999 yield 0.
    for (const Fall &fall : { Fall { "7.2", 7.2 },
             Fall { "  15", 15 },
             Fall { "\t-5.5x", -5.5 },
             Fall { "+4.30", 4.3 },
             Fall { "7,5", 7 },
             Fall { ".5", 0.5 },
             Fall { "5.", 5 },
             Fall { "1e2", 100 },
             Fall { "1e", 1 },
             Fall { "", 0 },
             Fall { "abc", 0 },
             Fall { "-", 0 },
             Fall { "+-3", 0 },
             Fall { ".", 0 },
             Fall { "inf", 0 },
             Fall { "nan", 0 },
             Fall { "9e999", 0 },
             Fall { "\xB3", 0 } }) {
        EXPECT_EQ(ZahlLesen(fall.text), fall.wert) << '"' << fall.text << '"';
    }
}

TEST(DezimalZeit, TextIstUnabhaengigVomLocale)
{
    DEUTSCHES_LOCALE_ODER_ENDE();
    EXPECT_EQ(DezimalZeit::AusUhrzeit("7:30").ToText(), "7.50");
    EXPECT_EQ(DezimalZeit(7.5).ToText(), "7.50");
    EXPECT_EQ(DezimalZeit(-1234.5).ToText(1), "-1234.5");
    EXPECT_EQ(ZahlLesen("7.25"), 7.25);
    EXPECT_EQ(ZahlLesen("7,25"), 7.0);
    // The locale is process-wide, and the printf comparison above needs the C locale. The checks
    // here use EXPECT, so a failed one still reaches this reset.
    std::setlocale(LC_ALL, "C");
}
