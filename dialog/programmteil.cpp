// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "dialog/programmteil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Looks for a named file first beside the running executable, then in the directory that relativ
// reaches from there; the first regular file wins, and ausfuehrbar additionally demands execute
// permission.
QString ProgrammTeilSuchen(const QString &name, const QString &relativ, bool ausfuehrbar)
{
    const QDir programm(QCoreApplication::applicationDirPath());
    // cleanPath folds any ".." in relativ without touching the file system.
    for (const QString &ort : { programm.absolutePath(), QDir::cleanPath(programm.absoluteFilePath(relativ)) }) {
        const QFileInfo teil(QDir(ort), name);
        if (teil.isFile() && (!ausfuehrbar || teil.isExecutable()))
            return teil.absoluteFilePath();
    }
    return {};
}
