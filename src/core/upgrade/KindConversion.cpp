#include "core/upgrade/KindConversion.h"

#include <QStringList>

#include <algorithm>

#include "core/numbering/Numbering.h"
#include "core/setup/SetupValues.h"
#include "core/store/DiagnoseWriter.h"
#include "platform/db/Query.h"
#include "platform/db/TableRecordset.h"
#include "platform/db/WriteTransaction.h"
#include "platform/text/VbText.h"

namespace qel {

namespace {

constexpr int kLastSerial = 9999;

QString field(const db::TableRecordset& rs, const char* name) { return text::trimBlanks(rs.value(QString::fromLatin1(name)).toString()); }

// The keys of the former kind's rows, in number order.
db::DbError keysOf(db::Database& database, const QString& former, QStringList& keys) {
    db::Query q = database.query(QStringLiteral("SELECT \"Key\" FROM Diagnose WHERE Sw = ? ORDER BY Yy, \"No\", \"Key\""), {former});
    while (q.next())
        if (!keys.contains(q.text(0))) keys << q.text(0);
    return q.error();
}

class Converter {
public:
    Converter(db::Database& database, const QString& former, const QString& current)
        : database_(database), former_(former), current_(current) {}

    // Rewrites the rows of the former kind under `key`, one at a time (rows that share a key are told apart by
    // the one before them taking its number).
    db::DbError convert(const QString& key, KindConversion& r) {
        db::DbError e;
        std::unique_ptr<db::TableRecordset> rs = db::TableRecordset::open(database_, QStringLiteral("Diagnose"), e);
        if (e || (e = rs->setIndex(QStringLiteral("Key")))) return e;
        for (;;) {
            if ((e = rs->seek({key}))) return e;
            bool found = false;
            for (; !rs->noMatch() && !rs->eof() && field(*rs, "Key").compare(text::trimBlanks(key), Qt::CaseInsensitive) == 0;
                 e = rs->moveNext()) {
                if (e) return e;
                if (field(*rs, "Sw") == former_) {
                    found = true;
                    break;
                }
            }
            if (e) return e;
            if (!found) return {};
            if ((e = rewrite(*rs, r))) return e;
        }
    }

private:
    db::DbError rewrite(db::TableRecordset& rs, KindConversion& r) {
        const QString key = field(rs, "Key"), year = field(rs, "Yy"), serial = field(rs, "No");
        QString newKey = key.endsWith(former_) ? key.left(key.size() - former_.size()) + current_ : key;
        QString newSerial = serial;
        bool taken = false;
        db::DbError e;
        if (!year.isEmpty() && !serial.isEmpty() && (e = certificateNumberTaken(database_, current_, year, serial, taken))) return e;
        if (taken) {
            // a number neither kind has used that year: no row still to come is displaced by this one
            int next = 1, afterFormer = 1;
            if ((e = nextDiagSerial(database_, current_, year, next)) || (e = nextDiagSerial(database_, former_, year, afterFormer))) return e;
            next = std::max(next, afterFormer);
            if (next > kLastSerial)
                return db::DbError::make(db::kNumericOverflow, QStringLiteral("%1년의 번호가 모두 쓰여 %1-%2에 새 번호를 줄 수 없습니다.").arg(year, serial));
            newSerial = QStringLiteral("%1").arg(next, 4, 10, QChar(u'0'));
            if (key.endsWith(former_)) newKey = year + newSerial + current_;
            r.renumbered.push_back({year, serial, newSerial});
        }
        if ((e = rs.edit()) || (e = rs.setValue(QStringLiteral("Sw"), current_)) || (e = rs.setValue(QStringLiteral("Key"), newKey)) ||
            (e = rs.setValue(QStringLiteral("No"), newSerial)))
            return e;
        ++r.converted;
        return rs.update();
    }

    db::Database& database_;
    const QString former_, current_;
};

}  // namespace

KindConversion Convert_Diag_Kind(const QString& former, const QString& current) {
    KindConversion r;
    QStringList keys;
    {  // as a rule there is nothing to rewrite: that is only read
        db::Database reader = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, r.error);
        if (r.error || (r.error = keysOf(reader, former, keys)) || keys.isEmpty()) return r;
    }
    r.error = db::writeTransaction(Diagnose_Db_Path, [&](db::Database& database) {
        keys.clear();  // read again inside the transaction: another station may have converted them meanwhile
        db::DbError e = keysOf(database, former, keys);
        Converter converter(database, former, current);
        for (const QString& key : keys)
            if (!e) e = converter.convert(key, r);
        return e;
    });
    if (r.error) {
        r.converted = 0;
        r.renumbered.clear();
    }
    return r;
}

}  // namespace qel
