// Workstations at once (two on SQLite files, four on the database server, two of them on data folders of their
// own): each proposes the next number of the same kind and year and saves a new certificate under it insert-only. No certificate is overwritten; every attempt is stored under its own
// number, or refused and tried again under the next; a busy database is tried again, never taken as saved.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdlib>
#include <map>

#include "ChildProcess.h"
#include "DemoFolderTest.h"
#include "core/numbering/Numbering.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/store/RecordStore.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/paths/DataFolder.h"

using namespace qel;

namespace {

constexpr int kDiagnose = table_col::Diagnose;

// One workstation: stores `count` certificates and writes what each attempt came to into its log, a line each:
// "stored NUMBER ATTEMPT", "refused NUMBER", "busy" (the proposal or the save met the other's lock).
int workstation(const QString& name, int count, const QString& logPath) {
    QFile log(logPath);
    if (!log.open(QIODevice::WriteOnly)) return 2;
    QTextStream out(&log);
    db::Database::setDefaultBusyTimeout(2);  // the other's lock is met often, not waited out
    int attempt = 0;
    for (int stored = 0; stored < count;) {
        ++attempt;
        const NextNumber next = Set_Next_Diag_No(QStringLiteral("2026-05-01"), QStringLiteral("02"));
        if (next.error.number == db::kLocked) {
            out << "busy\n";
            continue;
        }
        if (next.error || next.yearNo.isEmpty()) return 3;
        Clear_Record_Buffer(kDiagnose);
        const QString key = next.yearNo + QStringLiteral("02");
        setBufferText(kDiagnose, QStringLiteral("Key"), key);
        setBufferText(kDiagnose, QStringLiteral("Yy"), next.yearNo.left(4));
        setBufferText(kDiagnose, QStringLiteral("No"), next.yearNo.mid(4));
        setBufferText(kDiagnose, QStringLiteral("Sw"), QStringLiteral("02"));
        setBufferText(kDiagnose, QStringLiteral("tt10"), name);
        setBufferText(kDiagnose, QStringLiteral("tt11"), QString::number(attempt));
        db::DbError e;
        Save_Record(kDiagnose, key, Diagnose_Db_Path, 1, SaveMode::InsertOnly, false, &e);
        if (!e) {
            out << "stored " << next.yearNo << ' ' << attempt << '\n';
            ++stored;
        } else if (e.number == db::kDuplicateValue) {
            out << "refused " << next.yearNo << '\n';
        } else if (e.number == db::kLocked) {
            out << "busy\n";
        } else {
            out << "error " << e.number << ' ' << e.description << '\n';
            return 4;
        }
    }
    return 0;
}

}  // namespace

class ConcurrencyTest : public qel::testing::OnBothBackends<qel::testing::DemoFolderTest> {};
QEL_ON_BOTH_BACKENDS(ConcurrencyTest);

TEST_P(ConcurrencyTest, WorkstationsNumberAndSaveNewCertificatesWithoutOverwritingEachOther) {
    const char* rounds = std::getenv("QEL_CONCURRENCY_ROUNDS");
    const int each = rounds && *rounds ? std::atoi(rounds) : 200;
    QStringList names{QStringLiteral("A"), QStringLiteral("B")};
    if (onServer()) names << QStringLiteral("C") << QStringLiteral("D");
    // on the server the last two are workstations of their own: a data folder each, with its own settings and the
    // database.ini that names the same server
    const auto folderOf = [&](const QString& n) {
        return onServer() && (n == u"C" || n == u"D") ? root() + QStringLiteral("/workstation-") + n : root();
    };
    for (const QString& n : names) {
        const QString folder = folderOf(n);
        if (folder == root()) continue;
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const char* file : {"Setup.db", "database.ini"})
            ASSERT_TRUE(QFile::copy(root() + u'/' + QLatin1String(file), folder + u'/' + QLatin1String(file))) << file;
    }
    std::vector<pid_t> children;
    for (const QString& n : names)
        children.push_back(qel::testing::startChild([&] {
            paths::setDataRoot(folderOf(n));
            return workstation(n, each, root() + u'/' + n + QStringLiteral(".log"));
        }));
    for (pid_t c : children) {
        const qel::testing::ChildEnd end = qel::testing::waitChild(c);
        ASSERT_TRUE(end.exited && end.exitCode == 0) << "a workstation failed: exit " << end.exitCode << " signal " << end.signal;
    }

    std::map<QString, std::pair<QString, QString>> storedBy;  // number to workstation and attempt
    int refused = 0;
    int busy = 0;
    for (const QString& n : names) {
        QFile log(root() + u'/' + n + QStringLiteral(".log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        for (const QByteArray& line : log.readAll().split('\n')) {
            const QList<QByteArray> w = line.split(' ');
            if (w[0] == "stored") {
                const QString number = QString::fromLatin1(w[1]);
                EXPECT_EQ(storedBy.count(number), 0u) << number.toStdString() << " was stored by both";
                storedBy[number] = {n, QString::fromLatin1(w[2])};
            } else if (w[0] == "refused") {
                ++refused;
            } else if (w[0] == "busy") {
                ++busy;
            }
        }
    }
    const int all = static_cast<int>(names.size()) * each;
    EXPECT_EQ(storedBy.size(), static_cast<size_t>(all));
    std::printf("[ figures  ] %d certificates stored by %d workstations, %d attempts refused and tried again, %d met a busy "
                "database\n",
                all, static_cast<int>(names.size()), refused, busy);
    RecordProperty("refused", refused);
    RecordProperty("busy", busy);

    // every certificate holds what the workstation that was told "stored" wrote
    db::DbError e;
    db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
    ASSERT_FALSE(e);
    db::Query q = d.query(QStringLiteral("SELECT Yy, \"No\", tt10, tt11 FROM Diagnose WHERE Sw = '02' AND Yy = '2026'"));
    size_t rows = 0;
    while (q.next()) {
        ++rows;
        const auto it = storedBy.find(q.text(0) + q.text(1));
        ASSERT_NE(it, storedBy.end()) << (q.text(0) + q.text(1)).toStdString() << " is stored and was reported by no one";
        EXPECT_EQ(q.text(2), it->second.first);
        EXPECT_EQ(q.text(3), it->second.second);
    }
    ASSERT_FALSE(q.error());
    EXPECT_EQ(rows, storedBy.size());
    // the numbers follow one another without a gap
    int expected = 1;
    for (const auto& [number, by] : storedBy) EXPECT_EQ(number.mid(4).toInt(), expected++);
}
