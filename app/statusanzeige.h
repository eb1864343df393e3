// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Statusleiste des Hauptfensters: ein Textbereich und die Anzeigen CAPS, NUM, SCRL
// und OVR. Unter X11 werden die Sperrtasten aus dem XKB-Zustand gelesen, wenn ein Fenster aktiv
// wird und nach einer Sperrtaste; jede andere echte Taste bringt den Zustand in ihren Modifikatoren
// mit (auch unter Wayland). OVR schaltet die Einfg-Taste um, und mit ihr überschreiben die Felder.

#include <QObject>

class QLabel;
class QStatusBar;
struct TEingabeModus;

class TStatusAnzeige : public QObject
{
    Q_OBJECT
public:
    // Einfg schaltet modus um; er muss die Anzeige überleben.
    TStatusAnzeige(QStatusBar *leiste, TEingabeModus &modus);

    // Liest die Sperrtasten neu, wo das Fenstersystem sie kennt, und zeigt alles an.
    void Aktualisieren();
    // Der Textbereich links, etwa "Gespeichert 09:41".
    void TextZeigen(const QString &text);

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    bool SperrtastenLesen();
    void SperrtasteGedrueckt(int taste);
    void Anzeigen();

    TEingabeModus &m_modus;
    QLabel *m_text = nullptr;
    QLabel *m_caps = nullptr;
    QLabel *m_numAnzeige = nullptr;
    QLabel *m_scrl = nullptr;
    QLabel *m_ovr = nullptr;
    bool m_gross = false;
    bool m_num = false;
    bool m_rollen = false;
    bool m_xkb = false; // der X-Server nennt die Sperrtasten
};
