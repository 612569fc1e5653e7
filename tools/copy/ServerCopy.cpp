#include "ServerCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <map>

#include "platform/db/Database.h"
#include "platform/db/LockWait.h"
#include "platform/db/Query.h"
#include "platform/db/WriteTransaction.h"

namespace qel::copy {

namespace {

using db::Database;
using db::DbError;

constexpr size_t kRowsPerBatch = 500;

DbError countRows(Database& d, const QStringList& tables, std::vector<std::pair<QString, qint64>>& counts) {
    counts.clear();
    for (const QString& t : tables) {
        db::Query q = d.query(QStringLiteral("SELECT count(*) FROM %1").arg(db::quoteName(t)));
        if (!q.next()) return q.error();
        counts.emplace_back(t, q.value(0).toLongLong());
    }
    return {};
}

qint64 total(const std::vector<std::pair<QString, qint64>>& counts) {
    qint64 n = 0;
    for (const auto& [t, c] : counts) n += c;
    return n;
}

// Whether the server's tables hold the file's rows as a copy made before would: each of its tables with as many
// rows, and no rows in a table the file lacks.
bool copiedBefore(const std::vector<std::pair<QString, qint64>>& file, const std::vector<std::pair<QString, qint64>>& server) {
    std::map<QString, qint64> there;
    for (const auto& [t, c] : server) there[t.toLower()] = c;
    for (const auto& [t, c] : file) {
        const auto it = there.find(t.toLower());
        if (it == there.end() || it->second != c) return false;
        there.erase(it);
    }
    for (const auto& [t, c] : there)
        if (c > 0) return false;
    return true;
}

DbError copyTable(Database& from, Database& to, const QString& table, qint64& done, qint64 all, const Progress& progress) {
    DbError e;
    const db::TableInfo* info = from.tableInfo(table, e);
    if (!info) return e;
    const db::TableDef def{info->name, info->columns, info->indexes};
    bool exists = false;
    if ((e = to.tableExists(def.name, exists))) return e;
    if (!exists && (e = to.createTable(def))) return e;
    QStringList fields;
    for (const db::FieldDef& f : def.fields) fields << f.name;
    db::Query rows = from.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoteName(def.name)));
    std::vector<QVariantList> batch;
    batch.reserve(kRowsPerBatch);
    const auto flush = [&] {
        const DbError f = to.insertRows(def.name, fields, batch);
        done += static_cast<qint64>(batch.size());
        batch.clear();
        if (progress) progress(done, all, def.name);
        return f;
    };
    while (rows.next()) {
        QVariantList values;
        values.reserve(fields.size());
        for (const QString& f : fields) values << rows.value(f);
        batch.push_back(std::move(values));
        if (batch.size() == kRowsPerBatch && (e = flush())) return e;
    }
    if (rows.error()) return rows.error();
    return flush();
}

DatabaseCopy copyDatabase(const QString& file, const QString& connection, const Progress& progress) {
    DatabaseCopy c{file, db::schemaOf(file), DatabaseCopy::Outcome::Failed, {}, {}};
    const auto failed = [&c](const DbError& e) {
        c.message = e.description + QStringLiteral(" (") + QString::number(e.number) + u')';
        c.unreachable = e.unreachable;
        return c;
    };
    DbError e;
    Database from = Database::open(db::DatabasePlace{db::Engine::File, file, {}, {}, {}}, db::OpenMode::ReadOnly, e);
    if (e) return failed(e);
    QStringList tables;
    if ((e = from.tableNames(tables)) || (e = countRows(from, tables, c.rows))) return failed(e);

    const db::DatabasePlace place{db::Engine::Server, file, c.schema, connection, {}};
    Database to = Database::open(place, db::OpenMode::ReadWrite, e);
    if (e.number == db::kFileNotFound) to = Database::create(place, e);
    if (e) return failed(e);
    QStringList there;
    std::vector<std::pair<QString, qint64>> onServer;
    if ((e = to.tableNames(there)) || (e = countRows(to, there, onServer))) return failed(e);
    // the schema as a copy made before left it (also a database without rows, once its tables are there)
    if (!there.isEmpty() && copiedBefore(c.rows, onServer)) {
        c.outcome = DatabaseCopy::Outcome::CopiedBefore;
        return c;
    }
    if (total(onServer) > 0) {
        c.outcome = DatabaseCopy::Outcome::Refused;
        c.message = QStringLiteral("서버의 '%1'에 이미 다른 자료가 있어 덮어쓰지 않았습니다.").arg(c.schema);
        return c;
    }
    qint64 done = 0;
    const qint64 all = total(c.rows);
    e = db::inWriteTransaction(to, [&](Database& into) {
        // "copied" is said of rows on the server's disk, whatever the server does for other commits; the vacuum
        // below marks rows as seen by every reader only once their commit is on disk
        DbError failure = into.execute(QStringLiteral("SET LOCAL synchronous_commit = on"));
        for (const QString& t : tables)
            if (!failure) failure = copyTable(from, into, t, done, all, progress);
        return failure;
    });
    if (e) return failed(e);
    // the server's planner learns the new rows now, and its indexes answer without reading the table's rows for
    // their visibility, not when its background vacuum first comes round; the rows are stored whatever it says
    // (the vacuums first, then the analyses: `VACUUM (ANALYZE)` of one table after another left the later tables'
    // rows unmarked on PostgreSQL 15)
    for (const QString& t : tables) to.execute(QStringLiteral("VACUUM %1").arg(db::quoteName(t)));
    for (const QString& t : tables) to.execute(QStringLiteral("ANALYZE %1").arg(db::quoteName(t)));
    c.outcome = DatabaseCopy::Outcome::Copied;
    return c;
}

}  // namespace

