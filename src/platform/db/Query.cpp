#include "platform/db/Query.h"

#include <sqlite3.h>

#include <utility>

#include "platform/db/Connection.h"

namespace qel::db {

QString likeEscaped(const QString& text) {
    QString p = text;
    return p.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
}

int bindParams(sqlite3_stmt* stmt, const QVariantList& params) {
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != params.size()) return SQLITE_RANGE;
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else {
            switch (v.typeId()) {
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Short:
                    rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray b = v.toByteArray();
                    rc = sqlite3_bind_blob64(stmt, i + 1, b.constData(), static_cast<sqlite3_uint64>(b.size()),
                                             SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    const QByteArray t = v.toString().toUtf8();
                    rc = sqlite3_bind_text64(stmt, i + 1, t.constData(), static_cast<sqlite3_uint64>(t.size()),
                                             SQLITE_TRANSIENT, SQLITE_UTF8);
                    break;
                }
            }
        }
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

QVariant columnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt, i));
        case SQLITE_TEXT: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(stmt, i)));
        }
        case SQLITE_BLOB: {
            const auto* b = static_cast<const char*>(sqlite3_column_blob(stmt, i));
            return QVariant(QByteArray(b, sqlite3_column_bytes(stmt, i)));
        }
        default:
            return {};
    }
}

Query::Query(std::shared_ptr<Connection> conn, const QString& sql, const QVariantList& params) : conn_(std::move(conn)) {
    if (!conn_) {
        error_ = DbError::make(kInvalidArgument, QStringLiteral("데이타베이스가 열려 있지 않습니다."));
        done_ = true;
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(conn_->db, utf8.constData(), static_cast<int>(utf8.size()), &stmt_, nullptr);
    if (rc == SQLITE_OK) rc = bindParams(stmt_, params);
    if (rc == SQLITE_RANGE) {
        error_ = DbError::make(kInvalidArgument, QStringLiteral("매개 변수의 수가 맞지 않습니다."));
        done_ = true;
    } else if (rc != SQLITE_OK) {
        error_ = DbError::fromSqlite(rc, conn_->db, conn_->path);
        done_ = true;
    }
}

Query::Query(Query&& other) noexcept
    : conn_(std::move(other.conn_)),
      stmt_(std::exchange(other.stmt_, nullptr)),
      error_(std::move(other.error_)),
      done_(std::exchange(other.done_, true)),
      columnByName_(std::move(other.columnByName_)),
      columnsNamed_(std::exchange(other.columnsNamed_, false)) {}

Query& Query::operator=(Query&& other) noexcept {
    if (this == &other) return *this;
    if (stmt_) sqlite3_finalize(stmt_);  // before its connection may go
    conn_ = std::move(other.conn_);
    stmt_ = std::exchange(other.stmt_, nullptr);
    error_ = std::move(other.error_);
    done_ = std::exchange(other.done_, true);
    columnByName_ = std::move(other.columnByName_);
    columnsNamed_ = std::exchange(other.columnsNamed_, false);
    return *this;
}

Query::~Query() {
    if (stmt_) sqlite3_finalize(stmt_);
}

bool Query::next() {
    if (done_ || !stmt_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    done_ = true;
    if (rc != SQLITE_DONE) error_ = DbError::fromSqlite(rc, conn_->db, conn_->path);
    return false;
}

int Query::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

QString Query::columnName(int i) const {
    return stmt_ ? QString::fromUtf8(sqlite3_column_name(stmt_, i)) : QString();
}

int Query::columnIndex(const QString& name) const {
    if (!columnsNamed_) {
        // case folded as QString::compare does without regard to case, one character at a time; the first
        // of two columns of one name wins
        for (int i = columnCount() - 1; i >= 0; --i) columnByName_.insert(columnName(i).toCaseFolded(), i);
        columnsNamed_ = true;
    }
    return columnByName_.value(name.toCaseFolded(), -1);
}

QVariant Query::value(int i) const {
    if (!stmt_ || i < 0 || i >= columnCount()) return {};
    return columnValue(stmt_, i);
}

QVariant Query::value(const QString& name) const { return value(columnIndex(name)); }

QString Query::text(int i) const {
    if (!stmt_ || i < 0 || i >= columnCount()) return {};
    // texts and integers, most of what is read, without a variant between
    switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_TEXT:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)), sqlite3_column_bytes(stmt_, i));
        case SQLITE_INTEGER: return QString::number(static_cast<qlonglong>(sqlite3_column_int64(stmt_, i)));
        default: break;
    }
    const QVariant v = columnValue(stmt_, i);
    return v.isNull() ? QString() : v.toString();
}

QString Query::text(const QString& name) const { return text(columnIndex(name)); }

namespace {

QByteArrayView columnUtf8(sqlite3_stmt* st, int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return t ? QByteArrayView(t, sqlite3_column_bytes(st, i)) : QByteArrayView();
}

}  // namespace

bool Query::engineText(int i, QByteArrayView& utf8) const {
    if (!stmt_ || i < 0 || i >= columnCount()) {
        utf8 = {};
        return true;
    }
    switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_TEXT:
        case SQLITE_INTEGER:
        case SQLITE_NULL: utf8 = columnUtf8(stmt_, i); return true;
        default: return false;
    }
}

QByteArrayView Query::utf8(int i) const {
    if (!stmt_ || i < 0 || i >= columnCount()) return {};
    return columnUtf8(stmt_, i);
}

}  // namespace qel::db
