// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "dialog/hilfe.h"

#include "dialog/meldung.h"
#include "dialog/programmteil.h"

#include <QProcess>
#include <QStringList>

QString HilfeProgramm()
{
    const QString betrachter =
        ProgrammTeilSuchen(QStringLiteral("gleitzeit-hilfe"), QStringLiteral(GLEITZEIT_HILFE_RELATIV), true);
    return betrachter.isEmpty() ? QStringLiteral("gleitzeit-hilfe") : betrachter; // zuletzt über PATH
}

void HilfeAnfordern(QWidget *besitzer, int thema)
{
    if (const auto &naht = THilfeNaht::Gesetzt()) {
        naht(besitzer, HilfeDatei, thema);
        return;
    }
    // Was der Betrachter zeigt, ist seine Sache; nur wenn er gar nicht startet, sagt es das Programm.
    if (!QProcess::startDetached(HilfeProgramm(), { HilfeDatei, QString::number(thema) })) {
        Warnen(besitzer,
            QStringLiteral("Hilfe"),
            QStringLiteral("Der Hilfebetrachter gleitzeit-hilfe lässt sich nicht starten."));
    }
}
