#pragma once
// A table opened for record access, as the original engine's table-type recordset: choose an index by name,
// seek a key for equality, read on in index order, add, edit, update and delete the current record.
// Every written value is checked against its column (width in code page 949 bytes, number range).
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace qel::db {

class TableRecordset {
public:
    enum class EditMode { None, Edit, Add };

    // Opens `table` (any case) of an open database; a missing table is the engine's "not found" error.
    static std::unique_ptr<TableRecordset> open(Database& db, const QString& table, DbError& error);
    ~TableRecordset();
    TableRecordset(const TableRecordset&) = delete;
    TableRecordset& operator=(const TableRecordset&) = delete;

    const TableInfo& info() const { return *info_; }
    const QString& name() const { return info_->name; }

    // Chooses the index that orders and seeks the table; a name the table has no index of is an error.
    DbError setIndex(const QString& name);
    const IndexDef* index() const { return index_; }

    // Seeks the first record, in index order, whose index fields equal `key` (one value per index field, or
    // fewer to match a leading part). noMatch() tells whether one was found.
    DbError seek(const QVariantList& key);
    bool noMatch() const { return noMatch_; }

    DbError moveFirst();
    DbError moveNext();
    bool eof() const { return !hasCurrent_; }
    bool hasCurrent() const { return hasCurrent_; }

    int fieldIndex(const QString& name) const { return info_->column(name); }
    // A value of the current record (or of the record being edited or added); null for Null or no record.
    QVariant value(int field) const;
    QVariant value(const QString& field) const { return value(fieldIndex(field)); }

    void addNew();
    DbError edit();
    DbError setValue(const QString& field, const QVariant& v);
    DbError setValue(int field, const QVariant& v);
    // Writes the record being added or edited; a refused value fails the write as a whole.
    DbError update();
    void cancelUpdate();
    EditMode editMode() const { return mode_; }

    DbError deleteCurrent();

private:
    TableRecordset(Database db, const TableInfo* info);
    DbError startCursor(const QVariantList* from);
    DbError readPage();
    DbError step();
    QString orderBy() const;
    QString selectList() const;

    Database db_;
    const TableInfo* info_;
    const IndexDef* index_ = nullptr;
    // The records in index order are read a page at a time, each page larger than the one before.
    QString pageSql_;
    QVariantList pageParams_;
    Query page_;
    bool cursorOpen_ = false;
    qint64 pageStart_ = 0;  // the position of the page's first record
    int pageSize_ = 0;
    int readInPage_ = 0;
    bool hasCurrent_ = false;
    bool deleted_ = false;
    bool noMatch_ = true;
    // A seek's pages read, with each record, whether its index fields equal the key (the columns' collation).
    bool keyMatchRead_ = false;
    bool keyMatches_ = false;
    qlonglong rowid_ = 0;
    std::vector<QVariant> current_;
    std::vector<QVariant> pending_;
    std::vector<bool> dirty_;
    EditMode mode_ = EditMode::None;
};

}  // namespace qel::db
