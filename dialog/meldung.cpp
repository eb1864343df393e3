// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "dialog/meldung.h"

#include <QPushButton>

namespace
{

TMeldungsNaht &Naht()
{
    static TMeldungsNaht naht;
    return naht;
}

bool Unterdrueckt = false;

} // namespace

void MeldungenUnterdruecken()
{
    Unterdrueckt = true;
}

QMessageBox::StandardButton MeldungZeigen(QWidget *besitzer, const TMeldung &meldung)
{
    if (Unterdrueckt)
        return meldung.Vorgabe;
    if (Naht())
        return Naht()(besitzer, meldung);
    QMessageBox box(meldung.Symbol, meldung.Titel, meldung.Text, meldung.Knoepfe, besitzer);
    box.setTextFormat(Qt::PlainText);
    if (!meldung.Details.isEmpty())
        box.setDetailedText(meldung.Details);
    if (meldung.Vorgabe != QMessageBox::NoButton) {
        box.setDefaultButton(meldung.Vorgabe);
        box.setEscapeButton(meldung.Vorgabe);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void MeldungsNahtSetzen(TMeldungsNaht naht)
{
    Naht() = std::move(naht);
}
