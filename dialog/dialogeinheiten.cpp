// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "dialog/dialogeinheiten.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace
{

// Die mittlere Zeichenbreite ist die halbe mittlere Breite dieser 52 Buchstaben, aufgerundet.
const QString Alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
constexpr int AlphabetZeichen = 52;
// Einheiten je mittlerem Zeichen: vier in der Breite, acht in der Höhe.
constexpr double EinheitenJeZeichenBreite = 4;
constexpr double EinheitenJeZeichenHoehe = 8;
// Die Höhe einer Zeile der Vorlagen (ein Edit, ein Text); Zeilen folgen in diesem Abstand.
constexpr int ZeilenEinheiten = 12;

// Was ein Steuerelement um seinen Text herum braucht, in Pixeln.
constexpr int EditRandBreite = 8; // Rahmen und Innenabstand des Edits
constexpr int EditRandHoehe = 4;
constexpr int EditHoechstZeichen = 12; // längere Felder dürfen rollen
constexpr int TextRandBreite = 2; // zusätzlich zum Rahmen des Textes
constexpr int KnopfRandBreite = 12;
constexpr int KnopfRandHoehe = 6;
// Weiter als auf das Doppelte wird nicht gestreckt, auch wenn ein Text dann nicht ganz passt.
constexpr double HoechsteStreckung = 2.0;
// Eine waagrechte Linie braucht zwei Pixel, sonst fehlt ihr der helle Strich.
constexpr int LinieMindestHoehe = 2;
// Das kleinste Raster, auf dem Pixelkanten ganze Bildpunkte treffen: 1 bei 1 und 2, 2 bei 1,5,
// 4 bei 1,25 und 1,75.
constexpr int HoechstesRaster = 8;
constexpr double RasterToleranz = 0.01;

int Raster(double massstab)
{
    int raster = 1;
    while (raster < HoechstesRaster && std::abs(raster * massstab - std::round(raster * massstab)) > RasterToleranz)
        ++raster;
    return raster;
}

} // namespace

TDialogEinheiten::TDialogEinheiten(const QFont &schrift)
{
    const QFontMetrics metrik(schrift);
    m_basisX = (metrik.horizontalAdvance(Alphabet) / (AlphabetZeichen / 2) + 1) / 2;
    m_basisY = metrik.height();
}

QRect TDialogEinheiten::Einheiten(int x, int y, int breite, int hoehe) const
{
    auto waagrecht = [this](int wert) {
        return static_cast<int>(wert * m_basisX / EinheitenJeZeichenBreite + 0.5);
    };
    auto senkrecht = [this](int wert) {
        return static_cast<int>(wert * m_basisY / EinheitenJeZeichenHoehe + 0.5);
    };
    return { waagrecht(x), senkrecht(y), std::max(1, waagrecht(breite)), std::max(1, senkrecht(hoehe)) };
}

void TDialogEinheiten::Platzieren(QWidget *steuerelement, int x, int y, int breite, int hoehe, int zeichen)
{
    m_plaetze.push_back({ steuerelement, QRect(x, y, breite, hoehe), zeichen });
}

TDialogEinheiten::TMessungen &TDialogEinheiten::Messungen(const QFont &schrift)
{
    for (TMessungen &messungen : m_messungen) {
        if (messungen.schrift == schrift)
            return messungen;
    }
    m_messungen.push_back({ schrift, {}, QFontMetrics(schrift).height() });
    return m_messungen.back();
}

int TDialogEinheiten::TextBreite(const QFont &schrift, const QString &text)
{
    TMessungen &messungen = Messungen(schrift);
    const auto gefunden = messungen.breiten.constFind(text);
    if (gefunden != messungen.breiten.cend())
        return *gefunden;
    const int breite = QFontMetrics(schrift).horizontalAdvance(text);
    messungen.breiten.insert(text, breite);
    return breite;
}

QSize TDialogEinheiten::Bedarf(const TPlatz &platz)
{
    QWidget *steuerelement = platz.steuerelement;
    const QFont &schrift = steuerelement->font();
    if (platz.zeichen > 0 && qobject_cast<QLineEdit *>(steuerelement)) {
        const int zeichen = std::min(platz.zeichen, EditHoechstZeichen);
        return { TextBreite(schrift, QString(zeichen, QLatin1Char('0'))) + EditRandBreite,
            Messungen(schrift).hoehe + EditRandHoehe };
    }
    if (auto *text = qobject_cast<QLabel *>(steuerelement); text && !text->text().isEmpty())
        return { TextBreite(schrift, text->text()) + 2 * text->frameWidth() + TextRandBreite,
            Messungen(schrift).hoehe };
    if (auto *knopf = qobject_cast<QPushButton *>(steuerelement)) {
        // Das & vor der Zugriffstaste wird nicht gezeichnet, nur der Buchstabe danach unterstrichen.
        static const QRegularExpression kuerzel(QStringLiteral("&(?!&)"));
        QString aufschrift = knopf->text();
        aufschrift.remove(kuerzel);
        return { TextBreite(schrift, aufschrift) + KnopfRandBreite, Messungen(schrift).hoehe + KnopfRandHoehe };
    }
    return {};
}

void TDialogEinheiten::Anordnen(double massstab)
{
    // Ist die Schrift breiter als die der Vorlage, wird die Vorlage gestreckt.
    double streckungX = 1.0;
    double streckungY = 1.0;
    for (const TPlatz &platz : m_plaetze) {
        const QSize bedarf = Bedarf(platz);
        if (bedarf.isEmpty())
            continue;
        const QRect jetzt = Einheiten(0, 0, platz.einheiten.width(), platz.einheiten.height());
        streckungX = std::max(streckungX, static_cast<double>(bedarf.width()) / jetzt.width());
        streckungY = std::max(streckungY, static_cast<double>(bedarf.height()) / jetzt.height());
    }
    m_basisX *= std::min(streckungX, HoechsteStreckung);
    m_basisY *= std::min(streckungY, HoechsteStreckung);

    // Bei einem gebrochenen Maßstab (1,5) fiele eine Kante auf einer ungeraden Koordinate zwischen
    // zwei Bildpunkte, und der Rahmen des Steuerelements verlöre sie: alle Kanten auf ein Raster,
    // das ganze Bildpunkte trifft. Eine Zeile ist ein ganzes Vielfaches des Rasters, sonst wären
    // die Zeilen abwechselnd einen Rasterschritt höher und niedriger.
    m_raster = Raster(massstab);
    const double zeile = ZeilenEinheiten * m_basisY / EinheitenJeZeichenHoehe;
    m_basisY = std::ceil(zeile / m_raster - RasterToleranz) * m_raster * EinheitenJeZeichenHoehe / ZeilenEinheiten;
    const auto einrasten = [raster = m_raster](int wert) {
        return (wert + raster / 2) / raster * raster;
    };
    for (const TPlatz &platz : m_plaetze) {
        const QRect &e = platz.einheiten;
        QRect ziel = Einheiten(e.x(), e.y(), e.width(), e.height());
        if (auto *linie = qobject_cast<QFrame *>(platz.steuerelement); linie && linie->frameShape() == QFrame::HLine)
            ziel.setHeight(std::max(ziel.height(), LinieMindestHoehe));
        const int links = einrasten(ziel.left());
        const int oben = einrasten(ziel.top());
        platz.steuerelement->setGeometry(links,
            oben,
            std::max(m_raster, einrasten(ziel.left() + ziel.width()) - links),
            std::max(m_raster, einrasten(ziel.top() + ziel.height()) - oben));
    }
}
