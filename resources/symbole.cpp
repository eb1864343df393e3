// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "resources/symbole.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace
{

void Hinzufuegen(QIcon &symbol, const QString &name)
{
    for (int i = 0; i < RohBilderAnzahl; ++i) {
        const TRohbild &bild = RohBilder[i];
        if (name != QLatin1String(bild.Name))
            continue;
        // Das QImage liest die eingebauten Pixel, ohne sie zu kopieren; das Pixmap kopiert einmal.
        const QImage pixel(bild.Pixel, bild.Breite, bild.Hoehe, bild.Breite * 4, QImage::Format_ARGB32_Premultiplied);
        symbol.addPixmap(QPixmap::fromImage(pixel));
        return;
    }
}

} // namespace

QIcon LeistenBild(const QString &name)
{
    QIcon bild;
    Hinzufuegen(bild, name);
    Hinzufuegen(bild, name + QStringLiteral("@2x"));
    return bild;
}

QIcon ProgrammSymbol()
{
    QIcon symbol;
    // Nur die Größen, die Fensterleisten zeigen: jede geht mit jedem Fenster an den X-Server.
    for (const int groesse : { 16, 32, 48, 64 })
        Hinzufuegen(symbol, QStringLiteral("gleitzeit-%1").arg(groesse));
    return symbol;
}
