#pragma once
// The dismissals of a notice page in notice.ini, section [info]: the date the page last carried when it was
// shown or dismissed, and "1" when the user ticked it away for that date.
#include <QString>

namespace qel::notice {

struct DismissalKeys {
    const char* date;    // qellastdate, kmalastdate
    const char* review;  // qelreview, kmareview
};

struct Dismissal {
    QString lastDate;  // empty when absent
    bool review;       // the review key holds exactly "1"
};

// The page's keys as stored (blanks around a value ignored; a missing file or key reads as empty).
Dismissal readDismissal(const QString& iniFile, const DismissalKeys& keys);

// A page of this date is shown unless it is the date last ticked away.
bool shouldShow(const QString& pageDate, const Dismissal& dismissal);

// The page was shown: its date, and an empty review so that it comes again until ticked away. False when the
// file could not be written.
bool recordShown(const QString& iniFile, const DismissalKeys& keys, const QString& pageDate);

// The user ticked the page away for this date.
bool recordTicked(const QString& iniFile, const DismissalKeys& keys, const QString& pageDate);

}  // namespace qel::notice
