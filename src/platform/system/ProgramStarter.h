#pragma once
// Starting another program of the installation: a fixed "C:\Qel\..." name mapped into the data folder, its
// arguments passed one by one (never through a shell), not waited for.
#include <QString>
#include <QStringList>

namespace qel::sys {

// The file a program name maps to: the mapped path, or the same without ".exe" when only that exists.
QString programFile(const QString& windowsPath);

// Starts the program; false when it is missing or could not be started.
bool startProgram(const QString& windowsPath, const QStringList& arguments);

}  // namespace qel::sys
