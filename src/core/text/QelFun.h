#pragma once
// Class_Qel_Fun: the byte-width text members, the age of a registration number and the delete of a
// per-control certificate, used through the one shared instance Fun_Obj.
#include <QString>

namespace qel {

class Class_Qel_Fun {
public:
    // Age and sex at HDate (see Nai_Calc_T in Age.h).
    QString Nai_Calc_T(QString& HDate, const QString& JuminNo, QString& sex) const;
    // Trimmed; NUL characters removed when it ends with one.
    QString Chr0_To_Null_T(const QString& vData) const;
    // Deletes one certificate's rows from the per-control tables (vSw_I 0: all six tables; 1 to 5: one),
    // all in one transaction; true when every delete succeeded.
    bool Delete_Diag_B(const QString& vDbPath_T, const QString& vChartno_T, const QString& vYYYY_T,
                       const QString& vNo_T, int vDiagIndex_I, int vSw_I) const;
    // The first lLength bytes, never half a character.
    QString HLeft_T(const QString& tString, int lLength) const;
    // Byte length in code page 949.
    int HLen_I(const QString& tString) const;
    // lLength bytes from byte lStart (1-based; lLength 0: to the end), never half a character.
    QString HMid_T(const QString& tString, int lStart, int lLength) const;
    // The last lLength bytes, never half a character.
    QString HRight_T(const QString& tString, int lLength) const;
    // At most MaxLen bytes without splitting a character, or one blank for an empty text. LeftSpace is unused.
    QString StringOverCheck(const QString& vData, long MaxLen, int LeftSpace = 0) const;
};

extern Class_Qel_Fun Fun_Obj;

}  // namespace qel
