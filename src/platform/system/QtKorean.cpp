/*
 * Loads Qt's Korean texts and hands them to the application, which must already exist to own the
 * translator.
 */
#include "platform/system/QtKorean.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qel::sys {

bool installQtKorean() {
    // Set only after success: a failed call leaves it null, so the next call tries again.
    static QTranslator* installed = nullptr;
    if (installed) return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_ko"), folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        qWarning("Qt's Korean translation qtbase_ko is not in %s: Qt's dialogs speak English", qPrintable(folder));
        return false;
    }
    installed = translator;
    return true;
}

}  // namespace qel::sys
