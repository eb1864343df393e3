// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "printing/druckwerk.h"

#include "printing/drucken.h"
#include "printing/preview.h"

#include <QPrinter>

// Owns the program's one QPrinter, creates it on the first call to Drucker() and lends it by
// reference to printing, setup and preview.
TDruckwerk::TDruckwerk() = default;
// Defined here, where QPrinter is a complete type, because unique_ptr needs that to delete it.
TDruckwerk::~TDruckwerk() = default;

QPrinter &TDruckwerk::Drucker()
{
    if (!m_drucker)
        m_drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_drucker;
}

void TDruckwerk::Drucken(QWidget *besitzer, const TGleitzeitDaten &daten)
{
    KarteDrucken(besitzer, Drucker(), daten);
}

void TDruckwerk::Einrichten(QWidget *besitzer)
{
    DruckerEinrichten(besitzer, Drucker());
}

void TDruckwerk::Seitenansicht(QWidget *besitzer, const TGleitzeitDaten &daten)
{
    TPreview vorschau(besitzer, Drucker(), daten, Drucker().isValid());
    vorschau.exec();
}
