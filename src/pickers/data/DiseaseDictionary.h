#pragma once
// The disease dictionary page's work: searches, the classification browser, reading, saving and deleting one
// disease, and the answer of the disease pick.
#include <QString>
#include <QStringList>

#include "PageSearch.h"
#include "core/store/RecordStore.h"
#include "platform/db/DbError.h"
#include "platform/sheet/Sheet.h"

namespace qel::pickers {

// The department lists: the editor's and the search's (they differ in the text of position 13).
const QStringList& editorDepartments();
const QStringList& searchDepartments();

// The search row: the tick "복합조건", the code, own code, Korean and English name boxes and the department.
struct DiseaseSearch {
    bool composite = false;
    QString code, myCode, korean, english;
    int department = 0;
};
enum class DiseaseTrigger { Code, MyCode, Korean, English, Department };

// Empties the result grid (10 rows) and writes the diseases the search finds, in code order: column 1 code,
// 2 own code, 3 Korean name, 4 English name, 5 department.
db::DbError searchDiseases(sheet::Sheet& result, DiseaseTrigger trigger, const DiseaseSearch& s, const Progress& progress = {});

// A block of the classification: the diseases whose code lies in the block's range ("J00-J06" gives J00 to
// J06.999); false (nothing changed) for a range that is not seven characters.
bool listBlock(sheet::Sheet& result, const QString& range, db::DbError* error = nullptr, const Progress& progress = {});

// The block records of the dictionary (codes 1 to 303) into the hidden block index: 1 Korean title, 2 English
// title, 3 code range, 4 the number as three digits; sorted by number.
db::DbError buildBlockIndex(sheet::Sheet& index);
// The blocks of one sub-chapter (its first and last block number in columns 3 and 4) into the block grid.
void showSubchapterBlocks(const sheet::Sheet& subchapters, int row, const sheet::Sheet& index, sheet::Sheet& blocks);

// A code of the classification's blocks: a whole number from 1 to 303.
bool isBlockCode(const QString& code);

struct DiseaseRecord {
    QString code, english, korean, myCode;
    int department = 0;
};
// Reads one disease by code.
ReadResult readDisease(const QString& code, DiseaseRecord& out);
// Saves the fields the editor shows; the stored record's other fields keep their values. 0 or the error number.
int saveDisease(const DiseaseRecord& r, db::DbError* error = nullptr);
int deleteDisease(const QString& code);

// The disease pick's answer for a result row: the code (the own code in code modes 2 and 3) and the name
// (Korean when setup code 110 is "YES"); a block record of the classification answers like any other row.
struct PickAnswer {
    QString code, name;
};
PickAnswer diseasePickAnswer(const sheet::Sheet& result, int row);

}  // namespace qel::pickers
