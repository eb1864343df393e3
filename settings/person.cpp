// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "settings/person.h"

#include "dialog/feldedit.h"
#include "dialog/hilfe.h"
#include "store/gleitzeitdaten.h"

#include <QLabel>
#include <QPushButton>

TPerson::TPerson(QWidget *parent, TPersonDaten &person)
    : TTransferDialog(parent, { reinterpret_cast<char *>(&person), sizeof person })
{
    setObjectName(QStringLiteral("personDialog"));
    setWindowTitle(QStringLiteral("Person"));
    VorlageGroesse(253, 189);
    Rahmen(37, 37, 180, 72);

    // Erzeugt in Speicherreihenfolge (Name, Abt. Nr., Pers. Nr.); am Schirm steht die
    // Personalnummer über der Abteilungsnummer.
    TFeldEdit *name = Edit(person.Name, 116, 48, 72, 12, QStringLiteral("nameEdit"));
    TFeldEdit *abtNr = Edit(person.AbtNr, 116, 72, 36, 12, QStringLiteral("abtNrEdit"));
    TFeldEdit *persNr = Edit(person.PersNr, 116, 60, 36, 12, QStringLiteral("persNrEdit"));
    name->setAccessibleName(QStringLiteral("Name"));
    persNr->setAccessibleName(QStringLiteral("Pers. Nr."));
    abtNr->setAccessibleName(QStringLiteral("Abt. Nr."));
    Beschriftung(QStringLiteral("Name"), 74, 48, 42, 12)->setBuddy(name);
    Beschriftung(QStringLiteral("Pers. Nr."), 74, 60, 42, 12)->setBuddy(persNr);
    Beschriftung(QStringLiteral("Abt. Nr."), 74, 72, 42, 12)->setBuddy(abtNr);

    QPushButton *ok = Knopf(QStringLiteral("&Schalter"), 54, 156, 40, 20, QStringLiteral("schalterButton"));
    QPushButton *abbruch = Knopf(QStringLiteral("&Abbruch"), 114, 156, 40, 20, QStringLiteral("abbruchButton"));
    QPushButton *hilfe = Knopf(QStringLiteral("&Hilfe"), 174, 156, 32, 20, QStringLiteral("hilfeButton"));
    Linie(6, 144, 240, 1);

    TabFolge({ name, persNr, abtNr, ok, abbruch, hilfe });
    KnoepfeVerbinden(ok, abbruch, hilfe, HilfePerson);
    BindungAbschliessen();
}
