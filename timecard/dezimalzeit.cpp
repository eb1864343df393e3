// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "timecard/dezimalzeit.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace
{

constexpr long double Log10Von2 = 0.301029995663981195213738894724493027L;

// Bis 10^27 sind die Potenzen in long double exakt; darüber genügt powl.
long double Zehnerpotenz(int k)
{
    static const std::array<long double, 28> tabelle = [] {
        std::array<long double, 28> t {};
        t[0] = 1.0L;
        for (std::size_t i = 1; i < t.size(); ++i)
            t[i] = t[i - 1] * 10.0L;
        return t;
    }();
    if (k >= 0 && k < static_cast<int>(tabelle.size()))
        return tabelle[static_cast<std::size_t>(k)];
    return std::pow(10.0L, static_cast<long double>(k));
}

// Byteweise, damit Bytes über 127 einfach keine Ziffern sind, gleich welches Locale gilt.
bool IstZiffer(char c)
{
    return c >= '0' && c <= '9';
}

bool IstLeerraum(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

DezimalZeit::DezimalZeit(double wert)
    : DezimalZeit(AusLangerZahl(wert, 1 << 20))
{
}

DezimalZeit::DezimalZeit(double wert, int stellen)
    : DezimalZeit(AusLangerZahl(wert, stellen))
{
}

DezimalZeit DezimalZeit::AusLangerZahl(long double wert, int grenze)
{
    DezimalZeit ergebnis;
    if (wert == 0.0L || !std::isfinite(wert))
        return ergebnis;
    const int e = std::ilogb(wert); // 2^e ≤ |wert| < 2^(e+1)
    // So viele Stellen, dass die Mantisse unter 2^61 bleibt.
    int k = static_cast<int>(std::floor(static_cast<long double>(60 - e) * Log10Von2));
    k = std::min(k, grenze);
    const long double skaliert = k >= 0 ? wert * Zehnerpotenz(k) : wert / Zehnerpotenz(-k);
    ergebnis.m_mantisse =
        static_cast<std::int64_t>(std::rint(skaliert)); // Hälften zur geraden Zahl (Standard-Rundungsmodus)
    ergebnis.m_stellen = ergebnis.m_mantisse == 0 ? 0 : k;
    return ergebnis;
}

long double DezimalZeit::Wert() const
{
    const auto m = static_cast<long double>(m_mantisse);
    return m_stellen >= 0 ? m / Zehnerpotenz(m_stellen) : m * Zehnerpotenz(-m_stellen);
}

DezimalZeit DezimalZeit::AusUhrzeit(std::string_view text)
{
    std::size_t i = 0;
    auto zeichen = [&](std::size_t pos) {
        return pos < text.size() ? text[pos] : '\0';
    };
    while (zeichen(i) == ' ')
        ++i;
    double stunden = 0.0;
    while (IstZiffer(zeichen(i))) {
        stunden = stunden * 10.0 + (zeichen(i) - '0');
        ++i;
    }
    if (zeichen(i) == ':' || zeichen(i) == '.') {
        ++i;
        int minuten = 0; // ein Trenner ohne Ziffer dahinter zählt als 0 Minuten
        if (IstZiffer(zeichen(i))) {
            minuten = (zeichen(i) - '0') * 10; // eine einzelne Ziffer zählt als Zehner: 7:5 ist 7:50
            ++i;
            if (IstZiffer(zeichen(i)))
                minuten += zeichen(i) - '0';
        }
        double anteil = minuten * 100.0;
        anteil = anteil / 60.0;
        stunden = anteil / 100.0 + stunden;
    }
    return DezimalZeit(stunden, 2);
}

DezimalZeit DezimalZeit::operator+(const DezimalZeit &rechts) const
{
    return AusLangerZahl(Wert() + rechts.Wert(), 1 << 20);
}

DezimalZeit DezimalZeit::operator-(const DezimalZeit &rechts) const
{
    return AusLangerZahl(Wert() - rechts.Wert(), 1 << 20);
}

DezimalZeit DezimalZeit::operator/(const DezimalZeit &rechts) const
{
    return AusLangerZahl(Wert() / rechts.Wert(), 1 << 20);
}

std::string DezimalZeit::ToText() const
{
    return ToText(2);
}

std::string DezimalZeit::ToText(int stellen) const
{
    const long double wert = Wert();
    // Schneller Weg für übliche Beträge: ganzzahlig runden, solange der Wert nicht so nahe an einer
    // Hälfte liegt, dass die Multiplikation die Rundung kippen könnte. Sonst genau wie printf.
    if (stellen >= 0 && stellen <= 4 && std::fabs(wert) < 1e12L) {
        const long double skaliert = wert * Zehnerpotenz(stellen);
        const long double gerundet = std::rint(skaliert);
        if (std::fabs(std::fabs(skaliert - gerundet) - 0.5L) > 1e-6L) {
            auto ganz = static_cast<std::int64_t>(std::fabs(gerundet));
            char puffer[32];
            char *ende = puffer + sizeof puffer;
            char *p = ende;
            for (int i = 0; i < stellen; ++i) {
                *--p = static_cast<char>('0' + ganz % 10);
                ganz /= 10;
            }
            if (stellen > 0)
                *--p = '.';
            do {
                *--p = static_cast<char>('0' + ganz % 10);
                ganz /= 10;
            } while (ganz > 0);
            if (std::signbit(wert) && wert != 0.0L)
                *--p = '-';
            return std::string(p, ende);
        }
    }
    // Ein long double hat bis zu 4933 Stellen vor dem Punkt.
    std::vector<char> puffer(5100);
    const auto [ende, fehler] =
        std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert, std::chars_format::fixed, stellen);
    if (fehler != std::errc {})
        return "######";
    return std::string(puffer.data(), ende);
}

double ZahlLesen(std::string_view text)
{
    std::size_t gelesen = 0;
    return ZahlLesen(text, gelesen);
}

double ZahlLesen(std::string_view text, std::size_t &gelesen)
{
    gelesen = 0;
    std::size_t i = 0;
    while (i < text.size() && IstLeerraum(text[i]))
        ++i;
    bool negativ = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negativ = text[i] == '-';
        ++i;
    }
    // Nur Ziffern oder ein Punkt beginnen eine Zahl; "inf" und "nan" gelten nicht als Stunden.
    if (i >= text.size() || !(IstZiffer(text[i]) || text[i] == '.'))
        return 0.0;
    double wert = 0.0;
    const auto [ende, fehler] = std::from_chars(text.data() + i, text.data() + text.size(), wert);
    if (fehler != std::errc {} || !std::isfinite(wert))
        return 0.0;
    gelesen = static_cast<std::size_t>(ende - text.data());
    return negativ ? -wert : wert;
}