QStringList databaseFiles(const QString& root) {
    const QString settings = db::databaseFile(db::kWorkstationDatabase).path;
    QStringList files;
    const QString aside = QDir(root).absoluteFilePath(kCopiedFolder) + u'/';
    QDirIterator it(root, {QStringLiteral("*.db")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = QFileInfo(it.next()).absoluteFilePath();
        if (f.compare(settings, Qt::CaseInsensitive) != 0 && !f.startsWith(aside)) files << f;
    }
    files.sort();
    return files;
}

std::vector<DatabaseCopy> copyDataFolder(const QString& root, const QString& connection, const Progress& progress) {
    const db::LockWaitAction run;                                // the server is tried once
    const db::LongerStatements longer(db::kLongTaskStatementMs);  // a table of a whole clinic's years
    DbError e;
    const QString checked = db::checkedConnection(connection, e);
    if (e) return {DatabaseCopy{{}, db::serverDatabaseName(connection), DatabaseCopy::Outcome::Refused, {}, e.description, true}};
    const QStringList files = databaseFiles(root);
    std::map<QString, QStringList> bySchema;
    for (const QString& f : files) bySchema[db::schemaOf(f)] << f;
    std::vector<DatabaseCopy> copies;
    for (const QString& f : files) {
        const QStringList& same = bySchema[db::schemaOf(f)];
        if (same.size() > 1) {
            copies.push_back({f, db::schemaOf(f), DatabaseCopy::Outcome::Refused, {},
                              QStringLiteral("%1은(는) 서버에서 같은 데이타베이스 '%2'이(가) 됩니다. 파일 이름 하나를 바꾸세요.")
                                  .arg(same.join(QStringLiteral(", ")), db::schemaOf(f))});
            continue;
        }
        copies.push_back(copyDatabase(f, checked, progress));
        if (copies.back().unreachable) break;  // every later database would fail alike
    }
    return copies;
}

QString moveCopiedAside(const QString& root, const std::vector<DatabaseCopy>& copies, QString& error) {
    error.clear();
    using Outcome = DatabaseCopy::Outcome;
    if (copies.empty()) return {};
    for (const DatabaseCopy& c : copies)
        if (c.file.isEmpty() || (c.outcome != Outcome::Copied && c.outcome != Outcome::CopiedBefore)) return {};
    const QDir from(root);
    const QString aside = from.absoluteFilePath(kCopiedFolder);
    for (const DatabaseCopy& c : copies) {
        const QString relative = from.relativeFilePath(c.file);
        for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            const QString file = c.file + suffix;
            if (!QFileInfo::exists(file)) continue;
            const QString target = aside + u'/' + relative + suffix;
            if (QFileInfo::exists(target) || !QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::rename(file, target)) {
                error = QStringLiteral("%1 could not be moved to %2").arg(file, target);
                return aside;
            }
        }
    }
    return aside;
}

}  // namespace qel::copy
