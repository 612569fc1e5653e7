#pragma once
// Raw output to a receipt printer's port. The ports "LPT1." and "LPT2." are mapped by the file ports.ini of the data
// folder, section [ports], key LPT1 or LPT2:
//   LPT1=/dev/usb/lp0     a printer's device file (it must exist and be a character device)
//   LPT2=cups:Receipt     a CUPS queue, printed raw by `lp -d Receipt -o raw` (arguments, never a shell)
// A port that is not mapped writes its bytes into a new file "<port>-<time>.prn" in the data folder's print/ folder.
// The bytes go as they are; the port or file is closed before the call returns, also after a failure.
#include <QByteArray>
#include <QString>

namespace qel::sys {

inline const QString kPortSettings = QStringLiteral("C:\\Qel\\ports.ini");

struct RawPrintResult {
    enum class Target { Device, Queue, File };
    Target target = Target::File;
    QString where;  // the device, the queue, or the file written
    QString error;  // why the bytes did not all go out; empty when they did
    bool ok() const { return error.isEmpty(); }
};

// Writes `bytes` to the port ("LPT1.", "LPT2.", also without the point or with a colon). A device that takes
// nothing for 10 seconds fails, and so does an `lp` that has not ended within 30 seconds or ends with an error.
RawPrintResult writeRawPort(const QString& port, const QByteArray& bytes);

}  // namespace qel::sys
