// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "settings/arbeitszeit.h"

#include "dialog/feldedit.h"
#include "dialog/hilfe.h"
#include "store/gleitzeitdaten.h"

#include <QLabel>
#include <QPushButton>

#include <tuple>

TArbeitszeit::TArbeitszeit(QWidget *parent, TArbeitszeitDaten &arbeitszeit)
    : TTransferDialog(parent, { reinterpret_cast<char *>(&arbeitszeit), sizeof arbeitszeit })
{
    setObjectName(QStringLiteral("arbeitszeitDialog"));
    setWindowTitle(QStringLiteral("Arbeitszeit"));
    VorlageGroesse(268, 175);
    Rahmen(54, 24, 162, 84);

    // Die Knöpfe stehen in der Vorlage zuerst: der Fokus beginnt auf "Schalter".
    QPushButton *ok = Knopf(QStringLiteral("&Schalter"), 54, 146, 40, 20, QStringLiteral("schalterButton"));
    QPushButton *abbruch = Knopf(QStringLiteral("&Abbruch"), 114, 146, 40, 20, QStringLiteral("abbruchButton"));
    QPushButton *hilfe = Knopf(QStringLiteral("&Hilfe"), 174, 146, 32, 20, QStringLiteral("hilfeButton"));
    Linie(6, 132, 258, 1);
    QLabel *rundungText = Beschriftung(QStringLiteral("Rundung "), 73, 38, 60, 12);
    QLabel *taeglichText = Beschriftung(QStringLiteral("tägl. Arbeitszeit"), 73, 50, 60, 12);
    QLabel *vesperText = Beschriftung(QStringLiteral("Vesperpause"), 73, 62, 60, 12);
    QLabel *mittagText = Beschriftung(QStringLiteral("Mittagspause"), 73, 74, 60, 12);
    TFeldEdit *rundung = Edit(arbeitszeit.Rundung, 139, 38, 12, 12, QStringLiteral("rundungEdit"));
    TFeldEdit *taeglich = Edit(arbeitszeit.TaeglArbeitszeit, 139, 50, 24, 12, QStringLiteral("taeglArbeitszeitEdit"));
    TFeldEdit *vesper = Edit(arbeitszeit.Vesperpause, 139, 62, 12, 12, QStringLiteral("vesperpauseEdit"));
    TFeldEdit *mittag = Edit(arbeitszeit.Mittagspause, 139, 74, 12, 12, QStringLiteral("mittagspauseEdit"));
    Beschriftung(QStringLiteral("min."), 163, 38, 16, 12);
    Beschriftung(QStringLiteral("min."), 163, 62, 16, 12);
    Beschriftung(QStringLiteral("min."), 163, 74, 16, 12);
    Beschriftung(QStringLiteral("Std. (dez)"), 163, 50, 36, 12);
    // Ein Vorleser nennt das Feld mit seiner Beschriftung und die Einheit als Beschreibung.
    for (const auto &[edit, name, einheit] : { std::tuple { rundung, "Rundung", "min." },
             std::tuple { taeglich, "tägl. Arbeitszeit", "Std. (dez)" },
             std::tuple { vesper, "Vesperpause", "min." },
             std::tuple { mittag, "Mittagspause", "min." } }) {
        edit->setAccessibleName(QString::fromUtf8(name));
        edit->setAccessibleDescription(QString::fromUtf8(einheit));
    }
    rundungText->setBuddy(rundung);
    taeglichText->setBuddy(taeglich);
    vesperText->setBuddy(vesper);
    mittagText->setBuddy(mittag);

    TabFolge({ ok, abbruch, hilfe, rundung, taeglich, vesper, mittag });
    KnoepfeVerbinden(ok, abbruch, hilfe, HilfeArbeitszeit);
    BindungAbschliessen();
}
