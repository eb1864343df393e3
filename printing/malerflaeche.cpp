// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "printing/malerflaeche.h"

#include "store/feldtext.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace
{

// Misst, wie weit die Zeilen der Seite auf einem Gerät reichen, ohne zu malen.
class TMassFlaeche : public TZeichenflaeche
{
public:
    explicit TMassFlaeche(QPaintDevice &geraet)
        : m_geraet(geraet)
    {
    }
    [[nodiscard]] int VertikaleAufloesung() const override
    {
        return m_geraet.logicalDpiY();
    }
    void SchriftWaehlen(const TSchriftWunsch &wunsch) override
    {
        // Bound to the device, so that Metrik and Text measure with the same resolution that
        // TMalerFlaeche uses when it paints.
        m_schrift = QFont(SchriftFuer(wunsch), &m_geraet);
    }
    [[nodiscard]] TTextMetrik Metrik() const override
    {
        const QFontMetrics metrik(m_schrift, &m_geraet);
        return { metrik.height(), metrik.leading() };
    }
    // Keeps the furthest right and lower edge, counted from (0, 0). A line at (10, 40) with
    // advance 300 and height 20 gives 310 × 60; a shorter one above it changes nothing. An empty
    // line adds no width but still counts with its height.
    void Text(int x, int y, std::string_view zeile) override
    {
        const QFontMetrics metrik(m_schrift, &m_geraet);
        const QString text = QString::fromStdU16String(FeldLesen({ zeile.data(), zeile.size() }));
        m_rechts = std::max(m_rechts, x + metrik.horizontalAdvance(text));
        m_unten = std::max(m_unten, y + metrik.height());
    }
    [[nodiscard]] QSize Ausdehnung() const
    {
        return { m_rechts, m_unten };
    }

private:
    QPaintDevice &m_geraet;
    QFont m_schrift;
    int m_rechts = 0;
    int m_unten = 0;
};

} // namespace

QFont SchriftFuer(const TSchriftWunsch &wunsch)
{
    QFont schrift(QStringLiteral("monospace"));
    // If no family called "monospace" exists, the hint steers the font matching to another
    // fixed-width family.
    schrift.setStyleHint(QFont::Monospace, QFont::PreferMatch);
    schrift.setFixedPitch(true);
    // Eine negative Höhe ist die Zeichenhöhe ohne internen Abstand: die Pixelgröße der Schrift.
    schrift.setPixelSize(std::max(1, wunsch.Hoehe < 0 ? -wunsch.Hoehe : wunsch.Hoehe));
    // Only two weights come out: 599 is still normal, 600 is bold.
    schrift.setWeight(wunsch.Gewicht >= 600 ? QFont::Bold : QFont::Normal);
    schrift.setItalic(wunsch.Kursiv);
    schrift.setUnderline(wunsch.Unterstrichen);
    schrift.setStrikeOut(wunsch.Durchgestrichen);
    // Kerning would shift single pairs of letters and pull the columns apart.
    schrift.setKerning(false);
    return schrift;
}

TMalerFlaeche::TMalerFlaeche(QPainter &maler, QPaintDevice &geraet)
    : m_maler(maler)
    , m_geraet(geraet)
{
}

int TMalerFlaeche::VertikaleAufloesung() const
{
    return m_geraet.logicalDpiY();
}

void TMalerFlaeche::SchriftWaehlen(const TSchriftWunsch &wunsch)
{
    // The painter and the metrics must share one font, so call this before Metrik or Text.
    m_schrift = QFont(SchriftFuer(wunsch), &m_geraet);
    m_maler.setFont(m_schrift);
}

TTextMetrik TMalerFlaeche::Metrik() const
{
    const QFontMetrics metrik(m_schrift, &m_geraet);
    return { metrik.height(), metrik.leading() };
}

void TMalerFlaeche::Text(int x, int y, std::string_view zeile)
{
    const QFontMetrics metrik(m_schrift, &m_geraet);
    const QString text = QString::fromStdU16String(FeldLesen({ zeile.data(), zeile.size() }));
    // drawText expects the baseline, the page gives the upper edge of the cell: y 100 with ascent
    // 15 is drawn at 115.
    m_maler.drawText(x, y + metrik.ascent(), text);
}

// Runs the page once through TMassFlaeche and takes the tighter axis. A page of 1000 × 1500 in 800
// × 900 gives 0.8 for the width, then 0.6 for the height; 0.6 applies to both.
double SeitenMassstab(const TGleitzeitDaten &daten, QPaintDevice &geraet, const QSize &verfuegbar)
{
    TMassFlaeche messung(geraet);
    ZeichneStempelkarte(daten, messung);
    const QSize noetig = messung.Ausdehnung();
    double massstab = 1.0;
    // An available width of zero or less counts as 1, so the scale stays above zero; the height
    // below is treated likewise.
    if (noetig.width() > verfuegbar.width() && noetig.width() > 0)
        massstab = std::min(massstab, static_cast<double>(std::max(1, verfuegbar.width())) / noetig.width());
    if (noetig.height() > verfuegbar.height() && noetig.height() > 0)
        massstab = std::min(massstab, static_cast<double>(std::max(1, verfuegbar.height())) / noetig.height());
    return massstab;
}
