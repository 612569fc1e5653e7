#include "LargeFolder.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>

#include "DemoFolder.h"
#include "core/setup/SetupValues.h"
#include "core/upgrade/DbCheck.h"
#include "core/upgrade/SupportingIndexes.h"
#include "platform/db/Database.h"
#include "platform/paths/DataFolder.h"

namespace qel::bench {

namespace {

const int kThisYear = QDate::currentDate().year();

QString chart(int i) { return QStringLiteral("%1").arg(i, 6, 10, QChar(u'0')); }

// Rows inserted through one prepared statement per table, in one transaction.
class Writer {
public:
    explicit Writer(const QString& setting) {
        db::DbError e;
        db_ = db::Database::open(setting, db::OpenMode::ReadWrite, e);
        if (e) qFatal("%s", qPrintable(e.description));
        db_.execute(QStringLiteral("PRAGMA synchronous = OFF"));
        db_.beginTransaction();
    }
    ~Writer() { db_.commit(); }
    void row(const QString& table, const QStringList& fields, const QVariantList& values) {
        QStringList marks;
        for (qsizetype i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
        const db::DbError e = db_.execute(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, fields.join(u','), marks.join(u',')), values);
        if (e) qFatal("%s", qPrintable(e.description));
    }

private:
    db::Database db_;
};

void make(const LargeFolderSize& n) {
    QRandomGenerator rng(42);
    std::map<int, QString> setup = demo::demoSetupValues(QDate::currentDate());
    setup[19] = QStringLiteral("%1-01-01").arg(kThisYear - n.years + 1);
    demo::createSetupDatabase(setup);
    Load_Setup_Value();
    for (int code : {20, 21, 22, 23, 24, 25, 26, 27, 32, 44, 49}) demo::createDatabaseOf(code);
    Class_Qel_DB_Check().Database_Checking();
    Ensure_Supporting_Indexes();
    {
        Writer w(Person_Db_Path);
        for (int i = 1; i <= n.patients; ++i)
            w.row(QStringLiteral("Person"), {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("Id")},
                  {chart(i), QStringLiteral("환자%1").arg(i), QStringLiteral("8001011%1").arg(i % 1000000, 6, 10, QChar(u'0'))});
    }
    {
        Writer w(Dis_Db_Path);
        for (int i = 1; i <= n.diseases; ++i)
            w.row(QStringLiteral("Dis"), {QStringLiteral("Code"), QStringLiteral("Nmk"), QStringLiteral("Nme")},
                  {QStringLiteral("X%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("질병 이름 %1 번").arg(i), QStringLiteral("disease %1").arg(i)});
    }
    {
        Writer w(Diagnose_Db_Path);
        const char* kinds[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "12", "14", "17", "98"};
        std::map<std::pair<int, int>, int> serial;
        for (int i = 0; i < n.certificates; ++i) {
            const int k = static_cast<int>(rng.bounded(static_cast<int>(std::size(kinds))));
            const int year = kThisYear - static_cast<int>(rng.bounded(n.years));
            const int no = ++serial[{k, year}];
            const QString y = QString::number(year);
            const QString number = QStringLiteral("%1").arg(no, 4, 10, QChar(u'0'));
            w.row(QStringLiteral("Diagnose"),
                  {QStringLiteral("\"Key\""), QStringLiteral("Yy"), QStringLiteral("\"No\""), QStringLiteral("Sw"), QStringLiteral("tt10"),
                   QStringLiteral("tt2"), QStringLiteral("tt43")},
                  {y + number + QString::fromLatin1(kinds[k]), y, number, QString::fromLatin1(kinds[k]),
                   chart(1 + static_cast<int>(rng.bounded(n.patients))), QStringLiteral("환자"), y + QStringLiteral("-06-15")});
        }
        for (int i = 0; i < n.certificates / 10; ++i)
            w.row(QStringLiteral("DiagHead"), {QStringLiteral("DiagIndex_I"), QStringLiteral("ChartNo_T"), QStringLiteral("YYYY_T"), QStringLiteral("No_T")},
                  {11, chart(1 + static_cast<int>(rng.bounded(n.patients))), QString::number(kThisYear - static_cast<int>(rng.bounded(n.years))),
                   QStringLiteral("%1").arg(i + 1, 4, 10, QChar(u'0'))});
    }
    const QString busy = busyPatient();
    for (int yi = 0; yi < n.years; ++yi) {
        const int year = kThisYear - yi;
        demo::createDatabaseOf(28, QDate(year, 1, 1));
        Writer w(Setup_Value[28] + QString::number(year));
        for (int i = 0; i < n.visitsPerYear; ++i) {
            const bool mine = i % 100 == 0;
            const QString c = mine ? busy : chart(1 + static_cast<int>(rng.bounded(n.patients)));
            const QString ymd = QStringLiteral("%1%2%3").arg(year).arg(1 + i % 12, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0'));
            w.row(QStringLiteral("List"), {QStringLiteral("\"Key\""), QStringLiteral("Code"), QStringLiteral("Ymd"), QStringLiteral("TPrice")},
                  {ymd + u'^' + c + u'^' + QString::number(i), c, ymd, 1000 + i % 5000});
        }
    }
    for (int m = 0; m < n.years * 12; ++m) {
        const QDate month = QDate(kThisYear, QDate::currentDate().month(), 1).addMonths(-m);
        demo::createDatabaseOf(30, month);
        Writer w(Setup_Value[30] + month.toString(QStringLiteral("yyMM")));
        for (int i = 0; i < n.chartRowsPerMonth; ++i) {
            const QString c = i == 0 ? busy : chart(1 + static_cast<int>(rng.bounded(n.patients)));
            const QString ymd = month.toString(QStringLiteral("yyyyMM")) + QStringLiteral("%1").arg(1 + i % 28, 2, 10, QChar(u'0'));
            w.row(QStringLiteral("Dis"), {QStringLiteral("\"Key\""), QStringLiteral("Code"), QStringLiteral("Sw"), QStringLiteral("Code1"),
                                          QStringLiteral("Nm1"), QStringLiteral("Code2"), QStringLiteral("Nm2")},
                  {c + QStringLiteral("^01^") + QString::number(i), c, QStringLiteral("01"), QStringLiteral("J069"), QStringLiteral("URI"),
                   QStringLiteral("I10"), QStringLiteral("HTN")});
            w.row(QStringLiteral("Slip"), {QStringLiteral("\"Key\""), QStringLiteral("Code"), QStringLiteral("YMD"), QStringLiteral("\"No\""),
                                           QStringLiteral("Code1"), QStringLiteral("Nm1"), QStringLiteral("Bun1"), QStringLiteral("Code2"),
                                           QStringLiteral("Nm2"), QStringLiteral("Bun2")},
                  {c + u'^' + ymd + u'^' + QString::number(i), c, ymd, QStringLiteral("1"), QStringLiteral("AA254"), QStringLiteral("재진"), 1,
                   QStringLiteral("TY500"), QStringLiteral("약"), 12});
            w.row(QStringLiteral("Present"), {QStringLiteral("\"Key\""), QStringLiteral("Code"), QStringLiteral("YMD"), QStringLiteral("Pre1"),
                                              QStringLiteral("Pre2")},
                  {c + u'^' + ymd + u'^' + QString::number(i), c, ymd, QStringLiteral("기침 콧물"), QStringLiteral("^처방")});
        }
    }
}

}  // namespace

QString busyPatient() { return chart(7); }

void openLargeFolder(const LargeFolderSize& size) {
    const QString root = QDir::tempPath() + QStringLiteral("/qel-bench-large-1");
    paths::setDataRoot(root);
    db::Database::setDefaultBusyTimeout(5000);
    if (!QFile::exists(root + QStringLiteral("/ready"))) {
        std::fprintf(stderr, "making the benchmark data folder in %s (once)...\n", qPrintable(root));
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        make(size);
        QFile ready(root + QStringLiteral("/ready"));
        ready.open(QIODevice::WriteOnly);
    }
    Load_Setup_Value();
}

}  // namespace qel::bench
