#include "ListedCertificates.h"

#include "DiagForm.h"
#include "ScreenRegistry.h"

namespace qel::app {

namespace {

const struct {
    const char* sw;
    int button;
} kScreens[] = {
    {"00", 0},   {"01", 1},   {"02", 2},   {"03", 3},   {"04", 4},   {"05", 5},   {"06", 6},
    {"07", 7},   {"08", 8},   {"09", 9},   {"10", 10},  {"11", 11},  {"12", 12},  {"13", 13},
    {"14", 14},  {"17", 17},  {"18", 18},  {"19", 19},  {"98", 15},  {"99", 16},
};

}  // namespace

int buttonOfKind(const QString& sw) {
    for (const auto& s : kScreens)
        if (sw == QLatin1String(s.sw)) return s.button;
    return -1;
}

bool openListedCertificate(const QString& sw, const QString& chart, const QString& number) {
    ScreenRegistry& registry = ScreenRegistry::instance();
    const int button = buttonOfKind(sw);
    if (button < 0 || !registry.has(button)) return false;
    const bool wasOpen = registry.openWindow(button) != nullptr;
    auto* screen = qobject_cast<cert::Diag_Form*>(registry.window(button));
    if (!screen) return false;
    // a screen not shown yet has both boxes preset and loads the certificate at its activation (the preset outlives
    // a focus into its chart box); one already open loads it now; a kind kept by chart number takes the chart alone
    screen->openFromList(chart, number);
    if (!wasOpen) screen->setWindowModality(Qt::ApplicationModal);  // the list and the main window wait for it
    registry.show(button);
    return true;
}

}  // namespace qel::app
