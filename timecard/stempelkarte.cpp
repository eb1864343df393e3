// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "timecard/stempelkarte.h"

#include "dialog/feldedit.h"
#include "dialog/hilfe.h"
#include "dialog/meldung.h"
#include "store/feldtext.h"
#include "store/gleitzeitdaten.h"
#include "timecard/berechnung.h"

#include <QLabel>
#include <QPushButton>

#include <cstdio>

namespace
{

void Umranden(QLabel *statisch)
{
    statisch->setFrameShape(QFrame::Panel);
    statisch->setFrameShadow(QFrame::Sunken);
    statisch->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Die Zeile eines Tages: links die Tage 1 bis 16, rechts 17 bis 31.
int TagX(int tag, int spalte)
{
    return (tag < 16 ? 16 : 103) + 24 * spalte;
}

int TagY(int tag)
{
    return 22 + 12 * (tag < 16 ? tag : tag - 16);
}

} // namespace

TStempelkarte::TStempelkarte(QWidget *parent, TGleitzeitDaten &daten)
    : TTransferDialog(parent, { reinterpret_cast<char *>(&daten.AktuelleKarte()), sizeof(TMonatsKarte) })
    , m_daten(daten)
    , m_karte(daten.AktuelleKarte())
{
    setObjectName(QStringLiteral("stempelkarteDialog"));
    setWindowTitle(QStringLiteral("Stempelkarte"));
    char monat[16];
    std::snprintf(monat, sizeof monat, "%d", m_daten.AktMonat + 1);
    FeldBytesSchreiben(m_karte.Monat, monat);

    VorlageGroesse(309, 221);
    Rahmen(3, 12, 180, 204);
    Rahmen(186, 12, 114, 144);
    Rahmen(186, 168, 114, 48);

    // Die Reihenfolge der Steuerelemente ist die der Felder in der Karte.
    Statisch(m_karte.Jahr, 282, 0, 24, 12, QStringLiteral("jahrLabel"));
    Statisch(m_karte.Monat, 246, 0, 18, 12, QStringLiteral("monatLabel"));
    Statisch(m_karte.Name, 96, 0, 60, 12, QStringLiteral("nameLabel"));
    Statisch(m_karte.AbtNr, 180, 0, 42, 12, QStringLiteral("abtNrLabel"));
    Statisch(m_karte.PersNr, 30, 0, 42, 12, QStringLiteral("persNrLabel"));
    Beschriftung(QStringLiteral("Pers.Nr"), 0, 0, 30, 12);
    Beschriftung(QStringLiteral("Name"), 72, 0, 24, 12);
    Beschriftung(QStringLiteral("Abt. Nr"), 156, 0, 24, 12);
    Beschriftung(QStringLiteral("Monat:"), 222, 0, 24, 12);
    Beschriftung(QStringLiteral("Jahr"), 264, 0, 18, 12);

    // Spalte für Spalte, wie die Felder in der Karte liegen: alle Beginne, alle Enden, alle Stunden.
    const char *spalten[3] = { "beginnEdit_%1", "endeEdit_%1", "stundenEdit_%1" };
    const auto feld = [this](int spalte, int tag) -> std::span<char> {
        switch (spalte) {
        case 0:
            return m_karte.Beginn[tag];
        case 1:
            return m_karte.Ende[tag];
        default:
            return m_karte.Stunden[tag];
        }
    };
    TFeldEdit *tage[31][3] = {};
    for (int spalte = 0; spalte < 3; ++spalte) {
        for (int tag = 0; tag < 31; ++tag) {
            const QString name = QString::fromLatin1(spalten[spalte]).arg(tag + 1, 2, 10, QLatin1Char('0'));
            tage[tag][spalte] = Edit(feld(spalte, tag), TagX(tag, spalte), TagY(tag), 24, 12, name);
        }
    }
    for (int tag = 0; tag < 31; ++tag) {
        QLabel *nummer = Beschriftung(QString::number(tag + 1), tag < 16 ? 4 : 89, TagY(tag) + 1, 11, 10);
        nummer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        nummer->setBuddy(tage[tag][0]);
    }

    Beschriftung(QStringLiteral("Summe:"), 104, 204, 40, 10);
    Umranden(Statisch(m_karte.Summe, 145, 202, 30, 12, QStringLiteral("summeLabel")));
    Umranden(Statisch(m_karte.Sollstunden, 252, 23, 30, 12, QStringLiteral("sollstundenLabel")));
    TFeldEdit *vormonat = Edit(m_karte.GazVormonat, 252, 35, 30, 12, QStringLiteral("gazVormonatEdit"));
    Umranden(Statisch(m_karte.PersSollstunden, 252, 52, 30, 12, QStringLiteral("persSollstundenLabel")));
    Umranden(Statisch(m_karte.Arbeitsstunden, 252, 80, 30, 12, QStringLiteral("arbeitsstundenLabel")));
    Umranden(Statisch(m_karte.BezFehlzeit, 252, 92, 30, 12, QStringLiteral("bezFehlzeitLabel")));
    Umranden(Statisch(m_karte.GesBezStunden, 252, 107, 30, 12, QStringLiteral("gesBezStundenLabel")));
    Umranden(Statisch(m_karte.GazFolgemonat, 252, 133, 30, 12, QStringLiteral("gazFolgemonatLabel")));
    Beschriftung(QStringLiteral("Sollstunden"), 192, 24, 54, 12);
    Beschriftung(QStringLiteral("GAZ Vormonat"), 192, 36, 54, 12)->setBuddy(vormonat);
    Linie(192, 49, 101, 1);
    Beschriftung(QStringLiteral("pers. Sollstd."), 192, 55, 54, 12);
    Beschriftung(QStringLiteral("Arbeitsstd."), 192, 81, 54, 12);
    Beschriftung(QStringLiteral("bez. Fehlzeit"), 192, 93, 54, 12);
    Linie(192, 105, 103, 1);
    Beschriftung(QStringLiteral("ges. bez. Std."), 192, 111, 54, 12);
    Beschriftung(QStringLiteral("GAZ Folgemonat"), 192, 135, 54, 12);

    QPushButton *berechnen = Knopf(QStringLiteral("Berechn."), 204, 169, 36, 24, QStringLiteral("berechnenButton"));
    QPushButton *ok = Knopf(QStringLiteral("Schalter"), 204, 193, 40, 20, QStringLiteral("schalterButton"));
    QPushButton *abbruch = Knopf(QStringLiteral("Abbruch"), 258, 169, 40, 20, QStringLiteral("abbruchButton"));
    QPushButton *hilfe = Knopf(QStringLiteral("Hilfe"), 258, 193, 32, 20, QStringLiteral("hilfeButton"));

    // Tag für Tag über die drei Einträge, dann die Knöpfe, zuletzt der Übertrag.
    QWidget *vorher = nullptr;
    auto weiter = [this, &vorher](QWidget *naechstes) {
        if (vorher)
            setTabOrder(vorher, naechstes);
        vorher = naechstes;
    };
    for (auto &tag : tage) {
        for (TFeldEdit *edit : tag)
            weiter(edit);
    }
    for (QWidget *knopf : { static_cast<QWidget *>(berechnen),
             static_cast<QWidget *>(ok),
             static_cast<QWidget *>(abbruch),
             static_cast<QWidget *>(hilfe) })
        weiter(knopf);
    weiter(vormonat);
    tage[0][0]->setFocus();

    connect(berechnen, &QPushButton::clicked, this, &TStempelkarte::CmBerechnen);
    KnoepfeVerbinden(ok, abbruch, hilfe, HilfeStempelkarte);
    BindungAbschliessen();
}

void TStempelkarte::CmBerechnen()
{
    SteuerelementeInPuffer();
    KarteBerechnen(m_karte, m_daten.Arbeitszeit, [this](int, const std::string &text) {
        MeldungZeigen(this,
            { QMessageBox::Critical, QString(), QString::fromStdString(text), QMessageBox::Ok, QMessageBox::Ok, {} });
    });
    PufferInSteuerelemente();
    emit Berechnet();
}
