/*
 * Finds where a setting's database lives, step by step, and stops at the first error, which
 * travels inside the returned struct. The setting is first mapped to a file; only if that is not
 * the workstation's own database does the connection in database.ini decide between file and
 * schema. Two statics last as long as the process: the last reading of database.ini, and the
 * register of which file each schema name was first used for.
 */
#include "platform/db/DatabasePlace.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include "platform/db/server/ServerEngine.h"
#include "platform/ini/ProfileFile.h"
#include "platform/paths/DataFolder.h"

namespace qel::db {

namespace {

// "Person" and "Person.mdb" name the file "Person.db".
QString databaseFileName(const QString& name) {
    // The suffix is matched in any case, and only these two suffixes are special: "List.MDB" gives
    // "List.db", while "list.2026" gives "list.2026.db".
    if (name.endsWith(u".mdb", Qt::CaseInsensitive)) return name.left(name.size() - 4) + QStringLiteral(".db");
    if (name.endsWith(u".db", Qt::CaseInsensitive)) return name;
    return name + QStringLiteral(".db");
}

// database.ini as last read, so that every operation does not read it again.
struct ServerSettingCache {
    QString path;
    QDateTime modified;
    qint64 size = -1;
    QString connection;
    DbError error;
};

// The file each schema was first met as in this run (by data folder): a second file of the same schema is refused.
QHash<QString, QString>& schemaFiles() {
    static QHash<QString, QString> files;
    return files;
}

bool sameFile(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

}  // namespace

DatabaseFile databaseFile(const QString& setting) {
    // Tested before the mapping, because databaseFileName would make ".db" out of an empty name.
    if (setting.trimmed().isEmpty())
        return {{}, DbError::invalidPath(QStringLiteral("데이타베이스 경로가 설정되어 있지 않습니다."))};
    const paths::MappedPath m = paths::mapPath(setting, &databaseFileName);
    if (!m.ok()) return {{}, DbError::invalidPath(m.error)};
    return {m.path, {}};
}

// Drops the folder and the last suffix only: "db/List2026.db" gives "list2026". Files in different
// folders can therefore share a schema name, which databasePlace checks for.
QString schemaOf(const QString& file) { return QFileInfo(file).completeBaseName().toLower(); }

QString serverConnection(DbError& error) {
    static ServerSettingCache cache;
    error = {};
    const QString path = paths::dataRoot() + u'/' + kServerSettingFile;
    const QFileInfo info(path);
    if (!info.exists()) return {};
    // Time and size stand for the file's content, so an edited database.ini takes effect on the
    // next call without a restart.
    if (path == cache.path && info.lastModified() == cache.modified && info.size() == cache.size) {
        error = cache.error;
        return cache.connection;
    }
    bool found = false;
    const QString value = ini::readProfileString(path, QStringLiteral("server"), QStringLiteral("connection"), 4000, &found).trimmed();
    QString connection;
    if (found && !value.isEmpty()) connection = checkedConnection(value, error);
    // A refusal is kept like a success, so the same error comes back until the file changes.
    cache = {path, info.lastModified(), info.size(), connection, error};
    return connection;
}

QString checkedConnection(const QString& value, DbError& error) { return server::checkedConnection(value, error); }
QString serverDatabaseName(const QString& connection) { return server::databaseNamed(connection); }
void setServerConnectionSource(const QString& words) { server::setConnectionSource(words); }

DatabasePlace databasePlace(const QString& setting) {
    DatabasePlace place;
    const DatabaseFile file = databaseFile(setting);
    place.file = file.path;
    // The single "=" is meant: it copies the error and tests the copy.
    if ((place.error = file.error)) return place;
    const DatabaseFile workstation = databaseFile(kWorkstationDatabase);
    // Returns before database.ini is read, so an error in that file cannot keep the workstation's
    // database from being found.
    if (sameFile(place.file, workstation.path)) return place;
    place.connection = serverConnection(place.error);
    if (place.error || place.connection.isEmpty()) return place;
    place.engine = Engine::Server;
    place.schema = schemaOf(place.file);
    // PostgreSQL cuts longer identifiers to 63 bytes, which could merge two names. Bytes count,
    // not characters: 21 Hangul syllables of 3 bytes fit, 22 make 66 and are refused.
    if (place.schema.toUtf8().size() > 63) {
        place.error = DbError::invalidPath(QStringLiteral("'%1'은(는) 서버의 데이타베이스 이름으로 너무 깁니다.").arg(setting.trimmed()));
        return place;
    }
    const QString key = paths::dataRoot() + u'\n' + place.schema;
    const QString stem = place.file.left(place.file.size() - 3);  // without ".db"
    const auto seen = schemaFiles().constFind(key);
    if (seen == schemaFiles().constEnd()) {
        schemaFiles().insert(key, stem);
    } else if (!sameFile(*seen, stem)) {
        // By now engine, connection and schema are already filled in, so a caller must look at the
        // error before using the place.
        place.error = DbError::invalidPath(
            QStringLiteral("'%1'과(와) '%2'은(는) 서버에서 같은 데이타베이스 '%3'이(가) 됩니다. 설정에서 둘 중 하나의 이름을 바꾸세요.")
                .arg(*seen, stem, place.schema));
    }
    return place;
}

}  // namespace qel::db
