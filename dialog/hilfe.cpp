// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "dialog/hilfe.h"

#include "dialog/meldung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace
{

THilfeNaht &Naht()
{
    static THilfeNaht naht;
    return naht;
}

} // namespace

QString HilfeProgramm()
{
    // Gebaut liegt der Betrachter neben dem Programm, installiert unter libexec/gleitzeit; beides
    // relativ zum Programm, wohin auch immer der Baum installiert ist. Zuletzt über PATH.
    const QDir programm(QCoreApplication::applicationDirPath());
    for (const QString &ort : { programm.absolutePath(),
             QDir::cleanPath(programm.absoluteFilePath(QStringLiteral(GLEITZEIT_HILFE_RELATIV))) }) {
        const QFileInfo betrachter(QDir(ort), QStringLiteral("gleitzeit-hilfe"));
        if (betrachter.isFile() && betrachter.isExecutable())
            return betrachter.absoluteFilePath();
    }
    return QStringLiteral("gleitzeit-hilfe");
}

void HilfeAnfordern(QWidget *besitzer, int thema)
{
    if (Naht()) {
        Naht()(besitzer, HilfeDatei, thema);
        return;
    }
    // Was der Betrachter zeigt, ist seine Sache; nur wenn er gar nicht startet, sagt es das Programm.
    if (!QProcess::startDetached(HilfeProgramm(), { HilfeDatei, QString::number(thema) })) {
        MeldungZeigen(besitzer,
            { QMessageBox::Warning,
                QStringLiteral("Hilfe"),
                QStringLiteral("Der Hilfebetrachter gleitzeit-hilfe lässt sich nicht starten."),
                QMessageBox::Ok,
                QMessageBox::Ok,
                {} });
    }
}

void HilfeNahtSetzen(THilfeNaht naht)
{
    Naht() = std::move(naht);
}
