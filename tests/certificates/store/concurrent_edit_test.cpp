// Two workstations edit one stored certificate at once, again and again: each loads it, adds one to the count it
// holds and saves over what it loaded; a save refused because the other saved meanwhile loads again and tries
// again. No save is lost: the count stored at the end is the number of saves each workstation was told went
// through. One case per way of keeping a certificate.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

#include <cstdlib>
#include <functional>

#include "ChildProcess.h"
#include "StoreCases.h"
#include "StoreFixture.h"
#include "platform/db/Database.h"

using namespace qel;
using namespace qel::cert;

namespace {

struct EditCase {
    const char* name;
    std::function<std::unique_ptr<CertificateStore>()> make;
    CertKey key;
    Ref count;  // the box the count stands in
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

const EditCase kCases[] = {
    {"buffered", [] { return std::make_unique<BufferedStore>(QStringLiteral("02"), qel::testing::bufferedFields()); },
     {QStringLiteral("000123"), QStringLiteral("20260001"), QStringLiteral("02")}, Ref::text(0)},
    {"field", [] { return std::make_unique<FieldStore>(qel::testing::fieldSpec()); },
     {QStringLiteral("000123"), QStringLiteral("20260001"), QStringLiteral("14")}, Ref::text(1)},
    {"pages", [] { return std::make_unique<RowSetStore>(qel::testing::pagesSpec()); },
     {QStringLiteral("000123"), QStringLiteral("20260001"), QStringLiteral("10")}, Ref::text(0)},
    {"per_control", [] { return std::make_unique<PerControlStore>(qel::testing::perControlSpec()); },
     {QStringLiteral("000123"), QStringLiteral("20260001"), QStringLiteral("25")}, Ref::text(1)},
};

// One workstation: `saves` counts added, each told saved; its log gets a line "saved" or "refused" for each try.
int workstation(const EditCase& c, int saves, const QString& logPath) {
    QFile log(logPath);
    if (!log.open(QIODevice::WriteOnly)) return 2;
    QTextStream out(&log);
    db::Database::setDefaultBusyTimeout(20);  // the other's lock is met often, not waited out
    auto store = c.make();
    for (int done = 0; done < saves;) {
        SheetValues v;
        const LoadResult l = store->load(c.key, v);
        if (l.error.number == db::kLocked) continue;
        if (l.failed() || !l.found) return 3;
        v.set(c.count, QString::number(v.text(c.count).toInt() + 1));
        const SaveResult r = store->save(c.key, v, SaveAs(l.state));
        if (r.changedElsewhere) {
            out << "refused\n";
        } else if (r.error.number == db::kLocked) {
            continue;
        } else if (r.failed()) {
            out << "error " << r.error.number << ' ' << r.error.description << '\n';
            return 4;
        } else {
            out << "saved\n";
            ++done;
        }
    }
    return 0;
}

class ConcurrentEdit : public qel::testing::StoreTest, public ::testing::WithParamInterface<EditCase> {};

}  // namespace

TEST_P(ConcurrentEdit, TwoWorkstationsSavingOverOneCertificateLoseNoSave) {
    const EditCase& c = GetParam();
    const char* rounds = std::getenv("QEL_CONCURRENCY_ROUNDS");
    const int each = rounds && *rounds ? std::max(1, std::atoi(rounds) / 4) : 50;
    {
        SheetValues v;
        v.set(Ref::mask(0), c.key.chart);
        v.set(c.count, QStringLiteral("0"));
        ASSERT_FALSE(c.make()->save(c.key, v, SaveMode::InsertOnly).failed());
    }
    const QStringList names{QStringLiteral("A"), QStringLiteral("B")};
    std::vector<pid_t> children;
    for (const QString& n : names)
        children.push_back(qel::testing::startChild([&] { return workstation(c, each, root() + u'/' + n + QStringLiteral(".log")); }));
    for (pid_t child : children) {
        const qel::testing::ChildEnd end = qel::testing::waitChild(child);
        ASSERT_TRUE(end.exited && end.exitCode == 0) << "a workstation failed: exit " << end.exitCode << " signal " << end.signal;
    }
    int saved = 0, refused = 0;
    for (const QString& n : names) {
        QFile log(root() + u'/' + n + QStringLiteral(".log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QByteArray all = log.readAll();
        saved += static_cast<int>(all.count("saved\n"));
        refused += static_cast<int>(all.count("refused\n"));
    }
    EXPECT_EQ(saved, 2 * each);
    SheetValues v;
    ASSERT_TRUE(c.make()->load(c.key, v).found);
    EXPECT_EQ(v.text(c.count).toInt(), saved) << refused << " saves were refused and tried again";
    std::printf("[ figures  ] %s: %d saves by two workstations, %d refused as changed meanwhile and tried again\n", c.name, saved, refused);
}

INSTANTIATE_TEST_SUITE_P(Stores, ConcurrentEdit, ::testing::ValuesIn(kCases), qel::testing::caseName<EditCase>);
