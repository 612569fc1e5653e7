#pragma once
// Visit days read from the yearly visit databases (table `list`): the days of a treatment period as the text the
// treatment confirmations put into their lines, and a patient's latest visit of some patient classes.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "platform/db/DbError.h"

namespace qel {

// The error of a blank setup code 28: no yearly visit database can be named.
extern const QString kNoVisitDatabaseMessage;

// The days ("YYYYMMDD", oldest first, each once) on which chartNo (trimmed) completed a visit (`Sw1` = 9) from `from`
// to `to`, both included, read from the yearly database of every year of the period; a year without its database is
// skipped. An invalid date, or `from` after `to`, gives no days. A blank setup code 28, or a database that exists but
// cannot be read, is an error and leaves `days` as it was.
db::DbError readVisitDays(const QString& chartNo, const QDate& from, const QDate& to, QStringList& days);

// The days month by month, one text a month: its year, "-", its two-digit month, ":" and its days without leading
// zeros joined by "," ("2006-01:5,12,20"); the days of one month that follow each other make one month.
QStringList visitMonthTexts(const QStringList& days);

// The months' texts joined by "/" ("2006-01:5,12,20/2006-02:3,17").
QString visitDaysText(const QStringList& days);

// readVisitDays followed by visitDaysText.
db::DbError Visit_Dates_Text(const QString& chartNo, const QDate& from, const QDate& to, QString& text);

// The text cut into lines: each takes 55 characters, or 56 when the 56th is "-", ":", "," or "/". Every piece is
// returned; a screen with fewer lines tells the user what it could not take.
QStringList visitTextLines(const QString& text);

// A row of visit dates under its month: the month the row's first day is in ("2006-01") and the row's text from
// that day on ("5,12,20/2006-02:3,").
struct VisitMonthRow {
    QString month, days;
};

// The joined text cut into at most `rows` rows as visitTextLines cuts it, except where that cut would fall inside a
// day or a month's heading: there the row ends after the last "," or "/" before it. A row that begins with a month's
// heading takes that month and the text after the heading; a row that begins inside a month takes that month and
// the whole piece. `rest` gets what the rows cannot take, under its month's heading ("2006-08:10,15").
std::vector<VisitMonthRow> visitMonthRows(const QString& text, int rows, QString& rest);

// The latest day ("YYYYMMDD") on which chartNo (trimmed) visited as one of the patient classes `classes` (`Gb1`)
// in the yearly database of `year`; empty when there is none or that year has no database. A blank setup code 28,
// or a database that exists but cannot be read, is an error.
db::DbError latestVisitDay(const QString& chartNo, int year, const QList<int>& classes, QString& day);

}  // namespace qel
