#pragma once
// Visits and reservations written straight into a test's yearly visit and reservation databases.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <map>
#include <vector>

#include "DemoFolder.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/paths/DataFolder.h"

// Texts in the failures as they read.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace qel::testing {

// One visit: its day "YYYYMMDD", chart number and any other fields of `List`.
struct VisitRow {
    QString ymd, code;
    std::map<QString, QVariant> fields;
};

// Writes the visits into the yearly databases of their years (which must exist); keys are made unique.
inline void addVisits(const std::vector<VisitRow>& visits) {
    std::map<QString, int> n;
    for (const VisitRow& v : visits) {
        QStringList names{QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("Ymd")};
        QVariantList values{v.ymd + u'^' + v.code + u'^' + QString::number(++n[v.ymd + v.code]), v.code, v.ymd};
        for (const auto& [f, value] : v.fields) {
            names << f;
            values << value;
        }
        const db::DbError e = demo::insertRows(Setup_Value[28] + v.ymd.left(4), QStringLiteral("List"), names, {values});
        ASSERT_FALSE(e) << e.description.toStdString();
    }
}

// Runs a statement on the reservation database.
inline void onReservations(const QString& sql, const QVariantList& params = {}) {
    db::DbError e;
    db::Database d = db::Database::open(Reserve_Db_Path, db::OpenMode::ReadWrite, e);
    ASSERT_FALSE(e) << e.description.toStdString();
    ASSERT_FALSE(d.execute(sql, params));
}

// Makes the database file of a setting hold something that is no database.
inline void spoilDatabase(const QString& setting) {
    const paths::MappedPath m = paths::mapPath(setting + QStringLiteral(".mdb"), [](const QString& n) {
        return n.left(n.size() - 4) + QStringLiteral(".db");
    });
    QFile f(m.path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(4096, 'x'));
}

}  // namespace qel::testing
