// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Was das Hauptfenster vom Drucken braucht: der eine Drucker des Programms und die drei
// Druckbefehle. Der Drucker entsteht erst beim ersten Gebrauch, weil das Drucksystem nicht immer
// schnell antwortet; dieser Kopf hält Qts Druckteil aus dem Hauptfenster heraus.

#include <memory>

class QPrinter;
class QWidget;
struct TGleitzeitDaten;

class TDruckwerk
{
public:
    TDruckwerk();
    ~TDruckwerk();
    TDruckwerk(const TDruckwerk &) = delete;
    TDruckwerk &operator=(const TDruckwerk &) = delete;

    // Für Druck, Einrichtung und Vorschau derselbe.
    [[nodiscard]] QPrinter &Drucker();
    // Druckdialog, dann die Seite des aktuellen Monats.
    void Drucken(QWidget *besitzer, const TGleitzeitDaten &daten);
    // "Druckereinrichtung"; nur eine bestätigte Wahl ändert den Drucker.
    void Einrichten(QWidget *besitzer);
    // Die Seitenansicht, modal.
    void Seitenansicht(QWidget *besitzer, const TGleitzeitDaten &daten);

private:
    std::unique_ptr<QPrinter> m_drucker;
};
