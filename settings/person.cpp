// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "settings/person.h"

#include "dialog/erklaerung.h"
#include "dialog/feldedit.h"
#include "dialog/hilfe.h"
#include "store/gleitzeitdaten.h"

#include <QLabel>
#include <QPushButton>

#include <tuple>

// Builds the controls of the dialog in the constructor and leaves the transfer to the base class,
// which receives the personal record as raw bytes with its size. Each edit is bound to one
// character array of that record, so the order of the Edit calls follows the record, while labels
// and tab order follow the screen. Explanations are attached once the controls exist, and the
// binding is closed as the last step, after the last edit has been created.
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
    // The leading space separates this text from the sentence it is appended to, which ends with a
    // full stop.
    const QString ueberall = QStringLiteral(" Gilt für alle Monate: jede Stempelkarte übernimmt sie beim Öffnen, "
                                            "der Ausdruck nimmt immer die aktuelle Angabe.");
    // Each y repeats the y of its edit (48, 60, 72), which keeps label and field on one line;
    // moving a field means changing both places.
    for (const auto &[edit, text, y, erklaerung] : {
             // The limits named here are the array sizes less the NUL: 20 - 1 = 19 and 10 - 1 = 9.
             std::tuple { name, "Name", 48, "Ihr Name, bis 19 Zeichen." },
             std::tuple { persNr, "Pers. Nr.", 60, "Ihre Personalnummer, bis 9 Zeichen." },
             std::tuple { abtNr, "Abt. Nr.", 72, "Ihre Abteilungsnummer, bis 9 Zeichen." },
         }) {
        QLabel *beschriftung = Beschriftung(QString::fromUtf8(text), 74, y, 42, 12);
        beschriftung->setBuddy(edit);
        // Der Vorleser hört den ersten Satz; der Tooltip sagt auch, wo die Angabe gilt.
        ErklaerungSetzen(edit, QString::fromUtf8(erklaerung) + ueberall, QString::fromUtf8(erklaerung));
        ErklaerungSetzen(beschriftung, QString::fromUtf8(erklaerung) + ueberall, QString::fromUtf8(erklaerung));
    }

    QPushButton *ok = Knopf(QStringLiteral("&Schalter"), 54, 156, 40, 20, QStringLiteral("schalterButton"));
    QPushButton *abbruch = Knopf(QStringLiteral("&Abbruch"), 114, 156, 40, 20, QStringLiteral("abbruchButton"));
    QPushButton *hilfe = Knopf(QStringLiteral("&Hilfe"), 174, 156, 32, 20, QStringLiteral("hilfeButton"));
    Linie(6, 144, 240, 1);

    // Pers. Nr. is created after Abt. Nr. but stands above it, so the creation order would make
    // Tab jump down and back up.
    TabFolge({ name, persNr, abtNr, ok, abbruch, hilfe });
    KnoepfeVerbinden(ok, abbruch, hilfe, HilfePerson);
    ErklaerungSetzen(
        ok, QStringLiteral("Übernimmt die Angaben und schließt; die Eingabetaste in einem Feld tut dasselbe."));
    ErklaerungSetzen(abbruch, QStringLiteral("Schließt, ohne etwas zu ändern; Escape tut dasselbe."));
    ErklaerungSetzen(hilfe, QStringLiteral("Hilfe zur Person, auch mit F1."));
    ErklaerungSetzen(this,
        QStringLiteral("Tab geht von Name über Pers. Nr. und Abt. Nr. zu „Schalter“, „Abbruch“ und „Hilfe“. Die "
                       "Eingabetaste übernimmt wie „Schalter“, Escape schließt wie „Abbruch“, ohne etwas zu ändern."),
        QStringLiteral("F1 erklärt Felder und Tasten."));
    BindungAbschliessen();
}
