/*
 * Reads a statement's rows through a cursor the connection supplies. A failure to start or to step
 * is kept in the query's error, and from then on stepping just returns false, so a caller loops on
 * next() and looks at error() afterwards. Reading a column out of range gives an empty value
 * instead of reaching the cursor.
 */
#include "platform/db/Query.h"

#include <utility>

#include "platform/db/Connection.h"

namespace qel::db {

QString likeEscaped(const QString& text) {
    QString p = text;
    // The backslash must go first, or it would double those added for the wildcards. "5%_" becomes
    // "5\%\_"; with the backslash last, "\%" would turn into "\\%" and the % would be a wildcard
    // again.
    return p.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
}

Query::Query(std::shared_ptr<Connection> conn, const QString& sql, const QVariantList& params) {
    if (!conn) {
        error_ = DbError::make(kInvalidArgument, QStringLiteral("데이타베이스가 열려 있지 않습니다."));
        done_ = true;
        return;
    }
    cursor_ = conn->query(sql, params, error_);
    done_ = !cursor_;
}

// A defaulted move would only copy the two flags. The source is marked done, and its columns
// unnamed because its name tables have moved away.
Query::Query(Query&& other) noexcept
    : cursor_(std::move(other.cursor_)),
      error_(std::move(other.error_)),
      done_(std::exchange(other.done_, true)),
      columnByName_(std::move(other.columnByName_)),
      columnAsked_(std::move(other.columnAsked_)),
      columnsNamed_(std::exchange(other.columnsNamed_, false)) {}

Query& Query::operator=(Query&& other) noexcept {
    if (this == &other) return *this;
    cursor_ = std::move(other.cursor_);
    error_ = std::move(other.error_);
    done_ = std::exchange(other.done_, true);
    columnByName_ = std::move(other.columnByName_);
    columnAsked_ = std::move(other.columnAsked_);
    columnsNamed_ = std::exchange(other.columnsNamed_, false);
    return *this;
}

// Defined here because destroying the cursor needs the complete Cursor type, which the header only
// declares.
Query::~Query() = default;

// After the first false the cursor is not stepped again; error() tells the end of the rows from a
// failure.
bool Query::next() {
    if (done_ || !cursor_) return false;
    if (cursor_->next(error_)) return true;
    done_ = true;
    return false;
}

int Query::columnCount() const { return cursor_ ? cursor_->columnCount() : 0; }

QString Query::columnName(int i) const { return cursor_ && i >= 0 && i < columnCount() ? cursor_->columnName(i) : QString(); }

int Query::columnIndex(const QString& name) const {
    if (const auto asked = columnAsked_.constFind(name); asked != columnAsked_.constEnd()) return *asked;
    // Filled from the last column to the first, so that a later insert overwrites: for "Id" and
    // "ID" at 0 and 1, index 0 remains.
    if (!columnsNamed_) {
        // case folded as QString::compare does without regard to case, one character at a time; the first
        // of two columns of one name wins
        for (int i = columnCount() - 1; i >= 0; --i) columnByName_.insert(columnName(i).toCaseFolded(), i);
        columnsNamed_ = true;
    }
    const int column = columnByName_.value(name.toCaseFolded(), -1);
    // A name that is absent is remembered too, as -1.
    columnAsked_.insert(name, column);
    return column;
}

QVariant Query::value(int i) const {
    if (!cursor_ || i < 0 || i >= columnCount()) return {};
    return cursor_->value(i);
}

// An unknown name becomes index -1 and yields a null value, just like a Null field; columnIndex
// tells the two apart.
QVariant Query::value(const QString& name) const { return value(columnIndex(name)); }

QString Query::text(int i) const {
    if (!cursor_ || i < 0 || i >= columnCount()) return {};
    return cursor_->text(i);
}

QString Query::text(const QString& name) const { return text(columnIndex(name)); }

bool Query::engineText(int i, QByteArrayView& utf8) const {
    if (!cursor_ || i < 0 || i >= columnCount()) {
        utf8 = {};
        // True with empty text, as for a Null: false is kept for values whose text() differs from
        // the engine's.
        return true;
    }
    return cursor_->engineText(i, utf8);
}

QByteArrayView Query::utf8(int i) const {
    if (!cursor_ || i < 0 || i >= columnCount()) return {};
    return cursor_->utf8(i);
}

}  // namespace qel::db
