// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "app/druckwerkladen.h"

#include "dialog/programmteil.h"

#include <QLibrary>

QString DruckBibliothek()
{
    return ProgrammTeilSuchen(QStringLiteral("libgleitzeit-druck.so"), QStringLiteral(GLEITZEIT_DRUCK_RELATIV), false);
}

std::unique_ptr<TDruckwerk> DruckwerkLaden(const QString &bibliothek, QString &grund)
{
    if (bibliothek.isEmpty()) {
        grund = QStringLiteral("libgleitzeit-druck.so liegt weder neben dem Programm noch unter %1.")
                    .arg(QStringLiteral(GLEITZEIT_DRUCK_RELATIV));
        return nullptr;
    }
    // Nie entladen: das Druckwerk und Qts Druckteil bleiben, solange das Programm läuft. Alle
    // Verweise gleich beim Laden binden, damit eine unpassende Bibliothek hier scheitert und nicht
    // erst mitten im Drucken.
    QLibrary bibliotheksDatei(bibliothek);
    bibliotheksDatei.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!bibliotheksDatei.load()) {
        grund = bibliotheksDatei.errorString();
        return nullptr;
    }
    const auto anlegen = reinterpret_cast<TDruckwerkAnlegen>(bibliotheksDatei.resolve(GLEITZEIT_DRUCKWERK_EINSPRUNG));
    if (!anlegen) {
        grund = QStringLiteral("%1 ist keine Druckbibliothek von Gleitzeit: ihr fehlt %2.")
                    .arg(bibliothek, QStringLiteral(GLEITZEIT_DRUCKWERK_EINSPRUNG));
        return nullptr;
    }
    std::unique_ptr<TDruckwerk> druckwerk(anlegen(GLEITZEIT_VERSION));
    if (!druckwerk)
        grund = QStringLiteral("%1 gehört nicht zu Gleitzeit %2.").arg(bibliothek, QStringLiteral(GLEITZEIT_VERSION));
    return druckwerk;
}
