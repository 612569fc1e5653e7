/*
 * Builds the layer's errors, pairing a fixed number with a Korean message that names the database,
 * table or field concerned. Callers branch on the number and the flags, while the text is for
 * display. The refusals of a single value also carry the field's name, and the marks for a commit
 * of unknown outcome keep their defaults here.
 */
#include "platform/db/DbError.h"

namespace qel::db {

// lockwait::shouldTell recognises a lock by this number, which is how one action reports it only
// once.
DbError DbError::locked(const QString& what) {
    return {kLocked, QStringLiteral("'%1' 데이타베이스를 다른 사용자가 사용 중이어서 잠겨 있습니다.").arg(what)};
}
DbError DbError::readOnly(const QString& what) {
    return {kReadOnly, QStringLiteral("'%1'은(는) 읽기 전용이어서 바꿀 수 없습니다.").arg(what)};
}
DbError DbError::duplicateValue(const QString& table) {
    return {kDuplicateValue, QStringLiteral("'%1' 테이블의 인덱스에 같은 값이 이미 있어 저장하지 못했습니다.").arg(table)};
}
DbError DbError::diskError(const QString& what, const QString& engine) {
    return {kDiskError, QStringLiteral("'%1' 디스크 또는 네트워크 오류입니다 (%2).").arg(what, engine)};
}
// The caller picks the number, since the flag is what marks the failure. It should not be kLocked:
// shouldTell tests that number first and would count the failure as a lock.
DbError DbError::serverUnreachable(int number, const QString& description) {
    DbError e{number, description};
    e.unreachable = true;
    return e;
}
DbError DbError::fileNotFound(const QString& path) {
    return {kFileNotFound, QStringLiteral("'%1' 파일을 찾을 수 없습니다.").arg(path)};
}
DbError DbError::needsRecovery(const QString& path) {
    return {kNeedsRecovery,
            QStringLiteral("'%1' 데이타베이스는 저장 도중에 끊긴 작업이 남아 있어 복구해야 합니다. 이 파일과 폴더에 쓸 수 있는 "
                           "사용자로 프로그램을 다시 실행하세요.")
                .arg(path)};
}
// Takes the whole sentence from the caller, as the reasons differ: databasePlace uses it for a
// schema name that is too long as well as for one already taken.
DbError DbError::invalidPath(const QString& why) { return {kInvalidPath, why}; }
DbError DbError::tableNotFound(const QString& table) {
    return {kTableNotFound, QStringLiteral("입력 테이블 '%1'을(를) 찾을 수 없습니다.").arg(table)};
}
DbError DbError::invalidName(const QString& name) {
    return {kInvalidName, QStringLiteral("'%1'은(는) 올바른 이름이 아닙니다.").arg(name)};
}
DbError DbError::notAnIndex(const QString& index, const QString& table) {
    return {kNotAnIndex, QStringLiteral("'%1'은(는) '%2' 테이블의 인덱스가 아닙니다.").arg(index, table)};
}
// The text puts the table first, so %2 stands before %1 while the arguments stay field, table.
DbError DbError::itemNotFound(const QString& field, const QString& table) {
    return {kItemNotFound, QStringLiteral("'%2' 테이블에 '%1' 필드가 없습니다.").arg(field, table)};
}
// The order of the arg calls matters: the first fills %1 and %2 together, then each call fills the
// lowest number left, so bytes lands in %3 and width in %4.
DbError DbError::fieldTooSmall(const QString& table, const QString& field, int bytes, int width) {
    return {kFieldTooSmall,
            QStringLiteral("'%1' 테이블의 '%2' 필드에 넣을 자료가 너무 깁니다 (%3바이트, 최대 %4바이트).").arg(table, field).arg(bytes).arg(width),
            field};
}
DbError DbError::numericOverflow(const QString& table, const QString& field, const QString& value) {
    return {kNumericOverflow,
            QStringLiteral("'%1' 테이블의 '%2' 필드에 넣을 숫자 %3이(가) 범위를 벗어납니다.").arg(table, field, value), field};
}
DbError DbError::typeMismatch(const QString& table, const QString& field, const QString& value) {
    return {kTypeMismatch,
            QStringLiteral("'%1' 테이블의 '%2' 필드에 '%3'을(를) 숫자로 넣을 수 없습니다.").arg(table, field, value), field};
}
DbError DbError::noCurrentRecord() { return {kNoCurrentRecord, QStringLiteral("현재 레코드가 없습니다.")}; }
DbError DbError::updateWithoutEdit() {
    return {kUpdateWithoutEdit, QStringLiteral("AddNew 또는 Edit 없이 Update를 했습니다.")};
}

}  // namespace qel::db
