// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Womit ein Dialog des Programms endet (QDialog::exec, result()): die Nummer seines Knopfes,
// "Schalter" 1 und "Abbruch" 2. Ok ist QDialog::Accepted, also meldet OK auch accepted().
// Abbruch ist nicht QDialog::Rejected (0): ein Abbruch meldet darum weder accepted() noch
// rejected(), nur finished(2). Wer auf das Ende eines Dialogs wartet, hört auf finished() und
// vergleicht mit Abbruch.
namespace Dialog
{
enum Ergebnis { Ok = 1, Abbruch = 2 };
} // namespace Dialog
