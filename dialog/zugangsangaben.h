// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Was ein Steuerelement über Qts eigene Angaben hinaus für Tooltip und Vorleser trägt. Die Angaben
// hängen als Kind am Steuerelement und enden mit ihm; lesen und schreiben tun sie nur die
// Zugriffe in feldzugang.h, erklaerung.h und ansage.h.

#include <QAccessible>
#include <QObject>
#include <QString>

#include <optional>

class TZugangsAngaben : public QObject
{
    Q_OBJECT
public:
    // Die Angaben des Steuerelements, oder nullptr, solange es keine hat.
    [[nodiscard]] static const TZugangsAngaben *Von(const QObject *steuerelement)
    {
        return steuerelement->findChild<TZugangsAngaben *>(QString(), Qt::FindDirectChildrenOnly);
    }
    // Die Angaben, beim ersten Mal angelegt.
    [[nodiscard]] static TZugangsAngaben &Zu(QObject *steuerelement)
    {
        auto *angaben = steuerelement->findChild<TZugangsAngaben *>(QString(), Qt::FindDirectChildrenOnly);
        return angaben ? *angaben : *new TZugangsAngaben(steuerelement);
    }

    // Ein gebundener statischer Text: Name ist seine Beschriftung, Wert sein Text.
    bool Wert = false;
    // Die Rolle eines schlichten QWidget, etwa eine Tabelle um ein Raster von Feldern.
    QAccessible::Role Rolle = QAccessible::NoRole;
    // Ein Text zum Lesen ohne eigenes Textfeld (die Zeilen einer gezeichneten Seite).
    std::optional<QString> LeseText;
    // Die Beschriftung einer Auswahlliste, die ihr Name vor die Wahl setzt.
    std::optional<QString> Beschriftung;
    // Die drei Teile der Beschreibung: was es ist, ob der Wert veraltet ist, wie es gelesen wird.
    QString Erklaerung;
    QString Veraltet;
    QString Lesehinweis;
    // Die kurze Beschreibung für Vorleser, wenn die ganze Erklärung zu lang zum Anhören ist: dann
    // nennt die Beschreibung sie und den Zustand in wenigen Wörtern, der Tooltip alles.
    QString Kurz;
    // Die Schreibmarke eines Texts zum Lesen.
    int LeseCursor = 0;
    // Was das Steuerelement zuletzt als Hinweis sagte (Tooltip und Ansage).
    QString Hinweis;

private:
    explicit TZugangsAngaben(QObject *steuerelement)
        : QObject(steuerelement)
    {
    }
};
