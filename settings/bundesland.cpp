// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "settings/bundesland.h"

#include "dialog/erklaerung.h"
#include "dialog/feldzugang.h"
#include "dialog/hilfe.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// Offers the states in a selection list and gives the chosen one back as a value. The constructor
// fills the list from Bundeslaender(), stores each Land as a number beside its name and preselects
// the one passed in; Gewaehlt reads that number back. The base class gets an empty block because
// no memory is bound here, so the caller has to fetch the choice with Gewaehlt while the dialog
// still exists.
TBundeslandDialog::TBundeslandDialog(QWidget *parent, TBundesland land)
    : TTransferDialog(parent, {})
{
    setObjectName(QStringLiteral("bundeslandDialog"));
    setWindowTitle(QStringLiteral("Bundesland"));
    VorlageGroesse(232, 84);
    QLabel *text = Beschriftung(QStringLiteral("&Bundesland:"), 8, 14, 48, 12);
    m_auswahl = new QComboBox(this);
    m_auswahl->setObjectName(QStringLiteral("bundeslandAuswahl"));
    // Vor dem ersten Eintrag: er meldet sich schon beim Vorleser.
    AuswahlBeschriftungSetzen(m_auswahl, QStringLiteral("Bundesland"));
    for (const TLandEintrag &eintrag : Bundeslaender()) {
        // The length goes along because the name need not end with a zero byte.
        m_auswahl->addItem(QString::fromUtf8(eintrag.Name.data(), static_cast<qsizetype>(eintrag.Name.size())),
            static_cast<int>(eintrag.Land));
        // The entry just added is the last: after the third one count() is 3 and its index 2. If
        // no entry matches land, the first stays selected, as QComboBox does by itself.
        if (eintrag.Land == land)
            m_auswahl->setCurrentIndex(m_auswahl->count() - 1);
    }
    Platzieren(m_auswahl, 58, 12, 166, 14);
    // Makes Alt+B, from the & in the label, move the focus to the list.
    text->setBuddy(m_auswahl);
    const QString erklaerung = QStringLiteral(
        "Die Feiertage dieses Landes zeigen die Stempelkarten neben den bundesweiten, und „S und E eintragen“ trägt "
        "dort E ein. Die Wahl gilt für alle Karten und liegt in den Einstellungen des Benutzers, nicht in quarn.dat.");
    ErklaerungSetzen(m_auswahl, erklaerung);
    ErklaerungSetzen(text, erklaerung);
    Linie(6, 38, 220, 1);
    QPushButton *ok = Knopf(QStringLiteral("&Schalter"), 40, 52, 40, 20, QStringLiteral("schalterButton"));
    QPushButton *abbruch = Knopf(QStringLiteral("&Abbruch"), 96, 52, 40, 20, QStringLiteral("abbruchButton"));
    QPushButton *hilfe = Knopf(QStringLiteral("&Hilfe"), 152, 52, 32, 20, QStringLiteral("hilfeButton"));
    // The list comes before the buttons, fitting the arrow keys that the dialog's description
    // names first.
    TabFolge({ m_auswahl, ok, abbruch, hilfe });
    KnoepfeVerbinden(ok, abbruch, hilfe, HilfeBundesland);
    ErklaerungSetzen(ok, QStringLiteral("Übernimmt das Land für alle Karten und schließt."));
    ErklaerungSetzen(abbruch, QStringLiteral("Schließt, ohne etwas zu ändern; Escape tut dasselbe."));
    ErklaerungSetzen(hilfe, QStringLiteral("Hilfe zum Bundesland, auch mit F1."));
    ErklaerungSetzen(this,
        QStringLiteral("Auf und Ab wählen das Land, die Eingabetaste übernimmt wie „Schalter“, Escape schließt wie "
                       "„Abbruch“."));
    BindungAbschliessen();
}

TBundesland TBundeslandDialog::Gewaehlt() const
{
    // Goes by the stored number, not by position or name, so entries can be reordered or renamed
    // freely. With an empty list the data is invalid and toInt gives 0.
    return static_cast<TBundesland>(m_auswahl->currentData().toInt());
}
