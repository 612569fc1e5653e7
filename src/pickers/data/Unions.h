#pragma once
// The insurance-union page's work: the class lists, the searches of the table `Johap`, the class a new code's length
// proposes, and reading, saving and deleting one union.
#include <QString>
#include <QStringList>

#include "PageSearch.h"
#include "core/store/RecordStore.h"

namespace qel::pickers {

// The editor's class list (the stored `Gb` is the position) and the search row's, whose last entry is "4.All".
const QStringList& unionClasses();
const QStringList& unionClassFilter();
constexpr int kAllUnionClasses = 4;

struct UnionSearch {
    bool composite = false;
    QString code, name;
    int unionClass = kAllUnionClasses;
};
enum class UnionTrigger { Code, Name, Class };

// Empties the result grid and writes the unions found, in code order: the code from the text on, the name containing
// the text, or the class (at "4.All" every class but 4); "복합조건" adds the row's other filled parts. Columns: 1 code,
// 2 name, 3 the class entry.
db::DbError searchUnions(sheet::Sheet& result, UnionTrigger trigger, const UnionSearch& s, const Progress& progress = {});

// The class a code not stored yet proposes from its length (4: 1, 5: 2, 8: 3); any other length keeps `current`.
int proposedUnionClass(const QString& code, int current);

struct UnionRecord {
    QString code, name;
    int unionClass = 0;
};
ReadResult readUnion(const QString& code, UnionRecord& out);
// Saves the code, name and class; the record's other fields keep their values. 0 or the error number.
int saveUnion(const UnionRecord& r, db::DbError* error = nullptr);
int deleteUnion(const QString& code);

}  // namespace qel::pickers
