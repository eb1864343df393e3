// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "resources/symbole.h"

#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include <algorithm>
#include <vector>

namespace
{

// Ein Bild aus den eingebauten Pixeln, in mehreren Größen. Ein Pixmap entsteht erst, wenn eine
// Größe gezeichnet wird, und nur für sie: die doppelt feinen Bilder kosten auf einem gewöhnlichen
// Schirm nichts, und keins wird beim Anlegen der Befehle umgewandelt.
class TEingebautesBild final : public QIconEngine
{
public:
    explicit TEingebautesBild(std::vector<const TRohbild *> groessen)
        : m_groessen(std::move(groessen))
    {
        std::sort(m_groessen.begin(), m_groessen.end(), [](const TRohbild *a, const TRohbild *b) {
            return a->Breite < b->Breite;
        });
    }

    QIconEngine *clone() const override
    {
        return new TEingebautesBild(m_groessen);
    }

    QString key() const override
    {
        return QStringLiteral("gleitzeit-eingebaut");
    }

    bool isNull() override
    {
        return m_groessen.empty();
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> groessen;
        for (const TRohbild *bild : m_groessen)
            groessen.append(QSize(bild->Breite, bild->Hoehe));
        return groessen;
    }

    QSize actualSize(const QSize &groesse, QIcon::Mode, QIcon::State) override
    {
        const TRohbild *bild = Passend(groesse);
        if (!bild)
            return {};
        const QSize eigen(bild->Breite, bild->Hoehe);
        return eigen.width() > groesse.width() || eigen.height() > groesse.height()
            ? eigen.scaled(groesse, Qt::KeepAspectRatio)
            : eigen;
    }

    QPixmap pixmap(const QSize &groesse, QIcon::Mode art, QIcon::State zustand) override
    {
        for (const auto &[schluessel, fertig] : m_fertig) {
            if (schluessel.groesse == groesse && schluessel.art == art)
                return fertig;
        }
        QPixmap bild = Normal(groesse);
        // Gedämpft, hervorgehoben: so, wie Qt es aus jedem Bild macht (der Stil der Anwendung).
        if (art != QIcon::Normal && !bild.isNull())
            bild = QIcon(bild).pixmap(bild.size(), art, zustand);
        m_fertig.push_back({ { groesse, art }, bild });
        return bild;
    }

    void paint(QPainter *maler, const QRect &ziel, QIcon::Mode art, QIcon::State zustand) override
    {
        const qreal faktor = maler->device() ? maler->device()->devicePixelRatio() : 1.0;
        const QPixmap bild = pixmap(ziel.size() * faktor, art, zustand);
        maler->drawPixmap(ziel, bild);
    }

private:
    struct TSchluessel {
        QSize groesse;
        QIcon::Mode art;
    };

    // Das kleinste Bild, das die Größe füllt, sonst das größte.
    const TRohbild *Passend(const QSize &groesse) const
    {
        for (const TRohbild *bild : m_groessen) {
            if (bild->Breite >= groesse.width() && bild->Hoehe >= groesse.height())
                return bild;
        }
        return m_groessen.empty() ? nullptr : m_groessen.back();
    }

    QPixmap Normal(const QSize &groesse) const
    {
        const TRohbild *bild = Passend(groesse);
        if (!bild || groesse.isEmpty())
            return {};
        // Das QImage liest die eingebauten Pixel, ohne sie zu kopieren; das Pixmap kopiert einmal.
        const QImage pixel(
            bild->Pixel, bild->Breite, bild->Hoehe, bild->Breite * 4, QImage::Format_ARGB32_Premultiplied);
        if (bild->Breite <= groesse.width() && bild->Hoehe <= groesse.height())
            return QPixmap::fromImage(pixel);
        return QPixmap::fromImage(pixel.scaled(groesse, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    std::vector<const TRohbild *> m_groessen;
    std::vector<std::pair<TSchluessel, QPixmap>> m_fertig;
};

const TRohbild *Rohbild(const QString &name)
{
    for (int i = 0; i < RohBilderAnzahl; ++i) {
        if (name == QLatin1String(RohBilder[i].Name))
            return &RohBilder[i];
    }
    return nullptr;
}

QIcon Eingebaut(const QStringList &namen)
{
    std::vector<const TRohbild *> groessen;
    for (const QString &name : namen) {
        if (const TRohbild *bild = Rohbild(name))
            groessen.push_back(bild);
    }
    return groessen.empty() ? QIcon() : QIcon(new TEingebautesBild(std::move(groessen)));
}

} // namespace

QIcon LeistenBild(const QString &name)
{
    return Eingebaut({ name, name + QStringLiteral("@2x") });
}

QIcon ProgrammSymbol()
{
    // Nur die Größen, die Fensterleisten zeigen: jede geht mit jedem Fenster an den X-Server.
    return Eingebaut({ QStringLiteral("gleitzeit-16"),
        QStringLiteral("gleitzeit-32"),
        QStringLiteral("gleitzeit-48"),
        QStringLiteral("gleitzeit-64") });
}
