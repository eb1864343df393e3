// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "settings/arbeitszeit.h"

#include "dialog/erklaerung.h"
#include "dialog/feldedit.h"
#include "dialog/hilfe.h"
#include "store/gleitzeitdaten.h"
#include "timecard/lesart.h"

#include <QLabel>
#include <QPushButton>

#include <tuple>

// Lays out four edit fields over the members of the caller's block and hands the bytes of the same
// block to the base class. Three of the fields also get a check that reads the field as the
// calculation would and passes the resulting hint on. The check runs while the user types, when
// the field is left and once when the dialog is first shown; for that last run the constructor
// collects the checks in m_pruefungen and showEvent works through them. The destructor cuts the
// signals before the fields go.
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
    // Four rows at y 38, 50, 62 and 74, with labels at x 73, fields at 139 and units at 163. Row
    // distance and height are both 12, so the rows touch without overlapping.
    QLabel *rundungText = Beschriftung(QStringLiteral("Rundung "), 73, 38, 60, 12);
    QLabel *taeglichText = Beschriftung(QStringLiteral("tägl. Arbeitszeit"), 73, 50, 60, 12);
    QLabel *vesperText = Beschriftung(QStringLiteral("Vesperpause"), 73, 62, 60, 12);
    QLabel *mittagText = Beschriftung(QStringLiteral("Mittagspause"), 73, 74, 60, 12);
    TFeldEdit *rundung = Edit(arbeitszeit.Rundung, 139, 38, 12, 12, QStringLiteral("rundungEdit"));
    // Twice as wide as the other fields, for a decimal number: 139 + 24 = 163, exactly where its
    // unit begins. A wider field would cover "Std. (dez)".
    TFeldEdit *taeglich = Edit(arbeitszeit.TaeglArbeitszeit, 139, 50, 24, 12, QStringLiteral("taeglArbeitszeitEdit"));
    TFeldEdit *vesper = Edit(arbeitszeit.Vesperpause, 139, 62, 12, 12, QStringLiteral("vesperpauseEdit"));
    TFeldEdit *mittag = Edit(arbeitszeit.Mittagspause, 139, 74, 12, 12, QStringLiteral("mittagspauseEdit"));
    QLabel *rundungMin = Beschriftung(QStringLiteral("min."), 163, 38, 16, 12);
    QLabel *vesperMin = Beschriftung(QStringLiteral("min."), 163, 62, 16, 12);
    QLabel *mittagMin = Beschriftung(QStringLiteral("min."), 163, 74, 16, 12);
    QLabel *stunden = Beschriftung(QStringLiteral("Std. (dez)"), 163, 50, 36, 12);
    // Ein Vorleser nennt das Feld mit seiner Beschriftung; Tooltip und Beschreibung sagen, was es ist.
    const QString rundungErklaerung =
        QStringLiteral("Rundung in Minuten, eine Ziffer. Sie wird gespeichert, aber „Berechn.“ rechnet nicht damit: "
                       "Uhrzeiten zählen auf die Minute, wie sie eingetragen sind.");
    const QString taeglichErklaerung =
        QStringLiteral("Tägliche Arbeitszeit: die Sollzeit eines Arbeitstages in Dezimalstunden mit Punkt, 7.2 sind 7 "
                       "Stunden 12 Minuten. Sie zählt für jeden Solltag und für jeden Tag mit U, K oder E.");
    const QString vesperErklaerung =
        QStringLiteral("Vesperpause in Minuten; sie geht von jedem Tag mit Uhrzeiten ab, gleich wie lang er ist.");
    const QString mittagErklaerung =
        QStringLiteral("Mittagspause in Minuten; sie geht von jedem Tag mit Uhrzeiten ab, gleich wie lang er ist.");
    // Der Vorleser hört nur die Einheit; was das Feld bewirkt, steht im Tooltip und in der Hilfe.
    for (const auto &[edit, text, name, erklaerung, kurz] :
        { std::tuple { rundung, rundungText, "Rundung", rundungErklaerung, "Minuten" },
            std::tuple { taeglich, taeglichText, "tägl. Arbeitszeit", taeglichErklaerung, "Dezimalstunden" },
            std::tuple { vesper, vesperText, "Vesperpause", vesperErklaerung, "Minuten" },
            std::tuple { mittag, mittagText, "Mittagspause", mittagErklaerung, "Minuten" } }) {
        // The names in the tuples are plain char literals, one with an umlaut, hence the
        // conversion from UTF-8.
        edit->setAccessibleName(QString::fromUtf8(name));
        ErklaerungSetzen(edit, erklaerung, QString::fromUtf8(kurz));
        // The label gets the same explanation as its field, so pointing at either one shows it.
        ErklaerungSetzen(text, erklaerung, QString::fromUtf8(kurz));
    }
    for (QLabel *minuten : { rundungMin, vesperMin, mittagMin })
        ErklaerungSetzen(minuten, QStringLiteral("Minuten."));
    ErklaerungSetzen(stunden, QStringLiteral("Dezimalstunden: 7.5 sind 7 Stunden 30 Minuten."));

    // Was "Berechn." liest: die tägliche Arbeitszeit und die beiden Pausen, nicht die Rundung.
    for (const auto &[edit, art] : { std::pair { taeglich, TZahlFeld::TaeglArbeitszeit },
             std::pair { vesper, TZahlFeld::Pause },
             std::pair { mittag, TZahlFeld::Pause } }) {
        // The check outlives this pass of the loop, so it holds its own copies of edit and art.
        // The form edit = edit is needed because C++ before C++20 cannot capture structured
        // bindings by their bare name.
        auto pruefen = [edit = edit, art = art](TPruefAnlass anlass) {
            // Reads from the edit field, not from arbeitszeit, so the hint follows what is being
            // typed before anything is accepted.
            const TLesart lesart = ZahlFeldLesen(UebertragBytes(*edit), art);
            LesehinweisPruefen(edit, { QString::fromStdString(lesart.Hinweis), lesart.Fehlt() }, anlass);
        };
        // textEdited reports only input by the user, not text set by the program. Values that are
        // there from the start are therefore checked by showEvent.
        connect(edit, &QLineEdit::textEdited, this, [pruefen] {
            pruefen(TPruefAnlass::Tippen);
        });
        // Comes with the Enter key as well as with the loss of focus, so one field can be checked
        // twice in a row.
        connect(edit, &QLineEdit::editingFinished, this, [pruefen] {
            pruefen(TPruefAnlass::Verlassen);
        });
        // Only stored here; the full check waits until the dialog is shown.
        m_pruefungen.push_back([pruefen] {
            pruefen(TPruefAnlass::Voll);
        });
    }
    // The label texts contain no & and so give no shortcut; the buddy ties each label to its field
    // for screen readers.
    rundungText->setBuddy(rundung);
    taeglichText->setBuddy(taeglich);
    vesperText->setBuddy(vesper);
    mittagText->setBuddy(mittag);

    // The description of the dialog further down spells out this order; change both together.
    TabFolge({ ok, abbruch, hilfe, rundung, taeglich, vesper, mittag });
    KnoepfeVerbinden(ok, abbruch, hilfe, HilfeArbeitszeit);
    ErklaerungSetzen(ok,
        QStringLiteral("Übernimmt die Regeln und schließt; sie gelten ab dem nächsten „Berechn.“ einer Karte. Die "
                       "Eingabetaste in einem Feld tut dasselbe."));
    ErklaerungSetzen(abbruch, QStringLiteral("Schließt, ohne etwas zu ändern; Escape tut dasselbe."));
    ErklaerungSetzen(hilfe, QStringLiteral("Hilfe zur Arbeitszeit, auch mit F1."));
    ErklaerungSetzen(this,
        QStringLiteral("Tab geht von „Schalter“ über „Abbruch“ und „Hilfe“ zu den vier Feldern. Die Eingabetaste "
                       "übernimmt wie „Schalter“, Escape schließt wie „Abbruch“, ohne etwas zu ändern."),
        QStringLiteral("F1 erklärt Felder und Tasten."));
    BindungAbschliessen();
}

// The fields are child widgets, deleted only in the base destructor, when the members of this
// class are already gone. Here they all still exist, so findChildren reaches each one and
// disconnect removes its connections to this dialog.
TArbeitszeit::~TArbeitszeit()
{
    for (auto *edit : findChildren<QLineEdit *>())
        edit->disconnect(this);
}

void TArbeitszeit::showEvent(QShowEvent *event)
{
    TTransferDialog::showEvent(event);
    // A show event comes again whenever the dialog is hidden and shown once more; the checks run
    // only the first time.
    if (m_gezeigt)
        return;
    // Set before the loop, so a show event arriving during a check would not start the checks
    // again.
    m_gezeigt = true;
    // The checks hold bare pointers to the fields, which stay valid because the fields belong to
    // this dialog.
    for (const auto &pruefen : m_pruefungen)
        pruefen();
}
