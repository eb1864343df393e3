// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "resources/symbole.h"

#include <QIcon>
#include <QString>

QIcon LeistenBild(const QString &name)
{
    return QIcon(QStringLiteral(":/symbole/") + name + QStringLiteral(".png"));
}

QIcon ProgrammSymbol()
{
    QIcon symbol;
    for (const int groesse : { 16, 32, 48, 64 })
        symbol.addFile(QStringLiteral(":/symbole/gleitzeit-%1.png").arg(groesse));
    return symbol;
}
