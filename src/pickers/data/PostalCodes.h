#pragma once
// The postal-code page's work: the searches of the table `post`, the code as the page shows it, and the record of a
// chosen row. One code serves several addresses (the table's code index is not unique), so the editor reads, saves
// and deletes the record of a code and an address, never just the first record of a code.
#include <QString>

#include "PageSearch.h"
#include "core/store/RecordStore.h"

namespace qel::pickers {

// A six-digit code with a dash after its third digit ("135-080"); any other code (the five-digit codes in use since
// 2015) as it stands.
QString shownPostalCode(const QString& stored);
// The stored form of a shown code: "135-080" loses its dash, anything else stays as it stands.
QString storedPostalCode(const QString& shown);

enum class PostalSearch { Code, Address, OwnCode };
// Empties the result grid and writes the records found: the code beginning with the digits (in code order), the
// address or the own code containing it (in code or own-code order). Columns: 1 the shown code, 2 address, 3 own code.
db::DbError searchPostalCodes(sheet::Sheet& result, PostalSearch by, const QString& text, const Progress& progress = {});

struct PostalRecord {
    QString code, address, ownCode;
    bool isEmpty() const { return code.isEmpty(); }
};

// The record of a code and address; with an empty address the first record of the code.
ReadResult readPostalCode(const QString& code, const QString& address, PostalRecord& out);

// Saves the editor's code, address and own code into the record `loaded` (the one the editor showed), or, when the
// editor loaded none, into the record of the shown code and address, or as a new record. The fields the page does
// not show keep their values. 0 or the error number (the error in `error`).
int savePostalCode(const PostalRecord& loaded, const PostalRecord& shown, db::DbError* error = nullptr);

// Deletes the record of that code and address (0 also when there is none).
int deletePostalCode(const PostalRecord& r, db::DbError* error = nullptr);

}  // namespace qel::pickers
