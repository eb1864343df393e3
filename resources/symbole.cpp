// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "resources/symbole.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace
{

// Ein eingebautes PNG. Mit dem Format vorweg liest Qt es selbst; sonst lüde es zuerst jedes
// Bildformat-Modul (GIF, JPEG, SVG …), um es zu fragen, ob es das Bild kennt.
QPixmap Png(const QString &name)
{
    QImageReader leser(QStringLiteral(":/symbole/") + name + QStringLiteral(".png"), QByteArrayLiteral("png"));
    leser.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(leser.read());
}

} // namespace

QIcon LeistenBild(const QString &name)
{
    // Nach Bildpunkten benannt, nicht "@2x": ein solches Bild gälte Qt nur beim Maßstab 2, bei 1,5
    // rechnete es das kleine hoch. So nimmt QIcon für jeden Maßstab das nächstgrößere und
    // verkleinert es.
    QIcon bild(Png(name + QStringLiteral("-20")));
    // Das feine Bild nur, wo es gezeichnet wird: gelesen wird jedes gleich beim Anlegen.
    if (qGuiApp->devicePixelRatio() > 1)
        bild.addPixmap(Png(name + QStringLiteral("-40")));
    return bild;
}

QIcon ProgrammSymbol()
{
    QIcon symbol;
    for (const int groesse : { 16, 32, 48, 64 })
        symbol.addPixmap(Png(QStringLiteral("gleitzeit-%1").arg(groesse)));
    return symbol;
}
