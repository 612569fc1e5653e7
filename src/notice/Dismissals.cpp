/*
 * Keeps, in two keys of an ini file, which page date was last shown and whether the user ticked it
 * away, and decides from them whether a page appears again. A new page date brings the page back
 * even after a tick.
 */
#include "notice/Dismissals.h"

#include "platform/ini/ProfileFile.h"

namespace qel::notice {

namespace {

const QString kSection = QStringLiteral("info");

QString read(const QString& iniFile, const char* key) {
    return ini::readProfileString(iniFile, kSection, QLatin1String(key));
}

bool write(const QString& iniFile, const DismissalKeys& keys, const QString& pageDate,
           const QString& review) {
    // Both keys are written even if the first write fails; the result is true only when both
    // succeeded.
    const bool date = ini::writeProfileString(iniFile, kSection, QLatin1String(keys.date), pageDate);
    return ini::writeProfileString(iniFile, kSection, QLatin1String(keys.review), review) && date;
}

}  // namespace

Dismissal readDismissal(const QString& iniFile, const DismissalKeys& keys) {
    return {read(iniFile, keys.date), read(iniFile, keys.review) == u"1"};
}

bool shouldShow(const QString& pageDate, const Dismissal& dismissal) {
    return pageDate != dismissal.lastDate || !dismissal.review;
}

bool recordShown(const QString& iniFile, const DismissalKeys& keys, const QString& pageDate) {
    return write(iniFile, keys, pageDate, QString());
}

bool recordTicked(const QString& iniFile, const DismissalKeys& keys, const QString& pageDate) {
    return write(iniFile, keys, pageDate, QStringLiteral("1"));
}

}  // namespace qel::notice
