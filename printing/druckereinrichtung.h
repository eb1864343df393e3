// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// "Druckereinrichtung": Drucker, Papier und Ausrichtung für den Drucker des Programms. Nur eine
// bestätigte Wahl ändert den Drucker; gespeichert wird sie nicht.

#include <QDialog>

class QComboBox;
class QPrinter;
class QRadioButton;

class TDruckereinrichtung : public QDialog
{
    Q_OBJECT
public:
    TDruckereinrichtung(QWidget *parent, QPrinter &drucker);

    void accept() override;

protected:
    // Alt und der Buchstabe einer Ausrichtung wählen sie, bevor sie den Fokus bekommt: ein Vorleser
    // nennt mit dem Fokus so schon die neue Wahl.
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void PapierFuellen();

    QPrinter &m_drucker;
    QComboBox *m_druckerWahl = nullptr;
    QComboBox *m_papier = nullptr;
    QRadioButton *m_hoch = nullptr;
    QRadioButton *m_quer = nullptr;
};
