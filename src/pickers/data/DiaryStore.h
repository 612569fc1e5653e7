#pragma once
// The user diary of the holiday database: its users (`ps`, a number and a name), their password digests in a table
// of ours beside it, and their lines (`schedule`), one line a record under the day "YYYYMMDD", the user's number,
// "^" and the line's two digits. Passwords are never stored in the clear: `ps`.`pass` keeps only what an earlier
// system stored there, and is blanked when the password is set.
#include <QString>

#include <vector>

#include "core/store/RecordStore.h"
#include "platform/db/DbError.h"

namespace qel::pickers {

// The lines a day holds.
constexpr int kDiaryLines = 99;

// The table of digests beside `ps`: made when the first password is set.
inline const QString kDigestTable = QStringLiteral("ps_digest");

// Reads a user by number: found, its name.
ReadResult readDiaryUser(const QString& code, QString& name);

// Whether a password opens a stored user's diary: against its digest, or, while it has none, against the plain
// password an earlier system stored (compared as typed, without the blanks around it).
struct Unlock {
    bool found = false;
    bool opens = false;
    QString stored;  // when it opens: the stored password it was checked against (the digest, or the plain text)
    db::DbError error;
};
Unlock unlockDiary(const QString& code, const QString& password);

// Why a registration or a change was refused; nothing was changed.
enum class UserRefusal {
    None,
    Taken,       // the number is stored and is not the user that was opened
    HoldsLines,  // the number is not stored but still holds the lines of a deleted user
};

// Registers a user (`opened` null) or changes the name and password of the user a window opened (`opened`: the
// stored password the unlock checked, Unlock::stored): `ps` gets the number and name and a blank `pass`, the table
// of digests the digest. The number is checked and written in one transaction: a stored number is written only
// while it still holds the opened user, and a number not stored is refused while lines of a deleted user remain
// under it (whoever registered it would read them). The user's other fields keep their values. 0, or the error
// number (a refusal kDuplicateValue, its reason in `refused`); no message.
int saveDiaryUser(const QString& code, const QString& name, const QString& digest, db::DbError* error = nullptr,
                  const QString* opened = nullptr, UserRefusal* refused = nullptr);
// Deletes a user with its digest, in one transaction; the user's lines stay. 0 or the error number; no message.
int deleteDiaryUser(const QString& code, db::DbError* error = nullptr);

// The key of a line: day, number, "^" and the line as two digits.
QString diaryLineKey(const QString& ymd, const QString& code, int line);

struct DiaryLine {
    QString ymd;
    int line = 0;
    QString text;
};
// A user's lines that hold text, by day and line; of one day when `ymd` is given.
db::DbError diaryLines(const QString& code, const QString& ymd, std::vector<DiaryLine>& out);
// Writes line `line` (1 to kDiaryLines) of a day; an emptied line is stored empty. 0 or the error number; a failed
// write is shown as the record store shows it.
int saveDiaryLine(const QString& code, const QString& name, const QString& ymd, int line, const QString& text);
// Deletes every line of a user's day in one transaction. 0 or the error number; no message.
int deleteDiaryDay(const QString& code, const QString& ymd, db::DbError* error = nullptr);

}  // namespace qel::pickers
