#pragma once
// How the issued-certificate list opens a certificate: in the screen of its kind, preset with the chart number
// and the number and loaded.
#include <QString>

namespace qel::app {

// The main-window button of a kind's screen ("98" the English certificate of button 15), -1 for none.
int buttonOfKind(const QString& sw);

// A screen not open is made, loaded and shown modally, as the list has always shown it; a screen already open
// (modeless, from its button) is loaded and brought to the front. False when the kind has no screen yet.
bool openListedCertificate(const QString& sw, const QString& chart, const QString& number);

}  // namespace qel::app
