// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Lädt die Druckbibliothek beim ersten Druckbefehl, statt dass jeder Start Qts Druckteil lädt.

#include "printing/druckwerk.h"

#include <QString>

#include <memory>

// Die Druckbibliothek neben dem Programm oder unter lib/gleitzeit; leer, wenn sie fehlt.
[[nodiscard]] QString DruckBibliothek();

// Lädt die Bibliothek und legt ihr Druckwerk an; sonst nullptr, und grund sagt, warum.
[[nodiscard]] std::unique_ptr<TDruckwerk> DruckwerkLaden(const QString &bibliothek, QString &grund);
