/*
 * Walks one table a record at a time through SQL queries and writes changes back to it. moveFirst
 * and seek both go through startCursor, which builds one SELECT; step then takes rows from the
 * current page and has readPage fetch the next one when it runs out. Changes gather in pending_,
 * with dirty_ marking the fields that were set, and reach the table only in update. setIndex must
 * come before seek, and edit or addNew before setValue and update.
 */
#include "platform/db/TableRecordset.h"

#include "platform/db/Connection.h"

namespace qel::db {

std::unique_ptr<TableRecordset> TableRecordset::open(Database& db, const QString& table, DbError& error) {
    const TableInfo* info = db.tableInfo(table, error);
    if (!info) return nullptr;
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<TableRecordset>(new TableRecordset(db, info));
}

TableRecordset::TableRecordset(Database db, const TableInfo* info) : db_(std::move(db)), info_(info) {}

TableRecordset::~TableRecordset() = default;

DbError TableRecordset::setIndex(const QString& name) {
    const IndexDef* i = info_->index(name);
    if (!i) return DbError::notAnIndex(name, info_->name);
    // Only startCursor and seek read index_, so a cursor already open keeps its order until the
    // next seek or moveFirst.
    index_ = i;
    return {};
}

QString TableRecordset::selectList() const {
    // rowid comes first, so field i of the table is result column i + 1; step relies on this.
    QStringList cols{QStringLiteral("rowid")};
    for (const FieldDef& f : info_->columns) cols.append(quoteName(f.name));
    return cols.join(QStringLiteral(", "));
}

QString TableRecordset::orderBy() const {
    QStringList cols;
    if (index_)
        for (const QString& f : index_->fields) cols.append(quoteName(f));
    // rowid breaks ties between equal index keys. Without a total order, OFFSET paging could
    // repeat or skip records where one page ends and the next begins.
    cols.append(QStringLiteral("rowid"));
    return cols.join(QStringLiteral(", "));
}

namespace {

constexpr int kFirstPage = 8;     // a seek mostly reads one record
constexpr int kLargestPage = 4096;

}  // namespace

// Builds the page query and reads its first record. For an index on a, b and the key (1, 2) it
// selects the fields plus ("a" = ? AND "b" = ?), keeps rows where ("a","b") >= (?,?), and binds 1,
// 2, 1, 2, then the limit 8 and the offset 0. With no key or no index it reads the whole table.
DbError TableRecordset::startCursor(const QVariantList* from) {
    hasCurrent_ = false;
    deleted_ = false;
    QString where;
    QString match;
    pageParams_.clear();
    keyMatchRead_ = false;
    if (from && index_) {
        const qsizetype n = std::min<qsizetype>(from->size(), index_->fields.size());
        QStringList cols;
        QStringList marks;
        QStringList equal;
        for (qsizetype i = 0; i < n; ++i) {
            cols.append(quoteName(index_->fields[i]));
            marks.append(QStringLiteral("?"));
            equal.append(cols.back() + QStringLiteral(" = ?"));
        }
        // the parameters in the order of their marks: the key's match in the select list, then the range
        if (n > 0) {
            match = QStringLiteral(", (%1)").arg(equal.join(QStringLiteral(" AND ")));
            keyMatchRead_ = true;
            for (int twice = 0; twice < 2; ++twice)
                for (qsizetype i = 0; i < n; ++i) pageParams_.append((*from)[i]);
        }
        if (n == 1)
            where = QStringLiteral(" WHERE %1 >= ?").arg(cols.first());
        else if (n > 1)
            where = QStringLiteral(" WHERE (%1) >= (%2)").arg(cols.join(u','), marks.join(u','));
    }
    // All texts go into one arg call, so a % inside a table or column name is not taken for a
    // placeholder.
    pageSql_ = QStringLiteral("SELECT %1%2 FROM %3%4 ORDER BY %5 LIMIT ? OFFSET ?")
                   .arg(selectList(), match, quoteName(info_->name), where, orderBy());
    cursorOpen_ = true;
    pageStart_ = 0;
    pageSize_ = kFirstPage;
    if (DbError e = readPage()) return e;
    return step();
}

DbError TableRecordset::readPage() {
    QVariantList params = pageParams_;
    // The limit and offset are bound last because their marks end the statement; pageParams_
    // itself stays unchanged for the next page.
    params << pageSize_ << pageStart_;
    page_ = db_.query(pageSql_, params);
    readInPage_ = 0;
    return page_.error();
}

// Moves to the next record, crossing into a new page when needed. Reaching the end is no error: it
// returns success with hasCurrent_ false.
DbError TableRecordset::step() {
    for (;;) {
        if (page_.next()) {
            ++readInPage_;
            rowid_ = page_.value(0).toLongLong();
            current_.resize(info_->columns.size());
            for (size_t i = 0; i < current_.size(); ++i) current_[i] = page_.value(static_cast<int>(i) + 1);
            // The match column follows the fields: with three fields it is column 4. A comparison
            // that gives Null reads as 0, so it counts as no match.
            keyMatches_ = keyMatchRead_ && page_.value(static_cast<int>(current_.size()) + 1).toLongLong() != 0;
            hasCurrent_ = true;
            return {};
        }
        hasCurrent_ = false;
        if (page_.error()) return page_.error();
        // A page that came back short ends the table. A table of exactly 8 records fills the first
        // page, so a second, empty one is read before the end is known.
        if (readInPage_ < pageSize_) return {};  // the last page
        pageStart_ += readInPage_;
        // Pages grow 8, 64, 512, 4096 and then stay at 4096, starting at 0, 8, 72, 584 and so on.
        pageSize_ = std::min(pageSize_ * 8, kLargestPage);
        if (DbError e = readPage()) return e;
    }
}

DbError TableRecordset::seek(const QVariantList& key) {
    // Set before any check, so a seek that fails also reports no match.
    noMatch_ = true;
    if (!index_) return DbError::make(kNotAnIndex, QStringLiteral("'%1' 테이블에 인덱스가 정해지지 않았습니다.").arg(info_->name));
    if (key.isEmpty() || key.size() > index_->fields.size())
        return DbError::make(kInvalidArgument, QStringLiteral("찾을 값의 수가 인덱스와 맞지 않습니다."));
    if (DbError e = startCursor(&key)) return e;
    if (!hasCurrent_) return {};
    // the first record at or after the key matches when its index fields equal the key (the column's collation),
    // as its page says
    noMatch_ = !keyMatches_;
    // The cursor stands on a later key here; dropping the record makes eof true and moveNext fail
    // instead of reading on from there.
    if (noMatch_) hasCurrent_ = false;
    return {};
}

DbError TableRecordset::moveFirst() {
    noMatch_ = false;
    return startCursor(nullptr);
}

DbError TableRecordset::moveNext() {
    // After a delete there is no current record, yet moving on is still allowed; after the end or
    // a failed seek it is not.
    if (!cursorOpen_ || (!hasCurrent_ && !deleted_)) return DbError::noCurrentRecord();
    deleted_ = false;
    return step();
}

QVariant TableRecordset::value(int field) const {
    // fieldIndex gives -1 for an unknown name, which ends here as a null value.
    if (field < 0 || static_cast<size_t>(field) >= info_->columns.size()) return {};
    if (mode_ != EditMode::None) return pending_[static_cast<size_t>(field)];
    if (!hasCurrent_) return {};
    return current_[static_cast<size_t>(field)];
}

void TableRecordset::addNew() {
    mode_ = EditMode::Add;
    // Fields start as null and unmarked; those never set are left out of the INSERT, so the
    // database fills in their defaults.
    pending_.assign(info_->columns.size(), QVariant());
    dirty_.assign(info_->columns.size(), false);
}

DbError TableRecordset::edit() {
    if (!hasCurrent_) return DbError::noCurrentRecord();
    mode_ = EditMode::Edit;
    pending_ = current_;
    dirty_.assign(info_->columns.size(), false);
    return {};
}

DbError TableRecordset::setValue(const QString& field, const QVariant& v) {
    const int i = fieldIndex(field);
    if (i < 0) return DbError::itemNotFound(field, info_->name);
    return setValue(i, v);
}

DbError TableRecordset::setValue(int field, const QVariant& v) {
    if (mode_ == EditMode::None) return DbError::updateWithoutEdit();
    if (field < 0 || static_cast<size_t>(field) >= info_->columns.size())
        return DbError::itemNotFound(QString::number(field), info_->name);
    // conformValue converts in place, so it works on a copy, and a refused value leaves pending_
    // and dirty_ as they were.
    QVariant value = v;
    if (DbError e = conformValue(info_->name, info_->columns[static_cast<size_t>(field)], value)) return e;
    pending_[static_cast<size_t>(field)] = value;
    dirty_[static_cast<size_t>(field)] = true;
    return {};
}

void TableRecordset::cancelUpdate() {
    mode_ = EditMode::None;
    pending_.clear();
    dirty_.clear();
}

// Writes only the fields marked in dirty_; an edit that set none succeeds without a statement. On
// failure the mode and pending values stay, so the caller can correct a field and call again or
// cancel. An added record does not become the current one.
DbError TableRecordset::update() {
    if (mode_ == EditMode::None) return DbError::updateWithoutEdit();
    QStringList names;
    QVariantList params;
    for (size_t i = 0; i < dirty_.size(); ++i) {
        if (!dirty_[i]) continue;
        names.append(quoteName(info_->columns[i].name));
        params.append(pending_[i]);
    }
    DbError e;
    if (mode_ == EditMode::Add) {
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i) marks.append(QStringLiteral("?"));
        const QString sql = names.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(info_->name))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(quoteName(info_->name), names.join(u','), marks.join(u','));
        e = db_.execute(sql, params);
    } else if (!names.isEmpty()) {
        QStringList sets;
        for (const QString& n : names) sets.append(n + QStringLiteral(" = ?"));
        // The WHERE mark comes after the SET marks, so the rowid is bound last. It is the cursor's
        // rowid at this moment, so the cursor must not move between edit and update.
        params.append(rowid_);
        e = db_.execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoteName(info_->name), sets.join(u',')),
                        params);
        if (!e) current_ = pending_;
    }
    if (e) {
        // the engine names the table; say which one
        if (e.number == kDuplicateValue)
            e = DbError::make(kDuplicateValue,
                              QStringLiteral("'%1' 테이블의 인덱스에 같은 값이 이미 있어 저장하지 못했습니다.").arg(info_->name));
        return e;
    }
    mode_ = EditMode::None;
    pending_.clear();
    dirty_.clear();
    return {};
}

DbError TableRecordset::deleteCurrent() {
    if (!hasCurrent_) return DbError::noCurrentRecord();
    DbError e = db_.execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteName(info_->name)), {rowid_});
    if (!e) {
        hasCurrent_ = false;
        deleted_ = true;  // the next record can still be reached
        // Deleting the third of the first 8 records makes pageStart_ -1; the next page then starts
        // at -1 + 8 = 7, where the former ninth record now stands.
        --pageStart_;     // the records after it moved up by one
    }
    return e;
}

}  // namespace qel::db
