/*
 * Fills in the platform variable only when it is unset or empty.
 */
#include "platform/system/OffscreenDefault.h"

#include <QByteArray>
#include <QtGlobal>

namespace qel::sys {

void preferOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

}  // namespace qel::sys
