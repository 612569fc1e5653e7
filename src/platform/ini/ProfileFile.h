#pragma once
// Windows-style profile (INI) files, read and written with the semantics of the Windows profile functions:
// sections and keys compared without regard to case, blanks around keys and values ignored, a value in
// matching quotes taken without them, ';' starting a comment line. Files are in code page 949, or in UTF-16 when
// they begin with its byte-order mark (little- or big-endian), as the Windows profile functions read them; a file
// is written back in its own encoding, its mark kept.
#include <QString>

namespace qel::ini {

// The value of `key` in `section` of the file at `path`, cut to at most `maxBytes` bytes of code page 949
// (never half a character); `found` tells whether the key was there. A missing file reads as empty.
QString readProfileString(const QString& path, const QString& section, const QString& key, int maxBytes = 99,
                          bool* found = nullptr);

// Writes `key` = `value` into `section` (created when missing) of the file at `path` (created when missing;
// its folder is not). Every other line stays as it was, byte for byte and with its own line break; new lines
// end as the file's first line does (CR LF in a new file). The file is replaced only once its new contents are
// written whole (platform/system/WholeFile.h). False, with the file untouched, when it is there but cannot be
// read, when it could not be written whole (a full disk; `refusal` stays empty), and when the section, key or
// value cannot be written as one line found again (a line break or another control character, '=' in the key or
// a key starting with ';' or '[', ']' in the section, an empty key or section) or, in a code page 949 file, holds
// a character code page 949 cannot hold (`refusal` then says why).
bool writeProfileString(const QString& path, const QString& section, const QString& key, const QString& value,
                        QString* refusal = nullptr);

}  // namespace qel::ini
