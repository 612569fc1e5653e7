#pragma once
// The notice pages' addresses: the maker's page of the edition the command line names, and the association's.
#include <QStringList>
#include <QUrl>

namespace qel::notice {

// The first word of the command line (the arguments after the program's name, taken as one line): blanks and
// tabs separate words, quotes mean nothing; empty when there is none.
QString programKind(const QStringList& arguments);

// The maker's page of the edition word (compared without regard to case); empty for a word of no edition or
// an empty server.
QUrl qelUrl(const QUrl& server, const QString& kind);

// The association's page; empty for an empty server.
QUrl kmaUrl(const QUrl& server);

// Whether a link of a page may be handed to the desktop (web and mail addresses only).
bool isDesktopLink(const QUrl& url);

}  // namespace qel::notice
