// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "dialog/meldung.h"

#include <QCoreApplication>
#include <QPushButton>

namespace
{

// Decides whether a message needs a window at all. MeldungZeigen asks the application object
// first, then the function set in TMeldungsNaht, and builds a real box only if neither answers;
// Warnen takes the same path.
bool Unterdrueckt()
{
    // Without an application object, or with one lacking the interface, the cast yields null and
    // messages are shown.
    const auto *anwendung = dynamic_cast<const TMeldungsAnwendung *>(QCoreApplication::instance());
    return anwendung && anwendung->MeldungenUnterdrueckt();
}

} // namespace

QMessageBox::StandardButton MeldungZeigen(QWidget *besitzer, const TMeldung &meldung)
{
    if (Unterdrueckt())
        return meldung.Vorgabe;
    if (const auto &naht = TMeldungsNaht::Gesetzt())
        return naht(besitzer, meldung);
    QMessageBox box(meldung.Symbol, meldung.Titel, meldung.Text, meldung.Knoepfe, besitzer);
    // Plain text keeps names or paths containing angle brackets from being rendered as markup.
    box.setTextFormat(Qt::PlainText);
    if (!meldung.Details.isEmpty())
        box.setDetailedText(meldung.Details);
    if (meldung.Vorgabe != QMessageBox::NoButton) {
        box.setDefaultButton(meldung.Vorgabe);
        // Escape then gives the same answer as a suppressed message: Vorgabe.
        box.setEscapeButton(meldung.Vorgabe);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void Warnen(QWidget *besitzer, const QString &titel, const QString &text, const QString &details)
{
    MeldungZeigen(besitzer, { QMessageBox::Warning, titel, text, QMessageBox::Ok, QMessageBox::Ok, details });
}
